#pragma once
// The model's answers as the page reads them: JSON texts. The markup writer writes the
// start-up outcomes with these, and the model's calls (calc_api.cpp) answer with them, so
// the page reads one shape from both.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "form/model.h"
#include "web/element_id.h"

namespace web {

// A text (UTF-8, any bytes) as a JSON string. '<' is escaped too, so a text written into the
// page cannot end the script element that holds it. The characters between two escapes are
// copied in one go: a megabyte typed into a field is one copy, not a million appends.
inline std::string Json(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\' && c != '<') continue;
    out.append(text.data() + copied, i - copied);
    if (c == '"' || c == '\\') {
      const char escaped[] = {'\\', static_cast<char>(c)};
      out.append(escaped, sizeof escaped);
    } else {
      const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xf]};
      out.append(escaped, sizeof escaped);
    }
    copied = i + 1;
  }
  out.append(text.data() + copied, text.size() - copied);
  out += '"';
  return out;
}

template <typename Texts>
std::string JsonArray(const Texts& texts) {
  std::string out = "[";
  for (const auto& text : texts) {
    if (out.size() > 1) out += ',';
    out += Json(text);
  }
  return out + "]";
}

// An outcome as a script object: {"rejections": [{"field", "message", "reset"}...],
// "results": [...], "failure", "calculated": [...], "focus"}, controls named by their
// element ids.
inline std::string OutcomeJson(const form::Outcome& outcome) {
  std::string rejections;
  for (const form::Rejection& rejection : outcome.rejections) {
    if (!rejections.empty()) rejections += ',';
    rejections += "{\"field\":" + Json(ElementId(form::IdOf(rejection.field))) +
                  ",\"message\":" + Json(rejection.message) +
                  ",\"reset\":" + Json(rejection.reset) + "}";
  }
  return "{\"rejections\":[" + rejections + "],\"results\":" + JsonArray(outcome.results) +
         ",\"failure\":" + Json(outcome.failure) +
         ",\"calculated\":" + JsonArray(outcome.calculated) +
         ",\"focus\":" + Json(ElementId(outcome.focus)) + "}";
}

// The texts a link names, in field order, as [text or null, ...]; null for a link that is
// ignored.
template <std::size_t N>
std::string NamedTextsJson(const std::optional<std::array<std::optional<std::string>, N>>& texts) {
  if (!texts) return "null";
  std::string out = "[";
  for (const std::optional<std::string>& text : *texts) {
    if (out.size() > 1) out += ',';
    out += text ? Json(*text) : "null";
  }
  return out + "]";
}

}  // namespace web
