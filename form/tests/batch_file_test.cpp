// A table file computed from a face: the name its results are offered under and what that
// name says of their form, the settings a face runs the engine with, and the texts it shows.

#include "form/batch_file.h"

#include <gtest/gtest.h>

#include <string>

#include "form/model.h"
#include "util/utf8.h"

namespace {

TEST(BatchOutputName, TheInputsStemWithItsTablesExtension) {
  const struct {
    const char* input;
    bool json;
    const char* name;
  } rows[] = {
      {"tetők.csv", false, "tetők-eredmenyek.csv"},
      {"Tetok.CSV", false, "Tetok-eredmenyek.CSV"},  // the extension as written
      {"roofs.tsv", false, "roofs-eredmenyek.tsv"},
      {"roofs.txt", false, "roofs-eredmenyek.txt"},
      {"tetők.csv", true, "tetők-eredmenyek.jsonl"},
      // Not a table's extension: the results are a table all the same, never an .xlsx.
      {"adatok.xlsx", false, "adatok-eredmenyek.csv"},
      {"adatok.jsonl", false, "adatok-eredmenyek.csv"},
      {"adatok", false, "adatok-eredmenyek.csv"},
      {"a.b.csv", false, "a.b-eredmenyek.csv"},
      {"trailing.", false, "trailing.-eredmenyek.csv"},
      {".csv", false, ".csv-eredmenyek.csv"},  // a hidden file without an extension
      // An earlier run's results computed again are offered under a new name, never their own.
      {"tetok-eredmenyek.csv", false, "tetok-eredmenyek-eredmenyek.csv"},
      // Folders before the name, either slash, are not the name's.
      {"/home/anna/Munka/tetők.csv", false, "tetők-eredmenyek.csv"},
      {"C:\\Users\\anna\\tetők.tsv", false, "tetők-eredmenyek.tsv"},
      {"C:tetok.csv", false, "C_tetok-eredmenyek.csv"},
      {"", false, "eredmenyek-eredmenyek.csv"},
      {"/tmp/", true, "eredmenyek-eredmenyek.jsonl"},
      {"a*b?c\"d<e>f|g\x01h\x7f.csv", false, "a_b_c_d_e_f_g_h_-eredmenyek.csv"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::BatchOutputName(row.input, row.json), row.name)
        << "\"" << row.input << "\" json " << row.json;
  }
}

TEST(BatchOutputName, ALongNameIsCutAtACharactersBoundaryTo255Bytes) {
  for (const std::string letter : {"a", "ő", "𝄞"}) {
    std::string stem;
    while (stem.size() < 300) stem += letter;
    for (const bool json : {false, true}) {
      const std::string name = form::BatchOutputName(stem + ".csv", json);
      EXPECT_LE(name.size(), 255u) << letter;
      EXPECT_GT(name.size(), 250u) << letter;
      EXPECT_TRUE(util::IsUtf8(name)) << letter;
      EXPECT_TRUE(name.ends_with(json ? "-eredmenyek.jsonl" : "-eredmenyek.csv")) << name;
    }
  }
}

TEST(BatchOutputIsJson, ByTheNamesExtension) {
  const struct {
    const char* name;
    bool json;
  } rows[] = {
      {"x-eredmenyek.jsonl", true}, {"X.JSONL", true},     {"x.ndjson", true}, {"x.json", true},
      {"x-eredmenyek.csv", false},  {"x.tsv", false},      {"jsonl", false},   {".jsonl", false},
      {"x.jsonl.csv", false},       {"/a.jsonl/x", false}, {"", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::BatchOutputIsJson(row.name), row.json) << row.name;
  }
  // What the name suggested for each form says of itself.
  EXPECT_TRUE(form::BatchOutputIsJson(form::BatchOutputName("a.jsonl", true)));
  EXPECT_FALSE(form::BatchOutputIsJson(form::BatchOutputName("a.jsonl", false)));
}

// The fields a table lacks take the texts the results on show stand for: a rejected field's
// reset text, not what was typed.
TEST(BatchSettingsFor, TheFieldsATableLacksTakeTheInputsOnShow) {
  form::Session session;
  session.Load(",");
  form::Inputs typed = form::StartInputs();
  typed[2] = "92";   // gas
  typed[4] = "abc";  // oil: rejected, reset to its start-up text
  session.Click(typed, ",");
  const form::BatchSettings settings = form::BatchSettingsFor(session.Showing(), ",", false);
  EXPECT_EQ(settings.format.decimalSeparator, ",");
  EXPECT_FALSE(settings.json);
  const form::BatchRun run = form::RunBatch("cím;area\nFő u. 1;4,5\n", settings);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "cím;area;yield;gas;electric;oil;coal;heat_per_m2;heat;co2_gas;co2_electric;co2_oil;"
            "co2_coal;nox_gas;nox_electric;nox_oil;nox_coal;so2_gas;so2_electric;so2_oil;so2_coal;"
            "error");
  EXPECT_TRUE(run.out.find("\nFő u. 1;4,5;600;92;100;70;60;2,16;9,72;0,592;") != std::string::npos)
      << run.out;

  // A separator the number texts cannot use is the point's, as for a click; JSON Lines as
  // asked.
  const form::BatchSettings point = form::BatchSettingsFor(session.Showing(), "7", true);
  EXPECT_EQ(point.format.decimalSeparator, ".");
  EXPECT_TRUE(point.json);
}

TEST(BatchTexts, WhileItRunsAndOnceItHasEnded) {
  EXPECT_EQ(form::BatchProgressText("tetők.csv", 0, 0, 100), "tetők.csv\n0 sor kész, 0 %");
  EXPECT_EQ(form::BatchProgressText("tetők.csv", 12500, 37, 100),
            "tetők.csv\n12 500 sor kész, 37 %");
  EXPECT_EQ(form::BatchProgressText("t.csv", 1234567, 200, 100),
            "t.csv\n1 234 567 sor kész, 100 %");
  EXPECT_EQ(form::BatchProgressText("t.csv", 5, 10, std::nullopt), "t.csv\n5 sor kész");
  EXPECT_EQ(form::BatchProgressText("t.csv", 5, 10, 0), "t.csv\n5 sor kész");

  EXPECT_EQ(form::BatchDoneText(3, 0, "/home/anna/t-eredmenyek.csv"),
            "Kész: 3 sor, mind kiszámítva.\nAz eredmények fájlja: /home/anna/t-eredmenyek.csv");
  EXPECT_EQ(form::BatchDoneText(12500, 1000, "t-eredmenyek.csv"),
            "Kész: 12 500 sor, ebből 1 000 nem számítható ki; az okuk az „error” oszlopban "
            "áll.\nAz eredmények fájlja: t-eredmenyek.csv");
  EXPECT_EQ(form::BatchDoneText(0, 0, "t-eredmenyek.csv"),
            "Kész: a táblázatnak nincs sora a fejléc alatt.\nAz eredmények fájlja: "
            "t-eredmenyek.csv");

  EXPECT_EQ(form::BatchHeaderFailed(form::RunBatch("id;cím\n1;x\n", {}).complaints.at(0)),
            "A táblázat nem számítható ki: a fejléc egyik mezőt sem nevezi meg (yield, area, gas, "
            "electric, oil, coal).\nNem készült fájl.");
  EXPECT_EQ(form::BatchReadFailed("tetők.csv", form::ReadProblem::NotAllowed),
            "A(z) „tetők.csv” fájl nem olvasható: nincs olvasási jog.\nNem készült fájl.");
  EXPECT_EQ(form::BatchWriteFailed("/nincs/t-eredmenyek.csv", form::WriteProblem::NoFolder),
            "A(z) „/nincs/t-eredmenyek.csv” fájl nem írható: nincs ilyen mappa.\nAz "
            "eredményekből semmi nem került a fájlba.");
}

TEST(BatchCommand, InThePanelsMenuWithItsChordAndAfterThePrintButtonInTheColumn) {
  EXPECT_EQ(form::CommandFor(form::kBatchChord), form::Command::Batch);
  EXPECT_EQ(form::ChordText(form::kBatchChord), "Ctrl+O");
  const form::PanelAction& last = form::kPanelActions.back();
  EXPECT_EQ(last.command, form::Command::Batch);
  EXPECT_EQ(last.text, "&Táblázat számítása…");
  EXPECT_EQ(form::CommandFor(last.chord), form::Command::Batch);

  const std::vector<form::Target> column = form::FocusChain(form::Arrangement::Column);
  const auto print = std::find(column.begin(), column.end(), form::Target{form::OwnButton::Print});
  ASSERT_NE(print, column.end());
  ASSERT_NE(print + 1, column.end());
  EXPECT_EQ(*(print + 1), form::Target{form::OwnButton::Batch});
  const std::vector<form::Target> window = form::FocusChain(form::Arrangement::Window);
  EXPECT_EQ(std::find(window.begin(), window.end(), form::Target{form::OwnButton::Batch}),
            window.end());
}

}  // namespace
