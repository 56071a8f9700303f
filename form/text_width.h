#pragma once
// How wide a text is drawn in the report's face, Liberation Sans, and a text cut to a width:
// the report cuts its texts itself, so every face draws the same texts, each on one line.
// Standard C++20.

#include <string>
#include <string_view>

namespace form {

enum class Weight { Regular, Bold };

// Characters the face has no width for here (scripts it lacks, drawn by a fallback face) are
// taken as this wide, in ems: as wide as the widest letters, so a text cut with it fits.
inline constexpr double kUnknownWidth = 1.0;

// The width of a UTF-8 text in ems of Liberation Sans, without kerning. A byte that is not
// part of well-formed UTF-8 counts as one unknown character. Never throws.
double TextWidth(std::string_view text, Weight weight);

// The text when it is at most `ems` wide; otherwise its longest beginning that, followed by
// "…", is, and that "…" (an empty beginning when not even one character fits). Cuts between
// characters, never inside one. Never throws (but for memory).
std::string CutToWidth(std::string_view text, double ems, Weight weight);

// The text as one line a document can show: every sequence that is not well-formed UTF-8 as
// U+FFFD, control characters (line breaks and tabs included) as blanks, runs of blanks as
// one, and no blank at either end. Never throws (but for memory).
std::string OneLine(std::string_view text);

}  // namespace form
