// The printed report: what it says of a calculation, and the markup every face prints it from.

#include "form/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HungarianDate, AsHungarianWritesIt) {
  EXPECT_EQ(form::HungarianDate({2026, 12, 13}), "2026. december 13.");
  EXPECT_EQ(form::HungarianDate({2027, 1, 1}), "2027. január 1.");
  EXPECT_EQ(form::HungarianDate({2026, 8, 20}), "2026. augusztus 20.");
  EXPECT_EQ(form::HungarianDate({2026, 13, 1}), "2026. 13. 1.");
  EXPECT_EQ(form::HungarianDate({2026, 0, 1}), "2026. 0. 1.");
}

TEST(MakeReport, TheStartUpCalculation) {
  const form::Report report =
      form::MakeReport(*form::Load(",").shown, calc::NumberFormat{","}, {2026, 12, 13});
  const std::vector<std::string> expected{
      "Velmora - Tarquen",
      "Napkollektoros megtakarítás-kalkulátor, " + std::string(form::Version()) + " verzió",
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
      "Kibocsátási tényezők",
      "Gáz",
      "CO2: 56,1 kg/GJ · NOx: 75 g/GJ · SO2: 8 g/GJ",
      "Villany",
      "CO2: 930 g/kWh · NOx: 0,6 g/kWh · SO2: 0,4 g/kWh",
      "Olaj",
      "CO2: 77,37 kg/GJ · NOx: 80 g/GJ · SO2: 1,5 kg/GJ",
      "Szén",
      "CO2: 96 kg/GJ · NOx: 150 g/GJ · SO2: 1,7 kg/GJ",
      "A számítást a Velmora - Tarquen " + std::string(form::Version()) +
          " végezte a fenti adatokból és kibocsátási tényezőkkel. Információ: Velmora Kft., "
          "www.velmora.hu",
  };
  EXPECT_EQ(form::ReportTexts(report), expected);
}

TEST(MakeReport, TheTextsTheResultsStandForAndDashesAfterAFailure) {
  form::Inputs typed = form::StartInputs();
  typed[0] = "abc";                               // rejected: the report shows its reset
  typed[4] = "0." + std::string(323, '0') + "5";  // accepted, and the calculation fails
  const form::Report report =
      form::MakeReport(*form::Click(typed, ".").shown, calc::NumberFormat{"."}, {2026, 1, 2});
  EXPECT_EQ(report.inputs[0].value, "600");
  EXPECT_EQ(report.energy[0].value, "–");
  EXPECT_EQ(report.energy[1].value, "–");
  for (const form::ReportCarrier& carrier : report.carriers) {
    for (const std::string& value : carrier.avoided) EXPECT_EQ(value, "–") << carrier.name;
  }
  // A long accepted text is cut, so the report stays one page.
  EXPECT_EQ(report.carriers[2].efficiency, "0." + std::string(37, '0') + "…");
  EXPECT_EQ(report.carriers[1].factors, "CO2: 930 g/kWh · NOx: 0.6 g/kWh · SO2: 0.4 g/kWh");
}

TEST(MakeReport, CutsLongTextsBetweenCharactersNeverInsideOne) {
  form::Inputs typed = form::StartInputs();
  typed[1] = "  1" + std::string(60, ' ');  // blanks around a number are allowed
  form::Shown shown = *form::Click(typed, ",").shown;
  shown.inputs[0] = std::string(38, 'x') + "őőő";  // ő is two bytes
  const form::Report report = form::MakeReport(shown, calc::NumberFormat{","}, {2026, 1, 2});
  EXPECT_EQ(report.inputs[0].value, std::string(38, 'x') + "…");
  EXPECT_EQ(report.inputs[1].value, "  1" + std::string(36, ' ') + "…");
}

TEST(ReportHtml, EveryTextEscapedInItsOrder) {
  form::Shown shown = *form::Load(",").shown;
  shown.inputs[0] = "<b>&\"x\"";
  const form::Report report = form::MakeReport(shown, calc::NumberFormat{","}, {2026, 12, 13});
  const std::string html = form::ReportHtml(report);
  EXPECT_EQ(html.find("<b>&\""), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;&amp;&quot;x&quot;"), std::string::npos);
  EXPECT_NE(html.find("<title>Velmora - Tarquen</title>"), std::string::npos);
  EXPECT_NE(html.find("lang=\"hu\""), std::string::npos);
  // The texts stand in the markup in reading order.
  std::size_t at = 0;
  for (std::string text : form::ReportTexts(report)) {
    if (text == shown.inputs[0]) text = "&lt;b&gt;&amp;&quot;x&quot;";
    const std::size_t found = html.find(text, at);
    ASSERT_NE(found, std::string::npos) << "\"" << text << "\" missing or out of order";
    at = found + text.size();
  }
}

}  // namespace
