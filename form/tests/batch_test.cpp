// A batch: the table of tables and their outputs (form/tests/batch_cases.json, which the
// command line's test plays too), fed whole and in chunks of every size; the output streaming
// row by row; the JSON numbers' digits.

#include "form/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/input_check.h"
#include "form/command_line.h"

namespace cases {
extern const char kBatchCasesJson[];  // batch_cases.json, compiled in by CMake
}

namespace {

using nlohmann::json;

// A text of the table: a string, or a list of strings, {"repeat", "count"} runs and
// {"bytes": HEX} raw bytes.
std::string Text(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  std::string text;
  for (const json& part : value) {
    if (part.is_string()) {
      text += part.get<std::string>();
    } else if (part.contains("bytes")) {
      const std::string hex = part.at("bytes").get<std::string>();
      for (std::size_t i = 0; i + 1 < hex.size(); i += 3) {
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      }
    } else {
      const std::string unit = part.at("repeat").get<std::string>();
      for (int i = part.at("count").get<int>(); i > 0; --i) text += unit;
    }
  }
  return text;
}

struct Case {
  std::string name;
  form::BatchSettings settings;
  std::string input;
  std::string output;
  int status = 0;
  std::vector<std::string> complaints;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::vector<Case> LoadCases() {
  const json table = json::parse(cases::kBatchCasesJson);
  std::vector<Case> loaded;
  for (const json& row : table.at("cases")) {
    Case c;
    c.name = row.at("name").get<std::string>();
    c.settings.format = calc::NumberFormat{row.at("separator").get<std::string>()};
    c.settings.json = row.value("json", false);
    if (row.contains("given")) {
      for (const auto& [name, text] : row.at("given").items()) {
        bool known = false;
        for (const form::FieldOption& option : form::kFieldOptions) {
          if (option.name != name) continue;
          c.settings.given[util::IndexOf(option.field)] = text.get<std::string>();
          known = true;
        }
        if (!known) throw std::invalid_argument("no field is called " + name);
      }
    }
    c.input = Text(row.at("input"));
    c.output = Text(row.at("output"));
    c.status = row.at("status").get<int>();
    c.complaints = row.at("complaints").get<std::vector<std::string>>();
    loaded.push_back(std::move(c));
  }
  return loaded;
}

// The input fed in chunks of `chunk` bytes, then finished.
form::BatchRun Fed(const Case& c, std::size_t chunk) {
  form::Batch batch(c.settings);
  form::BatchRun run;
  for (std::size_t at = 0; at < c.input.size(); at += chunk) {
    batch.Feed(std::string_view(c.input).substr(at, chunk), run.out);
  }
  batch.Finish(run.out);
  EXPECT_EQ(batch.BytesRead(), c.input.size());
  if (!batch.HeaderProblem().empty()) {
    EXPECT_EQ(run.out, "") << "written before the header failed";
  }
  run.status = batch.Status();
  run.complaints = batch.Complaints();
  return run;
}

class Table : public testing::TestWithParam<Case> {};

TEST_P(Table, GivesTheOutputStatusAndComplaints) {
  const Case& c = GetParam();
  const form::BatchRun run = form::RunBatch(c.input, c.settings);
  EXPECT_EQ(run.out, c.output);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.complaints, c.complaints);
}

// Chunks split rows, quote pairs, CRLFs, the byte-order mark and characters anywhere.
TEST_P(Table, GivesTheSameInChunksOfAnySize) {
  const Case& c = GetParam();
  std::vector<std::size_t> chunks{2, 3, 7, 4096};
  if (c.input.size() < 100000) chunks.push_back(1);
  for (const std::size_t chunk : chunks) {
    const form::BatchRun run = Fed(c, chunk);
    EXPECT_EQ(run.out, c.output) << "chunks of " << chunk;
    EXPECT_EQ(run.status, c.status) << "chunks of " << chunk;
    EXPECT_EQ(run.complaints, c.complaints) << "chunks of " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Table, testing::ValuesIn(LoadCases()),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

// Each row is written as soon as its line end is read, so a face can pass it on while the
// rest is still coming and memory does not grow with the rows.
TEST(Batch, WritesEachRowAsItsLineEnds) {
  form::Batch batch(form::BatchSettings{});
  std::string out;
  batch.Feed("area;id\n", out);
  const std::size_t header = out.size();
  EXPECT_GT(header, 0u);
  batch.Feed("2;a", out);
  EXPECT_EQ(out.size(), header);  // the row may go on
  batch.Feed("\n", out);
  EXPECT_EQ(batch.Rows(), 1u);
  EXPECT_TRUE(out.ends_with(";\n")) << out;  // the row, with its empty error
  for (int i = 0; i < 1000; ++i) {
    out.clear();
    batch.Feed("1;b\n", out);
    ASSERT_EQ(out.size(), out.find('\n') + 1) << "row " << i << ": " << out;
  }
  out.clear();
  batch.Finish(out);
  EXPECT_EQ(out, "");
  EXPECT_EQ(batch.Rows(), 1001u);
  EXPECT_EQ(batch.Status(), 0);
}

// ---- With reports (--pdf-dir).

// What the face was handed for one report.
struct Handed {
  std::string area;  // the report's texts, by one of them
  form::ClientTexts client;
  std::string fileName;
  bool operator==(const Handed&) const = default;
};

void PrintTo(const Handed& handed, std::ostream* out) {
  *out << handed.fileName << " (area " << handed.area << ", client " << handed.client[0] << ")";
}

// Settings whose reports are recorded, each accepted but the one numbered `failing` (from 1).
form::BatchSettings Recording(std::vector<Handed>& handed, std::size_t failing = 0) {
  form::BatchSettings settings;
  settings.date = {2026, 12, 13};
  settings.client[2] = "Szabó Péter";  // who prepared them, for a table without that column
  settings.report = [&handed, failing](const form::BatchReport& report) {
    if (handed.size() + 1 == failing) return false;
    handed.push_back({report.shown.inputs[1], report.client, report.fileName});
    return true;
  };
  return settings;
}

// The output's cells of a column, by its name in the header: the table read as RFC 4180
// has it, ';' between cells.
std::vector<std::string> Column(const std::string& out, const std::string& name) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (quoted && c == '"' && i + 1 < out.size() && out[i + 1] == '"') {
      rows.back().back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ';') {
      rows.back().emplace_back();
    } else if (!quoted && c == '\n') {
      if (i + 1 < out.size()) rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  const auto column =
      static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
  std::vector<std::string> cells;
  for (std::size_t r = 1; r < rows.size(); ++r) cells.push_back(rows[r].at(column));
  return cells;
}

TEST(BatchReports, EachComputedRowIsHandedOverWithItsClientAndAName) {
  const std::string table =
      "Client;area;SITE ;note\n"
      "Kovács Anna;2;Budaörs;\"Első sor\nMásodik sor\"\n"
      ";3;Budaörs;\n"
      ";4;;\n"
      "Rossz Béla;abc;;\n"
      "kovács anna;5;;\n"
      "Kovács Anna;6;;\n"
      "../x;7;;\n"
      "/etc/x;8;;\n";
  const std::vector<Handed> expected{
      {"2",
       {"Kovács Anna", "Budaörs", "Szabó Péter", "Első sor\nMásodik sor"},
       "Tarquen – Kovács Anna – 2026-12-13.pdf"},
      {"3", {"", "Budaörs", "Szabó Péter", ""}, "Tarquen – Budaörs – 2026-12-13.pdf"},
      {"4", {"", "", "Szabó Péter", ""}, "Tarquen – 3. sor – 2026-12-13.pdf"},
      // Row 4 is rejected: no report.
      {"5", {"kovács anna", "", "Szabó Péter", ""}, "Tarquen – kovács anna – 2026-12-13 (2).pdf"},
      {"6", {"Kovács Anna", "", "Szabó Péter", ""}, "Tarquen – Kovács Anna – 2026-12-13 (3).pdf"},
      {"7", {"../x", "", "Szabó Péter", ""}, "Tarquen – .._x – 2026-12-13.pdf"},
      {"8", {"/etc/x", "", "Szabó Péter", ""}, "Tarquen – _etc_x – 2026-12-13.pdf"},
  };
  // Whole, and a byte at a time: the names follow the rows, not the chunks.
  for (const std::size_t chunk : {table.size(), std::size_t{1}}) {
    std::vector<Handed> handed;
    form::Batch batch(Recording(handed));
    std::string out;
    for (std::size_t at = 0; at < table.size(); at += chunk) {
      batch.Feed(std::string_view(table).substr(at, chunk), out);
    }
    batch.Finish(out);
    EXPECT_EQ(handed, expected) << "chunks of " << chunk;
    EXPECT_EQ(batch.Status(), 2);
    EXPECT_FALSE(batch.Stopped());
    // The client columns carried as given; the file's name before the error.
    EXPECT_TRUE(out.starts_with("Client;area;SITE ;note;yield;")) << out;
    EXPECT_NE(out.find(";so2_coal;pdf;error\n"), std::string::npos) << out;
    EXPECT_EQ(
        Column(out, "pdf"),
        (std::vector<std::string>{expected[0].fileName, expected[1].fileName, expected[2].fileName,
                                  "", expected[3].fileName, expected[4].fileName,
                                  expected[5].fileName, expected[6].fileName}));
    EXPECT_EQ(Column(out, "error")[3], "area: Adjon meg számot!");
  }
}

TEST(BatchReports, AReportThatCannotBeWrittenStopsTheBatchBeforeItsRow) {
  std::vector<Handed> handed;
  form::Batch batch(Recording(handed, 2));
  std::string out;
  batch.Feed("area\n1\n2\n3\n", out);
  EXPECT_TRUE(batch.Stopped());
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_EQ(Column(out, "area"), std::vector<std::string>{"1"});
  const std::string before = out;
  batch.Feed("4\n", out);
  batch.Finish(out);
  EXPECT_EQ(out, before);  // nothing more read or written
  EXPECT_EQ(batch.Rows(), 1u);
}

TEST(BatchReports, JsonNamesTheFileOrNull) {
  std::vector<Handed> handed;
  form::BatchSettings settings = Recording(handed);
  settings.json = true;
  const form::BatchRun run =
      form::RunBatch("Prepared-By;area;pdf\nMolnár Éva;2;régi.pdf\nx;-1;\n", settings);
  std::vector<json> rows;
  for (std::size_t at = 0; at < run.out.size();) {
    const std::size_t end = run.out.find('\n', at);
    rows.push_back(json::parse(run.out.substr(at, end - at)));
    at = end + 1;
  }
  ASSERT_EQ(rows.size(), 2u);
  // The client column by its option's name; an earlier run's "pdf" written afresh.
  EXPECT_EQ(rows[0].at("prepared-by"), "Molnár Éva");
  EXPECT_EQ(rows[0].at("pdf"), "Tarquen – 1. sor – 2026-12-13.pdf");
  EXPECT_TRUE(rows[1].at("pdf").is_null());
  EXPECT_EQ(rows[0].size(), 1u + 6u + 14u + 1u + 1u);
  EXPECT_TRUE(run.out.starts_with("{\"prepared-by\":\"Molnár Éva\",\"area\":\"2\",")) << run.out;
  EXPECT_NE(run.out.find(",\"pdf\":null,\"error\":\"area:"), std::string::npos) << run.out;
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].client, (form::ClientTexts{"", "", "Molnár Éva", ""}));
}

TEST(BatchReports, WithoutReportsTheirColumnsAreOnlyCarried) {
  const form::BatchRun run =
      form::RunBatch("client;Client;pdf;area\na;b;c.pdf;2\n", form::BatchSettings{});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("client;Client;pdf;area;yield;")) << run.out;
  EXPECT_TRUE(run.out.find(";so2_coal;error\n") != std::string::npos) << run.out;
  // With reports the same header names the client twice.
  std::vector<Handed> handed;
  const form::BatchRun twice = form::RunBatch("client;Client;area\na;b;2\n", Recording(handed));
  EXPECT_EQ(twice.status, 2);
  EXPECT_EQ(twice.out, "");
  EXPECT_EQ(twice.complaints,
            std::vector<std::string>{"a(z) „client” oszlop kétszer szerepel a fejlécben"});
}

TEST(ReportNames, NumbersNamesGivenBeforeAndKeepsThemShort) {
  form::ReportNames names({2026, 12, 13});
  const form::ClientTexts anna{"Anna", "", "", ""};
  EXPECT_EQ(names.Next(anna, 1), "Tarquen – Anna – 2026-12-13.pdf");
  for (int i = 2; i <= 1000; ++i) {
    ASSERT_EQ(names.Next(anna, 1), "Tarquen – Anna – 2026-12-13 (" + std::to_string(i) + ").pdf");
  }
  EXPECT_EQ(names.Next({"ANNA", "", "", ""}, 1), "Tarquen – ANNA – 2026-12-13 (1001).pdf");
  // The site, then the row, stand for a client; a row's name is taken as any other.
  EXPECT_EQ(names.Next({"", "", "", ""}, 7), "Tarquen – 7. sor – 2026-12-13.pdf");
  EXPECT_EQ(names.Next({"", " ", "", ""}, 7), "Tarquen – 7. sor – 2026-12-13 (2).pdf");
  const form::ClientTexts longName{std::string(300, 'x'), "", "", ""};
  const std::string first = names.Next(longName, 1);
  EXPECT_LE(first.size(), 120u);
  const std::string second = names.Next(longName, 1);
  EXPECT_EQ(second, first.substr(0, first.size() - 4) + " (2).pdf");
}

TEST(Batch, AnUnusableSeparatorIsRefused) {
  form::BatchSettings settings;
  settings.format = calc::NumberFormat{"1"};
  EXPECT_THROW(form::Batch{settings}, std::invalid_argument);
}

// A result as a JSON number keeps exactly the digits shown: never 0.15099999999999999 for
// 0.151, never 25.0 for 25, whatever the separator the results were written with.
TEST(ResultsJson, NumbersHaveExactlyTheDigitsShown) {
  const char* const shapes[] = {"0,151",  "25",    "0",       "5399,9995",
                                "0,0001", "0,001", "1394,99", "999999,999",
                                "0,021",  "2,16",  "6,12",    "1399999999999,99"};
  for (const char* separator : {",", "."}) {
    form::Results shown;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      shown[i] = shapes[i % std::size(shapes)];
      if (std::string(separator) == ".") {
        for (char& c : shown[i]) c = c == ',' ? '.' : c;
      }
    }
    const std::string line =
        form::ResultsJson(form::StartInputs(), shown, calc::NumberFormat{separator});
    ASSERT_TRUE(line.ends_with("}\n"));
    EXPECT_TRUE(json::parse(line).is_object()) << line;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      std::string fixed = shapes[i % std::size(shapes)];
      for (char& c : fixed) c = c == ',' ? '.' : c;
      std::string token = "\"";
      token.append(form::kResultColumns[i]).append("\":").append(fixed).append(",");
      EXPECT_NE(line.find(token), std::string::npos) << token << " in " << line;
    }
  }
}

TEST(ResultsJson, TheInputsAsGivenAndAnEmptyError) {
  form::Inputs texts = form::StartInputs();
  texts[1] = " 2,5 \"x\"";
  texts[2] = "a\tb\x01\\ő";
  texts[3] = "\xff";  // an option's text may be any bytes
  form::Results shown;
  shown.fill("1");
  const json object = json::parse(form::ResultsJson(texts, shown, calc::NumberFormat{","}));
  EXPECT_EQ(object.at("area"), " 2,5 \"x\"");
  EXPECT_EQ(object.at("gas"), "a\tb\x01\\ő");
  EXPECT_EQ(object.at("electric"), "\xEF\xBF\xBD");  // U+FFFD
  EXPECT_EQ(object.at("yield"), "600");
  EXPECT_EQ(object.at("error"), "");
  EXPECT_EQ(object.size(), 6u + 14u + 1u);
}

TEST(BatchProgress, RowsInGroupsAndTheShareRead) {
  EXPECT_EQ(form::BatchProgress(12500, 37, 100), "12 500 sor, 37 %");
  EXPECT_EQ(form::BatchProgress(1234567, 100, 100), "1 234 567 sor, 100 %");
  EXPECT_EQ(form::BatchProgress(999, 5, std::nullopt), "999 sor");
  EXPECT_EQ(form::BatchProgress(0, 0, 0), "0 sor");
}

}  // namespace
