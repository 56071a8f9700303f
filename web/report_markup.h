#pragma once
// The printed report (form/report.h) as the page holds it: the markup the window draws, written
// once at build time as a block with a slot for each text that follows the outcome or the
// notation, and those texts, which the model's report call (calc_api.cpp) answers with and the
// markup writer writes for the start-up outcomes. The date is a slot too: the page dates the
// report the day it is printed, with the model's text for that month, also before the model
// is ready.

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/number_text.h"
#include "form/model.h"
#include "form/report.h"
#include "web/json.h"

namespace web {

// The report's texts that follow the outcome shown and the notation, in slot order: the
// inputs' and the energy's values, then for each carrier its efficiency, what it no longer
// releases and its emission factors.
template <typename Report, typename Visit>
void ForEachValue(Report& report, Visit visit) {
  for (auto& line : report.inputs) visit(line.value);
  for (auto& line : report.energy) visit(line.value);
  for (auto& carrier : report.carriers) {
    visit(carrier.efficiency);
    for (auto& avoided : carrier.avoided) visit(avoided);
    visit(carrier.factors);
  }
}

// What the slots hold for the results shown, its factors in `format`'s notation, as a JSON array.
inline std::string ReportValuesJson(const form::Shown& shown, const calc::NumberFormat& format) {
  const form::Report report = form::MakeReport(shown, format, {2000, 1, 1});
  std::string json = "[";
  ForEachValue(report, [&json](const std::string& value) {
    if (json.size() > 1) json += ',';
    json += Json(value);
  });
  return json + "]";
}

// ReportHtml's body as a block, its style kept: "<div style=\"font-family:…\">…</div>", with
// <span data-value="N"></span> where the Nth value stands and <span id="ReportDate"></span>
// where the date does.
inline std::string ReportTemplate() {
  form::Report report =
      form::MakeReport(*form::Load(".").shown, form::UsableNumberFormat("."), {2000, 1, 1});
  // Control characters stand in for the slots: the report writes them as they are, and none
  // of its own texts holds one.
  const auto mark = [](std::string_view name) { return "\x01" + std::string(name) + "\x02"; };
  std::vector<std::pair<std::string, std::string>> slots;
  ForEachValue(report, [&](std::string& value) {
    const std::string n = std::to_string(slots.size());
    value = mark(n);
    slots.emplace_back(value, "<span data-value=\"" + n + "\"></span>");
  });
  report.date = mark("date");
  slots.emplace_back(report.date, "<span id=\"ReportDate\"></span>");

  std::string html = form::ReportHtml(report);
  const std::size_t body = html.find("<body");
  const std::size_t end = html.rfind("</body>");
  if (body == std::string::npos || end == std::string::npos || end < body) {
    throw std::logic_error("the report's markup has no body");
  }
  constexpr std::size_t kBodyTag = std::string_view("<body").size();
  html = "<div" + html.substr(body + kBodyTag, end - body - kBodyTag) + "</div>";
  for (const auto& [marked, slot] : slots) {
    const std::size_t at = html.find(marked);
    if (at == std::string::npos || html.find(marked, at + 1) != std::string::npos) {
      throw std::logic_error("the report does not show each of its texts once");
    }
    html.replace(at, marked.size(), slot);
  }
  if (html.find('\x01') != std::string::npos) throw std::logic_error("a slot was left marked");
  return html;
}

// HungarianDate's text for each month, January first, with "{year}" and "{day}" where its
// numbers stand.
inline std::array<std::string, 12> DatePatterns() {
  // Numbers whose digits appear nowhere else in the text, neither in each other.
  constexpr int kYear = 9876;
  constexpr int kDay = 54;
  std::array<std::string, 12> patterns;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    std::string text = form::HungarianDate({kYear, static_cast<int>(i) + 1, kDay});
    for (const auto& [number, slot] : {std::pair{kYear, "{year}"}, std::pair{kDay, "{day}"}}) {
      const std::string digits = calc::FormatInteger(number);
      const std::size_t at = text.find(digits);
      if (at == std::string::npos || text.find(digits, at + 1) != std::string::npos) {
        throw std::logic_error("a date's number cannot be told apart: " + text);
      }
      text.replace(at, digits.size(), slot);
    }
    patterns[i] = text;
  }
  return patterns;
}

// Every character a report can print: its own texts under both separators, every month's name
// and the mark of a text cut short; and what its values hold besides, the number texts the
// check accepts (blanks, a sign, digits, the separator) and the results (the dash of a
// calculation that could not be carried out, the infinities and NaN).
inline std::string ReportCharacters() {
  std::string text = " \t+-0123456789";
  text += form::kDash;
  for (const std::string_view separator : {",", "."}) {
    const calc::NumberFormat format = form::UsableNumberFormat(separator);
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
      text += calc::FormatDouble(value, format);
    }
    form::Shown shown = *form::Load(separator).shown;
    shown.inputs[0] = std::string(100, '0');  // too long for the report: cut, with a mark
    for (int month = 1; month <= 12; ++month) {
      for (const std::string& part :
           form::ReportTexts(form::MakeReport(shown, format, {2000, month, 1}))) {
        text += part;
      }
    }
  }
  return text;
}

}  // namespace web
