/*
 * Maps key chords and Form1's buttons to commands, and works out what Enter and pasted text do in
 * a box. Two constant tables drive this: one pairs each button with its command, and the other
 * pairs a modifier chord with its command. CommandFor tries the buttons' access keys first and
 * then the chord table. ButtonOf and CommandOf read the button table in both directions. EnterIn
 * walks the column's field order, and SingleLine drops line breaks from text as it is typed or
 * pasted.
 */
#include "form/keys.h"

namespace form {
namespace {

// Two chords match only when the letter and all three modifiers agree, so a chord with an extra
// modifier matches no entry.
bool SameChord(const Chord& a, const Chord& b) {
  return a.letter == b.letter && a.alt == b.alt && a.ctrl == b.ctrl && a.shift == b.shift;
}

// The buttons of Form1 and what pressing each does.
struct ButtonCommand {
  Id button;
  Command command;
};
constexpr std::array<ButtonCommand, 2> kButtonCommands{{
    {Id::Command1, Command::Calculate},
    {Id::Command2, Command::Exit},
}};

// The chords that work anywhere, besides the buttons' access keys.
struct ChordCommand {
  Chord chord;
  Command command;
};
constexpr std::array<ChordCommand, 4> kChordCommands{{
    {kCopyChord, Command::Copy},
    {kPrintChord, Command::Print},
    {kCopyLinkChord, Command::CopyLink},
    {kBatchChord, Command::Batch},
}};

}  // namespace

Command CommandFor(const Chord& chord) {
  // A button is pressed only by Alt with no other modifier. Alt+Shift+S falls through to the chord
  // table.
  if (chord.alt && !chord.ctrl && !chord.shift) {
    for (const ButtonCommand& entry : kButtonCommands) {
      if (chord.letter == AccessKey(entry.button)) return entry.command;
    }
  }
  for (const ChordCommand& entry : kChordCommands) {
    if (SameChord(chord, entry.chord)) return entry.command;
  }
  return Command::None;
}

std::string ChordText(const Chord& chord, std::string_view control) {
  std::string text;
  // The modifiers are written in a fixed order, Ctrl, then Alt, then Shift, whatever order they
  // were pressed in. For example, ctrl and shift with 'L' gives "Ctrl+Shift+L".
  if (chord.ctrl) (text += control) += '+';
  if (chord.alt) text += "Alt+";
  if (chord.shift) text += "Shift+";
  return text + chord.letter;
}

std::optional<Id> ButtonOf(Command command) {
  for (const ButtonCommand& entry : kButtonCommands) {
    if (entry.command == command) return entry.button;
  }
  return std::nullopt;
}

Command CommandOf(Id button) {
  for (const ButtonCommand& entry : kButtonCommands) {
    if (entry.button == button) return entry.command;
  }
  return Command::None;
}

EnterKey EnterIn(Arrangement arrangement, Id field) {
  // The window arrangement gives an empty EnterKey, which has no next field and Command::None.
  if (arrangement != Arrangement::Column) return {};
  const std::vector<calc::Field> fields = ColumnFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (IdOf(fields[i]) != field) continue;
    // A field that is not last moves the focus to the next field. The last field has no next field
    // and calculates instead.
    if (i + 1 < fields.size()) return {IdOf(fields[i + 1]), Command::None};
    return {std::nullopt, Command::Calculate};
  }
  // A control that is not among the column's fields gets the empty EnterKey.
  return {};
}

LinkButton LinkButtonFor(bool canShare) {
  return canShare ? LinkButton{Command::ShareLink, kShareLinkAction}
                  : LinkButton{Command::CopyLink, kCopyLinkAction};
}

std::string SingleLine(std::string_view typed) {
  std::string text;
  text.reserve(typed.size());
  for (const char c : typed) {
    if (kLineBreaks.find(c) == std::string_view::npos) text += c;
  }
  return text;
}

}  // namespace form
