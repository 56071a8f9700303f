#pragma once
// The page names each element after its control: the control's name, and for an element of a
// control array its index after an underscore ("Line2_1"); a button the page adds of its own
// by what it does ("Restart", "CopyLink", "Print", "Batch", "SiteLink"). The markup writes
// these ids and the model's answers name controls by them.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "form/controls.h"
#include "layout/layout.h"

namespace web {

inline std::string ElementId(layout::Id id) {
  const layout::Control& control = layout::ControlOf(id);
  std::string element(control.name);
  if (control.index >= 0) element += "_" + std::to_string(control.index);
  return element;
}

inline std::string ElementId(form::OwnButton button) {
  switch (button) {
    case form::OwnButton::Restart:
      return "Restart";
    case form::OwnButton::SiteLink:
      return "SiteLink";
    case form::OwnButton::Print:
      return "Print";
    case form::OwnButton::Batch:
      return "Batch";
    case form::OwnButton::CopyLink:
      break;
  }
  return "CopyLink";
}

inline std::string ElementId(const form::Target& target) {
  return std::visit([](const auto& which) { return ElementId(which); }, target);
}

// The page's name of an arrangement, as the script passes it to the model and the markup writer
// keys what it decided for each: "Window", "Column".
inline std::string_view ArrangementName(form::Arrangement arrangement) {
  return arrangement == form::Arrangement::Column ? "Column" : "Window";
}
// The arrangement a name gives; the window's for any other text.
inline form::Arrangement ArrangementNamed(std::string_view name) {
  return name == ArrangementName(form::Arrangement::Column) ? form::Arrangement::Column
                                                            : form::Arrangement::Window;
}

// The control an element id names; nullopt for an id no control has.
inline std::optional<layout::Id> IdOfElement(std::string_view element) {
  for (const layout::Control& control : layout::kControls) {
    if (ElementId(control.id) == element) return control.id;
  }
  return std::nullopt;
}

}  // namespace web
