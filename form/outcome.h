#pragma once
// What each command of Form1 comes to, as one value every face plays: the load step, a click
// on "Számítás", "Kilépés", starting again, and a link that names the inputs. A face does the
// steps in order and adds only what its platform makes different.
//
// Data flows one way: the typed texts go to calc's CheckInputs and ComputeResults, their
// outcome comes back here as a value, and a face shows it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/form_fields.h"
#include "calc/number_text.h"
#include "form/controls.h"

namespace form {

// The six texts in field order, and the fourteen result texts in calc::kResultLabels order.
using Inputs = calc::InputTexts;
using Results = calc::ResultTexts;

// The number format for the regional decimal separator `regional` (UTF-8): the separator
// itself when the number texts can be read with it, otherwise the point, which always can
// (a digit, a sign, a blank or nothing would stop every calculation).
calc::NumberFormat UsableNumberFormat(std::string_view regional);

// The start-up texts of the six fields.
Inputs StartInputs();

// What the results on show stand for: the texts they were computed from (as typed, rejected
// fields with their reset texts), the results (kDash in every cell when they could not be
// computed), and what copying them puts on the clipboard (ResultsTable of the two).
struct Shown {
  Inputs inputs;
  Results results;
  std::string copy;
};

// ---- The steps, in the order a face does them.

// The program starts again after it ended (on a face that cannot end its process).
struct BeginStep {};
// The six fields get these texts (a fresh start; a link).
struct FillStep {
  Inputs texts;
};
// The keyboard focus goes here. It comes before the boxes, so each box gives it back here.
struct FocusStep {
  Target target;
};
// A modal warning box, titled kWarningTitle; the face goes on once it is closed. `field` is
// the field it is about, or none for a calculation that could not be carried out.
struct BoxStep {
  std::string message;
  std::optional<calc::Field> field;
};
// In the column, which can leave a control off the screen: these controls are brought into
// view together, the first at the top of the screen where they do not all fit. `marked`: they
// are a rejected field's label and the field, which stay marked while the box that follows is
// shown, so the user sees which field its message is about.
struct ShowStep {
  std::vector<Id> controls;
  bool marked = false;
};
// A rejected field gets its reset text, as its box closes.
struct ResetStep {
  calc::Field field;
  std::string text;
};
// Every result label gets its text, and says `spoken` to a screen reader (SpokenResult).
struct ResultsStep {
  Results texts;
  Results spoken;
};
// A face with a live region says this to a screen reader, once: which results a calculation
// changed, as SpokenResult says them.
struct AnnounceStep {
  std::string text;
};
// The carrier labels' tooltips, in kCarrierLabels order (they follow the number format).
struct ToolTipsStep {
  std::array<std::string, kCarrierLabels.size()> texts;
};
// A face with an address makes its fragment this (without '#'); empty: the address names
// nothing. Faces without an address ignore it.
struct LinkStep {
  std::string fragment;
};
// The program ends: the window closes; a face that cannot end its process hides Form1 and
// says kEndedNote beside its Restart button.
struct EndStep {};

using Step = std::variant<BeginStep, FillStep, FocusStep, BoxStep, ResetStep, ResultsStep,
                          ToolTipsStep, LinkStep, EndStep, ShowStep, AnnounceStep>;

struct Outcome {
  std::vector<Step> steps;
  // What the results on show stand for once the steps are done; none when they stay as they
  // were.
  std::optional<Shown> shown;
};

// ---- The commands.

// The load step: the start-up texts calculated, the focus on the first control of the chain,
// so no text box shows a caret.
Outcome Load(std::string_view regional);

// "Számítás" clicked or Alt+S pressed, with the fields holding `typed`: the focus to Command1
// (as after a click with the mouse), CheckInputs' boxes each followed by its field's reset,
// then ComputeResults' results, in the format of UsableNumberFormat(regional). A calculation
// that fails gives kDash in every cell and one more box, calc::kCannotComputeMessage, after
// them; nothing typed ends the program. Without a rejected field the address names the texts
// the results stand for (LinkFragment). Never throws (but for memory).
//
// In the column, whose fields may be off the screen: each rejected field is brought into view
// with its label and marked before its box (ShowStep), and has the focus once its box is
// closed and it is reset, so the user sees what was reset; the focus ends in the last one.
// Without a rejected field the collector's results are brought into view after the results.
Outcome Click(const Inputs& typed, std::string_view regional,
              Arrangement arrangement = Arrangement::Window);

// "Kilépés" or Alt+K: the program ends; the focus goes to Restart where a face has one.
Outcome Exit();

// Restart, on a face that showed kEndedNote: a fresh start, as the load step, with an address
// that names nothing.
Outcome Restart(std::string_view regional);

// An address whose fragment (without '#') names inputs: the texts it names go into their
// fields, the others get their start-up texts, and they are calculated as a click does.
// nullopt for a fragment to be ignored (see ReadLinkFragment). Never throws (but for memory).
// In the column a rejected field is shown as a click shows it; the page stays at its top
// otherwise, as a page just opened does.
std::optional<Outcome> FollowLink(std::string_view fragment, std::string_view regional,
                                  Arrangement arrangement = Arrangement::Window);

// Shows an outcome through a FormFields: each FillStep's texts and each ResetStep's text with
// SetText, each BoxStep with ShowWarning, each ResultsStep's texts with SetCaption, in order.
// The other steps are a face's own.
void Play(const Outcome& outcome, calc::FormFields& face);

// The rejected fields of an outcome, in order: the boxes that name a field.
std::vector<calc::Field> RejectedFields(const Outcome& outcome);

// ---- Form1 between commands.

// What a face shows between commands, as far as the commands care, and the commands on it:
// each gives the outcome to play and remembers what it leaves on show. Once the program has
// ended only Restart does anything; the others give an outcome without steps.
class Session {
 public:
  Outcome Load(std::string_view regional);
  // In the column a calculation that could be carried out also says which results it changed
  // (AnnounceStep after the results), or, where none did, the collector's results: the screen
  // shows only a part of them.
  Outcome Click(const Inputs& typed, std::string_view regional,
                Arrangement arrangement = Arrangement::Window);
  Outcome Exit();
  Outcome Restart(std::string_view regional);
  // A link to be ignored (or one followed after the end) gives an outcome without steps.
  Outcome FollowLink(std::string_view fragment, std::string_view regional,
                     Arrangement arrangement = Arrangement::Window);

  // What the results on show stand for: those of the last outcome that calculated; the
  // start-up texts' before any.
  const Shown& Showing() const { return shown_; }
  bool Ended() const { return ended_; }

 private:
  Outcome Remember(Outcome outcome);

  Shown shown_;
  bool ended_ = false;
};

// ---- The copied table.

// The inputs and the fourteen results as a tab-separated table for a spreadsheet: the header
// row (kTableHeader), then one row per input field and per result with its heading, its text
// and its unit. Tabs and line breaks inside a text become spaces; every row ends with a
// line feed.
std::string ResultsTable(const Inputs& inputs, const Results& results);

}  // namespace form
