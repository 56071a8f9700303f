// A batch: the table of tables and their outputs (form/tests/batch_cases.json, which the
// command line's test plays too), fed whole and in chunks of every size; the output streaming
// row by row; the JSON numbers' digits.

#include "form/batch.h"

#include <gtest/gtest.h>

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
