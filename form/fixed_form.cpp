#include "form/fixed_form.h"

#include <stdexcept>

namespace form {
namespace {

// `text` with `size` bytes at `at` replaced by `with` (built anew: GCC 12 warns, wrongly, of
// overlapping copies in std::string::replace).
std::string Replaced(std::string_view text, std::size_t at, std::size_t size,
                     std::string_view with) {
  std::string out;
  out.reserve(text.size() - size + with.size());
  out.append(text.substr(0, at)).append(with).append(text.substr(at + size));
  return out;
}

}  // namespace

calc::NumberFormat FixedFormat() {
  return calc::NumberFormat{std::string(kFixedSeparator)};
}

std::string Reseparated(std::string_view text, const calc::NumberFormat& from,
                        const calc::NumberFormat& to) {
  if (!calc::IsUsableSeparator(to.decimalSeparator)) {
    throw std::invalid_argument("unusable decimal separator");
  }
  if (!calc::IsNumberText(text, from)) return std::string(text);  // throws for unusable `from`
  // The grammar allows one separator, after the sign and digits: the first match is it.
  const std::size_t at = text.find(from.decimalSeparator);
  if (at == std::string_view::npos) return std::string(text);
  return Replaced(text, at, from.decimalSeparator.size(), to.decimalSeparator);
}

std::string ResultInFixedForm(std::string_view shown, const calc::NumberFormat& format) {
  const std::size_t at = format.decimalSeparator.empty() ? std::string_view::npos
                                                         : shown.find(format.decimalSeparator);
  if (at == std::string_view::npos) return std::string(shown);
  return Replaced(shown, at, format.decimalSeparator.size(), kFixedSeparator);
}

}  // namespace form
