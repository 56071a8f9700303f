#pragma once
// Many calculations in one go: a table in, one row out per row in. The table is read as
// RFC 4180 has it, streaming: a face feeds it bytes in chunks of any size (a file, standard
// input, a file chosen on the page) and takes the output text back as each row completes, so
// memory grows with the longest row, never with the number of rows. No I/O here: the face
// reads, writes and shows progress. Standard C++20.
//
// The input: the delimiter is the first of tab, ';' and ',' (in that order) that appears in
// the header line outside quotes; UTF-8 with or without a byte-order mark; LF or CRLF line
// ends; empty lines are skipped. The header names the field columns (kFieldOptions: yield,
// area, gas, electric, oil, coal; case and surrounding blanks ignored) in any order, any
// subset; every other column is carried to the output unchanged, in its place, except columns
// named like an output's result or error column, which an earlier run wrote and this one
// writes afresh. A field the table lacks takes the text given for it, else its start-up text.
// A cell is taken as written: the number grammar decides.
//
// The output, as a table: the input's delimiter and line end (and its byte-order mark, for
// the spreadsheet that wrote it); the input's columns as given, then the field columns the
// table lacked with the texts used, then kResultColumns, then kErrorColumn. Cells are quoted
// only where RFC 4180 needs it. As JSON Lines: one flat object per row with the same columns
// as keys (the six fields by their canonical names), carried cells and the six inputs as
// strings as given, results as JSON numbers in the fixed form, null when the row has an error,
// and "error" a string, empty when none.
//
// A row whose field is rejected, or whose calculation fails, gets no results and its messages
// in the error column ("gas: Adjon meg számot!", joined by "; "); a row that cannot be read as
// the header's cells (more cells than the header, a NUL byte, invalid UTF-8, longer than
// kLongestBatchRow, a quote that is never closed) gets its input cells empty and the reason,
// with its line, in the error column. The batch goes on either way.
//
// With reports (BatchSettings::report: the command line's --pdf-dir), each row computed is
// also handed to the face as a report to write, named by ReportNames, before its output row;
// the columns client, site, prepared-by and note (kClientFields' options, read as the field
// columns are, and carried as every other column) give its client texts, and a column the
// table lacks the text given for it. The output then has kReportColumn before kErrorColumn:
// the report's file name, empty (null in JSON) for a row with an error, which has no report.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "calc/form_fields.h"
#include "calc/number_text.h"
#include "form/model.h"
#include "form/report.h"

namespace form {

// The results' columns, in the copied table's order (calc::kResultLabels).
inline constexpr std::array<std::string_view, calc::kResultLabels.size()> kResultColumns{
    "heat_per_m2",  "heat",    "co2_gas",  "co2_electric", "co2_oil",      "co2_coal", "nox_gas",
    "nox_electric", "nox_oil", "nox_coal", "so2_gas",      "so2_electric", "so2_oil",  "so2_coal"};
inline constexpr std::string_view kErrorColumn = "error";
// With reports: the file each row's report was written to, in the reports' folder.
inline constexpr std::string_view kReportColumn = "pdf";

// A row (its bytes as written, quotes included) longer than this is not read: its error says
// so. It bounds the memory a batch takes, whatever the input.
inline constexpr std::size_t kLongestBatchRow = std::size_t{1} << 20;

// The names of a batch's reports, all written to one folder: ReportFileName's, the row's
// number ("3. sor", the first row after the header being 1) standing for the client where a
// row gives neither a client nor a site. A name given earlier in the run, or one differing
// from it only in the case of ASCII letters (as some file systems compare), gets the first
// number that makes it new: "Tarquen – Kovács Anna – 2026-12-13 (2).pdf". Only a
// fingerprint of each name is kept (about 50 bytes a report, against the tens of kilobytes of
// the report itself): two names alike always get two numbers; two different names with the
// same fingerprint, at worst a number they did not need.
class ReportNames {
 public:
  explicit ReportNames(const Date& date) : date_(date) {}
  // The name of row `row`'s report, given its client texts. Never throws (but for memory).
  std::string Next(const ClientTexts& client, std::uint64_t row);

 private:
  Date date_;
  std::unordered_set<std::uint64_t> taken_;                 // the names given
  std::unordered_map<std::uint64_t, std::uint64_t> tried_;  // a name's last number tried
};

// A row's report, as the batch hands it to the face to be written: what it shows (the texts
// and results in BatchSettings::format's notation), for whom, and the file name in the
// reports' folder (a name, never a path).
struct BatchReport {
  const Shown& shown;
  const ClientTexts& client;
  const std::string& fileName;
};

struct BatchSettings {
  // The numbers of the cells are read, and the results written, with this separator.
  calc::NumberFormat format{","};
  // The texts for fields the table lacks, in field order; unset: the start-up text.
  std::array<std::optional<std::string>, calc::kFields.size()> given;
  bool json = false;  // JSON Lines instead of a table
  // With reports: the face writes each one, whole or not at all, and returns whether it
  // did; a report it could not write stops the batch (Batch::Stopped), its row unwritten.
  std::function<bool(const BatchReport&)> report;
  ClientTexts client;  // the client texts for the client columns the table lacks
  Date date{};         // the day the reports are dated, in their names
};

class Batch {
 public:
  // Throws std::invalid_argument for an unusable separator.
  explicit Batch(BatchSettings settings);

  // Reads the next bytes of the input (any split: inside a row, a quote pair, a character or
  // a CRLF) and appends to `out` the output of every row they complete, the output's header
  // line first. Once the header has turned out unusable (HeaderProblem), appends nothing and
  // reads nothing more. Never throws (but for memory).
  void Feed(std::string_view bytes, std::string& out);

  // The end of the input: the last row if no line end closed it, an unclosed quote's error,
  // and for an input without a header the header's problem. Call once, after the last Feed.
  void Finish(std::string& out);

  // Why the header cannot be used: no field named, one named twice, an empty input, a header
  // that cannot be read. Empty while none is known. Then nothing was written, and the batch's
  // status is 2.
  const std::string& HeaderProblem() const { return headerProblem_; }

  std::uint64_t BytesRead() const { return bytesRead_; }  // fed so far
  std::uint64_t Rows() const { return rows_; }            // output rows written, header aside
  std::uint64_t RowsWithErrors() const { return rowsWithErrors_; }

  // The exit status once finished: 0 when every row was computed, 2 when any row had an error
  // or the header a problem. A stopped batch's status is the face's: its report failed.
  int Status() const { return !headerProblem_.empty() || rowsWithErrors_ > 0 ? 2 : 0; }

  // Whether a report could not be written: then the batch reads and writes nothing more.
  bool Stopped() const { return stopped_; }

  // Standard error's lines once finished: the header's problem, or how many rows had errors.
  std::vector<std::string> Complaints() const;

  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  ~Batch();

 private:
  struct Output;

  enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted };

  void Scan(std::string_view bytes, std::string& out);
  void Append(const char* from, const char* to);
  void Count(std::size_t bytes);
  void TakeHeaderLine(std::string_view& bytes);
  bool StartWithHeaderLine(bool atEnd, std::string& out);
  void EndCell();
  void EndRecord(std::string& out);
  void ReadHeader(std::string& out);
  void WriteRow(std::string& out);
  std::string RowProblem() const;
  std::string& Cell();
  void AppendCell(std::string& out, std::string_view cell) const;

  BatchSettings settings_;
  std::string headerProblem_;
  std::uint64_t bytesRead_ = 0;
  std::uint64_t rows_ = 0;
  std::uint64_t rowsWithErrors_ = 0;

  // Before the header's delimiter is known: the header line's bytes so far.
  bool headerRead_ = false;
  bool bomChecked_ = false;
  bool headerInQuotes_ = false;
  std::string headerLine_;
  char delimiter_ = ',';
  bool bom_ = false;            // the input began with a byte-order mark
  std::string lineEnd_ = "\n";  // the header line's: the output's

  // The record being read.
  State state_ = State::CellStart;
  bool crPending_ = false;          // a CR outside quotes, kept until the next byte says more
  std::vector<std::string> cells_;  // reused: cellCount_ of them hold this record's cells
  std::size_t cellCount_ = 0;
  std::size_t recordBytes_ = 0;
  bool recordStarted_ = false;  // some byte of it read (an empty line is no record)
  bool tooLong_ = false;
  std::uint64_t line_ = 1;        // the line being read, from 1
  std::uint64_t recordLine_ = 1;  // the line the record started on
  std::size_t columns_ = 0;       // the header's cells

  bool unclosed_ = false;           // the input ended inside quotes
  std::unique_ptr<Output> output_;  // what the header decided: columns and their writers
  ReportNames reportNames_;
  std::string reportName_;  // the row's report, reused
  bool stopped_ = false;
};

// Feeds `input` in one go and finishes: the whole output. For tests and small inputs.
struct BatchRun {
  std::string out;
  int status = 0;
  std::vector<std::string> complaints;
};
BatchRun RunBatch(std::string_view input, const BatchSettings& settings);

// The one calculation of the command line as JSON: an object with the six fields' texts
// (strings, as given), the fourteen results (numbers in the fixed form) and an empty "error",
// the keys as a batch's. `shown` are the results computed under `format`. One line, ending in
// a line feed. Never throws (but for memory).
std::string ResultsJson(const Inputs& calculated, const Results& shown,
                        const calc::NumberFormat& format);

// A count in groups of three digits, as Hungarian writes it: "12 500". Never throws.
std::string GroupedCount(std::uint64_t count);

// What the progress line on a terminal says: the rows done and, when the input's size is
// known, the share of it read ("12 500 sor, 37 %"). Never throws.
std::string BatchProgress(std::uint64_t rows, std::uint64_t bytesRead,
                          std::optional<std::uint64_t> inputSize);

}  // namespace form
