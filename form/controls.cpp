/*
 * Ties Form1's layout controls to calc's input fields and results, and derives what each control
 * starts with, is called, is to a screen reader, shows as a tooltip and uses as an access key.
 * Most lookups try the same order: an input field, then a result, then the smaller tables of
 * controls.h, and last the layout's own text or name. A compile-time check keeps kFieldIds and
 * kResultIds in step with calc's tables, which FieldAt and ResultAt depend on. The focus chain and
 * the column's panels are rebuilt from the constant tables on every call, so NextInChain and
 * ColumnFields rebuild them too.
 */
#include "form/controls.h"

#include "calc/field_table.h"
#include "calc/input_check.h"

namespace form {
namespace {

// The field and result tables name the same controls as the layout, in the same order.
constexpr bool NamesAgree() {
  // If a table is reordered or a control renamed, the static_assert below fails the build instead
  // of letting fields and controls drift apart.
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

// The unit of the value a control holds: an input field's or a result's, from calc's tables.
std::string_view UnitOf(Id value) {
  if (const std::optional<calc::Field> field = FieldAt(value)) {
    return calc::InputFieldOf(*field).unit;
  }
  if (const std::optional<calc::ResultLabel> label = ResultAt(value)) {
    return calc::ResultFieldOf(*label).unit;
  }
  return {};
}

// A column heading's unit label shows the unit of what the column holds: the carriers'
// efficiencies, or one pollutant's results (the same unit for every carrier).
std::optional<std::string_view> ColumnUnit(Id id) {
  // Takes the unit of the first input field that is some carrier's efficiency; with none, the
  // search goes on through the pollutant headings.
  if (id == kEfficiencyHeading.unit) {
    for (const calc::InputField& input : calc::kInputFields) {
      if (input.efficiencyOf) return input.unit;
    }
  }
  for (std::size_t i = 0; i < kPollutantHeadings.size(); ++i) {
    if (kPollutantHeadings[i].unit == id) {
      // The first carrier's result for this pollutant gives the unit, which the column's heading
      // states holds for every carrier.
      return UnitOf(IdOf(calc::AvoidedBy(calc::kCarriers.front(), calc::kPollutants[i])));
    }
  }
  return std::nullopt;
}

// "&Számítás" -> the position of 'S', or npos.
std::size_t MarkerAt(std::string_view caption) {
  // With no '&', npos + 1 wraps to 0, and npos is still returned. A trailing '&' has no letter
  // after it and also gives npos. For "&Számítás", at is 0, and 1 < size gives 0.
  const std::size_t at = caption.find('&');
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
  // Order matters: a field's start-up text and a result's stored name come before column units,
  // and any other control falls back to the layout's caption.
  if (const std::optional<calc::Field> field = FieldAt(id)) return calc::StartUpText(*field);
  if (const std::optional<calc::ResultLabel> label = ResultAt(id)) {
    return std::string(calc::ResultLabelName(*label));
  }
  if (const std::optional<std::string_view> unit = ColumnUnit(id)) return std::string(*unit);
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
  for (const PanelTitle& entry : kPanelTitles) {
    if (entry.panel == id) return StartText(entry.title);
  }
  for (const UnitPicture& entry : kUnitPictures) {
    if (entry.picture == id) return std::string(UnitOf(entry.value));
  }
  const layout::Control& control = layout::ControlOf(id);
  if (!control.accessibleName.empty()) return std::string(control.accessibleName);
  // Buttons are spoken by their shown caption, without the access key's '&'; other controls by
  // their start text.
  return control.kind == layout::Kind::Button ? ShownCaption(id) : StartText(id);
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
      // A picture with an image and no child controls is an image; the banner, which holds
      // controls, and an imageless panel are groups.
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
  return Role::Label;
}

std::string ToolTip(Id id, const calc::NumberFormat& format) {
  for (const CarrierLabel& entry : kCarrierLabels) {
    if (entry.label == id) return calc::FactorText(entry.carrier, format);
  }
  return {};
}

std::string ShownCaption(Id id) {
  return WithoutAccessKey(layout::ControlOf(id).text);
}

char AccessKey(Id id) {
  return AccessKeyOf(layout::ControlOf(id).text);
}

std::string WithoutAccessKey(std::string_view caption) {
  std::string shown(caption);
  // Only the first '&' is removed, the one MarkerAt finds.
  if (const std::size_t at = MarkerAt(shown); at != std::string::npos) shown.erase(at, 1);
  return shown;
}

char AccessKeyOf(std::string_view caption) {
  const std::size_t at = MarkerAt(caption);
  if (at == std::string_view::npos) return 0;
  const char letter = caption[at + 1];
  // Only ASCII letters count: "Ü&gyfél" gives 'G', but a non-ASCII byte after the '&' gives 0.
  if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
  return letter >= 'A' && letter <= 'Z' ? letter : '\0';
}

Arrangement ArrangementFor(const Screen& screen) {
  // Example: a text size of 20 gives a scale of 1.25, so the window needs 1.25 times its own width
  // and height. A coarse pointer always gets the column, whatever the size.
  const double scale = screen.textSize / kWindowTextSize;
  const bool fits =
      screen.width >= kColumnBelowWidth * scale && screen.height >= kColumnBelowHeight * scale;
  return fits && !screen.coarsePointer ? Arrangement::Window : Arrangement::Column;
}

std::vector<Target> FocusChain(Arrangement arrangement) {
  std::vector<Target> chain;
  for (const Id id : kFocusChain) {
    chain.emplace_back(id);
    // The column adds the face's own buttons right after Command2, in this fixed order.
    if (arrangement == Arrangement::Column && id == Id::Command2) {
      chain.emplace_back(OwnButton::CopyLink);
      chain.emplace_back(OwnButton::Print);
      chain.emplace_back(OwnButton::Batch);
      chain.emplace_back(OwnButton::SiteLink);
    }
  }
  return chain;
}

Target NextInChain(Arrangement arrangement, const Target& from, bool backwards) {
  const std::vector<Target> chain = FocusChain(arrangement);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (chain[i] != from) continue;
    // Adding size - 1 steps back without going below zero: from index 0 of 10 it reaches 9.
    const std::size_t next = backwards ? (i + chain.size() - 1) : (i + 1);
    return chain[next % chain.size()];
  }
  // A target not in the chain lands on the first entry, or on the last going backwards.
  return backwards ? chain.back() : chain.front();
}

Id NextInChain(Id from, bool backwards) {
  // The window's chain holds only Ids, so std::get always finds one here.
  return std::get<Id>(NextInChain(Arrangement::Window, from, backwards));
}

std::vector<ColumnPanel> ColumnPanels() {
  ColumnPanel inputs{kPanelTitles[0].panel, {}};
  // Each panel starts with its title as a full-width row.
  inputs.rows.push_back({kPanelTitles[0].title, true, std::nullopt, std::nullopt});
  for (const UnitPicture& unit : kUnitPictures) {
    for (const ValueLabel& label : kValueLabels) {
      // A value's naming label comes on its own row before the value, which then carries its unit
      // picture.
      if (label.value == unit.value) {
        inputs.rows.push_back({label.label, true, std::nullopt, std::nullopt});
      }
    }
    inputs.rows.push_back({unit.value, false, unit.picture, std::nullopt});
  }

  ColumnPanel results{kPanelTitles[1].panel, {}};
  results.rows.push_back({kPanelTitles[1].title, true, std::nullopt, std::nullopt});
  for (const CarrierLabel& carrier : kCarrierLabels) {
    results.rows.push_back({carrier.ruleAbove, true, std::nullopt, std::nullopt});
    results.rows.push_back({carrier.label, true, std::nullopt, std::nullopt});
    for (const calc::InputField& input : calc::kInputFields) {
      // The carrier's efficiency field follows its name, with the efficiency heading beside it.
      if (input.efficiencyOf == carrier.carrier) {
        results.rows.push_back({IdOf(input.field), false, std::nullopt, kEfficiencyHeading});
      }
    }
    // Index i pairs each pollutant with its heading, since both arrays follow calc::kPollutants.
    for (std::size_t i = 0; i < calc::kPollutants.size(); ++i) {
      results.rows.push_back({IdOf(calc::AvoidedBy(carrier.carrier, calc::kPollutants[i])), false,
                              std::nullopt, kPollutantHeadings[i]});
    }
  }
  return {inputs, results};
}

std::vector<calc::Field> ColumnFields() {
  std::vector<calc::Field> fields;
  for (const ColumnPanel& panel : ColumnPanels()) {
    for (const ColumnRow& row : panel.rows) {
      // Keeping only the rows that are input fields gives the fields in the column's top-to-bottom
      // order.
      if (const std::optional<calc::Field> field = FieldAt(row.control)) fields.push_back(*field);
    }
  }
  return fields;
}

Id ColumnLabelOf(Id value) {
  for (const ValueLabel& entry : kValueLabels) {
    // A value named by a label in kValueLabels wins; an efficiency field falls back to its
    // carrier's label, and anything else to the value itself.
    if (entry.value == value) return entry.label;
  }
  if (const std::optional<calc::Field> field = FieldAt(value)) {
    for (const CarrierLabel& carrier : kCarrierLabels) {
      if (calc::InputFieldOf(*field).efficiencyOf == carrier.carrier) return carrier.label;
    }
  }
  return value;
}

std::vector<calc::ResultLabel> CollectorResults() {
  // The results beside a unit's picture: the collector panel's, in its order.
  std::vector<calc::ResultLabel> labels;
  for (const UnitPicture& unit : kUnitPictures) {
    // Only unit pictures beside a result contribute: Label3 and Label39 from the current table.
    if (const std::optional<calc::ResultLabel> label = ResultAt(unit.value)) {
      labels.push_back(*label);
    }
  }
  return labels;
}

bool ScaledInColumn(Id id) {
  const layout::Control& control = layout::ControlOf(id);
  // Both an image and child controls are required; a plain image or a bare panel is not scaled.
  return control.kind == layout::Kind::Picture && !control.image.empty() &&
         layout::HoldsControls(id);
}

}  // namespace form
