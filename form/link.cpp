#include "form/link.h"

namespace form {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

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
    if (i + 2 >= text.size()) return std::nullopt;  // fewer than two digits follow
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing
// above U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned lowest = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    if ((byte & 0xE0) == 0xC0) {
      length = 2;
      lowest = 0x80;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      lowest = 0x800;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      lowest = 0x10000;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    unsigned code = byte & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string LinkFragment(const Inputs& texts) {
  std::string fragment;
  for (const FieldOption& option : kFieldOptions) {
    if (!fragment.empty()) fragment += '&';
    fragment += option.name;
    fragment += '=';
    for (const char c : texts[util::IndexOf(option.field)]) {
      if (StandsAsItIs(c)) {
        fragment += c;
      } else {
        const auto byte = static_cast<unsigned char>(c);
        fragment += '%';
        fragment += kHexDigits[byte >> 4];
        fragment += kHexDigits[byte & 0x0F];
      }
      if (fragment.size() > kLongestLinkFragment) return {};
    }
  }
  return fragment.size() > kLongestLinkFragment ? std::string() : fragment;
}

std::optional<std::array<std::optional<std::string>, calc::kFields.size()>> ReadLinkFragment(
    std::string_view fragment) {
  if (fragment.empty() || fragment.size() > kLongestLinkFragment) return std::nullopt;
  std::array<std::optional<std::string>, calc::kFields.size()> texts;
  while (true) {
    const std::size_t end = fragment.find('&');
    const std::string_view part = fragment.substr(0, end);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = part.substr(0, equals);
    const FieldOption* option = nullptr;
    for (const FieldOption& candidate : kFieldOptions) {
      if (candidate.name == name) option = &candidate;
    }
    if (option == nullptr) return std::nullopt;
    std::optional<std::string>& text = texts[util::IndexOf(option->field)];
    if (text) return std::nullopt;  // named twice: which one was meant?
    text = PercentDecoded(part.substr(equals + 1));
    if (!text || !IsUtf8(*text)) return std::nullopt;
    if (end == std::string_view::npos) break;
    fragment.remove_prefix(end + 1);
  }
  return texts;
}

}  // namespace form
