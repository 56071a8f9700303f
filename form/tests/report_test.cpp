// The printed report: what it says of a calculation and of its client, the texts it cuts to
// its cells, its chart, and the markup every face prints it from.

#include "form/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "form/report_chart.h"
#include "form/text_width.h"

namespace {

using form::ClientField;
using form::ClientTexts;
using form::Weight;

// 170 / 25.4 × 72 ≈ 481.9 points; the width limits below are fractions of it.
constexpr double kPageWidth = 170 / 25.4 * 72;  // A4 inside its 20 mm margins, in points
const form::Date kDate{2026, 12, 13};

// Counts overlapping matches, because each search resumes one byte after the last match began:
// "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The arguments follow ClientTexts' field order: client, site, preparedBy, note.
ClientTexts Client(std::string client, std::string site, std::string preparedBy, std::string note) {
  return {std::move(client), std::move(site), std::move(preparedBy), std::move(note)};
}

TEST(HungarianDate, AsHungarianWritesIt) {
  EXPECT_EQ(form::HungarianDate({2026, 12, 13}), "2026. december 13.");
  EXPECT_EQ(form::HungarianDate({2027, 1, 1}), "2027. január 1.");
  EXPECT_EQ(form::HungarianDate({2026, 8, 20}), "2026. augusztus 20.");
  // A month outside 1..12 has no name, so it is written as a number with its period.
  EXPECT_EQ(form::HungarianDate({2026, 13, 1}), "2026. 13. 1.");
  EXPECT_EQ(form::HungarianDate({2026, 0, 1}), "2026. 0. 1.");
}

// The start-up report is the same document whatever the region's separator: its numbers are
// written with the decimal comma, the texts typed with another separator too.
TEST(MakeReport, TheStartUpCalculationUnderEverySeparator) {
  // Read once, so the expected subtitle and source line carry the same version text as the report.
  const std::string version(form::Version());
  // ReportTexts' order: title, subtitle, date, inputs, energy, the carriers' table, the chart's
  // texts, the factors table, and the two closing lines.
  const std::vector<std::string> expected{
      "Napkollektoros megtakarítás – Velmora - Tarquen",
      "Velmora - Tarquen – Napkollektoros megtakarítás-kalkulátor, " + version + " verzió",
      "2026. december 13.",
      "Bemenő adatok",
      "Kollektorral megtakarítható éves fajlagos hőenergia",
      "600",
      "kWh/m²·év",
      "Napkollektor felület",
      "1",
      "m²",
      "Megtakarítható hőenergia",
      "Fajlagos hőenergia",
      "2,16",
      "GJ/m²·év",
      "Összes megtakarítható hőenergia",
      "2,16",
      "GJ/év",
      "Számított károsanyag kibocsátás megtakarítás",
      "Kiváltott energiahordozó",
      "Hatásfok",
      "%",
      "Szén-dioxid",
      "t/év",
      "Nitrogén-oxidok",
      "kg/év",
      "Kén-dioxid",
      "kg/év",
      "Gáz",
      "80",
      "0,151",
      "0,202",
      "0,021",
      "Villany",
      "100",
      "0,558",
      "0,36",
      "0,24",
      "Olaj",
      "70",
      "0,238",
      "0,246",
      "4,628",
      "Szén",
      "60",
      "0,345",
      "0,54",
      "6,12",
      // The chart: its left panel, a row per carrier, the scale and the unit; then its right.
      "Szén-dioxid (CO2)",
      "Gáz",
      "0,151",
      "Villany",
      "0,558",
      "Olaj",
      "0,238",
      "Szén",
      "0,345",
      "0",
      "0,2",
      "0,4",
      "0,6",
      "t/év",
      "Nitrogén-oxidok (NOx) és kén-dioxid (SO2)",
      "Gáz",
      "NOx 0,202",
      "SO2 0,021",
      "Villany",
      "NOx 0,36",
      "SO2 0,24",
      "Olaj",
      "NOx 0,246",
      "SO2 4,628",
      "Szén",
      "NOx 0,54",
      "SO2 6,12",
      "0",
      "2",
      "4",
      "6",
      "8",
      "kg/év",
      "Kibocsátási tényezők",
      "Energiahordozó",
      "Szén-dioxid",
      "Nitrogén-oxidok",
      "Kén-dioxid",
      "Gáz",
      "56,1",
      "kg/GJ",
      "75",
      "g/GJ",
      "8",
      "g/GJ",
      "Villany",
      "930",
      "g/kWh",
      "0,6",
      "g/kWh",
      "0,4",
      "g/kWh",
      "Olaj",
      "77,37",
      "kg/GJ",
      "80",
      "g/GJ",
      "1,5",
      "kg/GJ",
      "Szén",
      "96",
      "kg/GJ",
      "150",
      "g/GJ",
      "1,7",
      "kg/GJ",
      "Kibocsátási tényezők: a program beépített értékei, 100 %-os hatásfokra; számítás napja:",
      "2026. december 13.",
      "A számítást a Velmora - Tarquen " + version +
          " végezte a fenti adatokból és kibocsátási tényezőkkel. Információ: Velmora Kft., "
          "www.velmora.hu",
  };
  // A one-byte comma, a one-byte point and a two-byte separator must all give this same list,
  // because every number is rewritten with the comma.
  for (const char* separator : {",", ".", "\xD9\xAB"}) {
    const form::Report report =
        form::MakeReport(*form::Load(separator).shown, calc::NumberFormat{separator}, kDate);
    EXPECT_EQ(form::ReportTexts(report), expected) << "separator " << separator;
    // With no client texts there are no client rows, no author, and a subject without a suffix.
    EXPECT_TRUE(report.client.empty());
    EXPECT_EQ(report.author, "");
    EXPECT_EQ(report.subject,
              "Napkollektorral megtakarítható hőenergia és elkerült károsanyag-kibocsátás");
  }
  // A digit cannot act as the separator. Building the format or the report with "1" throws
  // invalid_argument.
  EXPECT_THROW(form::MakeReport(*form::Load(",").shown, calc::NumberFormat{"1"}, kDate),
               std::invalid_argument);
}

TEST(MakeReport, TheTextsTheResultsStandForAndDashesAfterAFailure) {
  form::Inputs typed = form::StartInputs();
  // Indexes into form::Inputs: 0 is the first input, 1 the collector area, and 4 comes out below
  // as carriers[2]'s efficiency.
  typed[0] = "abc";                               // rejected: the report shows its reset
  typed[1] = " 2.5\t";                            // blanks around a number are allowed
  typed[4] = "0." + std::string(323, '0') + "5";  // accepted, and the calculation fails
  const form::Report report =
      form::MakeReport(*form::Click(typed, ".").shown, calc::NumberFormat{"."}, kDate);
  EXPECT_EQ(report.inputs[0].value.Text(), "600");
  // Without its blanks, its comma in line with the column's.
  EXPECT_EQ(report.inputs[1].value.whole, "2");
  EXPECT_EQ(report.inputs[1].value.fraction, ",5");
  // Once the calculation fails, every derived value, both energies and all twelve avoided amounts,
  // shows the dash.
  EXPECT_EQ(report.energy[0].value.Text(), "–");
  EXPECT_EQ(report.energy[1].value.Text(), "–");
  for (const form::ReportCarrier& carrier : report.carriers) {
    for (const form::ReportNumber& value : carrier.avoided) {
      EXPECT_EQ(value.Text(), "–") << carrier.name;
    }
  }
  // A long accepted text is cut to its cells, so the report stays one page of one-line cells.
  EXPECT_EQ(report.carriers[2].efficiency.whole, "0");
  // The 324-digit fraction is cut to its cell, which holds ",0000" and the mark.
  EXPECT_EQ(report.carriers[2].efficiency.fraction, ",0000…");
  // With no result that ChartNumber can read, the chart draws no bars.
  EXPECT_TRUE(report.chart.bars.empty());
}

TEST(MakeReport, CutsEachPartOfANumberToItsCellBetweenCharacters) {
  form::Shown outcome = *form::Load(",").shown;
  outcome.inputs[0] = "1," + std::string(400, '3');
  outcome.inputs[1] = std::string(30, '0') + "1";     // leading zeros are a number too
  outcome.results[2] = std::string(12, 'x') + "őőő";  // ő is two bytes
  const form::Report report = form::MakeReport(outcome, calc::NumberFormat{","}, kDate);
  EXPECT_EQ(report.inputs[0].value.whole, "1");
  // The 400 threes keep seven of their number in the fraction cell before the mark.
  EXPECT_EQ(report.inputs[0].value.fraction, ",3333333…");
  // A whole part too wide for its cell is shown alone, cut.
  EXPECT_EQ(report.inputs[1].value.whole, std::string(10, '0') + "…");
  EXPECT_EQ(report.inputs[1].value.fraction, "");
  // results[2] becomes carriers[0].avoided[0]. The cut falls after six x's, so none of the
  // two-byte ő characters is split.
  EXPECT_EQ(report.carriers[0].avoided[0].whole, "xxxxxx…");
}

// Rewrites only the separator that directly follows the leading digits; blanks around the number
// and anything after the separator stay as they are.
TEST(InReportNotation, TheSeparatorAfterTheDigitsBecomesTheComma) {
  const struct {
    const char* text;
    const char* separator;
    const char* expected;
  } rows[] = {
      {"4.5", ".", "4,5"},
      {" -0.25\t", ".", " -0,25\t"},
      {".5", ".", ",5"},
      {"5.58E+18", ".", "5,58E+18"},
      {"4,5", ",", "4,5"},
      {"4\xD9\xAB"
       "5",
       "\xD9\xAB", "4,5"},
      {"600", ".", "600"},
      {"–", ".", "–"},
      {"a.b", ".", "a.b"},          // no number: as it is
      {"1.2.3", ".", "1,2.3"},      // only the separator after the digits
      {"5E5E+18", "E", "5,5E+18"},  // a separator that is a letter: only the first
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::InReportNotation(row.text, calc::NumberFormat{row.separator}), row.expected)
        << row.text;
  }
}

// Splits at the first comma after the leading sign and digits. A text that does not begin as a
// number, such as "a,b" or the dash, stays whole.
TEST(NumberParts, SplitAtTheCommaAfterTheDigits) {
  const struct {
    const char* value;
    const char* whole;
    const char* fraction;
  } rows[] = {
      {"0,151", "0", ",151"}, {"600", "600", ""},     {"–", "–", ""},
      {",5", "", ",5"},       {"-1,5", "-1", ",5"},   {"5,58E+18", "5", ",58E+18"},
      {"a,b", "a,b", ""},     {"1,2,3", "1", ",2,3"}, {"", "", ""},
  };
  for (const auto& row : rows) {
    const form::ReportNumber parts = form::NumberParts(row.value);
    EXPECT_EQ(parts.whole, row.whole) << row.value;
    EXPECT_EQ(parts.fraction, row.fraction) << row.value;
  }
}

// ---- The client texts.

TEST(ClientLines, OneLineEachCutToTheCellTheNoteUpToItsLines) {
  // Wide enough that one line holds only 38 of its letters and the mark.
  const std::string long300(300, 'W');
  const struct {
    const char* name;
    ClientField field;
    std::string text;
    std::vector<std::string> lines;
  } rows[] = {
      {"absent", ClientField::Client, "", {}},
      {"blanks only", ClientField::Site, " \t\r\n ", {}},
      {"blanks around and inside", ClientField::Client, "  Kovács \t Anna \n", {"Kovács Anna"}},
      {"a line break in a one-line text",
       ClientField::Site,
       "Fő utca 1.\r\nBudaörs",
       {"Fő utca 1. Budaörs"}},
      {"markup stays text", ClientField::PreparedBy, "<b>Szabó & Tsa</b>", {"<b>Szabó & Tsa</b>"}},
      {"control characters",
       ClientField::Client,
       std::string("a\0b\x1b[31mc\x7f", 10),
       {"a b [31mc"}},
      {"not UTF-8",
       ClientField::Client,
       "\xff\xfe Anna \xc3",
       {"\xEF\xBF\xBD\xEF\xBF\xBD Anna \xEF\xBF\xBD"}},
      {"right to left", ClientField::Client, "שלום עולם", {"שלום עולם"}},
      {"300 wide letters cut to the cell",
       ClientField::Client,
       long300,
       {std::string(38, 'W') + "…"}},
      {"a note's lines, blank ones dropped",
       ClientField::Note,
       "egy\n\n  kettő \r\nhárom\rnégy",
       {"egy", "kettő", "három", "négy"}},
      {"a note longer than its lines ends marked",
       ClientField::Note,
       "1\n2\n3\n4\n5\n6",
       {"1", "2", "3", "4…"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::ClientLines(row.field, row.text), row.lines) << row.name;
  }
  // Every line fits the client cell's width.
  for (const std::string& line :
       form::ClientLines(ClientField::Note, std::string(2000, 'x') + "\n" + long300)) {
    EXPECT_LE(form::TextWidth(line, Weight::Regular) * 10, kPageWidth * 0.8 - 12) << line;
  }
}

TEST(MakeReport, OnlyTheClientTextsGivenStandOnIt) {
  // Texts made only of blanks or line breaks count as absent, so nothing of the client section is
  // written into the markup.
  const form::Report none = form::MakeReport(*form::Load(",").shown, calc::NumberFormat{","}, kDate,
                                             Client("", " ", "", "\n"));
  EXPECT_TRUE(none.client.empty());
  EXPECT_EQ(form::ReportClientHtml(none), "");
  const std::string html = form::ReportHtml(none);
  for (const char* label : {"Ügyfél", "Helyszín", "Készítette", "Megjegyzés"}) {
    EXPECT_EQ(html.find(label), std::string::npos) << label;
  }

  const form::Report site = form::MakeReport(*form::Load(",").shown, calc::NumberFormat{","}, kDate,
                                             Client("", "Budaörs", "", "Első sor\nMásodik"));
  ASSERT_EQ(site.client.size(), 2u);
  EXPECT_EQ(site.client[0].label, "Helyszín");
  EXPECT_EQ(site.client[1].label, "Megjegyzés");
  // With no client, the title and the subject take the site.
  EXPECT_EQ(site.title, "Napkollektoros megtakarítás – Budaörs");
  EXPECT_EQ(site.subject,
            "Napkollektorral megtakarítható hőenergia és elkerült károsanyag-kibocsátás – Budaörs");
  const std::vector<std::string> texts = form::ReportTexts(site);
  // Texts 0–2 are the title, subtitle and date. Each client label follows, then its lines, each
  // note line as its own text.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.begin() + 8),
            (std::vector<std::string>{"Helyszín", "Budaörs", "Megjegyzés", "Első sor", "Második"}));

  const form::Report all = form::MakeReport(*form::Load(",").shown, calc::NumberFormat{","}, kDate,
                                            Client("Kovács Anna", "Budaörs", "Szabó Péter", ""));
  EXPECT_EQ(all.title, "Napkollektoros megtakarítás – Kovács Anna");
  // The author is the one who prepared the report, whatever the title is made from.
  EXPECT_EQ(all.author, "Szabó Péter");
}

TEST(ReportTitle, TheClientElseTheSiteElseTheProgram) {
  EXPECT_EQ(form::ReportTitle(Client("Kovács Anna", "Budaörs", "", "")),
            "Napkollektoros megtakarítás – Kovács Anna");
  // The client is only a blank, so the site is used, with its line break dropped.
  EXPECT_EQ(form::ReportTitle(Client(" ", "Budaörs\n", "x", "y")),
            "Napkollektoros megtakarítás – Budaörs");
  EXPECT_EQ(form::ReportTitle({}), "Napkollektoros megtakarítás – Velmora - Tarquen");
  // A long name is cut to one line of the heading.
  const std::string title = form::ReportTitle(Client(std::string(300, 'M'), "", "", ""));
  EXPECT_TRUE(title.ends_with("M…"));
  // The heading is bold at 18 points and must fit within 95 % of the page, ≈ 457.8 points.
  EXPECT_LE(form::TextWidth(title, Weight::Bold) * 18, kPageWidth * 0.95);
}

TEST(ReportFileName, TheProgramTheClientAndTheDate) {
  const struct {
    const char* name;
    ClientTexts client;
    form::Date date;
    std::string expected;
  } rows[] = {
      {"client", Client("Kovács Anna", "Budaörs", "", ""), kDate,
       "Tarquen – Kovács Anna – 2026-12-13.pdf"},
      {"site without a client",
       Client("", "Budaörs", "", ""),
       {2027, 1, 5},
       "Tarquen – Budaörs – 2027-01-05.pdf"},
      {"neither", Client("", "", "Szabó", "x"), kDate, "Tarquen – 2026-12-13.pdf"},
      {"what a file name cannot hold", Client("a/b\\c:d*e?f\"g<h>i|j\nk", "", "", ""), kDate,
       "Tarquen – a_b_c_d_e_f_g_h_i_j k – 2026-12-13.pdf"},
      {"a folder's names are only characters", Client("../x", "", "", ""), kDate,
       "Tarquen – .._x – 2026-12-13.pdf"},
      {"a root's too", Client("/etc/x", "", "", ""), kDate, "Tarquen – _etc_x – 2026-12-13.pdf"},
      {"bytes that are no UTF-8", Client("\xff\xfe/x", "", "", ""), kDate,
       "Tarquen – \uFFFD\uFFFD_x – 2026-12-13.pdf"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::ReportFileName(row.client, row.date), row.expected) << row.name;
  }
  // A batch's row names a report that has neither a client nor a site.
  EXPECT_EQ(form::ReportFileName(Client("", " ", "Szabó", ""), kDate, "3. sor"),
            "Tarquen – 3. sor – 2026-12-13.pdf");
  EXPECT_EQ(form::ReportFileName(Client("", "Budaörs", "", ""), kDate, "3. sor"),
            "Tarquen – Budaörs – 2026-12-13.pdf");
  // At most 120 bytes, cut between characters.
  const std::string name =
      form::ReportFileName(Client(std::string(200, 'x') + "ő", "", "", ""), kDate);
  EXPECT_LE(name.size(), 120u);
  EXPECT_TRUE(name.ends_with("x – 2026-12-13.pdf")) << name;
  const std::string accents =
      form::ReportFileName(Client(std::string(98, 'x') + "őőőő", "", "", ""), kDate);
  EXPECT_LE(accents.size(), 120u);
  EXPECT_EQ(form::OneLine(accents), accents);  // still well-formed UTF-8
}

TEST(ClientTextsFor, TheClientAndSiteBelongToTheInputsTheyWereGivenWith) {
  const ClientTexts remembered = Client("Kovács Anna", "Budaörs", "Szabó Péter", "Megjegyzés");
  const form::Inputs given = form::StartInputs();
  EXPECT_EQ(form::ClientTextsFor(remembered, given, given), remembered);
  form::Inputs other = given;
  other[1] = "2";
  // Any change to the inputs drops the client and the site, but keeps the one who prepared the
  // report and the note.
  EXPECT_EQ(form::ClientTextsFor(remembered, given, other),
            Client("", "", "Szabó Péter", "Megjegyzés"));
  EXPECT_EQ(form::ClientTextsFor(remembered, form::Inputs{}, given),
            Client("", "", "Szabó Péter", "Megjegyzés"));
}

// ---- The markup.

TEST(ReportHtml, EveryTextEscapedInItsOrder) {
  form::Shown outcome = *form::Load(",").shown;
  outcome.inputs[0] = "<b>&\"x\"";
  const ClientTexts client = Client("<i>Kovács</i>", "a & b", "\"Szabó\"", "<script>x</script>");
  const form::Report report = form::MakeReport(outcome, calc::NumberFormat{","}, kDate, client);
  // Despite its name, `chart` holds the face being rendered.
  for (const form::ReportFace chart : {form::ReportFace::Browser, form::ReportFace::TextDocument}) {
    const std::string html = form::ReportHtml(report, chart);
    for (const char* raw : {"<b>&\"", "<i>Kovács", "a & b", "<script>"}) {
      EXPECT_EQ(html.find(raw), std::string::npos) << raw;
    }
    EXPECT_NE(html.find("&lt;b&gt;&amp;&quot;x&quot;"), std::string::npos);
    EXPECT_NE(html.find("<title>Napkollektoros megtakarítás – &lt;i&gt;Kovács&lt;/i&gt;</title>"),
              std::string::npos);
    EXPECT_NE(html.find("lang=\"hu\""), std::string::npos);
    // Five tables: inputs, energy, carriers, factors, and the client section.
    EXPECT_EQ(Count(html, "<table"), 5u);
    // The texts stand in the markup in reading order; a number's two parts in their cells.
    // Qt's face paints the chart itself: its texts are not in that markup.
    std::vector<std::string> texts = form::ReportTexts(report);
    // In the text-document face the chart is an image, so its texts, which ReportTexts lists just
    // before the factors heading, are removed from the search.
    if (chart == form::ReportFace::TextDocument) {
      const auto factors = std::find(texts.begin(), texts.end(), report.factorsHeading);
      texts.erase(factors - static_cast<std::ptrdiff_t>(report.chart.texts.size()), factors);
    }
    std::size_t at = 0;
    for (std::string text : texts) {
      // A number's whole and fraction parts sit in separate cells, so only the whole part is
      // looked for.
      if (const form::ReportNumber parts = form::NumberParts(text); !parts.fraction.empty()) {
        text = parts.whole;
      }
      std::string escaped;
      for (const char c : text) {
        escaped += c == '<'   ? "&lt;"
                   : c == '>' ? "&gt;"
                   : c == '&' ? "&amp;"
                   : c == '"' ? "&quot;"
                              : std::string(1, c);
      }
      // Searching on from the end of the last match checks both presence and order.
      const std::size_t found = html.find(escaped, at);
      ASSERT_NE(found, std::string::npos) << "\"" << text << "\" missing or out of order";
      at = found + escaped.size();
    }
  }
  // The chart as SVG for a browser, as an image Qt's face paints for Qt's text document; the
  // client texts and the chart each in an element a page fills.
  const std::string svg = form::ReportHtml(report, form::ReportFace::Browser);
  EXPECT_EQ(Count(svg, "<svg"), 1u);
  EXPECT_EQ(Count(svg, "<div data-client=\"\"><table"), 1u);
  // The data attributes mark the client and chart blocks; the text-document face writes none.
  EXPECT_EQ(Count(svg, "<div data-chart=\"\""), 1u);
  const std::string image = form::ReportHtml(report, form::ReportFace::TextDocument);
  EXPECT_EQ(Count(image, "<svg"), 0u);
  EXPECT_EQ(Count(image, "<img src=\"tarquen-chart\""), 1u);
  EXPECT_EQ(Count(image, "data-"), 0u);
}

// Every line of the report fits its width at its size, so no face breaks one: the one-line
// texts under the tables at 8 points, the date of the longest month included.
TEST(ReportHtml, ItsOwnLinesFitThePage) {
  // A date with a long month name, so the line under the tables is at its widest.
  const form::Report report =
      form::MakeReport(*form::Load(",").shown, calc::NumberFormat{","}, {2026, 9, 30});
  // At 8 points the basis and the date together must fit the page's ≈ 481.9 points.
  EXPECT_LE(form::TextWidth(report.basis + " " + report.date, Weight::Regular) * 8, kPageWidth);
  EXPECT_LE(form::TextWidth(report.source, Weight::Regular) * 8, kPageWidth);
  EXPECT_LE(form::TextWidth(report.subtitle, Weight::Regular) * 10, kPageWidth);
}

// ---- Widths.

TEST(TextWidth, LiberationSansAdvances) {
  // Ten digits at 1139 units each: 10 × 1139 / 2048 ≈ 5.56 em.
  EXPECT_DOUBLE_EQ(form::TextWidth("0123456789", Weight::Regular), 10 * 1139.0 / 2048);
  EXPECT_DOUBLE_EQ(form::TextWidth(",", Weight::Bold), 569.0 / 2048);
  EXPECT_DOUBLE_EQ(form::TextWidth("x", Weight::Bold), 1139.0 / 2048);
  EXPECT_DOUBLE_EQ(form::TextWidth("x", Weight::Regular), 1024.0 / 2048);
  EXPECT_DOUBLE_EQ(form::TextWidth("ő", Weight::Regular), form::TextWidth("o", Weight::Regular));
  // A character it has no width for, and a byte that is no UTF-8, as wide as kUnknownWidth.
  EXPECT_DOUBLE_EQ(form::TextWidth("漢", Weight::Regular), form::kUnknownWidth);
  // A character missing from the table and a malformed byte both count as kUnknownWidth.
  EXPECT_DOUBLE_EQ(form::TextWidth("\xff", Weight::Regular), form::kUnknownWidth);
  EXPECT_DOUBLE_EQ(form::TextWidth("", Weight::Regular), 0);
}

TEST(CutToWidth, TheLongestBeginningThatFitsWithItsMark) {
  EXPECT_EQ(form::CutToWidth("0123", 4 * 1139.0 / 2048, Weight::Regular), "0123");
  // "…" is 2048 units wide, a digit 1139.
  EXPECT_EQ(form::CutToWidth("01234", 4 * 1139.0 / 2048, Weight::Regular), "01…");
  EXPECT_EQ(form::CutToWidth("őőőő", 2.2, Weight::Regular), "őő…");
  // The room after the mark is negative, so nothing fits and only the mark is returned.
  EXPECT_EQ(form::CutToWidth("abc", 0.5, Weight::Regular), "…");
}

TEST(OneLine, ControlsAndBlanksAsOneBlankAndWellFormed) {
  // Tabs, CR/LF and the line separator fold into single blanks, and the ends are trimmed.
  EXPECT_EQ(form::OneLine(" a\t\tb\r\nc \xE2\x80\xA8 d "), "a b c d");
  // Each byte of a refused sequence is replaced on its own, so two bytes give two replacements.
  EXPECT_EQ(form::OneLine("\xC0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // an overlong NUL
  EXPECT_EQ(form::OneLine("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
  EXPECT_EQ(form::OneLine("\xF0\x9F\x98\x80 ok"), "\xF0\x9F\x98\x80 ok");
  // Only the space and controls count as blanks; a no-break space is kept.
  EXPECT_EQ(form::OneLine("\xC2\xA0"), "\xC2\xA0");  // a no-break space is a character
}

// ---- The chart.

form::ChartValue Value(const std::string& text) {
  // Pairs the shown text with the number the chart reads from it, so a dash or a malformed text
  // carries nullopt.
  return {text, form::ChartNumber(text)};
}

// Four carriers in the fixed order of the report, each with its CO2, NOx and SO2 values.
std::array<form::ChartCarrier, 4> Carriers(
    const std::array<std::array<std::string, 3>, 4>& values) {
  std::array<form::ChartCarrier, 4> carriers;
  const char* names[] = {"Gáz", "Villany", "Olaj", "Szén"};
  for (std::size_t c = 0; c < 4; ++c) {
    carriers[c].name = names[c];
    for (std::size_t p = 0; p < 3; ++p) carriers[c].avoided[p] = Value(values[c][p]);
  }
  return carriers;
}

// The texts of one panel's scale, from 0 to its top.
std::vector<std::string> Ticks(const form::Chart& chart, std::size_t panel) {
  std::vector<std::string> ticks;
  std::size_t panels = 0;
  for (const form::ChartText& text : chart.texts) {
    if (text.weight == Weight::Bold) ++panels;
    if (panels == panel + 1 && text.anchor == form::ChartText::Anchor::Middle &&
        text.text != "t/év" && text.text != "kg/év") {
      ticks.push_back(text.text);
    }
  }
  return ticks;
}

TEST(MakeChart, RoundScalesOverTheLargestValue) {
  const struct {
    const char* name;
    std::string largest;
    std::vector<std::string> ticks;
  } rows[] = {
      {"start-up", "0,558", {"0", "0,2", "0,4", "0,6"}},
      {"a round largest value is the top", "0,6", {"0", "0,2", "0,4", "0,6"}},
      {"one", "1", {"0", "0,2", "0,4", "0,6", "0,8", "1"}},
      {"just over", "1,001", {"0", "0,5", "1", "1,5"}},
      {"thousands", "6114,11", {"0", "2000", "4000", "6000", "8000"}},
      {"the smallest result", "0,001", {"0", "0,0002", "0,0004", "0,0006", "0,0008", "0,001"}},
      {"all zero", "0", {"0", "0,2", "0,4", "0,6", "0,8", "1"}},
      {"large: labels that would touch take fewer steps",
       "121175987,882",
       {"0", "100000000", "200000000"}},
      {"written with an exponent", "5,58E+18", {"0", "2E+18", "4E+18", "6E+18"}},
  };
  for (const auto& row : rows) {
    // Only the second carrier's CO2 is set, so the left panel's scale follows `largest` alone.
    const form::Chart chart = form::MakeChart(
        Carriers({{{"0", "0", "0"}, {row.largest, "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}}));
    EXPECT_EQ(Ticks(chart, 0), row.ticks) << row.name;
  }
}

TEST(MakeChart, BarsInProportionLabelledWithTheirValues) {
  const form::Chart chart = form::MakeChart(Carriers({{{"0,151", "0,202", "0,021"},
                                                       {"0,558", "0,36", "0,24"},
                                                       {"0,238", "0,246", "4,628"},
                                                       {"–", "0,54", "6,12"}}}));
  // CO2 for three carriers (the fourth is a dash), NOx and SO2 for four.
  ASSERT_EQ(chart.bars.size(), 11u);
  const form::ChartBar& gas = chart.bars[0];
  const form::ChartBar& electricity = chart.bars[1];
  EXPECT_NEAR(electricity.width / gas.width, 0.558 / 0.151, 1e-9);
  EXPECT_DOUBLE_EQ(gas.x, electricity.x);
  EXPECT_LT(gas.y, electricity.y);
  EXPECT_EQ(gas.grey.level, form::kBarGreys[0].level);
  EXPECT_EQ(chart.bars[3].grey.level, form::kBarGreys[1].level);  // the right panel's first
  EXPECT_EQ(chart.bars[4].grey.level, form::kBarGreys[2].level);
  // Scales from 0 to 0,6 and to 8: 0,558 t is 93 % of its panel's bars' width, 6,12 kg 76,5 %.
  EXPECT_NEAR(electricity.width / (gas.width / 0.151 * 0.6), 0.558 / 0.6, 1e-9);
  // The values at their bars' ends, in the order they are drawn; a dash where no bar is.
  std::vector<std::string> texts;
  for (const form::ChartText& text : chart.texts) texts.push_back(text.text);
  const auto value = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) - texts.begin();
  };
  EXPECT_LT(value("0,151"), value("0,558"));
  EXPECT_LT(value("NOx 0,202"), value("SO2 0,021"));
  const form::ChartText& dash = chart.texts[static_cast<std::size_t>(value("–"))];
  // With no bar, the dash stands 3 points right of where the bar would start, the same gap a label
  // keeps after its bar's end.
  EXPECT_DOUBLE_EQ(dash.x, gas.x + 3);
  const form::ChartText& label = chart.texts[static_cast<std::size_t>(value("0,151"))];
  EXPECT_DOUBLE_EQ(label.x, gas.x + gas.width + 3);
  EXPECT_NE(chart.spoken.find("Szén-dioxid (CO2), t/év: Gáz 0,151; Villany 0,558"),
            std::string::npos);
  EXPECT_NE(chart.spoken.find("Szén NOx 0,54 SO2 6,12."), std::string::npos);
}

TEST(MakeChart, EverythingInsideTheChartWhateverTheValues) {
  // Close to the largest double once the comma and exponent are read.
  const std::string huge = "17976931348623,1E+294";
  for (const auto& values : std::vector<std::array<std::array<std::string, 3>, 4>>{
           {{{"–", "–", "–"}, {"–", "–", "–"}, {"–", "–", "–"}, {"–", "–", "–"}}},
           {{{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}},
           {{{"1,7976931348623E+308", "1E+308", "9E+307"},
             {"121175987,882", "161999983,8", "17279998,272"},
             {huge, "x", "0,001"},
             {std::string(200, '9'), "NaN", "∞"}}},
       }) {
    const form::Chart chart = form::MakeChart(Carriers(values));
    for (const form::ChartBar& bar : chart.bars) {
      EXPECT_GE(bar.x, 0);
      EXPECT_GE(bar.width, 0);
      EXPECT_LE(bar.x + bar.width, chart.width + 1e-9);
      EXPECT_LE(bar.y + bar.height, chart.height);
    }
    for (const form::ChartText& text : chart.texts) {
      // The left edge follows from the anchor: Start is at x, Middle half the width to its left,
      // End the full width to its left. A 1-point tolerance applies at both sides.
      const double width = form::TextWidth(text.text, text.weight) * text.size;
      const double left = text.anchor == form::ChartText::Anchor::Start    ? text.x
                          : text.anchor == form::ChartText::Anchor::Middle ? text.x - width / 2
                                                                           : text.x - width;
      EXPECT_GE(left, -1) << text.text;
      EXPECT_LE(left + width, chart.width + 1) << text.text;
      EXPECT_LE(text.y, chart.height) << text.text;
    }
  }
}

TEST(ChartNumber, TheNumbersOfResultsNothingElse) {
  const struct {
    const char* text;
    std::optional<double> number;
  } rows[] = {
      {"0,151", 0.151},
      {"6114,11", 6114.11},
      {"5,58E+18", 5.58e18},
      {"1E-04", 1e-4},
      {"0", 0.0},
      {"–", std::nullopt},
      {"∞", std::nullopt},
      {"NaN", std::nullopt},
      {"1,5E+", std::nullopt},
      {"1E+999", std::nullopt},
      {"1.5", std::nullopt},
      {"", std::nullopt},
      {"0,33…", std::nullopt},
  };
  for (const auto& row : rows) {
    const std::optional<double> number = form::ChartNumber(row.text);
    ASSERT_EQ(number.has_value(), row.number.has_value()) << row.text;
    if (number) {
      EXPECT_DOUBLE_EQ(*number, *row.number) << row.text;
    }
  }
}

TEST(ChartSvg, TheSameLinesBarsAndTextsInOrderEscaped) {
  std::array<form::ChartCarrier, 4> carriers =
      Carriers({{{"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}}});
  carriers[0].name = "<G&z>";
  const form::Chart chart = form::MakeChart(carriers);
  const std::string svg = form::ChartSvg(chart);
  // The SVG has one element for each line, bar and text of the chart, and no more.
  EXPECT_EQ(Count(svg, "<line "), chart.lines.size());
  EXPECT_EQ(Count(svg, "<rect "), chart.bars.size());
  EXPECT_EQ(Count(svg, "<text "), chart.texts.size());
  EXPECT_NE(svg.find(">&lt;G&amp;z&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("role=\"img\" aria-label=\"Elkerült kibocsátás évente. Szén-dioxid (CO2), "
                     "t/év: &lt;G&amp;z&gt; 1;"),
            std::string::npos);
  // The chart is 480 units wide, just inside the ≈ 481.9-point page.
  EXPECT_NE(svg.find("viewBox=\"0 0 480 "), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#404040\""), std::string::npos);
  // Coordinates in points, written with the point whatever the locale.
  for (std::size_t at = svg.find(" x=\""); at != std::string::npos;
       at = svg.find(" x=\"", at + 1)) {
    const std::string value = svg.substr(at + 4, svg.find('"', at + 4) - at - 4);
    EXPECT_EQ(value.find_first_not_of("0123456789.-"), std::string::npos) << value;
  }
}

}  // namespace
