#include "form/batch.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "calc/field_table.h"
#include "calc/input_check.h"
#include "calc/savings.h"
#include "form/command_line.h"
#include "form/fixed_form.h"
#include "util/utf8.h"

namespace form {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// „gas”: Hungarian quotation marks around what the table says.
std::string Quoted(std::string_view text) {
  return "„" + std::string(text) + "”";
}

// "a(z) 7. sor": the line a message is about.
std::string LineName(std::uint64_t line) {
  return "a(z) " + calc::FormatInteger(static_cast<std::int64_t>(line)) + ". sor";
}

// A header cell as a name: surrounding blanks dropped, ASCII letters in lower case.
std::string Normalised(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  cell = cell.substr(first, cell.find_last_not_of(kBlanks) + 1 - first);
  std::string name(cell);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

std::optional<calc::Field> FieldNamed(std::string_view name) {
  for (const FieldOption& option : kFieldOptions) {
    if (option.name == name) return option.field;
  }
  return std::nullopt;
}

std::optional<ClientField> ClientFieldNamed(std::string_view name) {
  for (const ClientFieldRow& row : kClientFields) {
    if (row.option == name) return row.field;
  }
  return std::nullopt;
}

// A column an earlier run wrote: computed afresh, not carried.
bool IsOutputColumn(std::string_view name, bool reports) {
  if (name == kErrorColumn || (reports && name == kReportColumn)) return true;
  for (const std::string_view result : kResultColumns) {
    if (result == name) return true;
  }
  return false;
}

// A text as a JSON string, appended. The library escapes it, and writes bytes that are not
// UTF-8 (an option's text may hold any) as U+FFFD; `scratch` keeps its room from one text to
// the next. Printable ASCII without quotes or backslashes, which most cells are, needs no
// escape: it is written as the library would write it, without a round through it.
void AppendJsonString(Json& scratch, std::string_view text, std::string& out) {
  bool plain = true;
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  scratch.get_ref<std::string&>().assign(text);
  out += scratch.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A result with the point for its separator ("0,151" -> "0.151"): a JSON number as it
// stands, since ComputeResults writes a computed result positionally or with an exponent
// ("5,58E+18"), never "NaN" or "∞".
void AppendFixed(std::string_view shown, const calc::NumberFormat& format, std::string& out) {
  const std::string& separator = format.decimalSeparator;
  if (separator.size() == 1) {
    for (const char c : shown) out += c == separator[0] ? kFixedSeparator[0] : c;
    return;
  }
  const std::size_t at = shown.find(separator);
  if (at == std::string_view::npos) {
    out += shown;
    return;
  }
  out.append(shown.substr(0, at))
      .append(kFixedSeparator)
      .append(shown.substr(at + separator.size()));
}

// A row's JSON object: its keys written once, its values per row. A result is written as its
// text in the fixed form ("0.151", "25", "5399.9995"), so it has exactly the digits shown;
// through a double a library would write 25 as 25.0 and may choose other digits.
class JsonRow {
 public:
  void AddKey(std::string_view key) {
    AppendJsonString(scratch_, key, keys_.emplace_back(keys_.empty() ? "{" : ","));
    keys_.back() += ':';
  }
  void String(std::size_t key, std::string_view text, std::string& out) {
    out += keys_[key];
    AppendJsonString(scratch_, text, out);
  }
  // A result, or null when the row has none.
  void Number(std::size_t key, const std::string* shown, const calc::NumberFormat& format,
              std::string& out) const {
    out += keys_[key];
    if (shown) {
      AppendFixed(*shown, format, out);
    } else {
      out += "null";
    }
  }
  void Null(std::size_t key, std::string& out) const {
    out += keys_[key];
    out += "null";
  }
  static void End(std::string& out) { out += "}\n"; }

 private:
  std::vector<std::string> keys_;
  Json scratch_ = "";
};

// The keys after the fields: the results, the report's file with reports, and the error, in
// the table's order.
void AddResultKeys(JsonRow& row, bool reports = false) {
  for (const std::string_view result : kResultColumns) row.AddKey(result);
  if (reports) row.AddKey(kReportColumn);
  row.AddKey(kErrorColumn);
}

// A name's fingerprint (FNV-1a, 64 bits), its ASCII letters in lower case.
std::uint64_t Fingerprint(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return hash;
}

// The rejected fields by their column names, or the failure; empty when computed.
std::string ErrorOf(const std::vector<calc::Rejection>& rejections) {
  std::string error;
  for (const calc::Rejection& rejection : rejections) {
    if (!error.empty()) error += "; ";
    error += kFieldOptions[util::IndexOf(rejection.field)].name;
    error += ": ";
    error += rejection.message;
  }
  return error;
}

}  // namespace

std::string ReportNames::Next(const ClientTexts& client, std::uint64_t row) {
  std::string name =
      ReportFileName(client, date_, calc::FormatInteger(static_cast<std::int64_t>(row)) + ". sor");
  const std::uint64_t base = Fingerprint(name);
  if (taken_.insert(base).second) return name;
  // "… (2).pdf": the number before the name's suffix, the first that makes the name new.
  constexpr std::string_view kSuffix = ".pdf";
  const std::string stem = name.substr(0, name.size() - kSuffix.size());
  std::uint64_t& number = tried_[base];
  if (number == 0) number = 1;
  while (true) {
    std::string numbered = stem + " (" + calc::FormatInteger(static_cast<std::int64_t>(++number)) +
                           ")" + std::string(kSuffix);
    if (taken_.insert(Fingerprint(numbered)).second) return numbered;
  }
}

// What the header decided: which input columns are written, where each field's text comes
// from, and the writers' reusable parts.
struct Batch::Output {
  std::vector<std::size_t> written;                             // input columns written, in order
  std::array<std::size_t, calc::kFields.size()> fieldColumn{};  // kNoColumn: from `fixed`
  // With reports: where each client text comes from; kNoColumn: BatchSettings::client.
  std::array<std::size_t, kClientFields.size()> clientColumn{};
  Inputs fixed;  // the texts of the fields the table lacks
  std::string lineEnd = "\n";
  std::vector<calc::Field> missing;  // the fields the table lacks, in field order
  JsonRow json;                      // JSON Lines: the keys, in the columns' order
  // Per row, reused.
  Inputs texts;
  std::string error;
  ClientTexts client;
};

Batch::Batch(BatchSettings settings)
    : settings_(std::move(settings)), reportNames_(settings_.date) {
  if (!calc::IsUsableSeparator(settings_.format.decimalSeparator)) {
    throw std::invalid_argument("unusable decimal separator");
  }
}

Batch::~Batch() = default;

void Batch::Feed(std::string_view bytes, std::string& out) {
  bytesRead_ += bytes.size();
  if (!headerProblem_.empty() || stopped_) return;
  while (!headerRead_) {
    TakeHeaderLine(bytes);
    if (StartWithHeaderLine(false, out)) break;
    if (!headerProblem_.empty() || bytes.empty()) return;
  }
  Scan(bytes, out);
}

// Keeps the bytes up to and including the first line end outside quotes (or all of them).
void Batch::TakeHeaderLine(std::string_view& bytes) {
  std::size_t taken = 0;
  bool ended = false;
  while (taken < bytes.size() && !ended) {
    const char c = bytes[taken++];
    if (c == '"') headerInQuotes_ = !headerInQuotes_;
    ended = c == '\n' && !headerInQuotes_;
  }
  headerLine_.append(bytes.substr(0, taken));
  bytes.remove_prefix(taken);
}

// Once the header line is whole (or the input has ended): the byte-order mark and empty lines
// before it dropped, the delimiter chosen, and the line read as the first record. False while
// the line is still incomplete, or when it cannot be read.
bool Batch::StartWithHeaderLine(bool atEnd, std::string& out) {
  while (true) {
    const bool whole = headerLine_.ends_with('\n') && !headerInQuotes_;
    // A mark stands only at the very start: once three bytes or a whole line are there.
    if (!bomChecked_ && (headerLine_.size() >= kBom.size() || whole || atEnd)) {
      bomChecked_ = true;
      if (headerLine_.starts_with(kBom)) {
        headerLine_.erase(0, kBom.size());
        bom_ = true;
      }
    }
    if (!whole && headerLine_.size() > kLongestBatchRow + kBom.size()) {
      headerProblem_ = "a fejléc hosszabb 1 MiB-nál" +
                       std::string(headerInQuotes_ ? ", vagy egy idézőjele nincs lezárva" : "");
      return false;
    }
    if (!whole && !atEnd) return false;
    if (headerLine_ == "\n" || headerLine_ == "\r\n") {  // an empty line before the header
      headerLine_.clear();
      ++line_;
      recordLine_ = line_;
      if (!atEnd) return false;
      continue;
    }
    break;
  }
  if (headerLine_.empty() || headerLine_ == "\r") {
    headerProblem_ = "üres a bemenet: nincs fejléc, amely megnevezné az oszlopokat";
    return false;
  }
  if (headerInQuotes_) {
    headerProblem_ = "a fejlécben egy idézőjel nincs lezárva";
    return false;
  }
  // The delimiter: the first of tab, ';' and ',' outside quotes. A one-column header names
  // none; its output then takes the one a spreadsheet of this separator would.
  bool inQuotes = false;
  bool seen[3] = {false, false, false};
  constexpr char kDelimiters[3] = {'\t', ';', ','};
  for (const char c : headerLine_) {
    if (c == '"') inQuotes = !inQuotes;
    for (int i = 0; i < 3; ++i) seen[i] = seen[i] || (!inQuotes && c == kDelimiters[i]);
  }
  delimiter_ = settings_.format.decimalSeparator == "," ? ';' : ',';
  for (int i = 2; i >= 0; --i) {
    if (seen[i]) delimiter_ = kDelimiters[i];
  }
  if (headerLine_.ends_with("\r\n")) lineEnd_ = "\r\n";
  headerRead_ = true;
  std::string line = std::move(headerLine_);
  headerLine_.clear();
  Scan(line, out);
  return headerProblem_.empty();
}

void Batch::Count(std::size_t bytes) {
  recordBytes_ += bytes;
  if (recordBytes_ > kLongestBatchRow) tooLong_ = true;
}

std::string& Batch::Cell() {
  if (cellCount_ >= cells_.size()) cells_.emplace_back();
  return cells_[cellCount_];
}

void Batch::Append(const char* from, const char* to) {
  if (from == to) return;
  recordStarted_ = true;
  const auto size = static_cast<std::size_t>(to - from);
  Count(size);
  // Beyond the header's cells or the longest row nothing is kept: the row is an error.
  if (tooLong_ || (output_ && cellCount_ >= columns_)) return;
  Cell().append(from, size);
}

void Batch::EndCell() {
  recordStarted_ = true;
  Count(1);
  if (!tooLong_ && (!output_ || cellCount_ < columns_)) Cell();  // an empty cell exists too
  ++cellCount_;
  if (cellCount_ < cells_.size()) cells_[cellCount_].clear();
}

void Batch::Scan(std::string_view bytes, std::string& out) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end && headerProblem_.empty() && !stopped_) {
    if (crPending_) {
      crPending_ = false;
      if (*p == '\n') {
        ++p;
        ++line_;
        EndRecord(out);
        continue;
      }
      const char cr = '\r';
      Append(&cr, &cr + 1);  // a CR inside a cell is the cell's
    }
    switch (state_) {
      case State::CellStart:
        if (*p == '"') {
          recordStarted_ = true;
          Count(1);
          state_ = State::Quoted;
          ++p;
          break;
        }
        state_ = State::Unquoted;
        [[fallthrough]];
      case State::Unquoted: {
        const char* q = p;
        while (q < end && *q != delimiter_ && *q != '\n' && *q != '\r') ++q;
        Append(p, q);
        p = q;
        if (p == end) break;
        const char c = *p++;
        if (c == delimiter_) {
          EndCell();
          state_ = State::CellStart;
        } else if (c == '\n') {
          ++line_;
          EndRecord(out);
        } else {
          crPending_ = true;
        }
        break;
      }
      case State::Quoted: {
        const char* q = p;
        while (q < end && *q != '"') {
          if (*q == '\n') ++line_;
          ++q;
        }
        Append(p, q);
        p = q;
        if (p == end) break;
        ++p;
        Count(1);
        state_ = State::QuoteInQuoted;
        break;
      }
      case State::QuoteInQuoted:
        if (*p == '"') {  // a doubled quote stands for one
          Append(p, p + 1);
          ++p;
          state_ = State::Quoted;
        } else {  // the quote closed the cell; anything after it is taken as written
          state_ = State::Unquoted;
        }
        break;
    }
  }
}

void Batch::Finish(std::string& out) {
  if (stopped_) return;
  if (headerProblem_.empty() && !headerRead_) StartWithHeaderLine(true, out);
  if (headerProblem_.empty() && headerRead_) {
    if (crPending_) {  // a CR at the very end closes its line
      crPending_ = false;
      EndRecord(out);
    } else if (state_ == State::Quoted) {
      if (!output_) {
        headerProblem_ = "a fejlécben egy idézőjel nincs lezárva";
      } else {
        unclosed_ = true;
        recordStarted_ = true;
        EndRecord(out);
      }
    } else if (recordStarted_) {
      EndRecord(out);
    }
  }
  if (headerProblem_.empty() && !output_) {
    headerProblem_ = "üres a bemenet: nincs fejléc, amely megnevezné az oszlopokat";
  }
}

void Batch::EndRecord(std::string& out) {
  // The last cell exists even when empty ("a;b;" has three).
  if (!tooLong_ && (!output_ || cellCount_ < columns_)) Cell();
  if (recordStarted_) {
    if (!output_) {
      ReadHeader(out);
    } else {
      WriteRow(out);
    }
  }
  cellCount_ = 0;
  if (!cells_.empty()) cells_[0].clear();
  recordBytes_ = 0;
  tooLong_ = false;
  recordStarted_ = false;
  state_ = State::CellStart;
  recordLine_ = line_;
}

std::string Batch::RowProblem() const {
  const std::string where = LineName(recordLine_);
  if (unclosed_) {
    return where +
           "ban kezdődő idézőjel nincs lezárva: a bemenet hátralévő része ennek a "
           "sornak számít, nem olvasható";
  }
  if (tooLong_) return where + " hosszabb 1 MiB-nál";
  const std::size_t count = cellCount_ + 1;
  if (count > columns_) {
    return where + "ban több cella van (" + calc::FormatInteger(static_cast<std::int64_t>(count)) +
           "), mint a fejlécben (" + calc::FormatInteger(static_cast<std::int64_t>(columns_)) + ")";
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (cells_[i].find('\0') != std::string::npos) return where + "ban NUL bájt van";
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!util::IsUtf8(cells_[i])) return where + " nem érvényes UTF-8 szöveg";
  }
  return {};
}

void Batch::ReadHeader(std::string& out) {
  const std::size_t count = cellCount_ + 1;
  columns_ = count;  // RowProblem compares with it
  if (tooLong_) {
    headerProblem_ = "a fejléc hosszabb 1 MiB-nál";
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (cells_[i].find('\0') != std::string::npos) {
      headerProblem_ = "a fejlécben NUL bájt van";
      return;
    }
    if (!util::IsUtf8(cells_[i])) {
      headerProblem_ = "a fejléc nem érvényes UTF-8 szöveg";
      return;
    }
  }

  const bool reports = static_cast<bool>(settings_.report);
  auto output = std::make_unique<Output>();
  output->fieldColumn.fill(kNoColumn);
  output->clientColumn.fill(kNoColumn);
  output->lineEnd = lineEnd_;
  std::vector<std::string> carriedNames;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = Normalised(cells_[i]);
    const std::optional<calc::Field> field = FieldNamed(name);
    const std::optional<ClientField> client = reports ? ClientFieldNamed(name) : std::nullopt;
    if (field || client) {
      std::size_t& column = field ? output->fieldColumn[util::IndexOf(*field)]
                                  : output->clientColumn[util::IndexOf(*client)];
      if (column != kNoColumn) {
        headerProblem_ = "a(z) " + Quoted(name) + " oszlop kétszer szerepel a fejlécben";
        return;
      }
      column = i;
    } else if (IsOutputColumn(name, reports)) {
      continue;  // written afresh at the end
    } else if (settings_.json) {
      for (const std::string& seen : carriedNames) {
        if (seen == cells_[i]) {
          headerProblem_ = "a(z) " + Quoted(cells_[i]) +
                           " oszlopnév kétszer szerepel a fejlécben, a JSON-ban pedig egy kulcs "
                           "csak egyszer állhat";
          return;
        }
      }
      carriedNames.push_back(cells_[i]);
    }
    output->written.push_back(i);
  }
  bool anyField = false;
  for (const std::size_t column : output->fieldColumn) anyField = anyField || column != kNoColumn;
  if (!anyField) {
    headerProblem_ = "a fejléc egyik mezőt sem nevezi meg (yield, area, gas, electric, oil, coal)";
    return;
  }
  for (const calc::Field field : calc::kFields) {
    const std::optional<std::string>& given = settings_.given[util::IndexOf(field)];
    output->fixed[util::IndexOf(field)] = given ? *given : calc::StartUpText(field);
  }

  // The output's header: the input's columns as given, the fields it lacked, the results and
  // the error.
  std::vector<std::string> names;
  for (const std::size_t column : output->written) names.push_back(cells_[column]);
  std::vector<calc::Field> missing;
  for (const calc::Field field : calc::kFields) {
    if (output->fieldColumn[util::IndexOf(field)] == kNoColumn) missing.push_back(field);
  }
  output->missing = missing;
  if (settings_.json) {
    for (const std::size_t column : output->written) {
      const std::string name = Normalised(cells_[column]);
      const bool named = FieldNamed(name) || (reports && ClientFieldNamed(name));
      output->json.AddKey(named ? name : cells_[column]);
    }
    for (const calc::Field field : missing) {
      output->json.AddKey(kFieldOptions[util::IndexOf(field)].name);
    }
    AddResultKeys(output->json, reports);
  } else {
    if (bom_) out += kBom;
    std::string line;
    bool first = true;
    const auto write = [&](std::string_view cell) {
      if (!first) line += delimiter_;
      first = false;
      AppendCell(line, cell);
    };
    for (const std::string& name : names) write(name);
    for (const calc::Field field : missing) write(kFieldOptions[util::IndexOf(field)].name);
    for (const std::string_view result : kResultColumns) write(result);
    if (reports) write(kReportColumn);
    write(kErrorColumn);
    out += line;
    out += output->lineEnd;
  }
  output_ = std::move(output);
}

void Batch::AppendCell(std::string& out, std::string_view cell) const {
  // One pass over the cell (find_first_of with a set would search the set for every byte).
  bool quoted = false;
  for (const char c : cell) {
    if (c == delimiter_ || c == '"' || c == '\r' || c == '\n') {
      quoted = true;
      break;
    }
  }
  if (!quoted) {
    out += cell;
    return;
  }
  out += '"';
  for (const char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void Batch::WriteRow(std::string& out) {
  Output& o = *output_;
  const std::string problem = RowProblem();
  const std::size_t count = cellCount_ + 1;
  // A cell of this row as read; empty for a row that could not be read, and past its last.
  const auto cell = [&](std::size_t column) -> std::string_view {
    if (!problem.empty() || column >= count) return {};
    return cells_[column];
  };

  o.error.clear();
  std::optional<calc::ComputedResults> computed;
  if (!problem.empty()) {
    o.error = problem;
  } else {
    for (const calc::Field field : calc::kFields) {
      const std::size_t i = util::IndexOf(field);
      o.texts[i] =
          o.fieldColumn[i] == kNoColumn ? std::string_view(o.fixed[i]) : cell(o.fieldColumn[i]);
    }
    calc::CheckedInputs checked = calc::CheckInputs(std::move(o.texts), settings_.format);
    if (!checked.rejections.empty()) {
      o.error = ErrorOf(checked.rejections);
    } else {
      computed = calc::ComputeResults(checked.texts, settings_.format);
      if (computed->failure != calc::ComputedResults::Failure::None) {
        o.error = calc::kCannotComputeMessage;
        computed.reset();
      }
    }
    if (computed && settings_.report) {
      // The report is written before its row: a report that fails leaves its row unwritten.
      for (const ClientFieldRow& row : kClientFields) {
        const std::size_t i = util::IndexOf(row.field);
        o.client[i] = o.clientColumn[i] == kNoColumn ? std::string_view(settings_.client[i])
                                                     : cell(o.clientColumn[i]);
      }
      const Shown shown{checked.texts, computed->captions, {}};
      reportName_ = reportNames_.Next(o.client, rows_ + 1);
      if (!settings_.report(BatchReport{shown, o.client, reportName_})) {
        stopped_ = true;
        return;
      }
    }
    o.texts = std::move(checked.texts);  // keeps the strings' room for the next row
  }
  ++rows_;
  if (!o.error.empty()) ++rowsWithErrors_;
  const bool reports = static_cast<bool>(settings_.report);
  const std::string_view reportName = computed && reports ? std::string_view(reportName_) : "";

  if (settings_.json) {
    std::size_t key = 0;
    for (const std::size_t column : o.written) o.json.String(key++, cell(column), out);
    for (const calc::Field field : o.missing) {
      o.json.String(key++, o.fixed[util::IndexOf(field)], out);
    }
    for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
      o.json.Number(key++, computed ? &computed->captions[i] : nullptr, settings_.format, out);
    }
    if (reports) {
      if (computed) {
        o.json.String(key++, reportName, out);
      } else {
        o.json.Null(key++, out);
      }
    }
    o.json.String(key, o.error, out);
    JsonRow::End(out);
    return;
  }
  bool first = true;
  const auto write = [&](std::string_view text) {
    if (!first) out += delimiter_;
    first = false;
    AppendCell(out, text);
  };
  for (const std::size_t column : o.written) write(cell(column));
  for (const calc::Field field : o.missing) write(o.fixed[util::IndexOf(field)]);
  for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
    write(computed ? std::string_view(computed->captions[i]) : std::string_view());
  }
  if (reports) write(reportName);
  write(o.error);
  out += o.lineEnd;
}

std::vector<std::string> Batch::Complaints() const {
  if (!headerProblem_.empty()) return {headerProblem_};
  if (rowsWithErrors_ == 0) return {};
  return {"a(z) " + calc::FormatInteger(static_cast<std::int64_t>(rows_)) + " sorból " +
          calc::FormatInteger(static_cast<std::int64_t>(rowsWithErrors_)) +
          " nem számítható ki; az okuk az „" + std::string(kErrorColumn) + "” oszlopban áll"};
}

BatchRun RunBatch(std::string_view input, const BatchSettings& settings) {
  Batch batch(settings);
  BatchRun run;
  batch.Feed(input, run.out);
  batch.Finish(run.out);
  if (!batch.HeaderProblem().empty()) run.out.clear();
  run.status = batch.Status();
  run.complaints = batch.Complaints();
  return run;
}

std::string ResultsJson(const Inputs& calculated, const Results& shown,
                        const calc::NumberFormat& format) {
  JsonRow row;
  for (const FieldOption& option : kFieldOptions) row.AddKey(option.name);
  AddResultKeys(row);
  std::string out;
  std::size_t key = 0;
  for (const FieldOption& option : kFieldOptions) {
    row.String(key++, calculated[util::IndexOf(option.field)], out);
  }
  for (const std::string& result : shown) row.Number(key++, &result, format, out);
  row.String(key, "", out);
  JsonRow::End(out);
  return out;
}

std::string GroupedCount(std::uint64_t count) {
  const std::string digits = calc::FormatInteger(static_cast<std::int64_t>(count));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

std::string BatchProgress(std::uint64_t rows, std::uint64_t bytesRead,
                          std::optional<std::uint64_t> inputSize) {
  std::string text = GroupedCount(rows) + " sor";
  if (inputSize && *inputSize > 0) {
    const std::uint64_t share = bytesRead >= *inputSize ? 100 : bytesRead * 100 / *inputSize;
    text += ", " + calc::FormatInteger(static_cast<std::int64_t>(share)) + " %";
  }
  return text;
}

}  // namespace form
