#pragma once
// Texts written into HTML: the page's markup and the printed report.

#include <string>
#include <string_view>

namespace util {

// The text with &, <, > and " written as character references, so it stands as text in an
// element or an attribute value. Everything else, UTF-8 included, is kept as it is.
inline std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace util
