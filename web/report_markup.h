#pragma once
// The printed report (form/report.h) as the page holds it: the markup the window draws, written
// once at build time as a block with a slot for each text that follows the outcome, the client
// texts or the date, and what fills them, which the model's report call (calc_api.cpp)
// answers with and the markup writer writes for the start-up outcomes: the texts, the client
// texts' block and the chart (both the model's markup), and the document's title. The page
// dates the report the day it is printed, with the model's text for that month, also before
// the model is ready.

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/number_text.h"
#include "form/outcome.h"
#include "form/report.h"
#include "web/json.h"

namespace web {

// The report's texts that follow the outcome shown and the client texts, in slot order: the
// title, the inputs' and the energy's values, then for each carrier its efficiency and what
// it no longer releases; each number as its two cells, its whole part and its fraction.
template <typename Report, typename Visit>
void ForEachValue(Report& report, Visit visit) {
  const auto number = [&visit](auto& value) {
    visit(value.whole);
    visit(value.fraction);
  };
  visit(report.title);
  for (auto& line : report.inputs) number(line.value);
  for (auto& line : report.energy) number(line.value);
  for (auto& carrier : report.carriers) {
    number(carrier.efficiency);
    for (auto& avoided : carrier.avoided) number(avoided);
  }
}

// What fills the slots for an outcome shown, whose texts are in `format`'s notation, and the
// client texts given, as a JSON object: {"values": [...], "client": markup, "chart": markup,
// "title": text}.
inline std::string ReportValuesJson(const form::Shown& shown, const calc::NumberFormat& format,
                                    const form::ClientTexts& client = {}) {
  const form::Report report = form::MakeReport(shown, format, {2000, 1, 1}, client);
  std::vector<std::string> values;
  ForEachValue(report, [&values](const std::string& value) { values.push_back(value); });
  return "{\"values\":" + JsonArray(values) +
         ",\"client\":" + Json(form::ReportClientHtml(report)) +
         ",\"chart\":" + Json(form::ChartSvg(report.chart)) + ",\"title\":" + Json(report.title) +
         "}";
}

// ReportHtml's body as a block, its style kept: "<div style=\"font-family:…\">…</div>", with
// <span data-value="N"></span> where the Nth value stands, <span data-date=""></span> where
// the date does, and the client texts' block and the chart empty.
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
  // The date stands twice: under the title and after the factors' basis.
  report.date = mark("date");
  const std::string date = report.date;
  const std::string chart = form::ChartSvg(report.chart);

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
  for (std::size_t at = html.find(date); at != std::string::npos; at = html.find(date, at)) {
    html.replace(at, date.size(), "<span data-date=\"\"></span>");
  }
  const std::size_t at = html.find(chart);
  if (at == std::string::npos || html.find("<div data-client=\"\"></div>") == std::string::npos) {
    throw std::logic_error("the report has no place for its chart or its client texts");
  }
  html.erase(at, chart.size());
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

// Every character a report can print but its client texts: its own texts (the client texts'
// labels too), every month's name and the mark of a text cut short; and what its values and
// its chart's labels hold besides, the number texts the check accepts (blanks, a sign,
// digits, the separator) and the results (the dash of a calculation that could not be carried
// out, numbers too large or too small to write out, the infinities and NaN). The client texts
// themselves may be in any script: what the embedded face lacks falls back to the browser's.
inline std::string ReportCharacters() {
  std::string text = " \t+-0123456789";
  text += form::kDash;
  const calc::NumberFormat comma{std::string(form::kReportSeparator)};
  for (const double value :
       {5.58e18, 1e-4, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    text += calc::FormatDouble(value, comma);
  }
  form::ClientTexts client;
  client.fill("x");
  form::Shown outcome = *form::Load(",").shown;
  outcome.inputs[0] = std::string(100, '0');  // too long for the report: cut, with a mark
  for (int month = 1; month <= 12; ++month) {
    for (const std::string& part :
         form::ReportTexts(form::MakeReport(outcome, comma, {2000, month, 1}, client))) {
      text += part;
    }
  }
  return text;
}

}  // namespace web
