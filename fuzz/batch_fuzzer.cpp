// Feeds arbitrary bytes to a batch as a table, whole and in chunks, and checks what any table
// must give: the same output and status however the bytes are split; nothing written when the
// header cannot be used; a status of 0 or 2; as JSON Lines, every line one object with the same
// keys, its results all numbers or all null.
//
// Input layout: the first byte picks the settings: bit 0 JSON Lines, bit 1 the point (else the
// comma) as the decimal separator, the rest (its value / 4 + 1) the chunk size. The rest is
// the table. Seed files start with '0' to '3' (48 to 51): a table, chunks of 13 bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "form/batch.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "batch_fuzzer: %s\n", what);
  std::abort();
}

void CheckJsonLines(const std::string& out) {
  std::size_t keys = 0;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    if (end == std::string::npos) Fail("a JSON line without its line feed");
    const nlohmann::ordered_json row =
        nlohmann::ordered_json::parse(out.substr(start, end - start), nullptr, false);
    if (!row.is_object()) Fail("a JSON line that is no object");
    if (keys == 0) keys = row.size();
    if (row.size() != keys) Fail("JSON lines with different keys");
    const bool failed = !row.at("error").get<std::string>().empty();
    for (const std::string_view result : form::kResultColumns) {
      const nlohmann::ordered_json& value = row.at(std::string(result));
      if (failed ? !value.is_null() : !value.is_number()) Fail("a result that is not its row's");
    }
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  form::BatchSettings settings;
  settings.json = (data[0] & 1) != 0;
  settings.format = calc::NumberFormat{(data[0] & 2) != 0 ? "." : ","};
  const std::size_t chunk = data[0] / 4u + 1u;
  const std::string_view table(reinterpret_cast<const char*>(data + 1), size - 1);

  const form::BatchRun whole = form::RunBatch(table, settings);
  if (whole.status != 0 && whole.status != 2) Fail("a status other than 0 or 2");

  form::Batch batch(settings);
  std::string out;
  for (std::size_t at = 0; at < table.size(); at += chunk) batch.Feed(table.substr(at, chunk), out);
  batch.Finish(out);
  if (!batch.HeaderProblem().empty() && !out.empty()) Fail("output written before a bad header");
  if (out != whole.out) Fail("a different output in chunks");
  if (batch.Status() != whole.status) Fail("a different status in chunks");
  if (batch.Complaints() != whole.complaints) Fail("different complaints in chunks");
  if (settings.json) CheckJsonLines(out);
  return 0;
}
