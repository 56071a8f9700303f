// The form model on its own: the table of cases both faces share, run against the model's
// decisions, then the decisions the table does not reach.

#include "form/model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/field_table.h"
#include "calc/testing/logging_fields.h"
#include "form/tests/case_table.h"

namespace {

using form::Id;

std::string NameOf(Id id) {
  return std::string(layout::ControlOf(id).name);
}

std::optional<Id> IdNamed(const std::string& name) {
  for (const layout::Control& control : layout::kControls) {
    if (control.name == name && control.index < 0) return control.id;
  }
  return std::nullopt;
}

// "Alt+S" -> the chord; nullopt for a key that is not a letter chord (Tab, Enter, keypad).
std::optional<form::Chord> ChordOf(const std::string& text) {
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
  if (rest.size() != 1 || rest[0] < 'A' || rest[0] > 'Z') return std::nullopt;
  chord.letter = rest[0];
  return chord;
}

// A face that only remembers: the texts and captions as the model's Play leaves them, and at
// each box what every control showed.
class Face final : public calc::FormFields {
 public:
  struct Seen {
    std::string message;
    std::map<std::string, std::string> shown;
  };

  form::Inputs texts = form::StartInputs();
  form::Results captions;
  std::vector<Seen> boxes;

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
  void ShowWarning(const std::string& message) override { boxes.push_back({message, Shown()}); }
};

struct TableRun {
  std::string separator;
  cases::Case c;
};

void PrintTo(const TableRun& run, std::ostream* out) {
  *out << run.c.name << " (separator " << run.separator << ")";
}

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
  form::Outcome last = form::Load(run.separator);
  form::Play(last, face);
  Id focus = last.focus;
  bool ended = false;
  std::optional<std::string> copied;

  const auto command = [&](form::Command what) {
    switch (what) {
      case form::Command::Calculate:
        last = form::Click(face.texts, run.separator);
        focus = last.focus;
        form::Play(last, face);
        break;
      case form::Command::Exit:
        ended = true;
        break;
      case form::Command::Copy:
        copied = form::ResultsTable(last.calculated, face.captions);
        break;
      case form::Command::Print:     // opens a dialog; changes nothing the table looks at
      case form::Command::CopyLink:  // copies the page's address, which the table has not
      case form::Command::None:
        break;
    }
  };

  for (const cases::Step& step : run.c.steps) {
    switch (step.kind) {
      case cases::Step::Kind::Type:
      case cases::Step::Kind::Paste: {
        if (!step.target.empty()) focus = *IdNamed(step.target);
        const std::optional<calc::Field> field = form::FieldAt(focus);
        ASSERT_TRUE(field.has_value()) << "typing into " << NameOf(focus);
        std::string& text = face.texts[util::IndexOf(*field)];
        // Into a field: over its text; without one: at the caret, at the end after typing.
        text = (step.target.empty() ? text : std::string()) + form::SingleLine(step.text);
        break;
      }
      case cases::Step::Kind::Click:
        command(*IdNamed(step.target) == Id::Command1 ? form::Command::Calculate
                                                      : form::Command::Exit);
        break;
      case cases::Step::Kind::Key:
      case cases::Step::Kind::KeyAsBoxCloses:
        if (step.chord == "Tab" || step.chord == "Shift+Tab") {
          focus = form::NextInChain(focus, step.chord == "Shift+Tab");
        } else if (const std::optional<form::Chord> chord = ChordOf(step.chord)) {
          command(form::CommandFor(*chord));
        } else if (step.chord == "Enter") {
          // In a text box Enter is no command; the model has nothing to do.
          ASSERT_TRUE(form::FieldAt(focus).has_value());
        } else {
          GTEST_SKIP() << step.chord << " moves a caret, which only a face has";
        }
        break;
    }
  }

  if (run.c.boxes) {
    ASSERT_EQ(face.boxes.size(), run.c.boxes->size());
    for (std::size_t i = 0; i < face.boxes.size(); ++i) {
      EXPECT_EQ(face.boxes[i].message, (*run.c.boxes)[i].message) << "box " << i;
      for (const auto& [name, text] : (*run.c.boxes)[i].shows) {
        EXPECT_EQ(face.boxes[i].shown.at(name), text) << name << " while box " << i << " is open";
      }
    }
  }
  const std::map<std::string, std::string> shown = face.Shown();
  for (const auto& [name, text] : run.c.fields) EXPECT_EQ(shown.at(name), text) << name;
  for (const auto& [name, text] : run.c.results) EXPECT_EQ(shown.at(name), text) << name;
  if (run.c.focus) {
    EXPECT_EQ(NameOf(focus), *run.c.focus);
  }
  EXPECT_EQ(ended, run.c.ended);
  if (run.c.copied) {
    std::string expected;
    for (const cases::CopiedRow& row : *run.c.copied) {
      expected += row[0] + '\t' + row[1] + '\t' + row[2] + '\n';
    }
    EXPECT_EQ(copied, expected);
  }
}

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

class StartUp : public testing::TestWithParam<std::string> {};

// The load step, the focus chain, the roles, the spoken names, Form1's own texts and sizes,
// the tooltips and the faces of the table.
TEST_P(StartUp, AsTheTableSays) {
  const std::string& separator = GetParam();
  const cases::Table table = cases::Load(separator);
  const form::Outcome loaded = form::Load(separator);
  EXPECT_TRUE(loaded.rejections.empty());
  EXPECT_TRUE(loaded.failure.empty());
  for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
    EXPECT_EQ(table.startFields[i].first, NameOf(form::kFieldIds[i]));
    EXPECT_EQ(loaded.calculated[i], table.startFields[i].second);
    EXPECT_EQ(form::StartText(form::kFieldIds[i]), table.startFields[i].second);
  }
  for (std::size_t i = 0; i < calc::kResultLabels.size(); ++i) {
    EXPECT_EQ(table.startResults[i].first, NameOf(form::kResultIds[i]));
    EXPECT_EQ(loaded.results[i], table.startResults[i].second) << table.startResults[i].first;
  }
  EXPECT_EQ(NameOf(loaded.focus), table.startFocus);

  std::vector<std::string> chain;
  chain.reserve(form::kFocusChain.size());
  for (const Id id : form::kFocusChain) chain.push_back(NameOf(id));
  EXPECT_EQ(chain, table.focusChain);

  EXPECT_EQ(layout::TwipsToPixels(layout::kWindow.left), table.opensLeft);
  EXPECT_EQ(layout::TwipsToPixels(layout::kWindow.top), table.opensTop);

  const std::map<form::Role, std::string> roleNames{
      {form::Role::Window, "window"},      {form::Role::Group, "group"},
      {form::Role::Image, "image"},        {form::Role::Label, "label"},
      {form::Role::TextBox, "textbox"},    {form::Role::Button, "button"},
      {form::Role::Separator, "separator"}};
  for (const auto& [name, role] : table.roles) {
    EXPECT_EQ(roleNames.at(form::RoleOf(*IdNamed(name))), role) << name;
  }
  for (const auto& [name, said] : table.spoken) {
    const Id id = *IdNamed(name);
    const std::optional<calc::ResultLabel> label = form::ResultAt(id);
    const std::string spoken =
        label ? form::SpokenResult(*label, loaded.results[util::IndexOf(*label)])
              : form::SpokenName(id);
    EXPECT_EQ(spoken, said) << name;
  }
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
  std::map<std::string, std::string> toolTips;
  for (const layout::Control& control : layout::kControls) {
    const std::string tip = form::ToolTip(control.id, form::UsableNumberFormat(separator));
    if (!tip.empty()) toolTips[std::string(control.name)] = tip;
  }
  EXPECT_EQ(toolTips, table.toolTips) << "every control with a tooltip, and no other";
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
  EXPECT_TRUE(outcome.failure.empty());
  EXPECT_EQ(outcome.results[0], "2.16");
}

TEST(Keys, TheButtonsAccessKeysTheCopyPrintAndLinkChords) {
  const struct {
    form::Chord chord;
    form::Command command;
  } rows[] = {
      {{'S', true, false, false}, form::Command::Calculate},
      {{'K', true, false, false}, form::Command::Exit},
      {{'C', false, true, true}, form::Command::Copy},
      {{'P', false, true, false}, form::Command::Print},
      {{'L', false, true, true}, form::Command::CopyLink},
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
  EXPECT_EQ(form::AccessKey(Id::Command1), 'S');
  EXPECT_EQ(form::AccessKey(Id::Command2), 'K');
  EXPECT_EQ(form::AccessKey(Id::Label26), 0);
  EXPECT_EQ(form::ShownCaption(Id::Command1), "Számítás");
  EXPECT_EQ(form::ShownCaption(Id::Label36), "Program verzió: 2010/1");
}

TEST(Focus, TabGoesRoundAndStartsFromOutsideTheChain) {
  EXPECT_EQ(form::NextInChain(Id::Picture7, false), Id::Picture1);
  EXPECT_EQ(form::NextInChain(Id::Picture1, true), Id::Picture7);
  EXPECT_EQ(form::NextInChain(Id::Text6, false), Id::Command1);
  EXPECT_EQ(form::NextInChain(Id::Label11, false), Id::Picture1);  // a label never has it
  EXPECT_EQ(form::NextInChain(Id::Label11, true), Id::Picture7);
  for (const Id id : form::kFocusChain) {
    EXPECT_FALSE(form::SpokenName(id).empty()) << NameOf(id) << " would be read as a bare role";
  }
}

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

TEST(Click, RejectionsComeBeforeTheFailureAndTheFailureShowsDashes) {
  form::Inputs typed = form::StartInputs();
  typed[0] = "abc";
  typed[5] = "0," + std::string(323, '0') + "5";
  const form::Outcome outcome = form::Click(typed, ",");
  ASSERT_EQ(outcome.rejections.size(), 1u);
  EXPECT_EQ(outcome.rejections[0].field, calc::Field::Text1);
  EXPECT_EQ(outcome.rejections[0].message, calc::kNotANumberMessage);
  EXPECT_EQ(outcome.rejections[0].reset, "600");
  EXPECT_EQ(outcome.failure, calc::kCannotComputeMessage);
  for (const std::string& result : outcome.results) EXPECT_EQ(result, form::kDash);
  EXPECT_EQ(outcome.calculated[0], "600");
  EXPECT_EQ(outcome.calculated[5], typed[5]);
  EXPECT_EQ(outcome.focus, Id::Command1);

  // Played on a face: the box, then the reset, then every caption, then the failure's box.
  calc::LoggingFields face;
  face.ClearLog();
  form::Play(outcome, face);
  const std::vector<std::string> lines = face.Lines();
  ASSERT_EQ(lines.size(), 1u + 1u + calc::kResultLabels.size() + 1u);
  EXPECT_EQ(lines.front(), "warning: Adjon meg számot!");
  EXPECT_EQ(lines[1], "Text1 := 600");
  EXPECT_EQ(lines[2], "Label3 = –");
  EXPECT_EQ(lines.back(), "warning: A számítás a megadott adatokkal nem végezhető el!");
}

TEST(Click, ARangeRejectionKeepsTheFieldsOwnMessageAndResetText) {
  for (const calc::InputField& input : calc::kInputFields) {
    form::Inputs typed = form::StartInputs();
    typed[util::IndexOf(input.field)] = "-5";
    const form::Outcome outcome = form::Click(typed, ",");
    ASSERT_EQ(outcome.rejections.size(), 1u) << input.name;
    EXPECT_EQ(outcome.rejections[0].field, input.field);
    EXPECT_EQ(outcome.rejections[0].message, input.rangeMessage);
    EXPECT_EQ(outcome.rejections[0].reset, form::StartInputs()[util::IndexOf(input.field)]);
    EXPECT_EQ(outcome.calculated, form::StartInputs());
  }
}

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
  for (std::size_t end; (end = table.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(table.substr(start, end - start));
  }
  EXPECT_EQ(start, table.size()) << "every row ends with a line feed";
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
  const auto overlaps = [](Id a, Id b) {
    const layout::Control& x = layout::ControlOf(a);
    const layout::Control& y = layout::ControlOf(b);
    return x.left < y.left + y.width && y.left < x.left + x.width;
  };
  const auto above = [](Id heading, Id value) {
    return layout::ControlOf(heading).top < layout::ControlOf(value).top;
  };
  for (const form::ColumnHeading& heading : form::kPollutantHeadings) {
    EXPECT_TRUE(above(heading.name, heading.unit)) << form::StartText(heading.name);
  }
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

}  // namespace
