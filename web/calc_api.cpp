// The form model as the page calls it: plain exported functions over one form::Session, which
// remembers what the page shows. The page writes each text it passes into the module's memory
// as UTF-8 and hands over an array of (pointer, length) pairs, so a text may be of any length
// and hold a NUL; every call answers with one JSON text (web/json.h): a command's outcome as
// its steps in order, or a text. Nothing here decides: every call hands over to form/ or calc/,
// and nothing thrown crosses into the page: a call that fails answers null. What the page
// needs before the model is ready (the key chords' commands, the start-up outcomes) the markup
// writer wrote into the page with the same JSON.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "form/keys.h"
#include "form/outcome.h"
#include "web/element_id.h"
#include "web/json.h"
#include "web/page_text.h"
#include "web/report_markup.h"

namespace {

using Text = web::PageText;
using web::View;

// What the page shows, as far as the commands care.
form::Session session;

// The last call's answer; the page reads it before its next call.
web::PageAnswer answer;

// The answer of `call` for `args`, or null when it threw: the page reads a null as "nothing to
// do". One function for every call, so there is one place that catches.
const Text* Answer(std::string (*call)(const Text*), const Text* args) {
  try {
    return answer.Set(call(args));
  } catch (const std::exception&) {
    return answer.Set("null");
  }
}

form::Inputs ReadInputs(const Text*& args) {
  form::Inputs texts;
  for (std::string& text : texts) text = View(*args++);
  return texts;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void* tarquen_alloc(std::uint32_t size) {
  return std::malloc(size);
}

EMSCRIPTEN_KEEPALIVE void tarquen_free(void* memory) {
  std::free(memory);
}

// load(separator): the load step's outcome.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_load(const Text* args) {
  return Answer(
      +[](const Text* args) -> std::string {
        return web::OutcomeJson(session.Load(View(args[0])));
      },
      args);
}

// click(Text1, ..., Text6, separator, arrangement): a click's outcome, for the arrangement the
// page shows ("Window" or "Column").
EMSCRIPTEN_KEEPALIVE const Text* tarquen_click(const Text* args) {
  return Answer(
      +[](const Text* args) -> std::string {
        const Text* next = args;
        const form::Inputs typed = ReadInputs(next);
        return web::OutcomeJson(
            session.Click(typed, View(next[0]), web::ArrangementNamed(View(next[1]))));
      },
      args);
}

// exit(): Kilépés's outcome.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_exit(const Text* args) {
  return Answer(
      +[](const Text* /*args*/) -> std::string { return web::OutcomeJson(session.Exit()); }, args);
}

// restart(separator): Újraindítás's outcome.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_restart(const Text* args) {
  return Answer(
      +[](const Text* args) -> std::string {
        return web::OutcomeJson(session.Restart(View(args[0])));
      },
      args);
}

// followLink(fragment without its "#", separator, arrangement): the outcome of an address
// naming inputs; one without steps for a fragment the model does not read.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_followLink(const Text* args) {
  return Answer(
      +[](const Text* args) -> std::string {
        return web::OutcomeJson(
            session.FollowLink(View(args[0]), View(args[1]), web::ArrangementNamed(View(args[2]))));
      },
      args);
}

// copy(): what Ctrl+Shift+C puts on the clipboard.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_copy(const Text* args) {
  return Answer(
      +[](const Text* /*args*/) -> std::string { return web::Json(session.Showing().copy); }, args);
}

// shown(): the texts the results on show were computed from, which a table file takes for the
// fields it lacks (form::BatchSettingsFor; the page's worker runs it, web/batch_api.cpp).
EMSCRIPTEN_KEEPALIVE const Text* tarquen_shown(const Text* args) {
  return Answer(
      +[](const Text* /*args*/) -> std::string { return web::JsonArray(session.Showing().inputs); },
      args);
}

// reportValues(the four client texts, separator): what fills the printed report's slots
// (web/report_markup.h), for the results on show.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_reportValues(const Text* args) {
  return Answer(
      +[](const Text* args) -> std::string {
        const Text* next = args;
        form::ClientTexts client;
        for (std::string& text : client) text = View(*next++);
        return web::ReportValuesJson(session.Showing(), form::UsableNumberFormat(View(*next)),
                                     client);
      },
      args);
}

// ---- The report's client texts (form/report.h), which the page remembers as the window does.

// clientTexts(the four texts remembered, the six inputs they were remembered with): the texts
// the report's dialog offers for the results on show, and what a browser's own print prints
// (form::ClientTextsFor), with the inputs to remember texts given now with:
// {"texts": [...], "inputs": [...]}.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_clientTexts(const Text* args) {
  return Answer(
      +[](const Text* args) -> std::string {
        const Text* next = args;
        form::ClientTexts remembered;
        for (std::string& text : remembered) text = View(*next++);
        const form::Inputs with = ReadInputs(next);
        const form::Inputs& shown = session.Showing().inputs;
        return "{\"texts\":" + web::JsonArray(form::ClientTextsFor(remembered, with, shown)) +
               ",\"inputs\":" + web::JsonArray(shown) + "}";
      },
      args);
}

// usableSeparator(separator): what the keypad's decimal key types.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_usableSeparator(const Text* args) {
  return Answer(
      +[](const Text* args) -> std::string {
        return web::Json(form::UsableNumberFormat(View(args[0])).decimalSeparator);
      },
      args);
}

// singleLine(typed): what a paste puts into a field.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_singleLine(const Text* args) {
  return Answer(
      +[](const Text* args) -> std::string { return web::Json(form::SingleLine(View(args[0]))); },
      args);
}

}  // extern "C"
