// The model's batch engine as the page's worker calls it (web/batch_worker.js): one table at a
// time, fed the file's bytes in chunks as the browser reads them, answering each chunk with
// the output's bytes as they are (not JSON: they go straight into the file offered), and the
// texts a face shows while it runs and once it has ended (form/batch_file.h) as JSON. Texts
// are passed as in calc_api.cpp: an array of (pointer, length) pairs. Nothing thrown crosses
// into the worker: a call that fails answers null, or no bytes.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "form/batch_file.h"
#include "web/json.h"
#include "web/page_text.h"

namespace {

using Text = web::PageText;
using web::View;

// The table being computed, and what is known of it.
struct Run {
  std::unique_ptr<form::Batch> batch;
  std::string input;   // the file's name, as the page has it
  std::string output;  // the name its results are offered under
  std::optional<std::uint64_t> size;
};
Run run;

// The text of the answer being made: the engine appends a chunk's output to it.
std::string answerText;
// The last answer; the worker reads it before its next call.
web::PageAnswer answer;

const Text* Answer() {
  return answer.Set(std::move(answerText));
}

// {"problem": why no results were made, or null; "rows": the rows written}; with `text`, what
// the face says.
std::string State(const std::string& text) {
  const form::Batch& batch = *run.batch;
  return R"({"problem":)" +
         (batch.HeaderProblem().empty() ? std::string("null") : web::Json(batch.HeaderProblem())) +
         R"(,"rows":)" + std::to_string(batch.Rows()) + R"(,"text":)" + web::Json(text) + "}";
}

}  // namespace

extern "C" {

// batchStart(file name, file size in decimal, separator, the six texts of the results on
// show): a new run; answers {"output": the name its results are offered under}, or null.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_batchStart(const Text* args) {
  try {
    form::Shown shown;
    for (std::size_t i = 0; i < shown.inputs.size(); ++i) shown.inputs[i] = View(args[3 + i]);
    run.batch =
        std::make_unique<form::Batch>(form::BatchSettingsFor(shown, View(args[2]), /*json=*/false));
    run.input = View(args[0]);
    run.output = form::BatchOutputName(run.input, false);
    run.size = std::stoull(std::string(View(args[1])));
    answerText = R"({"output":)" + web::Json(run.output) + "}";
  } catch (const std::exception&) {
    run.batch.reset();
    answerText = "null";
  }
  return Answer();
}

// batchFeed(bytes): the output of the rows they complete, as bytes (none once the header has
// turned out unusable, or when the call failed: batchState then says why).
EMSCRIPTEN_KEEPALIVE const Text* tarquen_batchFeed(const Text* args) {
  answerText.clear();
  try {
    if (run.batch) run.batch->Feed(View(args[0]), answerText);
  } catch (const std::exception&) {
    answerText.clear();
    run.batch.reset();
  }
  return Answer();
}

// batchFinish(): the output of the last row, as bytes.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_batchFinish(const Text* /*args*/) {
  answerText.clear();
  try {
    if (run.batch) run.batch->Finish(answerText);
  } catch (const std::exception&) {
    answerText.clear();
    run.batch.reset();
  }
  return Answer();
}

// batchProgress(): the state, with the progress dialog's text; null when the run failed.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_batchProgress(const Text* /*args*/) {
  try {
    answerText = run.batch ? State(form::BatchProgressText(run.input, run.batch->Rows(),
                                                           run.batch->BytesRead(), run.size))
                           : "null";
  } catch (const std::exception&) {
    answerText = "null";
  }
  return Answer();
}

// batchEnd(): once finished, the state with what the face says of the ending: the rows and
// the file, or why there are no results; null when the run failed.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_batchEnd(const Text* /*args*/) {
  try {
    if (!run.batch) {
      answerText = "null";
    } else if (!run.batch->HeaderProblem().empty()) {
      answerText = State(form::BatchHeaderFailed(run.batch->HeaderProblem()));
    } else {
      answerText =
          State(form::BatchDoneText(run.batch->Rows(), run.batch->RowsWithErrors(), run.output));
    }
  } catch (const std::exception&) {
    answerText = "null";
  }
  return Answer();
}

// batchReadFailed(file name): what the face says when the browser cannot read the file.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_batchReadFailed(const Text* args) {
  try {
    answerText = web::Json(form::BatchReadFailed(View(args[0]), form::ReadProblem::Failed));
  } catch (const std::exception&) {
    answerText = "null";
  }
  return Answer();
}

}  // extern "C"
