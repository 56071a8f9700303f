/*
 * Builds the printable report of a calculation and writes it as an HTML page. MakeReport takes
 * what Form1 shows (Shown), the regional number format, a date and the client texts, and fills a
 * Report whose texts are already converted and cut to fit. Each number is put into the report's
 * notation by InReportNotation and split by NumberParts into a whole part and a fraction, so the
 * decimal separators of a column line up. Column widths are shares of the page, and Room turns
 * them into ems for the cuts. ReportHtml then writes the Report for one of two faces, and
 * ReportTexts lists its texts in page order.
 */
#include "form/report.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "calc/emission_factors.h"
#include "calc/field_table.h"
#include "calc/number_text.h"
#include "form/controls.h"
#include "form/text_width.h"
#include "form/texts.h"
#include "util/html.h"

namespace form {
namespace {

// The report's own texts; its other texts are the window's captions and calc's headings.
constexpr std::string_view kTitlePrefix = "Napkollektoros megtakarítás – ";
constexpr std::string_view kEnergyHeading = "Megtakarítható hőenergia";
constexpr std::string_view kCarrierColumn = "Kiváltott energiahordozó";
constexpr std::string_view kFactorsHeading = "Kibocsátási tényezők";
constexpr std::string_view kFactorCarrierColumn = "Energiahordozó";
constexpr std::string_view kVersionWord = "verzió";
constexpr std::string_view kBasis =
    "Kibocsátási tényezők: a program beépített értékei, 100 %-os hatásfokra; számítás napja:";
constexpr std::string_view kSubject =
    "Napkollektorral megtakarítható hőenergia és elkerült károsanyag-kibocsátás";
// HungarianDate indexes this with month − 1, so only months 1 to 12 are read from it.
constexpr std::array<std::string_view, 12> kMonths{"január",     "február", "március",  "április",
                                                   "május",      "június",  "július",   "augusztus",
                                                   "szeptember", "október", "november", "december"};
// The blanks trimmed around a number's text: space and tab only.
constexpr std::string_view kBlanks = " \t";

// ---- The page and its tables, in points. Each table is as wide as the page inside its
// margins; its columns' shares of that width (in percent) are written into the markup, and
// the texts are cut to them, so no cell breaks a line and both faces lay the page out alike.

constexpr double kPageWidth = 170 / 25.4 * 72;  // A4 less two 20 mm margins
constexpr double kCellPadding = 6;              // left and right of a cell's text (8 px)
// Room divides by this to turn points into ems of the body text, which the body's font-size:10pt
// in ReportHtml matches.
constexpr double kTextSize = 10;
// Matches the 18pt of kTitleHeading; ReportTitle divides the page's width by it to get the title's
// room in ems.
constexpr double kTitleSize = 18;
// The title keeps a twentieth of the page in hand: faces round glyph positions their own way.
constexpr double kTitleRoom = 0.95;

// A value's cells: its whole part, right-aligned, and its fraction, left-aligned, so the
// decimal commas of a column stand in line.
struct NumberColumn {
  double whole;     // percent of the page's width
  double fraction;  // percent
};
// The client table's label column; the text column takes the remaining 80 percent.
constexpr double kClientLabelColumn = 20;
// The input and energy tables: label, whole part, fraction and unit add up to 100, as the
// static_assert below checks.
constexpr double kLineLabelColumn = 52;
constexpr NumberColumn kLineValue{16, 12};
constexpr double kLineUnitColumn = 20;
// The carrier table: the name, then four value pairs (efficiency and three pollutants), 20 + 4 ×
// 20 = 100.
constexpr double kCarrierNameColumn = 20;
constexpr NumberColumn kCarrierValue{11, 9};
// The factor table: the name, then three groups of whole part, fraction and unit.
constexpr double kFactorNameColumn = 20;
constexpr NumberColumn kFactorValue{9, 7};
// Each of the three factor groups gets a third of the 80 percent left by the name, less its
// value's 9 + 7, which gives 26.67 − 16 = 10.67 percent per unit cell, so the row adds up to 100.
constexpr double kFactorUnitColumn = (100 - kFactorNameColumn) / 3 - 9 - 7;
static_assert(kLineLabelColumn + kLineValue.whole + kLineValue.fraction + kLineUnitColumn == 100);
static_assert(kCarrierNameColumn + 4 * (kCarrierValue.whole + kCarrierValue.fraction) == 100);

// The room for a text in a cell of `percent` of the page's width with padding on
// `paddedSides` of its sides, in ems of the report's text.
constexpr double Room(double percent, int paddedSides) {
  // Example: a whole-part cell of 16 percent gives (481.9 × 0.16 − 6) / 10 ≈ 7.1 ems, with padding
  // on one side because the fraction cell touches it.
  return (kPageWidth * percent / 100 - kCellPadding * paddedSides) / kTextSize;
}

// A number's text as its column shows it: blanks around it dropped, its whole part and its
// fraction each cut to its cell (a whole part too wide for its cell is shown alone, cut).
ReportNumber ShownNumber(std::string_view text, const calc::NumberFormat& regional,
                         const NumberColumn& column) {
  // Converted first, so the split below looks for the report's separator and not the regional one.
  std::string value = InReportNotation(text, regional);
  const std::size_t first = value.find_first_not_of(kBlanks);
  const std::size_t last = value.find_last_not_of(kBlanks);
  // A text of blanks alone becomes empty; otherwise only the outer blanks go and the inner text is
  // kept.
  value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
  const ReportNumber parts = NumberParts(value);
  const double wholeRoom = Room(column.whole, 1);
  // A whole part that does not fit is cut and its fraction dropped, so no fraction is shown after
  // a cut whole part.
  if (TextWidth(parts.whole, Weight::Bold) > wholeRoom) {
    return {CutToWidth(parts.whole, wholeRoom, Weight::Bold), ""};
  }
  return {parts.whole, CutToWidth(parts.fraction, Room(column.fraction, 1), Weight::Bold)};
}

// A caption without the colon the window puts after it: "Napkollektor felület".
std::string WithoutColon(std::string_view caption) {
  // Only one trailing colon is removed; a caption without one is returned unchanged.
  if (caption.ends_with(':')) caption.remove_suffix(1);
  return std::string(caption);
}

// The start-up text of a window control, used as a column heading or unit in the report.
std::string Caption(Id id) {
  return WithoutColon(StartText(id));
}

// The value of an emission factor ("56.1") in the report's notation.
ReportNumber FactorValue(std::string_view value) {
  std::string text(value);
  // Every point of the built-in value becomes a comma before the split into whole part and
  // fraction.
  std::replace(text.begin(), text.end(), '.', ',');
  return NumberParts(text);
}

// The first line of a client text, whole (not cut), or "" when it has none.
std::string WholeLine(const ClientTexts& client, ClientField field) {
  return OneLine(client[util::IndexOf(field)]);
}

// "2026-12-13", as file names sort.
std::string IsoDate(const Date& date) {
  // Drops the sign and pads with zeros to `width` digits: month 3 becomes "03"; a longer value
  // keeps all its digits.
  const auto digits = [](int value, std::size_t width) {
    std::string text = calc::FormatInteger(value < 0 ? -value : value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
  };
  return digits(date.year, 4) + "-" + digits(date.month, 2) + "-" + digits(date.day, 2);
}

// The markup's pieces.
constexpr std::string_view kTable =
    "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
    "style=\"border-collapse:collapse\">\n";
// The rule under each cell; kTable collapses borders, so the cells of a row share one line.
constexpr char kRule[] = "border-bottom:1px solid #808080;";
constexpr char kPadding[] = "padding:2px 8px;";
// The whole part and the fraction touch: only the outer sides are padded.
constexpr char kWholePadding[] = "padding:2px 0 2px 8px;";
// Mirror of kWholePadding: the outer side is padded and the side touching the whole part is not.
constexpr char kFractionPadding[] = "padding:2px 8px 2px 0;";
// The tables' headings on grey, which a browser prints only when told to.
constexpr char kHeadingCell[] =
    "background-color:#e6e6e6;print-color-adjust:exact;-webkit-print-color-adjust:exact;";
// The headings: the title's and the sections', with the room above and below them.
struct Heading {
  std::string_view element;
  std::string_view style;
};
// The top margin is 0 because the title opens the page; the sections below keep 12px above them.
constexpr Heading kTitleHeading{"h1", "font-size:18pt;margin:0 0 4px 0"};
constexpr Heading kSectionHeading{"h2", "font-size:12pt;margin:12px 0 4px 0"};

// The browser face gets real h1 and h2 elements; the other face gets a paragraph with the same
// style plus bold type. The text is HTML-escaped either way.
std::string HeadingHtml(const Heading& heading, const std::string& text, ReportFace face) {
  const std::string element(face == ReportFace::Browser ? heading.element : "p");
  return "<" + element + " style=\"" + std::string(heading.style) +
         (face == ReportFace::Browser ? "" : ";font-weight:bold") + "\">" +
         util::HtmlEscaped(text) + "</" + element + ">\n";
}

std::string Percent(double percent) {
  // Two decimals at most, without the locale's say: 10.67 as "10.67".
  const long long hundredths = std::llround(percent * 100);
  std::string text = std::to_string(hundredths / 100);
  if (const long long rest = hundredths % 100; rest != 0) {
    // The tens digit is always written and the units digit only when non-zero, so a rest of 5
    // gives ".05".
    text += "." + std::to_string(rest / 10) + (rest % 10 != 0 ? std::to_string(rest % 10) : "");
  }
  return text + "%";
}

// The width and align attributes appear only when given. Heading cells pass 0 because they span
// several columns.
std::string Cell(std::string_view tag, double percent, std::string_view align,
                 std::string_view style, const std::string& content) {
  std::string cell = "<" + std::string(tag);
  if (percent > 0) cell += " width=\"" + Percent(percent) + "\"";
  if (!align.empty()) cell += " align=\"" + std::string(align) + "\"";
  return cell + " style=\"" + std::string(style) + "\">" + content + "</" + std::string(tag) + ">";
}

// A value's two cells, bold when `bold`.
std::string NumberCells(const ReportNumber& parts, const NumberColumn& column, bool bold) {
  const auto text = [bold](const std::string& part) {
    return bold && !part.empty() ? "<b>" + util::HtmlEscaped(part) + "</b>"
                                 : util::HtmlEscaped(part);
  };
  return Cell("td", column.whole, "right", std::string(kWholePadding) + kRule, text(parts.whole)) +
         Cell("td", column.fraction, "left", std::string(kFractionPadding) + kRule,
              text(parts.fraction));
}

}  // namespace

std::string_view Version() {
  return TARQUEN_VERSION;
}

std::string_view Description() {
  return TARQUEN_DESCRIPTION;
}

// Written as the year with a point, the month's Hungarian name and the day with a point. A month
// outside 1 to 12 is written as its number followed by a point.
std::string HungarianDate(const Date& date) {
  std::string text = calc::FormatInteger(date.year) + ". ";
  if (date.month >= 1 && date.month <= 12) {
    text += kMonths[static_cast<std::size_t>(date.month - 1)];
  } else {
    text += calc::FormatInteger(date.month) + ".";
  }
  return text + " " + calc::FormatInteger(date.day) + ".";
}

std::string ClientLabel(ClientField field) {
  // Every '&' is removed from the caption.
  std::string label(kClientFields[util::IndexOf(field)].caption);
  std::erase(label, '&');
  return label;
}

std::vector<std::string> ClientLines(ClientField field, std::string_view text) {
  const ClientFieldRow& row = kClientFields[util::IndexOf(field)];
  // The text column's width, less the padding on both of its sides.
  const double room = Room(100 - kClientLabelColumn, 2);
  std::vector<std::string> lines;
  // A single-line field gives at most one line: its text cut to the room, or no line at all when
  // it is empty.
  if (row.lines <= 1) {
    if (std::string line = OneLine(text); !line.empty()) {
      lines.push_back(CutToWidth(line, room, Weight::Regular));
    }
    return lines;
  }
  bool more = false;
  while (!text.empty()) {
    // Splits at CR or at LF. A CR LF pair leaves an empty piece between them, and the check below
    // skips it along with real blank lines.
    const std::size_t end = text.find_first_of("\r\n");
    std::string line = OneLine(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    // Once `row.lines` lines are kept, a further non-empty line only sets `more`, so the shown
    // lines are the first ones.
    if (lines.size() == row.lines) {
      more = true;
      break;
    }
    lines.push_back(CutToWidth(line, room, Weight::Regular));
  }
  // Here `row.lines` is at least 2, and `more` is set only once that many lines are kept, so
  // lines.back() exists. A last line already cut by CutToWidth is skipped when it ends in "…".
  if (more && !lines.back().ends_with("…")) {
    // A text cut short ends in "…", after its last line or in place of its end.
    const std::string marked = lines.back() + "…";
    // The "…" is added if it still fits; otherwise the marked line is cut again to the room.
    lines.back() = TextWidth(marked, Weight::Regular) <= room
                       ? marked
                       : CutToWidth(marked, room, Weight::Regular);
  }
  return lines;
}

ClientTexts ClientTextsFor(const ClientTexts& remembered, const Inputs& rememberedWith,
                           const Inputs& shown) {
  // The client and site names are cleared when the remembered texts were typed for other inputs
  // than those now shown. The other client fields are kept.
  ClientTexts texts = remembered;
  if (rememberedWith != shown) {
    texts[util::IndexOf(ClientField::Client)].clear();
    texts[util::IndexOf(ClientField::Site)].clear();
  }
  return texts;
}

std::string ReportTitle(const ClientTexts& client) {
  std::string who = WholeLine(client, ClientField::Client);
  if (who.empty()) who = WholeLine(client, ClientField::Site);
  // The chain is the client's line, else the site's line, else the program's caption.
  if (who.empty()) who = kCaption;
  // The room is 95 percent of the page in ems of the 18pt title: 481.9 × 0.95 / 18 ≈ 25.4 ems.
  return CutToWidth(std::string(kTitlePrefix) + who, kPageWidth * kTitleRoom / kTitleSize,
                    Weight::Bold);
}

std::string FileNamePart(std::string_view text, std::size_t room) {
  std::string part(text);
  for (char& c : part) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes, DEL and the characters Windows forbids in file names become '_'. Bytes of
    // 0x80 and above are kept, so UTF-8 letters survive.
    if (byte < 0x20 || byte == 0x7F ||
        std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  // The cut is counted in bytes and then moved back over UTF-8 continuation bytes (10xxxxxx), so
  // it never splits a character.
  if (part.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(part[cut]) & 0xC0) == 0x80) --cut;
    part.resize(cut);
  }
  return part;
}

// The same chain as the title (client, then site), with `nobody` as a last resort. The name is
// kept to 120 bytes in all.
std::string ReportFileName(const ClientTexts& client, const Date& date, std::string_view nobody) {
  constexpr std::string_view kBetween = " – ";
  constexpr std::string_view kSuffix = ".pdf";
  constexpr std::size_t kLongestName = 120;
  std::string who = WholeLine(client, ClientField::Client);
  if (who.empty()) who = WholeLine(client, ClientField::Site);
  if (who.empty()) who = OneLine(nobody);
  std::string fixed =
      std::string(kFileProgramName) + std::string(kBetween) + IsoDate(date) + std::string(kSuffix);
  // With no name at all the file name has a single " – ", between the program name and the date.
  if (who.empty()) return fixed;
  // The name gets what 120 bytes leave after the fixed parts and a second " – ", which is 5 bytes
  // in UTF-8 because the en dash takes 3.
  who = FileNamePart(who, kLongestName - fixed.size() - kBetween.size());
  return std::string(kFileProgramName) + std::string(kBetween) + who + std::string(kBetween) +
         IsoDate(date) + std::string(kSuffix);
}

std::string InReportNotation(std::string_view text, const calc::NumberFormat& regional) {
  const std::string_view separator = regional.decimalSeparator;
  std::string value(text);
  // An empty separator, or one equal to the report's, leaves the text unchanged.
  if (separator.empty() || separator == kReportSeparator) return value;
  std::size_t at = value.find_first_not_of(kBlanks);
  if (at == std::string::npos) return value;
  // Only the separator right after the optional sign and the leading digits is replaced. A text
  // such as kDash, or one whose digits are not followed by the separator, is returned unchanged.
  if (value[at] == '+' || value[at] == '-') ++at;
  while (at < value.size() && value[at] >= '0' && value[at] <= '9') ++at;
  if (std::string_view(value).substr(at).starts_with(separator)) {
    // With a point as the regional separator, "12.5" becomes "12", then the report's separator,
    // then "5".
    value.replace(at, separator.size(), kReportSeparator);
  }
  return value;
}

// The whole part is everything before the separator, leading blanks and sign included; the
// fraction starts with the separator itself.
ReportNumber NumberParts(std::string_view value) {
  std::size_t at = value.find_first_not_of(kBlanks);
  if (at == std::string_view::npos) return {std::string(value), ""};
  if (value[at] == '+' || value[at] == '-') ++at;
  while (at < value.size() && value[at] >= '0' && value[at] <= '9') ++at;
  // A text with no separator after its digits is returned whole, with an empty fraction.
  if (!value.substr(at).starts_with(kReportSeparator)) return {std::string(value), ""};
  return {std::string(value.substr(0, at)), std::string(value.substr(at))};
}

Report MakeReport(const Shown& shown, const calc::NumberFormat& regional, const Date& date,
                  const ClientTexts& client) {
  // Checked before any text is built, so no partly filled Report is ever returned.
  if (!calc::IsUsableSeparator(regional.decimalSeparator)) {
    throw std::invalid_argument("the report cannot read its texts with this separator");
  }
  Report report;
  report.title = ReportTitle(client);
  report.subtitle = std::string(kCaption) + " – " + std::string(Description()) + ", " +
                    std::string(Version()) + " " + std::string(kVersionWord);
  report.date = HungarianDate(date);
  // Only the client fields that have lines get a row, in kClientFields order.
  for (const ClientFieldRow& row : kClientFields) {
    std::vector<std::string> lines = ClientLines(row.field, client[util::IndexOf(row.field)]);
    if (!lines.empty()) report.client.push_back({ClientLabel(row.field), std::move(lines)});
  }

  report.inputsHeading = layout::ControlOf(Id::Label35).text;
  // The report's input lines are Text1 and Text2 only; the efficiencies appear in the carrier
  // table instead.
  for (const calc::Field field : {calc::Field::Text1, calc::Field::Text2}) {
    const calc::InputField& input = calc::InputFieldOf(field);
    report.inputs.push_back({std::string(input.heading),
                             ShownNumber(shown.inputs[util::IndexOf(field)], regional, kLineValue),
                             std::string(input.unit)});
  }
  report.energyHeading = kEnergyHeading;
  for (const calc::ResultLabel label : {calc::ResultLabel::Label3, calc::ResultLabel::Label39}) {
    const calc::ResultField& result = calc::ResultFieldOf(label);
    report.energy.push_back({std::string(result.heading),
                             ShownNumber(shown.results[util::IndexOf(label)], regional, kLineValue),
                             std::string(result.unit)});
  }

  report.avoidedHeading = layout::ControlOf(Id::Label28).text;
  // The five headings of the carrier table. The units are in the same order, with the first one
  // empty, and ReportHtml writes each unit under its heading.
  report.columns = {std::string(kCarrierColumn), Caption(kEfficiencyHeading.name),
                    Caption(kPollutantHeadings[0].name), Caption(kPollutantHeadings[1].name),
                    Caption(kPollutantHeadings[2].name)};
  report.units = {"", Caption(kEfficiencyHeading.unit), Caption(kPollutantHeadings[0].unit),
                  Caption(kPollutantHeadings[1].unit), Caption(kPollutantHeadings[2].unit)};
  std::array<ChartCarrier, 4> drawn;
  for (std::size_t c = 0; c < kCarrierLabels.size(); ++c) {
    const CarrierLabel& entry = kCarrierLabels[c];
    ReportCarrier carrier;
    carrier.name = Caption(entry.label);
    drawn[c].name = carrier.name;
    // The efficiency comes from the input field whose efficiencyOf names this carrier. Without
    // such a field it keeps its default value.
    for (const calc::InputField& input : calc::kInputFields) {
      if (input.efficiencyOf == entry.carrier) {
        carrier.efficiency =
            ShownNumber(shown.inputs[util::IndexOf(input.field)], regional, kCarrierValue);
      }
    }
    const std::array<calc::EmissionFactor, 3> factors = calc::EmissionFactors(entry.carrier);
    for (std::size_t p = 0; p < calc::kPollutants.size(); ++p) {
      // Each pollutant's avoided amount is found through AvoidedBy, in kPollutants order, and the
      // factors use the same order.
      const std::string& result =
          shown.results[util::IndexOf(calc::AvoidedBy(entry.carrier, calc::kPollutants[p]))];
      carrier.avoided[p] = ShownNumber(result, regional, kCarrierValue);
      // The chart draws the whole value, which its own cut may shorten for its label only.
      std::string whole = InReportNotation(result, regional);
      drawn[c].avoided[p] = {whole, ChartNumber(whole)};
      carrier.factors[p] = {FactorValue(factors[p].value), std::string(factors[p].unit)};
    }
    report.carriers.push_back(std::move(carrier));
  }
  report.chart = MakeChart(drawn);

  report.factorsHeading = kFactorsHeading;
  // These are the three pollutant headings of the carrier table, without the efficiency column.
  report.factorColumns = {std::string(kFactorCarrierColumn), report.columns[2], report.columns[3],
                          report.columns[4]};
  report.basis = kBasis;
  report.source = "A számítást a " + std::string(kCaption) + " " + std::string(Version()) +
                  " végezte a fenti adatokból és kibocsátási tényezőkkel. " +
                  std::string(layout::ControlOf(Id::Label26).text) + ", " +
                  std::string(layout::ControlOf(Id::Label33).text);
  // The author and the subject use the first line that ClientLines keeps, so they are cut like the
  // client table's text.
  const std::vector<std::string> author =
      ClientLines(ClientField::PreparedBy, client[util::IndexOf(ClientField::PreparedBy)]);
  report.author = author.empty() ? "" : author.front();
  const std::vector<std::string> site =
      ClientLines(ClientField::Site, client[util::IndexOf(ClientField::Site)]);
  report.subject = std::string(kSubject) + (site.empty() ? "" : " – " + site.front());
  return report;
}

std::string ReportHtml(const Report& report, ReportFace face) {
  const bool browser = face == ReportFace::Browser;
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"" + std::string(kReportLanguage) +
      "\"><head><meta charset=\"utf-8\"><title>" + util::HtmlEscaped(report.title) +
      "</title></head>\n<body style=\"font-family:'Liberation Sans',Arial,sans-serif;"
      "font-size:10pt;color:#000;background:#fff;font-variant-numeric:tabular-nums\">\n";
  html += HeadingHtml(kTitleHeading, report.title, face);
  html += "<p style=\"margin:0 0 6px 0\">" + util::HtmlEscaped(report.subtitle) + "<br>" +
          util::HtmlEscaped(report.date) + "</p>\n";

  // The client table is written by ReportClientHtml. The browser face gets the same markup wrapped
  // in a data-client div.
  const std::string client = ReportClientHtml(report);
  html += browser ? "<div data-client=\"\">" + client + "</div>\n" : client;

  // Writes one section: its heading, then one table row per line, with the value in bold.
  const auto lines = [&html, face](const std::string& heading,
                                   const std::vector<ReportLine>& rows) {
    html += HeadingHtml(kSectionHeading, heading, face);
    html += kTable;
    for (const ReportLine& row : rows) {
      html += "<tr>" +
              Cell("td", kLineLabelColumn, "", std::string(kPadding) + kRule,
                   util::HtmlEscaped(row.label)) +
              NumberCells(row.value, kLineValue, true) +
              Cell("td", kLineUnitColumn, "", std::string(kPadding) + kRule,
                   util::HtmlEscaped(row.unit)) +
              "</tr>\n";
    }
    html += "</table>\n";
  };
  lines(report.inputsHeading, report.inputs);
  lines(report.energyHeading, report.energy);

  html += HeadingHtml(kSectionHeading, report.avoidedHeading, face);
  html += std::string(kTable) + "<tr>";
  for (std::size_t i = 0; i < report.columns.size(); ++i) {
    std::string heading = util::HtmlEscaped(report.columns[i]);
    if (!report.units[i].empty()) heading += "<br>" + util::HtmlEscaped(report.units[i]);
    std::string cell = Cell("th", 0, i == 0 ? "left" : "center",
                            std::string(kPadding) + kRule + std::string(kHeadingCell), heading);
    // "<th" is three characters long, so the colspan goes right after the tag name. Each heading
    // spans the two cells of its value.
    if (i > 0) cell.insert(3, " colspan=\"2\"");
    html += cell;
  }
  html += "</tr>\n";
  for (const ReportCarrier& carrier : report.carriers) {
    html += "<tr>" +
            Cell("td", kCarrierNameColumn, "", std::string(kPadding) + kRule,
                 util::HtmlEscaped(carrier.name)) +
            NumberCells(carrier.efficiency, kCarrierValue, false);
    for (const ReportNumber& value : carrier.avoided) {
      html += NumberCells(value, kCarrierValue, true);
    }
    html += "</tr>\n";
  }
  html += "</table>\n";

  // The chart under the carrier table, as wide as the page.
  constexpr std::string_view kChartMargin = "margin:10px 0 0 0";
  if (browser) {
    html += "<div data-chart=\"\" style=\"" + std::string(kChartMargin) + "\">" +
            ChartSvg(report.chart) + "</div>\n";
  } else {
    // CSS has 96 pixels and 72 points to the inch, so a chart 480 points wide is written as 640
    // pixels.
    constexpr double kPixelsPerPoint = 96.0 / 72;
    html += "<p style=\"" + std::string(kChartMargin) + "\"><img src=\"" +
            std::string(kChartImage) + "\" width=\"" +
            std::to_string(std::lround(report.chart.width * kPixelsPerPoint)) + "\" height=\"" +
            std::to_string(std::lround(report.chart.height * kPixelsPerPoint)) + "\"></p>\n";
  }

  html += HeadingHtml(kSectionHeading, report.factorsHeading, face);
  html += std::string(kTable) + "<tr>";
  for (std::size_t i = 0; i < report.factorColumns.size(); ++i) {
    std::string cell = Cell("th", 0, i == 0 ? "left" : "center",
                            std::string(kPadding) + kRule + std::string(kHeadingCell),
                            util::HtmlEscaped(report.factorColumns[i]));
    // Each factor heading spans three cells: the value's whole part, its fraction and its unit.
    if (i > 0) cell.insert(3, " colspan=\"3\"");
    html += cell;
  }
  html += "</tr>\n";
  for (const ReportCarrier& carrier : report.carriers) {
    html += "<tr>" + Cell("td", kFactorNameColumn, "", std::string(kPadding) + kRule,
                          util::HtmlEscaped(carrier.name));
    for (const ReportFactor& factor : carrier.factors) {
      // The unit cell has only 4px on its left, since it follows the fraction cell, whose right
      // side is unpadded.
      html += NumberCells(factor.value, kFactorValue, false) +
              Cell("td", kFactorUnitColumn, "", "padding:2px 8px 2px 4px;" + std::string(kRule),
                   util::HtmlEscaped(factor.unit));
    }
    html += "</tr>\n";
  }
  html += "</table>\n";
  // The basis line ends with the report's date; the source is written on the next line.
  html += "<p style=\"margin:10px 0 0 0;font-size:8pt\">" + util::HtmlEscaped(report.basis) + " " +
          util::HtmlEscaped(report.date) + "<br>" + util::HtmlEscaped(report.source) + "</p>\n";
  html += "</body></html>\n";
  return html;
}

// Gives an empty string when no client field has lines, so no empty table is written. A field's
// lines are joined with <br>.
std::string ReportClientHtml(const Report& report) {
  // Each text in its own direction: a name may be written right to left.
  std::string client;
  if (!report.client.empty()) {
    client += kTable;
    for (const ReportClientLine& row : report.client) {
      std::string lines;
      for (const std::string& line : row.lines) {
        lines += (lines.empty() ? "" : "<br>") + util::HtmlEscaped(line);
      }
      client += "<tr>" +
                Cell("td", kClientLabelColumn, "", std::string(kPadding) + kRule,
                     "<b>" + util::HtmlEscaped(row.label) + "</b>") +
                Cell("td", 100 - kClientLabelColumn, "", std::string(kPadding) + kRule,
                     "<span dir=\"auto\">" + lines + "</span>") +
                "</tr>\n";
    }
    client += "</table>\n";
  }
  return client;
}

std::vector<std::string> ReportTexts(const Report& report) {
  // Lists the texts in the order the page shows them, from the title to the source at its foot.
  std::vector<std::string> texts{report.title, report.subtitle, report.date};
  for (const ReportClientLine& row : report.client) {
    texts.push_back(row.label);
    texts.insert(texts.end(), row.lines.begin(), row.lines.end());
  }
  const auto lines = [&texts](const std::string& heading, const std::vector<ReportLine>& rows) {
    texts.push_back(heading);
    for (const ReportLine& row : rows) {
      texts.insert(texts.end(), {row.label, row.value.Text(), row.unit});
    }
  };
  lines(report.inputsHeading, report.inputs);
  lines(report.energyHeading, report.energy);
  texts.push_back(report.avoidedHeading);
  for (std::size_t i = 0; i < report.columns.size(); ++i) {
    texts.push_back(report.columns[i]);
    // An empty unit, such as the carrier column's, adds no entry.
    if (!report.units[i].empty()) texts.push_back(report.units[i]);
  }
  for (const ReportCarrier& carrier : report.carriers) {
    texts.insert(texts.end(), {carrier.name, carrier.efficiency.Text()});
    for (const ReportNumber& avoided : carrier.avoided) texts.push_back(avoided.Text());
  }
  // The chart's texts sit between the carrier table and the factor table, where the chart stands
  // on the page.
  for (const ChartText& text : report.chart.texts) texts.push_back(text.text);
  texts.push_back(report.factorsHeading);
  texts.insert(texts.end(), report.factorColumns.begin(), report.factorColumns.end());
  for (const ReportCarrier& carrier : report.carriers) {
    texts.push_back(carrier.name);
    for (const ReportFactor& factor : carrier.factors) {
      texts.insert(texts.end(), {factor.value.Text(), factor.unit});
    }
  }
  texts.insert(texts.end(), {report.basis, report.date, report.source});
  return texts;
}

}  // namespace form
