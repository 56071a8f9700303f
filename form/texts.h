#pragma once
// Form1's own texts and the sizes every face keeps. Captions are the layout's (layout/layout.h),
// the fields' texts, headings, units and messages calc's (calc/field_table.h); every text
// stands in one place.

#include <array>
#include <string_view>

#include "layout/layout.h"

namespace form {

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
// Where the face has its platform's share sheet (a phone), the same button hands the link to it.
inline constexpr std::string_view kShareLinkAction = "Megosztás…";
// The report of the last calculation, printed; beside the copy in both panels' menus.
inline constexpr std::string_view kPrintAction = "&Nyomtatás…";
// A table file computed, one row of results per row (form/batch_file.h); beside the print.
inline constexpr std::string_view kBatchAction = "&Táblázat számítása…";
// The box shown when printing is asked for and the print dialog cannot be opened.
inline constexpr std::string_view kPrintTitle = "NYOMTATÁS";
inline constexpr std::string_view kPrintUnavailable =
    "A nyomtatás most nem érhető el: a nyomtatási modul nem található vagy nem tölthető be.";
inline constexpr std::array<std::string_view, 3> kTableHeader{"Megnevezés", "Érték",
                                                              "Mértékegység"};
// A page cannot close its tab: what it says instead, and the button that starts it again.
inline constexpr std::string_view kEndedNote = "A program befejeződött.";
inline constexpr std::string_view kRestart = "Újraindítás";
// A page installed to a home screen is named there by the program's short name.
inline constexpr std::string_view kShortName = "Tarquen";
// What a page says when its browser runs no scripts: it computes nothing without them.
inline constexpr std::string_view kNeedsScript =
    "A kalkulátor JavaScript nélkül nem működik. Engedélyezze a JavaScriptet a böngészőben, "
    "majd töltse be újra az oldalt.";

// The smallest pixel size a result is shrunk to when it is wider than its cell; below it a
// digit is no longer a digit.
inline constexpr int kSmallestResultPixelSize = 5;
// The narrowest warning box: title bars with buttons on both sides cut "HIBÁS ADAT" in a
// narrower one.
inline constexpr int kWarningMinimumWidth = 240;

}  // namespace form
