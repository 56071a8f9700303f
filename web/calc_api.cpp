// The form model as the page calls it, through embind: a click is one call that returns one
// outcome, a plain script object (its rejections in order, the results, the failure, the
// texts the results stand for, where the focus ends). Controls are named by their element ids,
// texts are strings of any length (a NUL inside one is kept). Nothing here decides: every
// call hands over to form/ or calc/. What the page needs before the model is ready (the key
// chords' commands, the start-up results) the markup writer wrote into the page.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "form/model.h"
#include "web/element_id.h"

namespace {

using emscripten::val;

form::Id IdNamed(const std::string& element) {
  if (const auto id = web::IdOfElement(element)) return *id;
  throw std::invalid_argument("no control is called " + element);
}

std::string FieldId(const form::Rejection& rejection) {
  return web::ElementId(form::IdOf(rejection.field));
}
void SetFieldId(form::Rejection& rejection, const std::string& element) {
  const auto field = form::FieldAt(IdNamed(element));
  if (!field) throw std::invalid_argument(element + " is no input field");
  rejection.field = *field;
}

// The rejections as a script array of rejection objects, so the page holds no handle to free.
val Rejections(const form::Outcome& outcome) {
  return val::array(outcome.rejections);
}
void SetRejections(form::Outcome& outcome, const val& rejections) {
  outcome.rejections = emscripten::vecFromJSArray<form::Rejection>(rejections);
}

std::string FocusId(const form::Outcome& outcome) {
  return web::ElementId(outcome.focus);
}
void SetFocusId(form::Outcome& outcome, const std::string& element) {
  outcome.focus = IdNamed(element);
}

form::Outcome Load(const std::string& regional) {
  return form::Load(regional);
}

form::Outcome Click(const form::Inputs& typed, const std::string& regional) {
  return form::Click(typed, regional);
}

std::string UsableSeparator(const std::string& regional) {
  return form::UsableNumberFormat(regional).decimalSeparator;
}

std::string ToolTip(const std::string& element, const std::string& regional) {
  return form::ToolTip(IdNamed(element), form::UsableNumberFormat(regional));
}

std::string SpokenResult(const std::string& element, const std::string& shown) {
  const auto label = form::ResultAt(IdNamed(element));
  if (!label) throw std::invalid_argument(element + " is no result");
  return form::SpokenResult(*label, shown);
}

std::string SingleLine(const std::string& typed) {
  return form::SingleLine(typed);
}

// A fixed-size array of texts as a script array of strings.
template <typename Array, std::size_t... I>
void RegisterTexts(const char* name, std::index_sequence<I...>) {
  emscripten::value_array<Array> array(name);
  (array.element(emscripten::index<static_cast<int>(I)>()), ...);
}

}  // namespace

EMSCRIPTEN_BINDINGS(tarquen) {
  using namespace emscripten;
  RegisterTexts<form::Inputs>("Inputs",
                              std::make_index_sequence<std::tuple_size_v<form::Inputs>>());
  RegisterTexts<form::Results>("Results",
                               std::make_index_sequence<std::tuple_size_v<form::Results>>());
  value_object<form::Rejection>("Rejection")
      .field("field", &FieldId, &SetFieldId)
      .field("message", &form::Rejection::message)
      .field("reset", &form::Rejection::reset);
  value_object<form::Outcome>("Outcome")
      .field("rejections", &Rejections, &SetRejections)
      .field("results", &form::Outcome::results)
      .field("failure", &form::Outcome::failure)
      .field("calculated", &form::Outcome::calculated)
      .field("focus", &FocusId, &SetFocusId);

  function("load", &Load);
  function("click", &Click);
  function("resultsTable", &form::ResultsTable);
  function("usableSeparator", &UsableSeparator);
  function("toolTip", &ToolTip);
  function("spokenResult", &SpokenResult);
  function("singleLine", &SingleLine);
}
