// The form model on its own: the table of cases both faces share, run against the model's
// decisions, then the decisions the table does not reach.

#include "form/model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/field_table.h"
#include "calc/testing/logging_fields.h"
#include "form/tests/case_table.h"

namespace {

using form::Id;

// Looks the control up in the layout table and copies its name, which is the name the case table
// and the expected lines use.
std::string NameOf(Id id) {
  return std::string(layout::ControlOf(id).name);
}

// A linear search over every control in which only entries with a negative index can match, so a
// same-named entry with an index is never returned. An unknown name gives nullopt.
std::optional<Id> IdNamed(const std::string& name) {
  for (const layout::Control& control : layout::kControls) {
    if (control.name == name && control.index < 0) return control.id;
  }
  return std::nullopt;
}

// "Alt+S" -> the chord; nullopt for a key that is not a letter chord (Tab, Enter, keypad).
std::optional<form::Chord> ChordOf(const std::string& text) {
  // The letter starts at 0 with no modifier set. The prefixes are stripped in the fixed order Alt,
  // Ctrl, Shift, each at most once. So "Ctrl+Shift+C" parses, but "Shift+Ctrl+C" leaves "Ctrl+C"
  // and is rejected.
  form::Chord chord{0, false, false, false};
  std::string rest = text;
  for (const auto& [prefix, flag] :
       {std::pair<std::string, bool form::Chord::*>{"Alt+", &form::Chord::alt},
        {"Ctrl+", &form::Chord::ctrl},
        {"Shift+", &form::Chord::shift}}) {
    if (rest.starts_with(prefix)) {
      chord.*flag = true;
      rest.erase(0, prefix.size());
    }
  }
  // What remains must be exactly one capital ASCII letter, so "Tab", "Enter" and lowercase letters
  // come back as nullopt.
  if (rest.size() != 1 || rest[0] < 'A' || rest[0] > 'Z') return std::nullopt;
  chord.letter = rest[0];
  return chord;
}

// Where an outcome leaves the focus: its last focus step's control (a face's own button has
// no control).
std::optional<Id> FocusOf(const form::Outcome& outcome) {
  // The last focus step decides. If it targets one of a face's own buttons, the result goes back
  // to nullopt even when an earlier step named a control, and the caller then keeps its previous
  // focus.
  std::optional<Id> focus;
  for (const form::Step& step : outcome.steps) {
    if (const auto* moved = std::get_if<form::FocusStep>(&step)) {
      const Id* id = std::get_if<Id>(&moved->target);
      focus = id != nullptr ? std::optional<Id>(*id) : std::nullopt;
    }
  }
  return focus;
}

// Collects the outcome's message boxes in the order the face would show them.
std::vector<form::BoxStep> BoxesOf(const form::Outcome& outcome) {
  std::vector<form::BoxStep> boxes;
  for (const form::Step& step : outcome.steps) {
    if (const auto* box = std::get_if<form::BoxStep>(&step)) boxes.push_back(*box);
  }
  return boxes;
}

// A step as one line: "focus Command1", "box Text1: Adjon meg számot!", "reset Text1 := 600",
// "results 2,16 … 6,12", "tooltips", "link yield=600&…", "fill 600 1 80 100 70 60", "end",
// "show marked Label1 Text1", "announce …".
std::string Describe(const form::Step& step) {
  // One overload per step alternative. std::visit needs every alternative covered, so a new kind
  // of step does not compile until it gets a line here.
  struct Line {
    std::string operator()(const form::BeginStep&) const { return "begin"; }
    std::string operator()(const form::EndStep&) const { return "end"; }
    std::string operator()(const form::FillStep& fill) const {
      std::string line = "fill";
      for (const std::string& text : fill.texts) line += " " + text;
      return line;
    }
    std::string operator()(const form::FocusStep& focus) const {
      if (const Id* id = std::get_if<Id>(&focus.target)) return "focus " + NameOf(*id);
      return std::get<form::OwnButton>(focus.target) == form::OwnButton::Restart
                 ? "focus (Restart)"
                 : "focus (CopyLink)";
    }
    std::string operator()(const form::ShowStep& show) const {
      std::string line = show.marked ? "show marked" : "show";
      for (const Id id : show.controls) line += " " + NameOf(id);
      return line;
    }
    std::string operator()(const form::AnnounceStep& announce) const {
      return "announce " + announce.text;
    }
    std::string operator()(const form::BoxStep& box) const {
      // A box tied to no field, such as the calculation's failure, is written with "-" in place of
      // a control name.
      return "box " + (box.field ? NameOf(form::IdOf(*box.field)) : std::string("-")) + ": " +
             box.message;
    }
    std::string operator()(const form::ResetStep& reset) const {
      return "reset " + NameOf(form::IdOf(reset.field)) + " := " + reset.text;
    }
    std::string operator()(const form::ResultsStep& results) const {
      // Only the first and last results are written, joined by " … ", which is enough to tell one
      // calculation from another in the expected lines.
      return "results " + results.texts.front() + " … " + results.texts.back();
    }
    std::string operator()(const form::ToolTipsStep&) const { return "tooltips"; }
    std::string operator()(const form::LinkStep& link) const { return "link " + link.fragment; }
  };
  return std::visit(Line{}, step);
}

// One line per step in the outcome's order, so comparing these vectors checks the order as well.
std::vector<std::string> Describe(const form::Outcome& outcome) {
  std::vector<std::string> lines;
  for (const form::Step& step : outcome.steps) lines.push_back(Describe(step));
  return lines;
}

// A face that only remembers: the texts and captions as the model's Play leaves them, and at
// each box what every control showed.
class Face final : public calc::FormFields {
 public:
  // What a box saw: its message and, keyed by control name, the text of every field and caption at
  // the moment it opened.
  struct Seen {
    std::string message;
    std::map<std::string, std::string> shown;
  };

  // The face starts with the start texts, before any load step is played.
  form::Inputs texts = form::StartInputs();
  // Captions stay empty until a results step is played.
  form::Results captions;
  std::vector<Seen> boxes;

  // Builds a name-keyed view of the face: each field's text under its text box's name and each
  // caption under its label's name, both found through IdOf and indexed by IndexOf.
  std::map<std::string, std::string> Shown() const {
    std::map<std::string, std::string> shown;
    for (const calc::Field field : calc::kFields) {
      shown[NameOf(form::IdOf(field))] = texts[util::IndexOf(field)];
    }
    for (const calc::ResultLabel label : calc::kResultLabels) {
      shown[NameOf(form::IdOf(label))] = captions[util::IndexOf(label)];
    }
    return shown;
  }

  std::string GetText(calc::Field field) const override { return texts[util::IndexOf(field)]; }
  void SetText(calc::Field field, const std::string& text) override {
    texts[util::IndexOf(field)] = text;
  }
  void SetCaption(calc::ResultLabel label, const std::string& text) override {
    captions[util::IndexOf(label)] = text;
  }
  // The snapshot is taken when the box opens, so a case can check that a rejected text is still
  // shown during its box and is reset only afterwards.
  void ShowWarning(const std::string& message) override { boxes.push_back({message, Shown()}); }
};

// One case of the shared table paired with the separator it runs under.
struct TableRun {
  std::string separator;
  cases::Case c;
};

// Prints the case name and its separator in failure messages.
void PrintTo(const TableRun& run, std::ostream* out) {
  *out << run.c.name << " (separator " << run.separator << ")";
}

// Loads the table once per separator and moves each case out of it, so every case gets both a
// comma run and a point run.
std::vector<TableRun> Runs() {
  std::vector<TableRun> runs;
  for (const std::string separator : {",", "."}) {
    for (cases::Case& c : cases::Load(separator).cases) runs.push_back({separator, std::move(c)});
  }
  return runs;
}

class Cases : public testing::TestWithParam<TableRun> {};

// The steps as the model sees them: what a field holds after typing or pasting, and what a
// click or a key chord comes to. Caret keys (Home, the keypad) are a face's own.
TEST_P(Cases, TheModelDecidesAsTheTableSays) {
  const TableRun& run = GetParam();
  Face face;
  // The session remembers what is shown and whether the program ended between commands; focus
  // starts on the form itself.
  form::Session session;
  Id focus = Id::Form1;
  // Holds the copy text only once a Copy command has run.
  std::optional<std::string> copied;

  // Each outcome played as a face plays it: the focus where its steps leave it, its texts,
  // boxes and captions through Play.
  const auto play = [&](const form::Outcome& outcome) {
    // Focus moves only when the outcome's last focus step names a control; otherwise the face
    // keeps its current focus.
    if (const std::optional<Id> moved = FocusOf(outcome)) focus = *moved;
    form::Play(outcome, face);
  };
  // Load runs first, so the face shows the start texts and results before any step of the case.
  play(session.Load(run.separator));

  // Maps a command to what the session does. Copy reads the session's current copy text instead of
  // producing steps.
  const auto command = [&](form::Command what) {
    switch (what) {
      case form::Command::Calculate:
        play(session.Click(face.texts, run.separator));
        break;
      case form::Command::Exit:
        play(session.Exit());
        break;
      case form::Command::Copy:
        copied = session.Showing().copy;
        break;
      case form::Command::Print:      // opens a dialog; changes nothing the table looks at
      case form::Command::CopyLink:   // copies the page's address, which the table has not
      case form::Command::ShareLink:  // hands the address to a phone's share sheet
      case form::Command::Restart:    // the page's own button, which the table does not press
      case form::Command::Batch:      // opens a file dialog; changes nothing the table looks at
      case form::Command::None:
        break;
    }
  };

  for (const cases::Step& step : run.c.steps) {
    switch (step.kind) {
      case cases::Step::Kind::Type:
      case cases::Step::Kind::Paste: {
        // A typed or pasted step that names a target replaces that field's text and moves the
        // focus there. Without a target, the text is appended to the focused field.
        if (!step.target.empty()) focus = *IdNamed(step.target);
        // FieldAt gives nullopt when the focus is not a text box, and the assertion then ends the
        // run.
        const std::optional<calc::Field> field = form::FieldAt(focus);
        ASSERT_TRUE(field.has_value()) << "typing into " << NameOf(focus);
        std::string& text = face.texts[util::IndexOf(*field)];
        // Into a field: over its text; without one: at the caret, at the end after typing.
        text = (step.target.empty() ? text : std::string()) + form::SingleLine(step.text);
        break;
      }
      case cases::Step::Kind::Click:
        // A click on Command1 calculates; a click on any other control is taken as the exit
        // button.
        command(*IdNamed(step.target) == Id::Command1 ? form::Command::Calculate
                                                      : form::Command::Exit);
        break;
      case cases::Step::Kind::Key:
      case cases::Step::Kind::KeyAsBoxCloses:
        // Tab moves forward along the focus chain and Shift+Tab backward, both through
        // NextInChain.
        if (step.chord == "Tab" || step.chord == "Shift+Tab") {
          focus = form::NextInChain(focus, step.chord == "Shift+Tab");
        } else if (const std::optional<form::Chord> chord = ChordOf(step.chord)) {
          command(form::CommandFor(*chord));
        } else if (step.chord == "Enter") {
          // In a text box Enter is no command; the model has nothing to do.
          ASSERT_TRUE(form::FieldAt(focus).has_value());
        } else {
          // GTEST_SKIP marks the whole run as skipped, so a case with caret keys is neither passed
          // nor failed here.
          GTEST_SKIP() << step.chord << " moves a caret, which only a face has";
        }
        break;
    }
  }

  // Boxes are compared only when the case lists them. Their count must match exactly, and each
  // control the case names must have shown its text while that box was open.
  if (run.c.boxes) {
    ASSERT_EQ(face.boxes.size(), run.c.boxes->size());
    for (std::size_t i = 0; i < face.boxes.size(); ++i) {
      EXPECT_EQ(face.boxes[i].message, (*run.c.boxes)[i].message) << "box " << i;
      for (const auto& [name, text] : (*run.c.boxes)[i].shows) {
        // map::at throws for a name the face does not know, and gtest reports that as a failure of
        // this run.
        EXPECT_EQ(face.boxes[i].shown.at(name), text) << name << " while box " << i << " is open";
      }
    }
  }
  const std::map<std::string, std::string> shown = face.Shown();
  // After the last step, every field and result the case lists must show its expected text.
  for (const auto& [name, text] : run.c.fields) EXPECT_EQ(shown.at(name), text) << name;
  for (const auto& [name, text] : run.c.results) EXPECT_EQ(shown.at(name), text) << name;
  // Focus is compared only when the case gives one, while whether the program ended is always
  // compared.
  if (run.c.focus) {
    EXPECT_EQ(NameOf(focus), *run.c.focus);
  }
  EXPECT_EQ(session.Ended(), run.c.ended);
  if (run.c.copied) {
    // The expected copy is each case row as three tab-separated cells ending with a line feed, so
    // {"a", "b", "c"} becomes "a\tb\tc\n". If the case expects a copy but no Copy command ran,
    // copied stays unset and the comparison fails.
    std::string expected;
    for (const cases::CopiedRow& row : *run.c.copied) {
      expected += row[0] + '\t' + row[1] + '\t' + row[2] + '\n';
    }
    EXPECT_EQ(copied, expected);
  }
}

// Names start with the separator, keep ASCII letters and digits, collapse each run of other
// characters into one underscore and end with the run's index. The index keeps cases with the same
// name distinct. The prefix ends in "_", so name.back() always exists.
INSTANTIATE_TEST_SUITE_P(Table, Cases, testing::ValuesIn(Runs()),
                         [](const testing::TestParamInfo<TableRun>& param) {
                           // "Comma_letters_in_Text3_Alt_S_from_the_field_..._1"
                           std::string name = param.param.separator == "," ? "Comma_" : "Point_";
                           for (const char c : param.param.c.name) {
                             const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                               (c >= '0' && c <= '9');
                             if (keep) {
                               name += c;
                             } else if (name.back() != '_') {
                               name += '_';
                             }
                           }
                           return name + "_" + std::to_string(param.index);
                         });

// One run per decimal separator.
class StartUp : public testing::TestWithParam<std::string> {};

// The load step, the focus chain, the roles, the spoken names, Form1's own texts and sizes,
// the tooltips and the faces of the table.
TEST_P(StartUp, AsTheTableSays) {
  const std::string& separator = GetParam();
  const cases::Table table = cases::Load(separator);
  // The free Load gives the outcome without a session. It must open no box and must carry what is
  // shown.
  const form::Outcome loaded = form::Load(separator);
  EXPECT_TRUE(BoxesOf(loaded).empty());
  ASSERT_TRUE(loaded.shown.has_value());
  // The field order in the table, in kFieldIds and in the loaded inputs must agree, and each
  // field's start text must equal what the load fills in.
  for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
    EXPECT_EQ(table.startFields[i].first, NameOf(form::kFieldIds[i]));
    EXPECT_EQ(loaded.shown->inputs[i], table.startFields[i].second);
    EXPECT_EQ(form::StartText(form::kFieldIds[i]), table.startFields[i].second);
  }
  for (std::size_t i = 0; i < calc::kResultLabels.size(); ++i) {
    EXPECT_EQ(table.startResults[i].first, NameOf(form::kResultIds[i]));
    EXPECT_EQ(loaded.shown->results[i], table.startResults[i].second)
        << table.startResults[i].first;
  }
  // When no focus step names a control, the form itself is taken as the focus.
  EXPECT_EQ(NameOf(FocusOf(loaded).value_or(Id::Form1)), table.startFocus);

  std::vector<std::string> chain;
  chain.reserve(form::kFocusChain.size());
  for (const Id id : form::kFocusChain) chain.push_back(NameOf(id));
  EXPECT_EQ(chain, table.focusChain);

  // The window's opening position is stored in twips and compared in pixels.
  EXPECT_EQ(layout::TwipsToPixels(layout::kWindow.left), table.opensLeft);
  EXPECT_EQ(layout::TwipsToPixels(layout::kWindow.top), table.opensTop);

  // The roles' names as the table writes them; at() throws for a role missing from this map.
  const std::map<form::Role, std::string> roleNames{
      {form::Role::Window, "window"},      {form::Role::Group, "group"},
      {form::Role::Image, "image"},        {form::Role::Label, "label"},
      {form::Role::TextBox, "textbox"},    {form::Role::Button, "button"},
      {form::Role::Separator, "separator"}};
  for (const auto& [name, role] : table.roles) {
    EXPECT_EQ(roleNames.at(form::RoleOf(*IdNamed(name))), role) << name;
  }
  // A result label is spoken as its result with the loaded text, and any other control by its
  // spoken name. The spoken texts carried by the load's results step must say the same.
  for (const auto& [name, said] : table.spoken) {
    const Id id = *IdNamed(name);
    const std::optional<calc::ResultLabel> label = form::ResultAt(id);
    const std::string spoken =
        label ? form::SpokenResult(*label, loaded.shown->results[util::IndexOf(*label)])
              : form::SpokenName(id);
    EXPECT_EQ(spoken, said) << name;
    if (label) {
      for (const form::Step& step : loaded.steps) {
        if (const auto* results = std::get_if<form::ResultsStep>(&step)) {
          EXPECT_EQ(results->spoken[util::IndexOf(*label)], said) << name << " as the step says";
        }
      }
    }
  }
  // Form1's own texts must match the table exactly, no more and no fewer.
  const std::map<std::string, std::string> texts{{"caption", std::string(form::kCaption)},
                                                 {"warningTitle", std::string(form::kWarningTitle)},
                                                 {"ok", std::string(form::kOk)},
                                                 {"endedNote", std::string(form::kEndedNote)},
                                                 {"restart", std::string(form::kRestart)}};
  EXPECT_EQ(table.texts, texts);
  const std::map<std::string, int> sizes{
      {"warningMinimumWidth", form::kWarningMinimumWidth},
      {"smallestResultPixelSize", form::kSmallestResultPixelSize}};
  EXPECT_EQ(table.sizes, sizes);
  // Only controls with a non-empty tooltip are collected, so the map comparison also catches a
  // tooltip the table does not expect. Tooltips are formed with the usable format of the run's
  // separator.
  std::map<std::string, std::string> toolTips;
  for (const layout::Control& control : layout::kControls) {
    const std::string tip = form::ToolTip(control.id, form::UsableNumberFormat(separator));
    if (!tip.empty()) toolTips[std::string(control.name)] = tip;
  }
  EXPECT_EQ(toolTips, table.toolTips) << "every control with a tooltip, and no other";
  // The last of a control's font families is compared with the table's family, along with pixel
  // size, bold and italic.
  for (const auto& [name, font] : table.fonts) {
    const layout::FaceStyle& face = layout::FaceStyleOf(layout::ControlOf(*IdNamed(name)).face);
    EXPECT_EQ(face.families.back(), font.family) << name;
    EXPECT_EQ(face.pixelSize, font.pixelSize) << name;
    EXPECT_EQ(face.bold, font.bold) << name;
    EXPECT_EQ(face.italic, font.italic) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StartUp, testing::Values(",", "."),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param == "," ? std::string("Comma") : std::string("Point");
                         });

// ---- What the table does not reach.

TEST(UsableNumberFormat, KeepsAReadableSeparatorAndFallsBackToThePoint) {
  // Only ",", "." and the two-byte U+066B are kept. An empty text, a digit, a sign, a blank, a tab
  // and the longer ",5" all fall back to the point.
  const struct {
    const char* regional;
    const char* used;
  } rows[] = {
      {",", ","},  {".", "."}, {"\xD9\xAB", "\xD9\xAB"},  // U+066B, two bytes
      {"", "."},   {"5", "."}, {"-", "."},
      {"+", "."},  {" ", "."}, {"\t", "."},
      {",5", "."},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::UsableNumberFormat(row.regional).decimalSeparator, row.used)
        << "regional \"" << row.regional << "\"";
  }
  // A click under an unusable separator computes with the point instead of failing.
  const form::Outcome outcome = form::Click(form::StartInputs(), "7");
  EXPECT_TRUE(BoxesOf(outcome).empty());
  EXPECT_EQ(outcome.shown->results[0], "2.16");
}

TEST(Keys, TheButtonsAccessKeysTheCopyPrintLinkAndTableChords) {
  // Modifiers must match exactly. Alt+S calculates, Alt+K exits, Ctrl+Shift+C copies, Ctrl+P
  // prints, Ctrl+Shift+L copies the link and Ctrl+O gives Batch. Any extra or missing modifier, or
  // another letter, gives None.
  const struct {
    form::Chord chord;
    form::Command command;
  } rows[] = {
      {{'S', true, false, false}, form::Command::Calculate},
      {{'K', true, false, false}, form::Command::Exit},
      {{'C', false, true, true}, form::Command::Copy},
      {{'P', false, true, false}, form::Command::Print},
      {{'L', false, true, true}, form::Command::CopyLink},
      {{'O', false, true, false}, form::Command::Batch},
      {{'O', false, true, true}, form::Command::None},
      {{'O', true, false, false}, form::Command::None},
      {{'L', false, true, false}, form::Command::None},  // Ctrl+L: the browser's address bar
      {{'L', true, false, false}, form::Command::None},
      {{'P', false, true, true}, form::Command::None},  // Ctrl+Shift+P
      {{'P', true, false, false}, form::Command::None},
      {{'S', true, false, true}, form::Command::None},  // Alt+Shift+S
      {{'S', true, true, false}, form::Command::None},  // Ctrl+Alt+S: AltGr on many layouts
      {{'S', false, true, false}, form::Command::None},
      {{'S', false, false, false}, form::Command::None},
      {{'C', false, true, false}, form::Command::None},  // plain copy stays the text box's
      {{'C', true, true, true}, form::Command::None},
      {{'X', true, false, false}, form::Command::None},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::CommandFor(row.chord), row.command)
        << row.chord.letter << " alt " << row.chord.alt << " ctrl " << row.chord.ctrl << " shift "
        << row.chord.shift;
  }
  // Command1's 'S' is the letter after the "&" of its start text. A label without an access key
  // gives 0.
  EXPECT_EQ(form::AccessKey(Id::Command1), 'S');
  EXPECT_EQ(form::AccessKey(Id::Command2), 'K');
  EXPECT_EQ(form::AccessKey(Id::Label26), 0);
  // ShownCaption drops the "&" that StartText keeps, so "&Számítás" is shown as "Számítás".
  EXPECT_EQ(form::ShownCaption(Id::Command1), "Számítás");
  EXPECT_EQ(form::ShownCaption(Id::Label36), "Program verzió: 2010/1");
}

// The chain wraps in both directions. From a control outside it, Tab goes to the first member and
// Shift+Tab to the last.
TEST(Focus, TabGoesRoundAndStartsFromOutsideTheChain) {
  EXPECT_EQ(form::NextInChain(Id::Picture7, false), Id::Picture1);
  EXPECT_EQ(form::NextInChain(Id::Picture1, true), Id::Picture7);
  EXPECT_EQ(form::NextInChain(Id::Text6, false), Id::Command1);
  EXPECT_EQ(form::NextInChain(Id::Label11, false), Id::Picture1);  // a label never has it
  EXPECT_EQ(form::NextInChain(Id::Label11, true), Id::Picture7);
  // Every member of the chain must have a spoken name; otherwise a screen reader would announce it
  // by its role alone.
  for (const Id id : form::kFocusChain) {
    EXPECT_FALSE(form::SpokenName(id).empty()) << NameOf(id) << " would be read as a bare role";
  }
}

// Carriage returns and line feeds are removed wherever they stand, so "7\r0\n0" holds "700". Tabs,
// vertical tabs, spaces and non-ASCII letters are kept.
TEST(SingleLine, DropsLineBreaksOnly) {
  const struct {
    const char* typed;
    const char* held;
  } rows[] = {
      {"700\r\n", "700"}, {"700\n", "700"},   {"\r\n700", "700"},   {"7\r0\n0", "700"},
      {"\n\r\n", ""},     {"", ""},           {" 700\t", " 700\t"}, {"ő–é", "ő–é"},
      {"7\v0", "7\v0"},   {"1,5\r\n", "1,5"},
  };
  for (const auto& row : rows) EXPECT_EQ(form::SingleLine(row.typed), row.held) << row.typed;
}

// The steps run in this order: focus to Command1, each rejected field's box then its reset, the
// results, the tooltips, and last the failure's box. No link step is written because a field was
// rejected.
TEST(Click, RejectionsComeBeforeTheFailureAndTheFailureShowsDashes) {
  form::Inputs typed = form::StartInputs();
  typed[0] = "abc";
  typed[5] = "0," + std::string(323, '0') + "5";
  const form::Outcome outcome = form::Click(typed, ",");
  EXPECT_EQ(Describe(outcome), (std::vector<std::string>{
                                   "focus Command1",
                                   "box Text1: Adjon meg számot!",
                                   "reset Text1 := 600",
                                   "results – … –",
                                   "tooltips",
                                   "box -: A számítás a megadott adatokkal nem végezhető el!",
                               }))
      << "no link: a field was rejected";
  // A failed calculation shows the dash in every result. Text1 is back at its start text, Text6
  // keeps what was typed, and the copy is built from exactly what is shown.
  for (const std::string& result : outcome.shown->results) EXPECT_EQ(result, form::kDash);
  EXPECT_EQ(outcome.shown->inputs[0], "600");
  EXPECT_EQ(outcome.shown->inputs[5], typed[5]);
  EXPECT_EQ(outcome.shown->copy, form::ResultsTable(outcome.shown->inputs, outcome.shown->results));

  // Played on a face: the box, then the reset, then every caption, then the failure's box.
  calc::LoggingFields face;
  // The log is cleared so that only the calls of this outcome are counted.
  face.ClearLog();
  form::Play(outcome, face);
  const std::vector<std::string> lines = face.Lines();
  // One warning, one reset, one caption per result label and the failure's warning; focus and
  // tooltip steps add no line.
  ASSERT_EQ(lines.size(), 1u + 1u + calc::kResultLabels.size() + 1u);
  EXPECT_EQ(lines.front(), "warning: Adjon meg számot!");
  EXPECT_EQ(lines[1], "Text1 := 600");
  // The first caption written is Label3's.
  EXPECT_EQ(lines[2], "Label3 = –");
  EXPECT_EQ(lines.back(), "warning: A számítás a megadott adatokkal nem végezhető el!");
}

// For every input field, "-5" alone gives one box tied to that field with its own range message
// and a reset to its start text. The shown inputs then equal the start texts.
TEST(Click, ARangeRejectionKeepsTheFieldsOwnMessageAndResetText) {
  for (const calc::InputField& input : calc::kInputFields) {
    form::Inputs typed = form::StartInputs();
    typed[util::IndexOf(input.field)] = "-5";
    const form::Outcome outcome = form::Click(typed, ",");
    const std::vector<form::BoxStep> boxes = BoxesOf(outcome);
    ASSERT_EQ(boxes.size(), 1u) << input.name;
    EXPECT_EQ(boxes[0].field, input.field);
    EXPECT_EQ(boxes[0].message, input.rangeMessage);
    EXPECT_EQ(form::RejectedFields(outcome), std::vector<calc::Field>{input.field});
    const auto reset = std::find_if(
        outcome.steps.begin(), outcome.steps.end(),
        [](const auto& step) { return std::holds_alternative<form::ResetStep>(step); });
    ASSERT_NE(reset, outcome.steps.end()) << input.name;
    EXPECT_EQ(std::get<form::ResetStep>(*reset).field, input.field);
    EXPECT_EQ(std::get<form::ResetStep>(*reset).text,
              form::StartInputs()[util::IndexOf(input.field)]);
    EXPECT_EQ(outcome.shown->inputs, form::StartInputs());
  }
}

// Tabs, carriage returns and line feeds inside a text become blanks, so "\t600" is written " 600",
// "1\r\n" as "1  " and "a\tb" as "a b". Every line therefore keeps exactly two tabs.
TEST(ResultsTable, KeepsItsColumnsWhateverTheTextsHold) {
  form::Inputs inputs = form::StartInputs();
  inputs[0] = "\t600";
  inputs[1] = "1\r\n";
  form::Results results;
  results.fill("x");
  results[0] = "a\tb";
  const std::string table = form::ResultsTable(inputs, results);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits at each line feed; start reaches the table's size only when the last character is a
  // line feed.
  for (std::size_t end; (end = table.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(table.substr(start, end - start));
  }
  EXPECT_EQ(start, table.size()) << "every row ends with a line feed";
  // A heading row, six input rows and fourteen result rows.
  ASSERT_EQ(lines.size(), 1u + 6u + 14u);
  EXPECT_EQ(lines[0], "Megnevezés\tÉrték\tMértékegység");
  EXPECT_EQ(lines[1], "Kollektorral megtakarítható éves fajlagos hőenergia\t 600\tkWh/m²·év");
  EXPECT_EQ(lines[2], "Napkollektor felület\t1  \tm²");
  EXPECT_EQ(lines[7], "Fajlagos hőenergia\ta b\tGJ/m²·év");
  for (const std::string& line : lines) {
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }
}

TEST(Texts, StartTextsToolTipsAndRoles) {
  // StartText is the stored text with "&" included. A tooltip's numbers follow the given format:
  // "0,6" under the comma, "1.7" under the point. A control without a tooltip gives an empty text.
  EXPECT_EQ(form::StartText(Id::Label11), "Label11");  // the stored caption, never seen
  EXPECT_EQ(form::StartText(Id::Command1), "&Számítás");
  EXPECT_EQ(form::StartText(Id::Picture1), "");
  EXPECT_EQ(form::kCaption, "Velmora - Tarquen");
  EXPECT_EQ(form::ToolTip(Id::Label6, calc::NumberFormat{","}),
            "CO2: 930 g/kWh · NOx: 0,6 g/kWh · SO2: 0,4 g/kWh");
  EXPECT_EQ(form::ToolTip(Id::Label8, calc::NumberFormat{"."}),
            "CO2: 96 kg/GJ · NOx: 150 g/GJ · SO2: 1.7 kg/GJ");
  EXPECT_EQ(form::ToolTip(Id::Label11, calc::NumberFormat{","}), "");
  EXPECT_EQ(form::RoleOf(Id::Line2_4), form::Role::Separator);
  EXPECT_EQ(form::RoleOf(Id::Label36), form::Role::Label);
}

// A carrier's block repeats its columns' headings beside each value: each heading must be the
// one that stands over that value in the window, above the carriers' rows.
TEST(Texts, EachColumnHeadingStandsOverItsColumn) {
  // Two controls overlap when their horizontal spans intersect; above compares only their tops.
  const auto overlaps = [](Id a, Id b) {
    const layout::Control& x = layout::ControlOf(a);
    const layout::Control& y = layout::ControlOf(b);
    return x.left < y.left + y.width && y.left < x.left + x.width;
  };
  const auto above = [](Id heading, Id value) {
    return layout::ControlOf(heading).top < layout::ControlOf(value).top;
  };
  // Each pollutant heading's name stands above its unit.
  for (const form::ColumnHeading& heading : form::kPollutantHeadings) {
    EXPECT_TRUE(above(heading.name, heading.unit)) << form::StartText(heading.name);
  }
  // The efficiency heading must stand over the field of the carrier's efficiency and above the
  // carrier's label. Each pollutant heading must overlap the result of its own pollutant and no
  // other, as the i == k check requires.
  for (const form::CarrierLabel& carrier : form::kCarrierLabels) {
    for (const calc::InputField& input : calc::kInputFields) {
      if (input.efficiencyOf != carrier.carrier) continue;
      for (const Id heading : {form::kEfficiencyHeading.name, form::kEfficiencyHeading.unit}) {
        EXPECT_TRUE(overlaps(heading, form::IdOf(input.field))) << input.name;
        EXPECT_TRUE(above(heading, carrier.label)) << input.name;
      }
    }
    for (std::size_t i = 0; i < calc::kPollutants.size(); ++i) {
      const Id result = form::IdOf(calc::AvoidedBy(carrier.carrier, calc::kPollutants[i]));
      for (std::size_t k = 0; k < form::kPollutantHeadings.size(); ++k) {
        const form::ColumnHeading& heading = form::kPollutantHeadings[k];
        EXPECT_EQ(overlaps(heading.name, result), i == k) << form::StartText(heading.name);
        EXPECT_EQ(overlaps(heading.unit, result), i == k) << form::StartText(heading.unit);
        EXPECT_TRUE(above(heading.unit, carrier.label));
      }
    }
  }
  EXPECT_EQ(form::StartText(form::kPollutantHeadings[1].name), "Nitrogén-oxidok");
  EXPECT_EQ(form::StartText(form::kEfficiencyHeading.unit), "%");
}

// Every command's steps, in the order a face does them.
TEST(Commands, EachGivesItsStepsInOrder) {
  form::Inputs area = form::StartInputs();
  area[1] = "2,5";
  form::Inputs rejected = form::StartInputs();
  rejected[2] = "x";
  rejected[3] = "0";
  // A load ends without a link. A click with an accepted area writes the link with the point, so
  // "2,5" becomes area=2.5. Two rejections come in field order, with no link. Restart begins with
  // an empty link step. A followed link fills the texts as given before calculating.
  const struct {
    const char* name;
    form::Outcome outcome;
    std::vector<std::string> steps;
  } rows[] = {
      {"load",
       form::Load(","),
       {"fill 600 1 80 100 70 60", "focus Picture1", "results 2,16 … 6,12", "tooltips"}},
      {"click",
       form::Click(area, ","),
       {"focus Command1", "results 2,16 … 15,3", "tooltips",
        "link yield=600&area=2.5&gas=80&electric=100&oil=70&coal=60"}},
      {"click with two rejected fields",
       form::Click(rejected, ","),
       {"focus Command1", "box Text3: Adjon meg számot!", "reset Text3 := 80",
        "box Text4: A villamos fűtés hatásfoka 0 és 100 % között kell legyen!",
        "reset Text4 := 100", "results 2,16 … 6,12", "tooltips"}},
      {"exit", form::Exit(), {"end", "focus (Restart)"}},
      {"restart",
       form::Restart("."),
       {"begin", "link ", "fill 600 1 80 100 70 60", "focus Picture1", "results 2.16 … 6.12",
        "tooltips"}},
      {"link naming the area",
       *form::FollowLink("area=2,5", ","),
       {"fill 600 2,5 80 100 70 60", "focus Command1", "results 2,16 … 15,3", "tooltips",
        "link yield=600&area=2.5&gas=80&electric=100&oil=70&coal=60"}},
  };
  for (const auto& row : rows) EXPECT_EQ(Describe(row.outcome), row.steps) << row.name;
}

// Each result's spoken text must be SpokenResult of its own shown text, and the fourth tooltip
// must use the point of the click.
TEST(Commands, ResultsCarryWhatAScreenReaderSaysAndTheToolTipsTheFormat) {
  const form::Outcome outcome = form::Click(form::StartInputs(), ".");
  for (const form::Step& step : outcome.steps) {
    if (const auto* results = std::get_if<form::ResultsStep>(&step)) {
      for (const calc::ResultLabel label : calc::kResultLabels) {
        EXPECT_EQ(results->spoken[util::IndexOf(label)],
                  form::SpokenResult(label, results->texts[util::IndexOf(label)]));
      }
    }
    if (const auto* tips = std::get_if<form::ToolTipsStep>(&step)) {
      EXPECT_EQ(tips->texts[3], "CO2: 96 kg/GJ · NOx: 150 g/GJ · SO2: 1.7 kg/GJ");
    }
  }
}

TEST(Commands, ALinkTheModelDoesNotReadIsIgnored) {
  // An empty fragment, a name without a value, an unknown name, a repeated name and a bad percent
  // escape each leave nothing to follow.
  for (const char* fragment : {"", "area", "colour=red", "area=1&area=2", "area=%zz"}) {
    EXPECT_FALSE(form::FollowLink(fragment, ",").has_value()) << fragment;
  }
}

// Between commands: what the copy holds, and that once the program has ended only Restart
// does anything.
TEST(Session, RemembersWhatIsShownAndWhetherTheProgramEnded) {
  form::Session session;
  session.Load(",");
  EXPECT_EQ(session.Showing().inputs, form::StartInputs());
  // Restart before Exit returns no steps.
  EXPECT_EQ(session.Restart(",").steps.size(), 0u) << "Restart before the end";

  form::Inputs typed = form::StartInputs();
  typed[1] = "2";
  session.Click(typed, ",");
  // Area 2 doubles the second result: the start area 1 gives "2,16", and area 2 gives "4,32".
  EXPECT_EQ(session.Showing().results[1], "4,32");
  EXPECT_EQ(session.Showing().copy, form::ResultsTable(typed, session.Showing().results));

  // A click that fails keeps its texts and shows dashes: the copy says so.
  typed[5] = "0," + std::string(323, '0') + "5";
  session.Click(typed, ",");
  EXPECT_EQ(session.Showing().results[0], form::kDash);

  // After Exit, clicks, links and a second Exit return no steps and leave what is shown untouched.
  EXPECT_FALSE(session.Exit().steps.empty());
  EXPECT_TRUE(session.Ended());
  EXPECT_TRUE(session.Click(typed, ",").steps.empty());
  EXPECT_TRUE(session.FollowLink("area=3", ",").steps.empty());
  EXPECT_TRUE(session.Exit().steps.empty());
  EXPECT_EQ(session.Showing().results[0], form::kDash) << "nothing changed after the end";

  // Restart after the end gives steps, clears the ended state and brings back the start inputs,
  // after which links are followed again.
  EXPECT_FALSE(session.Restart(",").steps.empty());
  EXPECT_FALSE(session.Ended());
  EXPECT_EQ(session.Showing().inputs, form::StartInputs());
  EXPECT_EQ(session.FollowLink("area=3", ",").shown->inputs[1], "3");
}

// One text in one place: a unit the results panel heads a column with is calc's unit of what
// the column holds, and a panel is called by its title.
TEST(Texts, UnitsAndPanelNamesComeFromOnePlace) {
  EXPECT_EQ(form::StartText(Id::Label25), "%");
  EXPECT_EQ(form::StartText(Id::Label30), "t/év");
  EXPECT_EQ(form::StartText(Id::Label31), "kg/év");
  EXPECT_EQ(form::StartText(Id::Label32), "kg/év");
  EXPECT_EQ(form::SpokenName(Id::Picture2), "Bemenő adatok");
  EXPECT_EQ(form::SpokenName(Id::Picture1), "Számított károsanyag kibocsátás megtakarítás");
  EXPECT_EQ(form::SpokenName(Id::Picture6), "kWh/m²·év");
  EXPECT_EQ(form::SpokenName(Id::Picture4), "GJ/év");
  // A label with its own text may have no accessible name set.
  for (const layout::Control& control : layout::kControls) {
    if (control.kind == layout::Kind::Label && !control.text.empty()) {
      EXPECT_TRUE(control.accessibleName.empty()) << control.name;
    }
  }
}

// The column: every value of both panels once, each with what stands beside it in the
// window, and every control of a panel either in a row or one the column leaves out.
TEST(Column, HoldsEveryValueOnceBesideItsNameAndUnit) {
  // Each row is written as "[panel]" for a panel's start and "across " for a row spanning the
  // column. A carrier's value is written as heading name | control | heading unit, and a unit
  // picture is appended after a blank.
  std::vector<std::string> rows;
  for (const form::ColumnPanel& panel : form::ColumnPanels()) {
    rows.push_back("[" + NameOf(panel.panel) + "]");
    for (const form::ColumnRow& row : panel.rows) {
      std::string line = row.across ? "across " : "";
      if (row.heading) line += NameOf(row.heading->name) + " | ";
      line += NameOf(row.control);
      if (row.heading) (line += " | ") += NameOf(row.heading->unit);
      if (row.unitPicture) (line += ' ') += NameOf(*row.unitPicture);
      rows.push_back(line);
    }
  }
  const std::vector<std::string> expected{
      "[Picture2]",
      "across Label35",
      "across Label1",
      "Text1 Picture6",
      "Label3 Picture7",
      "across Label4",
      "Text2 Picture5",
      "across Label38",
      "Label39 Picture4",
      "[Picture1]",
      "across Label28",
      "across Line2",
      "across Label5",
      "Label9 | Text3 | Label25",
      "Label10 | Label11 | Label30",
      "Label15 | Label16 | Label31",
      "Label20 | Label21 | Label32",
      "across Line2",
      "across Label6",
      "Label9 | Text4 | Label25",
      "Label10 | Label12 | Label30",
      "Label15 | Label17 | Label31",
      "Label20 | Label22 | Label32",
      "across Line2",
      "across Label7",
      "Label9 | Text5 | Label25",
      "Label10 | Label13 | Label30",
      "Label15 | Label18 | Label31",
      "Label20 | Label23 | Label32",
      "across Line2",
      "across Label8",
      "Label9 | Text6 | Label25",
      "Label10 | Label14 | Label30",
      "Label15 | Label19 | Label31",
      "Label20 | Label24 | Label32",
  };
  EXPECT_EQ(rows, expected);

  // Each rule is the one drawn above its carrier in the window.
  for (const form::CarrierLabel& carrier : form::kCarrierLabels) {
    // Each carrier's rule must be a line above its label and below the label of every carrier
    // higher up, so it separates that carrier from the one before.
    const layout::Control& rule = layout::ControlOf(carrier.ruleAbove);
    EXPECT_EQ(rule.kind, layout::Kind::Line);
    EXPECT_LT(rule.top, layout::ControlOf(carrier.label).top);
    for (const form::CarrierLabel& other : form::kCarrierLabels) {
      const layout::Control& below = layout::ControlOf(other.label);
      if (below.top < layout::ControlOf(carrier.label).top) {
        EXPECT_LT(below.top, rule.top);
      }
    }
  }
  EXPECT_TRUE(form::ScaledInColumn(Id::Picture3));
  EXPECT_FALSE(form::ScaledInColumn(Id::Picture6));
  EXPECT_FALSE(form::ScaledInColumn(Id::Picture1));
}

TEST(Focus, TheColumnPutsItsOwnButtonsAndTheSiteLinkAfterKilepes) {
  // The column's chain is the window's chain with four of the column's own buttons inserted right
  // after Command2. Both chains begin and end on the same targets, and the window's chain holds
  // only controls.
  const std::vector<form::Target> window = form::FocusChain(form::Arrangement::Window);
  const std::vector<form::Target> column = form::FocusChain(form::Arrangement::Column);
  ASSERT_EQ(column.size(), window.size() + 4);
  const auto exit = std::find(column.begin(), column.end(), form::Target{Id::Command2});
  ASSERT_NE(exit, column.end());
  EXPECT_EQ(*(exit + 1), form::Target{form::OwnButton::CopyLink});
  EXPECT_EQ(*(exit + 2), form::Target{form::OwnButton::Print});
  EXPECT_EQ(*(exit + 3), form::Target{form::OwnButton::Batch});
  EXPECT_EQ(*(exit + 4), form::Target{form::OwnButton::SiteLink});
  EXPECT_EQ(column.front(), window.front());
  EXPECT_EQ(column.back(), window.back());
  for (const form::Target& target : window) EXPECT_TRUE(std::holds_alternative<Id>(target));
  // The link opens the address the label shows.
  EXPECT_TRUE(form::kSiteLink.address.find(form::StartText(form::kSiteLink.label)) !=
              std::string_view::npos);
  EXPECT_TRUE(form::kSiteLink.address.starts_with("https://"));
}

// Where the window fits at a readable size it is shown; a phone held either way, a short or
// zoomed window, larger text or a finger get the column.
TEST(Arrangement, TheWindowOnlyWhereItFitsAtAReadableSize) {
  using form::Arrangement;
  // Exactly 492 by 584 at 16 px text keeps the window, while 491.99 wide does not, and a touch
  // screen always gets the column. At 1280 x 800, 20 px text keeps the window but 32 px does not,
  // while 1920 x 1200 still fits at 32 px. 8 px text never lowers the 492 by 584 threshold.
  const struct {
    const char* name;
    form::Screen screen;
    Arrangement arrangement;
  } rows[] = {
      {"desktop 1280 x 800", {1280, 800, 16, false}, Arrangement::Window},
      {"exactly the window", {492, 584, 16, false}, Arrangement::Window},
      {"a pixel narrower", {491, 800, 16, false}, Arrangement::Column},
      {"a pixel shorter", {1280, 583, 16, false}, Arrangement::Column},
      {"a fraction narrower", {491.99, 800, 16, false}, Arrangement::Column},
      {"phone portrait 390 x 844", {390, 844, 16, true}, Arrangement::Column},
      {"phone landscape 844 x 390", {844, 390, 16, true}, Arrangement::Column},
      {"tablet landscape 1024 x 768, a finger", {1024, 768, 16, true}, Arrangement::Column},
      {"desktop at 400 %: 320 x 200", {320, 200, 16, false}, Arrangement::Column},
      {"phone at 200 %: 180 x 390", {180, 390, 16, true}, Arrangement::Column},
      {"desktop, 32 px text", {1280, 800, 32, false}, Arrangement::Column},
      {"large desktop, 32 px text", {1920, 1200, 32, false}, Arrangement::Window},
      {"desktop, 20 px text", {1280, 800, 20, false}, Arrangement::Window},
      {"small text never shrinks the rule below the window",
       {492, 584, 8, false},
       Arrangement::Window},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::ArrangementFor(row.screen), row.arrangement) << row.name;
  }
}

// Enter in a field: nothing in the window; in the column the next field down, and in the last
// one the calculation.
TEST(Keys, EnterMovesDownTheColumnAndCalculatesInItsLastField) {
  // In the column, Enter moves to the next field in column order and calculates in the last one;
  // in the window it neither moves nor gives a command.
  std::vector<std::string> column;
  for (const calc::Field field : form::ColumnFields()) {
    const form::EnterKey enter = form::EnterIn(form::Arrangement::Column, form::IdOf(field));
    column.push_back(NameOf(form::IdOf(field)) + " -> " +
                     (enter.next                                  ? NameOf(*enter.next)
                      : enter.command == form::Command::Calculate ? "Calculate"
                                                                  : "nothing"));
    const form::EnterKey window = form::EnterIn(form::Arrangement::Window, form::IdOf(field));
    EXPECT_FALSE(window.next.has_value());
    EXPECT_EQ(window.command, form::Command::None);
  }
  EXPECT_EQ(column,
            (std::vector<std::string>{"Text1 -> Text2", "Text2 -> Text3", "Text3 -> Text4",
                                      "Text4 -> Text5", "Text5 -> Text6", "Text6 -> Calculate"}));
  // On a button, Enter in the column gives neither a move nor a command.
  const form::EnterKey button = form::EnterIn(form::Arrangement::Column, Id::Command1);
  EXPECT_FALSE(button.next.has_value());
  EXPECT_EQ(button.command, form::Command::None);

  // A device that can share gets a share button, others a copy button; the copy-link chord copies
  // either way.
  EXPECT_EQ(form::LinkButtonFor(true).command, form::Command::ShareLink);
  EXPECT_EQ(form::LinkButtonFor(true).text, "Megosztás…");
  EXPECT_EQ(form::LinkButtonFor(false).command, form::Command::CopyLink);
  EXPECT_EQ(form::LinkButtonFor(false).text, form::kCopyLinkAction);
  EXPECT_EQ(form::CommandFor(form::kCopyLinkChord), form::Command::CopyLink)
      << "the chord copies, share sheet or not";
}

// In the column a rejected field is brought into view with its label and marked for its box,
// and has the focus after it; a calculation brings the collector's results into view. The
// window's steps stay the window's.
TEST(Commands, TheColumnShowsTheRejectedFieldAndTheResults) {
  // "4.5" is no number under the comma, so Text1 is rejected along with Text4's "x".
  form::Inputs rejected = form::StartInputs();
  rejected[0] = "4.5";
  rejected[3] = "x";
  form::Inputs failing = form::StartInputs();
  failing[5] = "0," + std::string(323, '0') + "5";
  // In the column, each rejection is shown and marked with its label, boxed, reset and then given
  // the focus. A calculation, successful or failed, shows the collector's results Label3 and
  // Label39, and a failed one writes its link before its box. A followed link adds no show step,
  // so the page stays at its top. The window row keeps the window's steps.
  const struct {
    const char* name;
    form::Outcome outcome;
    std::vector<std::string> steps;
  } rows[] = {
      {"click",
       form::Click(form::StartInputs(), ",", form::Arrangement::Column),
       {"focus Command1", "results 2,16 … 6,12", "show Label3 Label39", "tooltips",
        "link yield=600&area=1&gas=80&electric=100&oil=70&coal=60"}},
      {"click with two rejected fields",
       form::Click(rejected, ",", form::Arrangement::Column),
       {"focus Command1", "show marked Label1 Text1", "box Text1: Adjon meg számot!",
        "reset Text1 := 600", "focus Text1", "show marked Label6 Text4",
        "box Text4: Adjon meg számot!", "reset Text4 := 100", "focus Text4", "results 2,16 … 6,12",
        "tooltips"}},
      {"a click that cannot be carried out",
       form::Click(failing, ",", form::Arrangement::Column),
       {"focus Command1", "results – … –", "show Label3 Label39", "tooltips",
        "link yield=600&area=1&gas=80&electric=100&oil=70&coal=0." + std::string(323, '0') + "5",
        "box -: A számítás a megadott adatokkal nem végezhető el!"}},
      {"the same rejections in the window",
       form::Click(rejected, ",", form::Arrangement::Window),
       {"focus Command1", "box Text1: Adjon meg számot!", "reset Text1 := 600",
        "box Text4: Adjon meg számot!", "reset Text4 := 100", "results 2,16 … 6,12", "tooltips"}},
      {"a link in the column stays at the page's top",
       *form::FollowLink("area=2", ",", form::Arrangement::Column),
       {"fill 600 2 80 100 70 60", "focus Command1", "results 2,16 … 12,24", "tooltips",
        "link yield=600&area=2&gas=80&electric=100&oil=70&coal=60"}},
      {"a link's rejected field in the column",
       *form::FollowLink("gas=x", ",", form::Arrangement::Column),
       {"fill 600 1 x 100 70 60", "focus Command1", "show marked Label5 Text3",
        "box Text3: Adjon meg számot!", "reset Text3 := 80", "focus Text3", "results 2,16 … 6,12",
        "tooltips"}},
  };
  for (const auto& row : rows) EXPECT_EQ(Describe(row.outcome), row.steps) << row.name;
}

// A screen reader in the column hears what changed, or the collector's results when nothing
// did; nothing when the calculation failed (its box says so) and nothing in the window.
TEST(Session, TheColumnAnnouncesWhatACalculationChanged) {
  // Collects the texts of every announce step, in order.
  const auto announced = [](const form::Outcome& outcome) {
    std::vector<std::string> lines;
    for (const form::Step& step : outcome.steps) {
      if (const auto* announce = std::get_if<form::AnnounceStep>(&step)) {
        lines.push_back(announce->text);
      }
    }
    return lines;
  };
  form::Session session;
  session.Load(",");
  // With nothing changed since the load, the column announces the collector's two results.
  const std::string collector =
      "Fajlagos hőenergia, GJ/m²·év: 2,16; Összes megtakarítható hőenergia, GJ/év: 2,16";
  EXPECT_EQ(announced(session.Click(form::StartInputs(), ",", form::Arrangement::Column)),
            std::vector<std::string>{collector})
      << "nothing changed";

  form::Inputs typed = form::StartInputs();
  typed[2] = "90";  // gas: only its three results change
  // Only the three gas results changed, so they alone are announced, in one announcement.
  const form::Outcome gas = session.Click(typed, ",", form::Arrangement::Column);
  ASSERT_EQ(announced(gas).size(), 1u);
  EXPECT_EQ(announced(gas)[0],
            "Gáz, szén-dioxid, t/év: 0,134; Gáz, nitrogén-oxidok, kg/év: 0,18; "
            "Gáz, kén-dioxid, kg/év: 0,019");
  const auto results = std::find_if(gas.steps.begin(), gas.steps.end(), [](const auto& step) {
    return std::holds_alternative<form::ResultsStep>(step);
  });
  ASSERT_NE(results, gas.steps.end());
  // The announcement must follow the results step directly.
  EXPECT_TRUE(std::holds_alternative<form::AnnounceStep>(*(results + 1))) << "right after them";

  // Gas back at 80 in the window gives no announcement, and the failing coal value then gives none
  // in the column either.
  typed[2] = "80";
  EXPECT_TRUE(announced(session.Click(typed, ",", form::Arrangement::Window)).empty());
  typed[5] = "0," + std::string(323, '0') + "5";
  EXPECT_TRUE(announced(session.Click(typed, ",", form::Arrangement::Column)).empty());
}

// Column fields come in reading order, each named by the label that stands before it. The
// collector's results are Label3 and Label39.
TEST(Column, FieldsInReadingOrderAndWhatNamesEach) {
  std::vector<std::string> fields;
  for (const calc::Field field : form::ColumnFields()) {
    const Id id = form::IdOf(field);
    fields.push_back(NameOf(form::ColumnLabelOf(id)) + " " + NameOf(id));
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"Label1 Text1", "Label4 Text2", "Label5 Text3",
                                              "Label6 Text4", "Label7 Text5", "Label8 Text6"}));
  std::vector<std::string> collector;
  for (const calc::ResultLabel label : form::CollectorResults()) {
    collector.push_back(NameOf(form::IdOf(label)));
  }
  EXPECT_EQ(collector, (std::vector<std::string>{"Label3", "Label39"}));
}

}  // namespace
