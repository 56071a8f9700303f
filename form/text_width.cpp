/*
 * Measures UTF-8 text in ems from a table of regular and bold advances, cuts text to a width with
 * a trailing ellipsis, and folds text onto one line. All three walk the text one character at a
 * time through Decode. A byte that does not start well-formed UTF-8 is taken as a single byte:
 * TextWidth and CutToWidth count it as kUnknownWidth, and OneLine writes U+FFFD in its place.
 */
#include "form/text_width.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace form {
namespace {

struct Advance {
  char32_t character;
  // Divided by kUnitsPerEm in Width: 1139 units is 1139/2048 ≈ 0.556 em.
  std::uint16_t regular;  // in 1/2048 em
  std::uint16_t bold;
};

constexpr Advance kAdvances[] = {
#include "form/font_widths.inc"
};
constexpr double kUnitsPerEm = 2048;

// Width looks characters up with lower_bound, so the table must be strictly increasing; a
// duplicate character also fails this check at compile time.
constexpr bool Sorted() {
  for (std::size_t i = 1; i < std::size(kAdvances); ++i) {
    if (kAdvances[i - 1].character >= kAdvances[i].character) return false;
  }
  return true;
}
static_assert(Sorted(), "the widths are looked up by character");

constexpr std::string_view kEllipsis = "…";
constexpr char32_t kReplacement = 0xFFFD;

// The character at the front of `text` and its length in bytes; nullopt for a byte that does
// not begin well-formed UTF-8 (it is then one byte long).
std::pair<std::optional<char32_t>, std::size_t> Decode(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;
  // Lead bytes C0, C1 and F5 and above are refused here, so a two-byte overlong form never gets
  // this far; `least` catches the overlong three- and four-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {std::nullopt, 1};
  }
  // A sequence cut short by the end of the text falls back to one byte, so the loops in the
  // callers still advance.
  if (text.size() < length) return {std::nullopt, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {std::nullopt, 1};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // ED A0 80 decodes to 0xD800, a surrogate, so it is refused. Only its first byte is consumed,
  // and each of the three bytes then fails on its own.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {std::nullopt, 1};
  return {c, length};
}

double Width(char32_t c, Weight weight) {
  const auto* found = std::lower_bound(
      std::begin(kAdvances), std::end(kAdvances), c,
      [](const Advance& advance, char32_t key) { return advance.character < key; });
  if (found == std::end(kAdvances) || found->character != c) return kUnknownWidth;
  return (weight == Weight::Bold ? found->bold : found->regular) / kUnitsPerEm;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// C0 and C1 controls, DEL, and the line and paragraph separators.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace

double TextWidth(std::string_view text, Weight weight) {
  double width = 0;
  while (!text.empty()) {
    const auto [c, length] = Decode(text);
    width += c ? Width(*c, weight) : kUnknownWidth;
    text.remove_prefix(length);
  }
  return width;
}

std::string CutToWidth(std::string_view text, double ems, Weight weight) {
  // Text that fits comes back unchanged and gets no mark.
  if (TextWidth(text, weight) <= ems) return std::string(text);
  // The ellipsis is always appended, so the room left for the text can be negative; then nothing
  // is kept and "…" alone is returned, even though it is wider than `ems`.
  const double room = ems - TextWidth(kEllipsis, weight);
  double width = 0;
  std::size_t kept = 0;
  while (kept < text.size()) {
    const auto [c, length] = Decode(text.substr(kept));
    const double next = c ? Width(*c, weight) : kUnknownWidth;
    // Stops at the first character that does not fit, so the result is always a whole-character
    // prefix.
    if (width + next > room) break;
    width += next;
    kept += length;
  }
  return std::string(text.substr(0, kept)) + std::string(kEllipsis);
}

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  bool blank = false;
  while (!text.empty()) {
    const auto [decoded, length] = Decode(text);
    const char32_t c = decoded.value_or(kReplacement);
    text.remove_prefix(length);
    // A run of spaces and controls sets one pending blank. It is written only before a later
    // character and only once the line is not empty, so blanks at either end are dropped.
    if (c == ' ' || IsControl(c)) {
      blank = true;
      continue;
    }
    if (blank && !line.empty()) line += ' ';
    blank = false;
    AppendUtf8(line, c);
  }
  return line;
}

}  // namespace form
