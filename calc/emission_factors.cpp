/*
 * Looks up the emission rows for a heating carrier in pollutant_table and turns them into a result
 * label, three ordered factors or one display line. FactorText builds on EmissionFactors and
 * PollutantName, and every lookup is a linear scan of the table's rows.
 */
#include "calc/emission_factors.h"

#include <cstddef>
#include <stdexcept>

#include "calc/pollutant_table.h"
#include "util/enum_index.h"

namespace calc {
namespace {

// Indexed by util::IndexOf, so the names follow Pollutant's enumerator order.
constexpr std::array<std::string_view, kPollutants.size()> kPollutantNames{"CO2", "NOx", "SO2"};

}  // namespace

std::string_view PollutantName(Pollutant pollutant) {
  return kPollutantNames.at(util::IndexOf(pollutant));
}

ResultLabel AvoidedBy(Carrier carrier, Pollutant pollutant) {
  for (const pollutant_table::Row& row : pollutant_table::kRows) {
    if (row.carrier == carrier && row.pollutant == pollutant) return row.label;
  }
  return ResultLabel::Label11;  // unreachable: every pair has its row (pollutant_table.h)
}

std::array<EmissionFactor, 3> EmissionFactors(Carrier carrier) {
  std::array<EmissionFactor, 3> factors{};
  for (const pollutant_table::Row& row : pollutant_table::kRows) {
    if (row.carrier == carrier) {
      // Placed by the pollutant's index rather than by row position, so the array comes out as
      // CO2, NOx, SO2 whatever order the rows are in.
      factors.at(util::IndexOf(row.pollutant)) = {row.pollutant, row.factor, row.factorUnit};
    }
  }
  return factors;
}

std::string FactorText(Carrier carrier, const NumberFormat& format) {
  // Checked before anything is built, so an unusable separator throws and no partial text is
  // returned.
  if (!IsUsableSeparator(format.decimalSeparator)) {
    throw std::invalid_argument("unusable decimal separator");
  }
  std::string text;
  for (const EmissionFactor& factor : EmissionFactors(carrier)) {
    if (!text.empty()) text += " \xC2\xB7 ";  // a middle dot, U+00B7, in UTF-8
    text += PollutantName(factor.pollutant);
    text += ": ";
    // Only the point is swapped, and the digits are kept as written: "56.1" with "," becomes
    // "56,1".
    for (const char c : factor.value) {
      if (c == '.') {
        text += format.decimalSeparator;
      } else {
        text += c;
      }
    }
    text += ' ';
    text += factor.unit;
  }
  return text;
}

}  // namespace calc
