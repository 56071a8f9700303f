#pragma once
// What keys, menus and pastes do in Form1, for every face.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "form/controls.h"
#include "form/texts.h"

namespace form {

// What a key chord, a button or a menu entry does.
// Restart is the page's own button's, once the program has ended; ShareLink hands the link to
// the platform's share sheet (LinkButtonFor). Batch computes a table file (form/batch_file.h).
enum class Command { None, Calculate, Exit, Copy, Print, CopyLink, Restart, ShareLink, Batch };

// A key chord. A letter is given in upper case.
struct Chord {
  char letter;  // 'A'..'Z'
  bool alt;
  bool ctrl;
  bool shift;
};

// Alt and a button's access key press the button (Alt+S: Calculate, Alt+K: Exit);
// Ctrl+Shift+C copies the results table, Ctrl+P prints the report, Ctrl+Shift+L copies the
// link (kCopyLinkAction; a face without an address has none and ignores it), Ctrl+O computes a
// table file, as a program opens a file (kBatchAction, form/batch_file.h). Enter is none of
// them: in a text box it starts nothing, on a button it presses that button as any toolkit
// does.
Command CommandFor(const Chord& chord);
inline constexpr Chord kCopyChord{'C', false, true, true};
inline constexpr Chord kPrintChord{'P', false, true, false};
inline constexpr Chord kCopyLinkChord{'L', false, true, true};
inline constexpr Chord kBatchChord{'O', false, true, false};

// The chord as a key list names it, modifiers first: "Ctrl+Shift+L" (`control` "Control" gives
// the spelling ARIA's keyshortcuts want: "Control+Shift+L").
std::string ChordText(const Chord& chord, std::string_view control = "Ctrl");

// The button a command presses, if it is one of Form1's, and the command a button gives.
std::optional<Id> ButtonOf(Command command);
Command CommandOf(Id button);

// The entries of a panel's context menu, in order, each with its chord, which works anywhere
// in the window; and the panels that have the menu.
struct PanelAction {
  Command command;
  std::string_view text;  // with the access key's "&"
  Chord chord;
};
inline constexpr std::array<PanelAction, 3> kPanelActions{{
    {Command::Copy, kCopyAction, kCopyChord},
    {Command::Print, kPrintAction, kPrintChord},
    {Command::Batch, kBatchAction, kBatchChord},
}};
inline constexpr std::array<Id, 2> kPanelsWithMenu{Id::Picture1, Id::Picture2};

// What Enter does in a text box. In the window nothing: it starts no calculation, as the
// window's toolkit has it. In the column, where a phone's keyboard shows its Enter key, it moves
// to the next field in the column's order (`next`), and in the last field it calculates
// (`command`). Neither for a control that is no field.
struct EnterKey {
  std::optional<Id> next;
  Command command = Command::None;
};
EnterKey EnterIn(Arrangement arrangement, Id field);

// The column's link button: where the face has its platform's share sheet (a phone), "Megosztás…"
// hands the link to it (and copies it where the sheet fails); elsewhere it copies the link.
// Ctrl+Shift+L copies it everywhere.
struct LinkButton {
  Command command;
  std::string_view text;
};
LinkButton LinkButtonFor(bool canShare);

// The text a one-line box holds when `typed` is typed or pasted into it: line breaks (CR, LF)
// are dropped, so a value copied from a spreadsheet cell with its line break reads as the
// value. Everything else is kept as it is.
inline constexpr std::string_view kLineBreaks = "\r\n";
std::string SingleLine(std::string_view typed);

}  // namespace form
