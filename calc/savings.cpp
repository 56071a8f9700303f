/*
 * Turns six input texts into fourteen result captions. ComputeResults screens the separator and
 * every text, then runs Compute. Overflow or a bad division in Compute's Fixed4 and double steps
 * is signalled by ArithmeticError, caught and returned as a Failure. The form overload reads all
 * six texts, turns a failure into an exception, and only then writes the captions in kWriteOrder.
 */
#include "calc/savings.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/field_table.h"
#include "calc/pollutant_table.h"
#include "util/enum_index.h"

namespace calc {
namespace {

using pollutant_table::Base;
using pollutant_table::DoubleStep;

// Failures are found by looking at the values, not at FP flags, which the compiler is free
// to move across the operations.
double Multiply(double a, double b) {
  const double product = a * b;
  // An overflowing product becomes infinity instead of failing, so the result itself is tested.
  if (!std::isfinite(product)) {
    throw ArithmeticError("double overflow");
  }
  return product;
}

double Divide(double dividend, double divisor) {
  // A finite quotient can still overflow, as 1e300 / 1e-10 does, hence the second test.
  if (divisor == 0 || !std::isfinite(divisor)) {
    throw ArithmeticError("division by zero or by a non-finite value");
  }
  const double quotient = dividend / divisor;
  if (!std::isfinite(quotient)) {
    throw ArithmeticError("double overflow");
  }
  return quotient;
}

double Apply(const DoubleStep& step, double value) {
  return step.op == DoubleStep::Op::kMultiply ? Multiply(value, step.constant)
                                              : Divide(value, step.constant);
}

// Every result, or the first step that fails (ArithmeticError); the texts are numbers.
ResultTexts Compute(const InputTexts& texts, const NumberFormat& format) {
  // Indexed by Carrier.
  std::array<double, kCarriers.size()> efficiency{};
  // Only inputs with efficiencyOf fill a carrier's slot, as a fraction (85 gives 0.85); a carrier
  // left at 0 makes the final Divide of its rows throw.
  for (const InputField& input : kInputFields) {
    if (input.efficiencyOf) {
      efficiency.at(util::IndexOf(*input.efficiencyOf)) =
          Divide(ParseNumber(texts[util::IndexOf(input.field)], format), 100.0);
    }
  }

  const Fixed4 yieldKwh = ParseFixed4(texts[util::IndexOf(Field::Text1)], format);
  // 600 kWh gives 600 × 3.6 / 1000 = 2.16 GJ, the count 21600; the double result is rounded back
  // to four decimals.
  const Fixed4 yieldGj = Fixed4FromDouble(Divide(Multiply(Fixed4ToDouble(yieldKwh), 3.6), 1000.0));

  ResultTexts captions;
  captions[util::IndexOf(ResultLabel::Label3)] = FormatFixed4(yieldGj, format);

  const Fixed4 area = ParseFixed4(texts[util::IndexOf(Field::Text2)], format);
  for (const pollutant_table::Row& row : pollutant_table::kRows) {
    const Fixed4 base = row.base == Base::kGj ? yieldGj : yieldKwh;
    // Scaling by 1000 is exact, and the area product is rounded once to four decimals: a GJ row
    // with 2.16 and an area of 1 gives 2160.
    Fixed4 energy = Fixed4Mul(Fixed4MulInt(base, 1000), area);
    if (row.extraFactor) {
      energy = Fixed4MulInt(energy, *row.extraFactor);
    }
    double mass = Fixed4ToDouble(energy);
    for (const DoubleStep& step : row.doubleSteps) {
      mass = Apply(step, mass);
    }
    mass = Divide(mass, efficiency.at(util::IndexOf(row.carrier)));
    // Whole kg (or g) only: the result is cut down, never rounded up.
    const double shown = Divide(std::floor(mass), 1000.0);
    captions[util::IndexOf(row.label)] = FormatDouble(shown, format);
  }

  captions[util::IndexOf(ResultLabel::Label39)] = FormatFixed4(Fixed4Mul(yieldGj, area), format);
  return captions;
}

// The order the form's captions are written in: the calculation's own order, the total last.
constexpr std::array<ResultLabel, kResultLabels.size()> kWriteOrder = [] {
  // Filled in constant evaluation; kRows must supply the twelve labels between Label3 and Label39,
  // and any slot left over keeps its value-initialised Label3.
  std::array<ResultLabel, kResultLabels.size()> order{};
  std::size_t i = 0;
  order[i++] = ResultLabel::Label3;
  for (const pollutant_table::Row& row : pollutant_table::kRows) order[i++] = row.label;
  order[i++] = ResultLabel::Label39;
  return order;
}();

}  // namespace

ComputedResults ComputeResults(const InputTexts& texts, const NumberFormat& format) {
  using Failure = ComputedResults::Failure;
  ComputedResults computed;
  // Tested before IsNumberText, which throws std::invalid_argument for such a separator; this
  // overload reports it as a value instead.
  if (!IsUsableSeparator(format.decimalSeparator)) {
    computed.failure = Failure::UnusableSeparator;
    return computed;
  }
  for (const std::string& text : texts) {
    if (!IsNumberText(text, format)) {
      computed.failure = Failure::NotANumber;
      return computed;
    }
  }
  // Only ArithmeticError remains possible: every text follows the grammar, so the readers in
  // Compute cannot throw std::invalid_argument.
  try {
    computed.captions = Compute(texts, format);
  } catch (const ArithmeticError&) {
    computed.failure = Failure::Arithmetic;
  }
  return computed;
}

void ComputeResults(FormFields& fields, const NumberFormat& format) {
  InputTexts texts;
  for (const Field field : kFields) texts[util::IndexOf(field)] = fields.GetText(field);
  const ComputedResults computed = ComputeResults(texts, format);
  switch (computed.failure) {
    case ComputedResults::Failure::None:
      break;
    case ComputedResults::Failure::Arithmetic:
      throw ArithmeticError("a step of the calculation failed");
    case ComputedResults::Failure::UnusableSeparator:
      throw std::invalid_argument("unusable decimal separator");
    case ComputedResults::Failure::NotANumber:
      throw std::invalid_argument("a text is not a number");
  }
  // Every value exists: only now may the labels change, so they never mix two runs.
  for (const ResultLabel label : kWriteOrder) {
    fields.SetCaption(label, computed.captions[util::IndexOf(label)]);
  }
}

}  // namespace calc
