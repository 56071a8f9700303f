// The form model as the page calls it: plain exported functions. The page writes each text it
// passes into the module's memory as UTF-8 and hands over an array of (pointer, length)
// pairs, so a text may be of any length and hold a NUL; every call answers with one JSON value
// (web/json.h): a click's outcome as a script object (its rejections in order, the results,
// the failure, the texts the results stand for, where the focus ends), or a text. Controls
// are named by their element ids. Nothing here decides: every call hands over to form/ or
// calc/. What the page needs before the model is ready (the key chords' commands, the
// start-up outcomes) the markup writer wrote into the page with the same JSON.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "form/link.h"
#include "form/model.h"
#include "web/element_id.h"
#include "web/json.h"
#include "web/report_markup.h"

namespace {

// A text as the page passes it, and the answer as the page reads it.
struct Text {
  const char* data;
  std::uint32_t size;
};

std::string_view View(const Text& text) {
  return {text.data, text.size};
}

// The last call's answer; the page reads it before its next call.
std::string answerText;
Text answer;

const Text* Answered(std::string json) {
  answerText = std::move(json);
  answer = {answerText.data(), static_cast<std::uint32_t>(answerText.size())};
  return &answer;
}

form::Id IdNamed(std::string_view element) {
  if (const auto id = web::IdOfElement(element)) return *id;
  throw std::invalid_argument("no control is called " + std::string(element));
}

template <typename Texts>
void Read(const Text*& args, Texts& texts) {
  for (auto& text : texts) text = View(*args++);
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
  return Answered(web::OutcomeJson(form::Load(View(args[0]))));
}

// click(Text1, ..., Text6, separator): a click's outcome.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_click(const Text* args) {
  form::Inputs typed;
  Read(args, typed);
  return Answered(web::OutcomeJson(form::Click(typed, View(*args))));
}

// resultsTable(the six texts the results stand for, the fourteen results shown).
EMSCRIPTEN_KEEPALIVE const Text* tarquen_resultsTable(const Text* args) {
  form::Inputs calculated;
  form::Results shown;
  Read(args, calculated);
  Read(args, shown);
  return Answered(web::Json(form::ResultsTable(calculated, shown)));
}

// reportValues(the six texts the results stand for, the fourteen results shown, separator):
// the printed report's texts for its slots (web/report_markup.h).
EMSCRIPTEN_KEEPALIVE const Text* tarquen_reportValues(const Text* args) {
  form::Outcome shown{};
  Read(args, shown.calculated);
  Read(args, shown.results);
  return Answered(web::ReportValuesJson(shown, form::UsableNumberFormat(View(*args))));
}

// usableSeparator(separator)
EMSCRIPTEN_KEEPALIVE const Text* tarquen_usableSeparator(const Text* args) {
  return Answered(web::Json(form::UsableNumberFormat(View(args[0])).decimalSeparator));
}

// toolTip(element, separator)
EMSCRIPTEN_KEEPALIVE const Text* tarquen_toolTip(const Text* args) {
  return Answered(
      web::Json(form::ToolTip(IdNamed(View(args[0])), form::UsableNumberFormat(View(args[1])))));
}

// spokenResult(element, shown)
EMSCRIPTEN_KEEPALIVE const Text* tarquen_spokenResult(const Text* args) {
  const auto label = form::ResultAt(IdNamed(View(args[0])));
  if (!label) throw std::invalid_argument(std::string(View(args[0])) + " is no result");
  return Answered(web::Json(form::SpokenResult(*label, View(args[1]))));
}

// linkFragment(the six texts a calculation stood for, separator): the address's fragment
// without its "#", or "" when there is to be none.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_linkFragment(const Text* args) {
  form::Inputs texts;
  Read(args, texts);
  return Answered(web::Json(form::LinkFragment(texts, View(*args))));
}

// readLinkFragment(fragment without its "#", separator): the texts it names in field order,
// null for a field it does not name; null for a fragment to be ignored.
EMSCRIPTEN_KEEPALIVE const Text* tarquen_readLinkFragment(const Text* args) {
  return Answered(web::NamedTextsJson(form::ReadLinkFragment(View(args[0]), View(args[1]))));
}

// singleLine(typed)
EMSCRIPTEN_KEEPALIVE const Text* tarquen_singleLine(const Text* args) {
  return Answered(web::Json(form::SingleLine(View(args[0]))));
}

}  // extern "C"
