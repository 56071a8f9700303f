/*
 * Answers what each control of Form1 shows, says and is, where focus and keys lead, and what a
 * calculation comes to. Calculate checks the typed texts and computes the results. It packs
 * rejections, result captions and any failure into an Outcome. Play applies that Outcome to a
 * face: warnings and resets first, then captions, then the failure's warning. Lookups by Id go
 * through calc's field and result tables and layout's control table. NamesAgree checks when
 * compiling that calc's tables and the layout name the same controls.
 */
#include "form/model.h"

#include <utility>

#include "calc/field_table.h"
#include "calc/input_check.h"
#include "calc/savings.h"

namespace form {
namespace {

// The field and result tables name the same controls as the layout, in the same order.
constexpr bool NamesAgree() {
  // This is evaluated at compile time. A mismatched name makes the static_assert below stop the
  // build.
  for (const calc::InputField& input : calc::kInputFields) {
    if (layout::ControlOf(IdOf(input.field)).name != input.name) return false;
  }
  for (const calc::ResultField& result : calc::kResultFields) {
    if (layout::ControlOf(IdOf(result.label)).name != result.name) return false;
  }
  return true;
}
static_assert(NamesAgree(), "kFieldIds and kResultIds follow calc's tables");

// The heading, then the unit after a comma: "Gáz hatásfok, %".
std::string HeadingAndUnit(std::string_view heading, std::string_view unit) {
  std::string name(heading);
  name += ", ";
  name += unit;
  return name;
}

Outcome Calculate(const Inputs& typed, std::string_view regional, Id focus) {
  const calc::NumberFormat format = UsableNumberFormat(regional);
  Outcome outcome{};
  outcome.focus = focus;
  // Each rejection takes the text its field is reset to from checked.texts. The same texts are
  // then computed and kept as the ones calculated.
  calc::CheckedInputs checked = calc::CheckInputs(typed, format);
  for (const calc::Rejection& rejection : checked.rejections) {
    outcome.rejections.push_back({rejection.field, std::string(rejection.message),
                                  checked.texts[util::IndexOf(rejection.field)]});
  }
  const calc::ComputedResults computed = calc::ComputeResults(checked.texts, format);
  // The texts are moved only after ComputeResults has read them. Moving them earlier would compute
  // on empty texts.
  outcome.calculated = std::move(checked.texts);
  if (computed.failure == calc::ComputedResults::Failure::None) {
    outcome.results = computed.captions;
  } else {
    // An arithmetic error is the one the checked texts can cause; any other failure is
    // reported the same way rather than ending the program.
    outcome.results.fill(std::string(kDash));
    outcome.failure = calc::kCannotComputeMessage;
  }
  return outcome;
}

// "&Számítás" -> the position of 'S', or npos.
std::size_t MarkerAt(std::string_view caption) {
  const std::size_t at = caption.find('&');
  // When no '&' is found, `at` is npos, and npos+1 wraps to 0, so npos comes back for any caption.
  // A trailing '&' gives at+1 == size, which also returns npos. For "&Számítás", 0+1 < size, so
  // the result is 0.
  return at + 1 < caption.size() ? at : std::string_view::npos;
}

}  // namespace

std::optional<calc::Field> FieldAt(Id id) {
  for (const calc::Field field : calc::kFields) {
    if (IdOf(field) == id) return field;
  }
  return std::nullopt;
}

std::optional<calc::ResultLabel> ResultAt(Id id) {
  for (const calc::ResultLabel label : calc::kResultLabels) {
    if (IdOf(label) == id) return label;
  }
  return std::nullopt;
}

std::string StartText(Id id) {
  // The lookup tries input fields first, then result labels, and only then the layout's own text.
  if (const std::optional<calc::Field> field = FieldAt(id)) return calc::StartUpText(*field);
  if (const std::optional<calc::ResultLabel> label = ResultAt(id)) {
    return std::string(calc::ResultLabelName(*label));
  }
  return std::string(layout::ControlOf(id).text);
}

std::string SpokenName(Id id) {
  if (const std::optional<calc::Field> field = FieldAt(id)) {
    const calc::InputField& input = calc::InputFieldOf(*field);
    return HeadingAndUnit(input.heading, input.unit);
  }
  if (const std::optional<calc::ResultLabel> label = ResultAt(id)) {
    const calc::ResultField& result = calc::ResultFieldOf(*label);
    return HeadingAndUnit(result.heading, result.unit);
  }
  const layout::Control& control = layout::ControlOf(id);
  if (!control.accessibleName.empty()) return std::string(control.accessibleName);
  // A button with no accessible name is spoken by its caption without the '&' marker.
  return control.kind == layout::Kind::Button ? ShownCaption(id) : std::string(control.text);
}

std::string SpokenResult(calc::ResultLabel label, std::string_view shown) {
  std::string name = SpokenName(IdOf(label));
  name += ": ";
  name += shown;
  return name;
}

Role RoleOf(Id id) {
  const layout::Control& control = layout::ControlOf(id);
  switch (control.kind) {
    case layout::Kind::Window:
      return Role::Window;
    case layout::Kind::Picture:
      // A picture with an image that holds no controls is an image. Any other picture is a group.
      return !control.image.empty() && !layout::HoldsControls(id) ? Role::Image : Role::Group;
    case layout::Kind::TextBox:
      return Role::TextBox;
    case layout::Kind::Button:
      return Role::Button;
    case layout::Kind::Line:
      return Role::Separator;
    case layout::Kind::Label:
      break;
  }
  // Label breaks out of the switch to this return.
  return Role::Label;
}

std::string ToolTip(Id id, const calc::NumberFormat& format) {
  for (const CarrierLabel& entry : kCarrierLabels) {
    // Only the carrier labels have a tooltip. Every other control gets an empty string.
    if (entry.label == id) return calc::FactorText(entry.carrier, format);
  }
  return {};
}

Id NextInChain(Id from, bool backwards) {
  for (std::size_t i = 0; i < kFocusChain.size(); ++i) {
    if (kFocusChain[i] != from) continue;
    // Going backwards adds size-1 instead of subtracting 1, so the unsigned index cannot wrap at
    // 0. With i = 0 and size 5, (0+4)%5 gives 4, the last control.
    const std::size_t next = backwards ? (i + kFocusChain.size() - 1) : (i + 1);
    return kFocusChain[next % kFocusChain.size()];
  }
  // A control outside the chain goes to the first control when moving forward and to the last when
  // moving backward.
  return backwards ? kFocusChain.back() : kFocusChain.front();
}

std::string ShownCaption(Id id) {
  std::string caption(layout::ControlOf(id).text);
  // Only the marker is removed and the letter stays: "&Számítás" becomes "Számítás".
  if (const std::size_t at = MarkerAt(caption); at != std::string::npos) caption.erase(at, 1);
  return caption;
}

char AccessKey(Id id) {
  const std::string_view caption = layout::ControlOf(id).text;
  const std::size_t at = MarkerAt(caption);
  if (at == std::string_view::npos) return 0;
  const char letter = caption[at + 1];
  // ASCII lower case is raised to upper case. Any other byte, such as the first byte of an
  // accented letter, gives 0, so no Alt chord can match it.
  if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
  return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

Command CommandFor(const Chord& chord) {
  // Only Alt with no other modifier presses a button, compared against each button's upper-cased
  // access key.
  if (chord.alt && !chord.ctrl && !chord.shift) {
    if (chord.letter == AccessKey(Id::Command1)) return Command::Calculate;
    if (chord.letter == AccessKey(Id::Command2)) return Command::Exit;
  }
  // All four fields must match; a chord that is not in this list gives Command::None.
  const auto is = [&chord](const Chord& other) {
    return chord.letter == other.letter && chord.alt == other.alt && chord.ctrl == other.ctrl &&
           chord.shift == other.shift;
  };
  if (is(kCopyChord)) return Command::Copy;
  if (is(kPrintChord)) return Command::Print;
  if (is(kCopyLinkChord)) return Command::CopyLink;
  return Command::None;
}

std::string SingleLine(std::string_view typed) {
  std::string text;
  text.reserve(typed.size());
  for (const char c : typed) {
    if (kLineBreaks.find(c) == std::string_view::npos) text += c;
  }
  return text;
}

calc::NumberFormat UsableNumberFormat(std::string_view regional) {
  // An unusable regional separator falls back to the point.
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

Outcome Click(const Inputs& typed, std::string_view regional) {
  return Calculate(typed, regional, Id::Command1);
}

Outcome Load(std::string_view regional) {
  // Loading calculates the start-up texts, with the focus on the first control of the chain.
  return Calculate(StartInputs(), regional, kFocusChain.front());
}

void Play(const Outcome& outcome, calc::FormFields& face) {
  for (const Rejection& rejection : outcome.rejections) {
    // Each rejection's warning is shown before its field gets its reset text.
    face.ShowWarning(rejection.message);
    face.SetText(rejection.field, rejection.reset);
  }
  for (const calc::ResultLabel label : calc::kResultLabels) {
    face.SetCaption(label, outcome.results[util::IndexOf(label)]);
  }
  // The failure's warning comes after the captions, so the dashes are already shown beside it.
  if (!outcome.failure.empty()) face.ShowWarning(outcome.failure);
}

std::string ResultsTable(const Inputs& calculated, const Results& shown) {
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
  // The header row comes first, then the inputs in field order, then the results. Each row is
  // heading, tab, value, tab, unit and a line feed.
  addRow(kTableHeader[0], kTableHeader[1], kTableHeader[2]);
  for (const calc::InputField& input : calc::kInputFields) {
    addRow(input.heading, calculated[util::IndexOf(input.field)], input.unit);
  }
  for (const calc::ResultField& result : calc::kResultFields) {
    addRow(result.heading, shown[util::IndexOf(result.label)], result.unit);
  }
  return table;
}

}  // namespace form
