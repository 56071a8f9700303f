#pragma once
// Typed texts are regional; exchanged texts are not. A number typed into a field follows the
// region's decimal separator; one that travels between machines (a link, JSON) is written in
// one fixed form, with the point, and converted at the edge. Standard C++20.

#include <string>
#include <string_view>

#include "calc/number_text.h"

namespace form {

// The separator of the fixed form, and the format that reads and writes it.
inline constexpr std::string_view kFixedSeparator = ".";
calc::NumberFormat FixedFormat();

// A number text of `from`'s grammar with its separator written as `to`'s: "4,5" -> "4.5".
// Blanks, sign and digits stay exactly as they are. A text that is no number under `from`
// comes back unchanged. Both separators must be usable (calc::IsUsableSeparator).
// Throws std::invalid_argument otherwise.
std::string Reseparated(std::string_view text, const calc::NumberFormat& from,
                        const calc::NumberFormat& to);

// A result as calc writes it under `format` ("0,151", "5399,9995", "5,58E+18") with the point:
// its first separator replaced. Results hold at most one. Never throws.
std::string ResultInFixedForm(std::string_view shown, const calc::NumberFormat& format);

}  // namespace form
