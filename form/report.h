#pragma once
// The printed report: one A4 page that says what the last calculation computed, from what,
// and with which emission factors. The window prints it, the page prints it and the command
// line writes it; all three render what this says, so they hold the same texts in the same
// order. Standard C++20.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/number_text.h"
#include "form/outcome.h"

namespace form {

// The program's name as a command and its version: "tarquen", "1.0.0".
inline constexpr std::string_view kProgram = "tarquen";
std::string_view Version();
// What the program is: "Napkollektoros megtakarítás-kalkulátor".
std::string_view Description();

struct Date {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// The date as Hungarian writes it: "2026. december 13.". A month outside 1..12 is written as
// its number ("2026. 13. 1."), never read out of range.
std::string HungarianDate(const Date& date);

// A row of label, value and unit ("Napkollektor felület", "1", "m²").
struct ReportLine {
  std::string label;
  std::string value;
  std::string unit;
};

// A replaced heating: its name, the efficiency it was computed with, what it no longer
// releases (CO2, NOx, SO2) and the emission factors behind them, as the tooltips show them.
struct ReportCarrier {
  std::string name;
  std::string efficiency;
  std::array<std::string, 3> avoided;
  std::string factors;
};

struct Report {
  std::string title;     // the window's caption
  std::string subtitle;  // what the program is, and its version
  std::string date;
  std::string inputsHeading;
  std::vector<ReportLine> inputs;  // the collector's two inputs, as typed
  std::string energyHeading;
  std::vector<ReportLine> energy;  // the two energy results
  std::string avoidedHeading;
  // The carrier table's column headings and their units: the carrier, its efficiency, CO2,
  // NOx, SO2.
  std::array<std::string, 5> columns;
  std::array<std::string, 5> units;
  std::vector<ReportCarrier> carriers;
  std::string factorsHeading;
  std::string source;  // one line: where the figures come from
};

// The report of an outcome shown in a face: its inputs as they stood after the check (the
// texts the results stand for) and its results, dashes where it could not compute. Factors
// are written in `format`'s notation.
// Throws std::invalid_argument for an unusable separator (see UsableNumberFormat).
Report MakeReport(const Shown& shown, const calc::NumberFormat& format, const Date& date);

// The report as one HTML document, in the subset both Qt's text document and a browser draw
// alike: headings, paragraphs and tables, with inline styles. Every text is escaped.
std::string ReportHtml(const Report& report);

// The report's texts in reading order, one string per text, as a screen reader or
// `pdftotext` meets them.
std::vector<std::string> ReportTexts(const Report& report);

}  // namespace form
