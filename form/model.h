#pragma once
// Form1's decisions, for every face: what a click on "Számítás" comes to (its boxes in order,
// the resets, the results, where the focus ends), what each control starts with and is called,
// which key does what, the focus order and the copied table. The Qt window and the web page
// render what this says and decide nothing again. Standard C++20; the regional decimal
// separator is passed in.
//
// Data flows one way: the typed texts go to calc's CheckInputs and ComputeResults, their
// outcome comes back here as a value, and a face shows it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/emission_factors.h"
#include "calc/form_fields.h"
#include "calc/number_text.h"
#include "layout/layout.h"

namespace form {

using layout::Id;

// ---- Form1's own texts. Captions are the layout's, the fields' texts, headings and
// messages calc's (calc/field_table.h); every text stands in one place.

inline constexpr std::string_view kCaption = layout::kWindow.text;  // "Velmora - Tarquen"
inline constexpr std::string_view kWarningTitle = "HIBÁS ADAT";
inline constexpr std::string_view kOk = "OK";  // the box's one button
// Shown in every result cell when the calculation could not be carried out.
inline constexpr std::string_view kDash = "–";
inline constexpr std::string_view kCopyAction = "Eredmények &másolása";
// A face with an address (the page) copies the address that carries the last calculation's
// inputs; the note says it is on the clipboard.
inline constexpr std::string_view kCopyLinkAction = "Hivatkozás másolása";
inline constexpr std::string_view kLinkCopiedNote = "A hivatkozás a vágólapra került.";
// The report of the last calculation, printed; beside the copy in both panels' menus.
inline constexpr std::string_view kPrintAction = "&Nyomtatás…";
// The box shown when printing is asked for and the print dialog cannot be opened.
inline constexpr std::string_view kPrintTitle = "NYOMTATÁS";
inline constexpr std::string_view kPrintUnavailable =
    "A nyomtatás most nem érhető el: a nyomtatási modul nem található vagy nem tölthető be.";
inline constexpr std::array<std::string_view, 3> kTableHeader{"Megnevezés", "Érték",
                                                              "Mértékegység"};
// A page cannot close its tab: what it says instead, and the button that starts it again.
inline constexpr std::string_view kEndedNote = "A program befejeződött.";
inline constexpr std::string_view kRestart = "Újraindítás";

// ---- Sizes both faces keep.

// The smallest pixel size a result is shrunk to when it is wider than its cell; below it a
// digit is no longer a digit.
inline constexpr int kSmallestResultPixelSize = 5;
// The narrowest warning box: title bars with buttons on both sides cut "HIBÁS ADAT" in a
// narrower one.
inline constexpr int kWarningMinimumWidth = 240;

// ---- The controls of the calculation.

inline constexpr std::array<Id, calc::kFields.size()> kFieldIds{Id::Text1, Id::Text2, Id::Text3,
                                                                Id::Text4, Id::Text5, Id::Text6};
inline constexpr std::array<Id, calc::kResultLabels.size()> kResultIds{
    Id::Label3,  Id::Label39, Id::Label11, Id::Label12, Id::Label13, Id::Label14, Id::Label16,
    Id::Label17, Id::Label18, Id::Label19, Id::Label21, Id::Label22, Id::Label23, Id::Label24};

constexpr Id IdOf(calc::Field field) {
  return kFieldIds[util::IndexOf(field)];
}
constexpr Id IdOf(calc::ResultLabel label) {
  return kResultIds[util::IndexOf(label)];
}
// The input field or result label that the control is; nullopt for every other control.
std::optional<calc::Field> FieldAt(Id id);
std::optional<calc::ResultLabel> ResultAt(Id id);

// The carrier labels of the results panel, gas to coal.
struct CarrierLabel {
  Id label;
  calc::Carrier carrier;
};
inline constexpr std::array<CarrierLabel, calc::kCarriers.size()> kCarrierLabels{{
    {Id::Label5, calc::Carrier::Gas},
    {Id::Label6, calc::Carrier::Electricity},
    {Id::Label7, calc::Carrier::Oil},
    {Id::Label8, calc::Carrier::Coal},
}};

// The labels heading a column of the results panel: what the column holds and its unit. A
// face too narrow for the panel's table shows each carrier as a block of its own, its
// efficiency and its results each beside its column's two texts.
struct ColumnHeading {
  Id name;
  Id unit;
};
inline constexpr ColumnHeading kEfficiencyHeading{Id::Label9, Id::Label25};
// In the order of calc::kPollutants: carbon dioxide, nitrogen oxides, sulphur dioxide.
inline constexpr std::array<ColumnHeading, calc::kPollutants.size()> kPollutantHeadings{{
    {Id::Label10, Id::Label30},
    {Id::Label15, Id::Label31},
    {Id::Label20, Id::Label32},
}};

// ---- What each control starts with, is called and is.

// The control's text when Form1 is created: its caption, an input field's start-up text, a
// result label's stored caption (its own name). Empty for controls without text.
std::string StartText(Id id);

// What a screen reader calls the control: the layout's accessible name, or for an input
// field or result its heading and unit ("Gáz hatásfok, %"); a control that says what it is
// by its own text gives that text. Never empty for a control that takes the focus.
std::string SpokenName(Id id);
// A result's spoken name carries its value: "Gáz, szén-dioxid, t/év: 0,151".
std::string SpokenResult(calc::ResultLabel label, std::string_view shown);

// What a control is to a screen reader. A picture box that holds other controls is a group
// (as an image its children would go unheard); one that only shows an image is an image.
enum class Role { Window, Group, Image, Label, TextBox, Button, Separator };
Role RoleOf(Id id);

// The tooltip of a carrier label: its emission factors in the format's notation
// ("CO2: 56,1 kg/GJ · NOx: 75 g/GJ · SO2: 8 g/GJ"); empty for every other control.
// Throws std::invalid_argument for an unusable separator (see UsableNumberFormat).
std::string ToolTip(Id id, const calc::NumberFormat& format);

// ---- Keys and focus.

// The focusable controls in the order Tab visits them (the layout's tab indexes); the first
// has the focus at start-up. Tab after the last goes round to the first.
inline constexpr std::size_t kFocusChainLength = static_cast<std::size_t>(
    std::count_if(layout::kControls.begin(), layout::kControls.end(),
                  [](const layout::Control& c) { return c.tabIndex >= 0; }));

constexpr std::array<Id, kFocusChainLength> SortedByTabIndex() {
  std::array<Id, kFocusChainLength> chain{};
  int previous = -1;
  // Positions, not pointers: GCC's sanitizers make a pointer compared with null no constant.
  for (Id& next : chain) {
    std::size_t found = layout::kControls.size();
    for (std::size_t i = 0; i < layout::kControls.size(); ++i) {
      const int tab = layout::kControls[i].tabIndex;
      if (tab > previous &&
          (found == layout::kControls.size() || tab < layout::kControls[found].tabIndex)) {
        found = i;
      }
    }
    next = layout::kControls[found].id;
    previous = layout::kControls[found].tabIndex;
  }
  return chain;
}
inline constexpr std::array<Id, kFocusChainLength> kFocusChain = SortedByTabIndex();
// The next control Tab (or, `backwards`, Shift+Tab) moves to from `from`; from a control
// outside the chain, the first (or the last).
Id NextInChain(Id from, bool backwards);

// A button's caption as shown, without the access key's marker: "Számítás".
std::string ShownCaption(Id id);
// The letter after the caption's "&", as an upper-case ASCII letter ('S' for "&Számítás");
// 0 for a control without one.
char AccessKey(Id id);

// What a key chord does anywhere in the window. A letter is given in upper case.
enum class Command { None, Calculate, Exit, Copy, Print, CopyLink };
struct Chord {
  char letter;  // 'A'..'Z'
  bool alt;
  bool ctrl;
  bool shift;
};
// Alt and a button's access key press the button (Alt+S: Calculate, Alt+K: Exit);
// Ctrl+Shift+C copies the results table, Ctrl+P prints the report, Ctrl+Shift+L copies the
// link (kCopyLinkAction; a face without an address has none and ignores it). Enter is none of
// them: in a text box it starts nothing, on a button it presses that button as any toolkit
// does.
Command CommandFor(const Chord& chord);
inline constexpr Chord kCopyChord{'C', false, true, true};
inline constexpr Chord kPrintChord{'P', false, true, false};
inline constexpr Chord kCopyLinkChord{'L', false, true, true};

// The text a one-line box holds when `typed` is typed or pasted into it: line breaks (CR, LF)
// are dropped, so a value copied from a spreadsheet cell with its line break reads as the
// value. Everything else is kept as it is.
inline constexpr std::string_view kLineBreaks = "\r\n";
std::string SingleLine(std::string_view typed);

// ---- Numbers.

// The number format for the regional decimal separator `regional` (UTF-8): the separator
// itself when the number texts can be read with it, otherwise the point, which always can
// (a digit, a sign, a blank or nothing would stop every calculation).
calc::NumberFormat UsableNumberFormat(std::string_view regional);

// ---- A click on "Számítás", and the load step.

using Inputs = calc::InputTexts;
using Results = calc::ResultTexts;

// The start-up texts of Text1..Text6.
Inputs StartInputs();

// A field that did not pass the check: its warning box, then its reset.
struct Rejection {
  calc::Field field;
  std::string message;
  std::string reset;  // the field's text once the box has closed
};

struct Outcome {
  // The warning boxes, one at a time in field order; each field is reset as its box closes.
  std::vector<Rejection> rejections;
  // The results' texts in calc::kResultLabels order, shown after the last rejection: the
  // computed ones, or kDash in every cell when the calculation could not be carried out.
  Results results;
  // Empty when the results were computed; otherwise the message of one more box, shown
  // after the dashes so no stale result stands beside it.
  std::string failure;
  // The texts the results stand for: as typed, rejected fields with their reset texts.
  Inputs calculated;
  // Where the keyboard focus is once everything is shown.
  Id focus;
};

// "Számítás" clicked or Alt+S pressed, with the fields holding `typed`: CheckInputs, then
// ComputeResults, in the format of UsableNumberFormat(regional). A calculation that fails
// (an arithmetic error, or any other exception of the calculation) gives the dashes and the
// message calc::kCannotComputeMessage; nothing typed ends the program. The focus ends on
// Command1, as after a click with the mouse, so the boxes give it back there.
Outcome Click(const Inputs& typed, std::string_view regional);

// The load step: the calculation with the start-up texts, the focus on the first control of
// the chain so no text box shows a caret.
Outcome Load(std::string_view regional);

// Shows an outcome through a face: for each rejection ShowWarning, then SetText with the
// reset; then SetCaption for every result; then, if the calculation failed, ShowWarning with
// the failure. The face moves its focus to outcome.focus itself, before calling this, so
// its boxes return the focus there.
void Play(const Outcome& outcome, calc::FormFields& face);

// ---- The copied table.

// The inputs and the fourteen results as a tab-separated table for a spreadsheet: the header
// row (kTableHeader), then one row per input field and per result with its heading, its text
// and its unit. Tabs and line breaks inside a text become spaces; every row ends with a
// line feed.
std::string ResultsTable(const Inputs& calculated, const Results& shown);

}  // namespace form
