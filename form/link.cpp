/*
 * Writes the six input texts into a link fragment and reads them back. LinkFragment first puts
 * each number text in the fixed form with Reseparated. It then percent-encodes every byte outside
 * a small set and returns an empty string once the length bound is passed. ReadLinkFragment splits
 * the fragment at '&' and '=', and finds each name's field through kFieldOptions. It then
 * percent-decodes the text, requires UTF-8 and converts numbers back to the regional separator
 * with RegionalText.
 */
#include "form/link.h"

#include "form/fixed_form.h"
#include "util/utf8.h"

namespace form {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// These bytes are written into the fragment as they are. Every other byte becomes '%' followed by
// two upper-case hex digits.
bool StandsAsItIs(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == ',';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A '%' needs two characters after it. For "a%4" the size is 3 and i is 1, so 1+2 >= 3 and the
    // text is rejected.
    if (i + 2 >= text.size()) return std::nullopt;  // fewer than two digits follow
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // Hex digits are accepted in either case. For example, "%C5" gives 12*16+5 = 197.
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// A link's text for a field read under `format`: a number in the fixed form, or written with
// the comma of links made before it, with the regional separator; anything else as it is.
std::string RegionalText(const std::string& text, const calc::NumberFormat& format) {
  // The fixed form is tried first. With regional ",", "2.5" becomes "2,5"; with regional ".",
  // "2,5" fails this test and is converted by the comma branch to "2.5".
  if (calc::IsNumberText(text, FixedFormat())) return Reseparated(text, FixedFormat(), format);
  const calc::NumberFormat comma{","};
  if (calc::IsNumberText(text, comma)) return Reseparated(text, comma, format);
  return text;
}

}  // namespace

std::string LinkFragment(const Inputs& texts, std::string_view regional) {
  const calc::NumberFormat format = UsableNumberFormat(regional);
  std::string fragment;
  for (const FieldOption& option : kFieldOptions) {
    if (!fragment.empty()) fragment += '&';
    fragment += option.name;
    fragment += '=';
    const std::string_view typed = texts[util::IndexOf(option.field)];
    // A typed text longer than the whole limit is rejected before it is converted.
    if (typed.size() > kLongestLinkFragment) return {};
    for (const char c : Reseparated(typed, format, FixedFormat())) {
      if (StandsAsItIs(c)) {
        fragment += c;
      } else {
        // Each byte is split into its high and low nibble. For example, 0xC5 is written as "%C5".
        const auto byte = static_cast<unsigned char>(c);
        fragment += '%';
        fragment += kHexDigits[byte >> 4];
        fragment += kHexDigits[byte & 0x0F];
      }
      // The length is checked after every byte, so building stops as soon as the limit is passed.
      if (fragment.size() > kLongestLinkFragment) return {};
    }
  }
  // A final check is needed because names, '=' and '&' are appended without one, for example after
  // an empty last text.
  return fragment.size() > kLongestLinkFragment ? std::string() : fragment;
}

std::optional<std::array<std::optional<std::string>, calc::kFields.size()>> ReadLinkFragment(
    std::string_view fragment, std::string_view regional) {
  const calc::NumberFormat format = UsableNumberFormat(regional);
  // An empty fragment is rejected, so the page starts as usual.
  if (fragment.empty() || fragment.size() > kLongestLinkFragment) return std::nullopt;
  std::array<std::optional<std::string>, calc::kFields.size()> texts;
  while (true) {
    // On the last part, `end` is npos, and substr takes the rest of the fragment.
    const std::size_t end = fragment.find('&');
    const std::string_view part = fragment.substr(0, end);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = part.substr(0, equals);
    const FieldOption* option = nullptr;
    for (const FieldOption& candidate : kFieldOptions) {
      // Names are compared exactly, so a name in a different case is unknown and rejects the whole
      // fragment.
      if (candidate.name == name) option = &candidate;
    }
    if (option == nullptr) return std::nullopt;
    std::optional<std::string>& text = texts[util::IndexOf(option->field)];
    if (text) return std::nullopt;  // named twice: which one was meant?
    // The decoded text is stored before it is checked. A failure still returns nullopt, so no
    // partly read array is returned.
    text = PercentDecoded(part.substr(equals + 1));
    if (!text || !util::IsUtf8(*text)) return std::nullopt;
    *text = RegionalText(*text, format);
    if (end == std::string_view::npos) break;
    // Dropping everything up to and including '&' means a trailing '&' leaves an empty part. That
    // part has no '=' and is rejected.
    fragment.remove_prefix(end + 1);
  }
  return texts;
}

}  // namespace form
