#include "form/outcome.h"

#include <utility>

#include "calc/field_table.h"
#include "calc/input_check.h"
#include "calc/savings.h"
#include "form/link.h"
#include "form/texts.h"

namespace form {
namespace {

ToolTipsStep ToolTips(const calc::NumberFormat& format) {
  ToolTipsStep step;
  for (std::size_t i = 0; i < kCarrierLabels.size(); ++i) {
    step.texts[i] = ToolTip(kCarrierLabels[i].label, format);
  }
  return step;
}

// What a face shows after a calculation, beyond the window's steps: in the column a rejected
// field is brought into view and marked for its box and has the focus after it, and the
// collector's results are brought into view (`showResults`) when no field was rejected.
struct Showing {
  Arrangement arrangement = Arrangement::Window;
  bool showResults = false;
  // The results on show before, in the column: a calculation carried out then says which it
  // changed (Announcement).
  const Results* before = nullptr;
};

std::string Announcement(const ResultsStep& results, const Results& before);

// The texts checked and calculated, as the steps of a face, after `outcome`'s own: the focus
// first, each rejected field's box and reset, the results with what a screen reader says of
// them and the tooltips in the format used, the link if `linked` (and no field was rejected,
// so an address never names a text the results do not stand for), and the failure's box after
// the dashes, so no stale result stands beside it.
Outcome Calculate(Outcome outcome, const Inputs& typed, std::string_view regional, Target focus,
                  bool linked, Showing showing = {}) {
  const calc::NumberFormat format = UsableNumberFormat(regional);
  const bool column = showing.arrangement == Arrangement::Column;
  outcome.steps.emplace_back(FocusStep{focus});
  calc::CheckedInputs checked = calc::CheckInputs(typed, format);
  for (const calc::Rejection& rejection : checked.rejections) {
    const Id field = IdOf(rejection.field);
    if (column) outcome.steps.emplace_back(ShowStep{{ColumnLabelOf(field), field}, true});
    outcome.steps.emplace_back(BoxStep{std::string(rejection.message), rejection.field});
    outcome.steps.emplace_back(
        ResetStep{rejection.field, checked.texts[util::IndexOf(rejection.field)]});
    if (column) outcome.steps.emplace_back(FocusStep{field});
  }
  const calc::ComputedResults computed = calc::ComputeResults(checked.texts, format);
  const bool failed = computed.failure != calc::ComputedResults::Failure::None;
  ResultsStep results;
  if (failed) {
    // An arithmetic error is the one the checked texts can cause; any other failure is
    // reported the same way rather than ending the program.
    results.texts.fill(std::string(kDash));
  } else {
    results.texts = computed.captions;
  }
  for (const calc::ResultLabel label : calc::kResultLabels) {
    results.spoken[util::IndexOf(label)] = SpokenResult(label, results.texts[util::IndexOf(label)]);
  }
  Shown shown{std::move(checked.texts), results.texts, {}};
  shown.copy = ResultsTable(shown.inputs, shown.results);
  if (column && showing.before != nullptr && !failed) {
    std::string said = Announcement(results, *showing.before);
    outcome.steps.emplace_back(std::move(results));
    outcome.steps.emplace_back(AnnounceStep{std::move(said)});
  } else {
    outcome.steps.emplace_back(std::move(results));
  }
  if (column && showing.showResults && checked.rejections.empty()) {
    ShowStep show;
    for (const calc::ResultLabel label : CollectorResults()) show.controls.push_back(IdOf(label));
    outcome.steps.emplace_back(std::move(show));
  }
  outcome.steps.emplace_back(ToolTips(format));
  if (linked && checked.rejections.empty()) {
    outcome.steps.emplace_back(LinkStep{LinkFragment(shown.inputs, format.decimalSeparator)});
  }
  if (failed) {
    outcome.steps.emplace_back(BoxStep{std::string(calc::kCannotComputeMessage), std::nullopt});
  }
  outcome.shown = std::move(shown);
  return outcome;
}

// A fresh start, after `outcome`'s own steps: the start-up texts in their fields and
// calculated, the focus on the first control of the chain. The start-up texts are no link's:
// the address keeps whatever it names.
Outcome Start(Outcome outcome, std::string_view regional) {
  outcome.steps.emplace_back(FillStep{StartInputs()});
  return Calculate(std::move(outcome), StartInputs(), regional, kFocusChain.front(), false);
}

// What a screen reader hears of a calculation on a face that shows a part of Form1 at a time:
// the spoken results that differ from `before`, or, where none does, the collector's.
std::string Announcement(const ResultsStep& results, const Results& before) {
  std::vector<calc::ResultLabel> said;
  for (const calc::ResultLabel label : calc::kResultLabels) {
    const std::size_t i = util::IndexOf(label);
    if (results.texts[i] != before[i]) said.push_back(label);
  }
  if (said.empty()) said = CollectorResults();
  std::string text;
  for (const calc::ResultLabel label : said) {
    if (!text.empty()) text += "; ";
    text += results.spoken[util::IndexOf(label)];
  }
  return text;
}

// A click: the focus to the button, as after a click with the mouse, and the address naming
// what was calculated.
Outcome ClickShowing(const Inputs& typed, std::string_view regional, Showing showing) {
  return Calculate({}, typed, regional, Id::Command1, true, showing);
}

}  // namespace

calc::NumberFormat UsableNumberFormat(std::string_view regional) {
  if (calc::IsUsableSeparator(regional)) return calc::NumberFormat{std::string(regional)};
  return calc::NumberFormat{"."};
}

Inputs StartInputs() {
  Inputs texts;
  for (const calc::Field field : calc::kFields) {
    texts[util::IndexOf(field)] = calc::StartUpText(field);
  }
  return texts;
}

Outcome Load(std::string_view regional) {
  return Start({}, regional);
}

Outcome Click(const Inputs& typed, std::string_view regional, Arrangement arrangement) {
  return ClickShowing(typed, regional, {arrangement, true});
}

Outcome Exit() {
  Outcome outcome;
  outcome.steps.emplace_back(EndStep{});
  outcome.steps.emplace_back(FocusStep{OwnButton::Restart});
  return outcome;
}

Outcome Restart(std::string_view regional) {
  Outcome outcome;
  outcome.steps.emplace_back(BeginStep{});
  outcome.steps.emplace_back(LinkStep{});
  return Start(std::move(outcome), regional);
}

std::optional<Outcome> FollowLink(std::string_view fragment, std::string_view regional,
                                  Arrangement arrangement) {
  const auto named = ReadLinkFragment(fragment, UsableNumberFormat(regional).decimalSeparator);
  if (!named) return std::nullopt;
  Inputs texts = StartInputs();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if ((*named)[i]) texts[i] = *(*named)[i];
  }
  Outcome outcome;
  outcome.steps.emplace_back(FillStep{texts});
  return Calculate(std::move(outcome), texts, regional, Id::Command1, true, {arrangement, false});
}

Outcome Session::Remember(Outcome outcome) {
  if (outcome.shown) shown_ = *outcome.shown;
  for (const Step& step : outcome.steps) {
    if (std::holds_alternative<EndStep>(step)) ended_ = true;
    if (std::holds_alternative<BeginStep>(step)) ended_ = false;
  }
  return outcome;
}

Outcome Session::Load(std::string_view regional) {
  if (ended_) return {};
  return Remember(form::Load(regional));
}

Outcome Session::Click(const Inputs& typed, std::string_view regional, Arrangement arrangement) {
  if (ended_) return {};
  return Remember(ClickShowing(typed, regional, {arrangement, true, &shown_.results}));
}

Outcome Session::Exit() {
  if (ended_) return {};
  return Remember(form::Exit());
}

Outcome Session::Restart(std::string_view regional) {
  if (!ended_) return {};
  return Remember(form::Restart(regional));
}

Outcome Session::FollowLink(std::string_view fragment, std::string_view regional,
                            Arrangement arrangement) {
  if (ended_) return {};
  std::optional<Outcome> outcome = form::FollowLink(fragment, regional, arrangement);
  return outcome ? Remember(std::move(*outcome)) : Outcome{};
}

void Play(const Outcome& outcome, calc::FormFields& face) {
  for (const Step& step : outcome.steps) {
    if (const auto* fill = std::get_if<FillStep>(&step)) {
      for (const calc::Field field : calc::kFields) {
        face.SetText(field, fill->texts[util::IndexOf(field)]);
      }
    } else if (const auto* box = std::get_if<BoxStep>(&step)) {
      face.ShowWarning(box->message);
    } else if (const auto* reset = std::get_if<ResetStep>(&step)) {
      face.SetText(reset->field, reset->text);
    } else if (const auto* results = std::get_if<ResultsStep>(&step)) {
      for (const calc::ResultLabel label : calc::kResultLabels) {
        face.SetCaption(label, results->texts[util::IndexOf(label)]);
      }
    }
  }
}

std::vector<calc::Field> RejectedFields(const Outcome& outcome) {
  std::vector<calc::Field> fields;
  for (const Step& step : outcome.steps) {
    if (const auto* box = std::get_if<BoxStep>(&step); box != nullptr && box->field) {
      fields.push_back(*box->field);
    }
  }
  return fields;
}

std::string ResultsTable(const Inputs& inputs, const Results& results) {
  std::string table;
  const auto addRow = [&table](std::string_view heading, std::string_view value,
                               std::string_view unit) {
    table += heading;
    table += '\t';
    // A tab or a line break inside a cell would shift the columns.
    for (const char c : value) table += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    table += '\t';
    table += unit;
    table += '\n';
  };
  addRow(kTableHeader[0], kTableHeader[1], kTableHeader[2]);
  for (const calc::InputField& input : calc::kInputFields) {
    addRow(input.heading, inputs[util::IndexOf(input.field)], input.unit);
  }
  for (const calc::ResultField& result : calc::kResultFields) {
    addRow(result.heading, results[util::IndexOf(result.label)], result.unit);
  }
  return table;
}

}  // namespace form
