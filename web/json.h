#pragma once
// The model's answers as the page reads them: JSON texts. The model's calls (calc_api.cpp)
// answer with these, and the markup writer writes the start-up outcomes with them, so the page
// reads one shape from both.
//
// Written by hand, a few escapes and brackets: nlohmann's JSON, which the markup writer and the
// tests use where size does not count, would add 13 kB (gzip) to the page's WebAssembly, a
// sixth of the whole page.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "form/outcome.h"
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

// A step as {"kind": ..., its parts}: "begin", "fill" (texts), "focus" (target), "box"
// (message, field or null), "reset" (field, text), "results" (texts, spoken), "toolTips"
// (texts by element id), "link" (fragment), "end", "show" (controls, marked), "announce" (text).
inline std::string StepJson(const form::Step& step) {
  struct Visit {
    std::string operator()(const form::BeginStep&) const { return R"({"kind":"begin"})"; }
    std::string operator()(const form::EndStep&) const { return R"({"kind":"end"})"; }
    std::string operator()(const form::FillStep& fill) const {
      return R"({"kind":"fill","texts":)" + JsonArray(fill.texts) + "}";
    }
    std::string operator()(const form::FocusStep& focus) const {
      return R"({"kind":"focus","target":)" + Json(ElementId(focus.target)) + "}";
    }
    std::string operator()(const form::BoxStep& box) const {
      return R"({"kind":"box","message":)" + Json(box.message) + R"(,"field":)" +
             (box.field ? Json(ElementId(form::IdOf(*box.field))) : "null") + "}";
    }
    std::string operator()(const form::ResetStep& reset) const {
      return R"({"kind":"reset","field":)" + Json(ElementId(form::IdOf(reset.field))) +
             R"(,"text":)" + Json(reset.text) + "}";
    }
    std::string operator()(const form::ResultsStep& results) const {
      return R"({"kind":"results","texts":)" + JsonArray(results.texts) + R"(,"spoken":)" +
             JsonArray(results.spoken) + "}";
    }
    std::string operator()(const form::ToolTipsStep& tips) const {
      std::string texts;
      for (std::size_t i = 0; i < form::kCarrierLabels.size(); ++i) {
        if (!texts.empty()) texts += ',';
        texts += Json(ElementId(form::kCarrierLabels[i].label)) + ":" + Json(tips.texts[i]);
      }
      return R"({"kind":"toolTips","texts":{)" + texts + "}}";
    }
    std::string operator()(const form::LinkStep& link) const {
      return R"({"kind":"link","fragment":)" + Json(link.fragment) + "}";
    }
    std::string operator()(const form::ShowStep& show) const {
      std::string controls;
      for (const form::Id id : show.controls) {
        if (!controls.empty()) controls += ',';
        controls += Json(ElementId(id));
      }
      return R"({"kind":"show","controls":[)" + controls + R"(],"marked":)" +
             (show.marked ? "true" : "false") + "}";
    }
    std::string operator()(const form::AnnounceStep& announce) const {
      return R"({"kind":"announce","text":)" + Json(announce.text) + "}";
    }
  };
  return std::visit(Visit{}, step);
}

// An outcome as {"steps": [...]}.
inline std::string OutcomeJson(const form::Outcome& outcome) {
  std::string steps;
  for (const form::Step& step : outcome.steps) {
    if (!steps.empty()) steps += ',';
    steps += StepJson(step);
  }
  return R"({"steps":[)" + steps + "]}";
}

}  // namespace web
