#pragma once
// The printed report: one A4 page that says what the last calculation computed, from what,
// for whom, and with which emission factors, with a chart of what each replaced heating no
// longer releases. The window prints it, the page prints it and the command line writes it;
// all three render what this says, so they hold the same texts in the same order.
//
// The report is a Hungarian document: its numbers are written with the decimal comma
// whatever the region's separator, the texts typed with the point too (as "4,5"), beside
// its Hungarian words and date. What is exchanged with the user's other programs (the copied
// table) keeps the region's separator. Standard C++20.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/number_text.h"
#include "form/outcome.h"
#include "form/report_chart.h"

namespace form {

// The program's name as a command and its version: "tarquen", "1.0.0".
inline constexpr std::string_view kProgram = "tarquen";
std::string_view Version();
// What the program is: "Napkollektoros megtakarítás-kalkulátor".
std::string_view Description();
// The program's name in the names of the files it suggests: "Tarquen – … .pdf".
inline constexpr std::string_view kFileProgramName = "Tarquen";
// The report's language, for a PDF's and a page's metadata.
inline constexpr std::string_view kReportLanguage = "hu";
// The decimal separator of every number the report shows.
inline constexpr std::string_view kReportSeparator = ",";

struct Date {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// The date as Hungarian writes it: "2026. december 13.". A month outside 1..12 is written as
// its number ("2026. 13. 1."), never read out of range.
std::string HungarianDate(const Date& date);

// ---- The report's own inputs: who it is for, where, who prepared it, and a note. Each is
// optional; one not given leaves no trace on the report.

enum class ClientField { Client, Site, PreparedBy, Note };
struct ClientFieldRow {
  ClientField field;
  // The caption with its access key's "&", as the window's dialog shows it; without the
  // "&" it heads the text's row on the report and names its box for a screen reader.
  std::string_view caption;
  std::string_view option;  // the command line's option: --client, --site, ...
  std::size_t lines;        // how many lines of it the report shows
};
inline constexpr std::array<ClientFieldRow, 4> kClientFields{{
    {ClientField::Client, "Ü&gyfél", "client", 1},
    {ClientField::Site, "&Helyszín", "site", 1},
    {ClientField::PreparedBy, "&Készítette", "prepared-by", 1},
    {ClientField::Note, "&Megjegyzés", "note", 4},
}};
using ClientTexts = std::array<std::string, kClientFields.size()>;

// The dialog that asks for them before a report is printed (the window's before its print
// preview, the page's before the browser's print): titled kClientDialogTitle, a box for each
// text in kClientFields' order, each named by its label and reached by its access key, the
// note's box of its lines (Enter starts a new line there), then kClientDialogContinue, which
// Enter in a one-line box and the print chord that opened the dialog (kPrintChord) press
// anywhere in it, and kClientDialogCancel, which Escape presses. The focus starts in the first
// box and Tab goes round in that order.
inline constexpr std::string_view kClientDialogTitle = "A jelentés adatai";
inline constexpr std::string_view kClientDialogContinue = "&Tovább";
inline constexpr std::string_view kClientDialogCancel = "Mégse";
// The box shown when a report printed to a file could not be written; the file follows.
inline constexpr std::string_view kReportNotWritten = "A jelentést nem sikerült a fájlba írni:";

// The caption without its "&": "Ügyfél".
std::string ClientLabel(ClientField field);

// A text as the report shows it, as lines: each with line breaks, tabs and other control
// characters as blanks and runs of blanks as one (OneLine), cut to the width of its cell;
// the note keeps its line breaks, blank lines dropped, up to its lines, the last cut with
// "…" when more follow. No lines for a text that is empty or only blanks. Never throws.
std::vector<std::string> ClientLines(ClientField field, std::string_view text);

// The texts the window's dialog offers: those it remembered, with the client and the site
// cleared when the results on show are of other inputs than those they were given with (a
// new calculation is a new client's). Never throws.
ClientTexts ClientTextsFor(const ClientTexts& remembered, const Inputs& rememberedWith,
                           const Inputs& shown);

// The report's heading and its document's title: "Napkollektoros megtakarítás – Kovács
// Anna", the site when no client is given, the program's caption when neither is; cut to one
// line of the heading.
std::string ReportTitle(const ClientTexts& client);

// The file name the window suggests for the report as a PDF: "Tarquen – Kovács Anna –
// 2026-12-13.pdf", the site when no client is given, `nobody` when neither is, and then
// nothing when that is empty ("Tarquen – 2026-12-13.pdf"). Characters a file name cannot hold
// on the usual systems (/ \ : * ? " < > | and controls) are "_", so the name never names a
// folder or leaves one ("../x" is "Tarquen – .._x – …"); the name is at most 120 bytes of
// well-formed UTF-8. Never throws.
std::string ReportFileName(const ClientTexts& client, const Date& date,
                           std::string_view nobody = {});

// `text` as a part of a file name: the characters a file name cannot hold on the usual systems
// (/ \ : * ? " < > | and controls) as "_", cut at a character's boundary to at most `room`
// bytes. Never throws (but for memory).
std::string FileNamePart(std::string_view text, std::size_t room);

// ---- The report.

// A number as its column shows it: its whole part, right-aligned, and its decimal comma with
// the fraction, left-aligned, so the commas of a column stand in line ({"0", ",151"}). A
// text that is no number is all whole part ({"–", ""}).
struct ReportNumber {
  std::string whole;
  std::string fraction;
  std::string Text() const { return whole + fraction; }
};

// A row of label, value and unit ("Napkollektor felület", "1", "m²").
struct ReportLine {
  std::string label;
  ReportNumber value;
  std::string unit;
};

// A given client text: its label and its lines.
struct ReportClientLine {
  std::string label;
  std::vector<std::string> lines;
};

// An emission factor: its value and unit ("56,1", "kg/GJ").
struct ReportFactor {
  ReportNumber value;
  std::string unit;
};

// A replaced heating: its name, the efficiency it was computed with, what it no longer
// releases (CO2, NOx, SO2) and the emission factors behind them, as the tooltips show them.
struct ReportCarrier {
  std::string name;
  ReportNumber efficiency;
  std::array<ReportNumber, 3> avoided;
  std::array<ReportFactor, 3> factors;
};

struct Report {
  std::string title;     // ReportTitle: the heading, and the document's title
  std::string subtitle;  // what made it: the program and its version
  std::string date;
  std::vector<ReportClientLine> client;  // only the texts given, in kClientFields order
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
  Chart chart;  // under the carrier table
  std::string factorsHeading;
  std::array<std::string, 4> factorColumns;  // the carrier, CO2, NOx, SO2
  std::string basis;   // where the factors come from, followed on its line by the date
  std::string source;  // one line: what computed the figures, and who made the program
  // The document's information beside its title: who prepared it (empty when not given)
  // and what it is about.
  std::string author;
  std::string subject;
};

// The report of an outcome shown in a face, whose texts are written in `regional`'s
// notation: its inputs as they stood after the check (the texts the results stand for) and
// its results, dashes where it could not compute, all in the report's notation; the client
// texts given. Every text is cut to one line of its cell.
// Throws std::invalid_argument for an unusable separator (see UsableNumberFormat).
Report MakeReport(const Shown& shown, const calc::NumberFormat& regional, const Date& date,
                  const ClientTexts& client = {});

// A number's text in the report's notation: the first `regional` separator after its
// leading blanks, sign and digits (where a number text or a formatted result has it) written
// as the decimal comma. Any other text stays as it is.
std::string InReportNotation(std::string_view text, const calc::NumberFormat& regional);

// A text in the report's notation split where its column aligns it: before the decimal comma
// that follows its leading blanks, sign and digits. A text without one is all whole part:
// {"0", ",151"}, {"600", ""}, {"–", ""}.
ReportNumber NumberParts(std::string_view value);

// Who draws the markup. A browser: headings as h1 and h2, the chart as inline SVG, the client
// texts' block and the chart each in an element of its own (<div data-client=""> and
// <div data-chart="">) a page fills as it prints. Qt's text document: headings as bold
// paragraphs of their size (it draws h1 and h2 larger than the size they are given), the chart
// as an image named kChartImage of the chart's size, which the face paints itself (it draws no
// SVG).
enum class ReportFace { Browser, TextDocument };
inline constexpr std::string_view kChartImage = "tarquen-chart";

// The report as one HTML document, in the subset both Qt's text document and a browser draw
// alike: headings, paragraphs and tables, with inline styles, for `face`. Every text is
// escaped.
std::string ReportHtml(const Report& report, ReportFace face = ReportFace::Browser);

// The client texts' block of ReportHtml: a table of the texts given, "" when none is.
std::string ReportClientHtml(const Report& report);

// The report's texts in reading order, one string per text, as a screen reader or
// `pdftotext` meets them: the chart's in its drawing order.
std::vector<std::string> ReportTexts(const Report& report);

}  // namespace form
