#include "form/report.h"

#include "calc/emission_factors.h"
#include "calc/field_table.h"
#include "calc/number_text.h"
#include "util/html.h"

namespace form {
namespace {

// The report's own texts; its other texts are the window's captions and calc's headings.
constexpr std::string_view kEnergyHeading = "Megtakarítható hőenergia";
constexpr std::string_view kCarrierColumn = "Kiváltott energiahordozó";
constexpr std::string_view kFactorsHeading = "Kibocsátási tényezők";
constexpr std::string_view kVersionWord = "verzió";
constexpr std::array<std::string_view, 12> kMonths{"január",     "február", "március",  "április",
                                                   "május",      "június",  "július",   "augusztus",
                                                   "szeptember", "október", "november", "december"};

// A text longer than this is cut, with an ellipsis: a value typed with hundreds of digits
// would otherwise run the report onto further pages. The copied table keeps it whole.
constexpr std::size_t kLongestShownText = 40;

std::string Shown(const std::string& text) {
  if (text.size() <= kLongestShownText) return text;
  std::size_t cut = kLongestShownText - 1;
  // Never inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "…";
}

// A caption without the colon the window puts after it: "Napkollektor felület".
std::string WithoutColon(std::string_view caption) {
  if (caption.ends_with(':')) caption.remove_suffix(1);
  return std::string(caption);
}

std::string Caption(Id id) {
  return WithoutColon(layout::ControlOf(id).text);
}

// The carrier labels and the pollutant columns of the results panel.
constexpr std::array<Id, 3> kPollutantColumns{Id::Label10, Id::Label15, Id::Label20};
constexpr std::array<Id, 3> kPollutantUnits{Id::Label30, Id::Label31, Id::Label32};

}  // namespace

std::string_view Version() {
  return TARQUEN_VERSION;
}

std::string_view Description() {
  return TARQUEN_DESCRIPTION;
}

std::string HungarianDate(const Date& date) {
  std::string text = calc::FormatInteger(date.year) + ". ";
  if (date.month >= 1 && date.month <= 12) {
    text += kMonths[static_cast<std::size_t>(date.month - 1)];
  } else {
    text += calc::FormatInteger(date.month) + ".";
  }
  return text + " " + calc::FormatInteger(date.day) + ".";
}

Report MakeReport(const Outcome& shown, const calc::NumberFormat& format, const Date& date) {
  Report report;
  report.title = kCaption;
  report.subtitle =
      std::string(Description()) + ", " + std::string(Version()) + " " + std::string(kVersionWord);
  report.date = HungarianDate(date);

  report.inputsHeading = layout::ControlOf(Id::Label35).text;
  for (const calc::Field field : {calc::Field::Text1, calc::Field::Text2}) {
    const calc::InputField& input = calc::InputFieldOf(field);
    report.inputs.push_back({std::string(input.heading),
                             Shown(shown.calculated[util::IndexOf(field)]),
                             std::string(input.unit)});
  }
  report.energyHeading = kEnergyHeading;
  for (const calc::ResultLabel label : {calc::ResultLabel::Label3, calc::ResultLabel::Label39}) {
    const calc::ResultField& result = calc::ResultFieldOf(label);
    report.energy.push_back({std::string(result.heading),
                             Shown(shown.results[util::IndexOf(label)]), std::string(result.unit)});
  }

  report.avoidedHeading = layout::ControlOf(Id::Label28).text;
  report.columns = {std::string(kCarrierColumn), Caption(Id::Label9), Caption(kPollutantColumns[0]),
                    Caption(kPollutantColumns[1]), Caption(kPollutantColumns[2])};
  report.units = {"", Caption(Id::Label25), Caption(kPollutantUnits[0]),
                  Caption(kPollutantUnits[1]), Caption(kPollutantUnits[2])};
  for (const CarrierLabel& entry : kCarrierLabels) {
    ReportCarrier carrier;
    carrier.name = Caption(entry.label);
    for (const calc::InputField& input : calc::kInputFields) {
      if (input.efficiencyOf == entry.carrier) {
        carrier.efficiency = Shown(shown.calculated[util::IndexOf(input.field)]);
      }
    }
    for (std::size_t p = 0; p < calc::kPollutants.size(); ++p) {
      const calc::ResultLabel label = calc::AvoidedBy(entry.carrier, calc::kPollutants[p]);
      carrier.avoided[p] = Shown(shown.results[util::IndexOf(label)]);
    }
    carrier.factors = calc::FactorText(entry.carrier, format);
    report.carriers.push_back(std::move(carrier));
  }
  report.factorsHeading = kFactorsHeading;
  report.source = "A számítást a " + std::string(kCaption) + " " + std::string(Version()) +
                  " végezte a fenti adatokból és kibocsátási tényezőkkel. " +
                  std::string(layout::ControlOf(Id::Label26).text) + ", " +
                  std::string(layout::ControlOf(Id::Label33).text);
  return report;
}

std::string ReportHtml(const Report& report) {
  // Points and plain tables: Qt's text document and a browser's print agree on them. Qt reads
  // lengths other than font sizes in pixels only; each is given again in pixels after the
  // points, and a browser takes the later one, so both draw the same sizes.
  constexpr std::string_view kCell =
      "padding:3pt 6pt;border:0.5pt solid #808080;padding:4px 8px;border:1px solid #808080;";
  // The carrier table's headings on grey, which a browser prints only when told to.
  constexpr std::string_view kHeadingCell =
      "background-color:#e6e6e6;print-color-adjust:exact;-webkit-print-color-adjust:exact;";
  // Every table as wide as the page; the two short ones with their columns in line.
  constexpr std::string_view kTable =
      "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" "
      "style=\"border-collapse:collapse\">\n";
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"hu\"><head><meta charset=\"utf-8\"><title>" +
      util::HtmlEscaped(report.title) +
      "</title></head>\n<body style=\"font-family:'Liberation Sans',Arial,sans-serif;"
      "font-size:10pt;color:#000;background:#fff\">\n";
  html += "<h1 style=\"font-size:18pt;margin:0 0 4pt 0;margin:0 0 6px 0\">" +
          util::HtmlEscaped(report.title) + "</h1>\n";
  html += "<p style=\"margin:0 0 14pt 0;margin:0 0 8px 0\">" + util::HtmlEscaped(report.subtitle) +
          "<br>" + util::HtmlEscaped(report.date) + "</p>\n";

  const auto lines = [&html, kCell, kTable](const std::string& heading,
                                            const std::vector<ReportLine>& rows) {
    html += "<h2 style=\"font-size:12pt;margin:10pt 0 4pt 0;margin:16px 0 6px 0\">" +
            util::HtmlEscaped(heading) + "</h2>\n";
    html += kTable;
    for (const ReportLine& row : rows) {
      html += R"(<tr><td width="60%" style=")" + std::string(kCell) + "\">" +
              util::HtmlEscaped(row.label) + R"(</td><td width="20%" align="right" style=")" +
              std::string(kCell) + "\"><b>" + util::HtmlEscaped(row.value) +
              R"(</b></td><td width="20%" style=")" + std::string(kCell) + "\">" +
              util::HtmlEscaped(row.unit) + "</td></tr>\n";
    }
    html += "</table>\n";
  };
  lines(report.inputsHeading, report.inputs);
  lines(report.energyHeading, report.energy);

  html += "<h2 style=\"font-size:12pt;margin:10pt 0 4pt 0;margin:16px 0 6px 0\">" +
          util::HtmlEscaped(report.avoidedHeading) + "</h2>\n";
  html += std::string(kTable) + "<tr>";
  for (std::size_t i = 0; i < report.columns.size(); ++i) {
    html += "<th align=\"" + std::string(i == 0 ? "left" : "right") + "\" style=\"" +
            std::string(kCell) + std::string(kHeadingCell) + "\">" +
            util::HtmlEscaped(report.columns[i]);
    if (!report.units[i].empty()) html += "<br>" + util::HtmlEscaped(report.units[i]);
    html += "</th>";
  }
  html += "</tr>\n";
  for (const ReportCarrier& carrier : report.carriers) {
    html +=
        "<tr><td style=\"" + std::string(kCell) + "\">" + util::HtmlEscaped(carrier.name) + "</td>";
    html += R"(<td align="right" style=")" + std::string(kCell) + "\">" +
            util::HtmlEscaped(carrier.efficiency) + "</td>";
    for (const std::string& value : carrier.avoided) {
      html += R"(<td align="right" style=")" + std::string(kCell) + "\"><b>" +
              util::HtmlEscaped(value) + "</b></td>";
    }
    html += "</tr>\n";
  }
  html += "</table>\n";

  html += "<h2 style=\"font-size:12pt;margin:10pt 0 4pt 0;margin:16px 0 6px 0\">" +
          util::HtmlEscaped(report.factorsHeading) + "</h2>\n";
  html += kTable;
  for (const ReportCarrier& carrier : report.carriers) {
    html += "<tr><td style=\"" + std::string(kCell) + "\">" + util::HtmlEscaped(carrier.name) +
            "</td><td style=\"" + std::string(kCell) + "\">" + util::HtmlEscaped(carrier.factors) +
            "</td></tr>\n";
  }
  html += "</table>\n";
  html += "<p style=\"margin:14pt 0 0 0;font-size:8pt;margin:20px 0 0 0\">" +
          util::HtmlEscaped(report.source) + "</p>\n";
  html += "</body></html>\n";
  return html;
}

std::vector<std::string> ReportTexts(const Report& report) {
  std::vector<std::string> texts{report.title, report.subtitle, report.date};
  const auto lines = [&texts](const std::string& heading, const std::vector<ReportLine>& rows) {
    texts.push_back(heading);
    for (const ReportLine& row : rows) {
      texts.insert(texts.end(), {row.label, row.value, row.unit});
    }
  };
  lines(report.inputsHeading, report.inputs);
  lines(report.energyHeading, report.energy);
  texts.push_back(report.avoidedHeading);
  for (std::size_t i = 0; i < report.columns.size(); ++i) {
    texts.push_back(report.columns[i]);
    if (!report.units[i].empty()) texts.push_back(report.units[i]);
  }
  for (const ReportCarrier& carrier : report.carriers) {
    texts.insert(texts.end(), {carrier.name, carrier.efficiency});
    texts.insert(texts.end(), carrier.avoided.begin(), carrier.avoided.end());
  }
  texts.push_back(report.factorsHeading);
  for (const ReportCarrier& carrier : report.carriers) {
    texts.insert(texts.end(), {carrier.name, carrier.factors});
  }
  texts.push_back(report.source);
  return texts;
}

}  // namespace form
