#pragma once
// The table of cases both faces must agree on (form/tests/cases.json, compiled in), read for
// one decimal separator: every comma in a text of the table becomes that separator, and the
// cases meant for another separator are left out.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cases {

struct Step {
  enum class Kind {
    Type,            // focus `target` (if any), select its text, type `text` over it
    Paste,           // focus `target`, select its text, paste `text` over it
    Click,           // a mouse click on `target`
    Key,             // `chord` to the focused control
    KeyAsBoxCloses,  // `chord` right after the last box of the step before closes
  };
  Kind kind;
  std::string target;  // a control's name; empty for typing at the caret
  std::string text;
  std::string chord;  // "Alt+S", "Enter", "KP_Delete"...
};

struct Box {
  std::string message;
  // Controls and the texts they show while the box is open.
  std::vector<std::pair<std::string, std::string>> shows;
};

// (control name, text) in the order the table gives them.
using Texts = std::vector<std::pair<std::string, std::string>>;
using CopiedRow = std::array<std::string, 3>;

struct Case {
  std::string name;
  std::vector<Step> steps;
  std::optional<std::vector<Box>> boxes;  // unset: not checked
  Texts fields;                           // empty: not checked
  Texts results;
  std::optional<std::string> focus;
  bool ended = false;
  std::optional<std::vector<CopiedRow>> copied;
};

struct Font {
  std::string family;
  int pixelSize;
  bool bold;
  bool italic;
};

struct Table {
  Texts startFields;   // Text1..Text6
  Texts startResults;  // in calc::kResultLabels order
  std::string startFocus;
  std::vector<CopiedRow> startCopied;
  std::vector<std::string> focusChain;
  int opensLeft = 0;
  int opensTop = 0;
  std::map<std::string, std::string> roles;   // "window", "group", "image", "textbox"...
  std::map<std::string, std::string> spoken;  // what a screen reader says, values included
  std::map<std::string, Font> fonts;
  // Form1's own texts ("caption", "warningTitle", "ok", "endedNote", "restart") and sizes
  // ("warningMinimumWidth", "smallestResultPixelSize").
  std::map<std::string, std::string> texts;
  std::map<std::string, int> sizes;
  std::map<std::string, std::string> toolTips;  // in local notation
  std::vector<Case> cases;
};

// The table for runs whose decimal separator is `separator` (UTF-8).
Table Load(std::string_view separator);

// The texts of `texts` as a list in the order of `names`, or nullopt when `texts` leaves one
// of them out.
std::optional<std::vector<std::string>> InOrder(const Texts& texts,
                                                const std::vector<std::string>& names);

}  // namespace cases
