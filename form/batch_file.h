#pragma once
// A table file computed from a face's own command: the window's "Táblázat számítása…" in the
// panels' menu (Ctrl+O), the page's file chooser, its button in the column and a file dropped
// on it. The engine is form/batch.h; decided here is what surrounds it in a face: the command's
// texts, the dialogs' titles and file types, the name the results are offered under and what
// that name says of their form, the settings the engine runs with, and the texts shown while
// it runs and once it has ended. Standard C++20.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "form/batch.h"
#include "form/command_line.h"
#include "form/outcome.h"
#include "form/report.h"
#include "form/texts.h"

namespace form {

// The command's text is Form1's (kBatchAction, in form/texts.h), its chord the keys'
// (kBatchChord).
// The title of the progress dialog and of the boxes that say how the run ended.
inline constexpr std::string_view kBatchTitle = "TÁBLÁZAT SZÁMÍTÁSA";
// The titles of the dialogs that choose the table and where its results go.
inline constexpr std::string_view kBatchOpenTitle = "A számítandó táblázat";
inline constexpr std::string_view kBatchSaveTitle = "Az eredmények mentése";
// The button that stops a run (nothing is saved), and the page's two once it has ended: the
// one that saves the results (a download) and the one that closes the box.
inline constexpr std::string_view kBatchCancel = kClientDialogCancel;  // "Mégse"
inline constexpr std::string_view kBatchSave = "Mentés";
inline constexpr std::string_view kBatchClose = "Bezárás";

// The kinds of file a dialog offers: a name and the extensions it matches (without their
// dots; none: every file). A table is what spreadsheets save; JSON Lines is the other form
// the results can take (the window offers it where it asks for the file's name).
struct BatchFileType {
  std::string_view name;
  std::array<std::string_view, 3> extensions;
};
inline constexpr BatchFileType kTableFiles{"Táblázatok", {"csv", "tsv", "txt"}};
inline constexpr BatchFileType kJsonLinesFiles{"JSON Lines", {"jsonl", "ndjson", "json"}};
inline constexpr BatchFileType kAllFiles{"Minden fájl", {}};

// The name the results of the table `input` are offered under: its stem with "-eredmenyek"
// and, for a table, its extension when it is a table's (kTableFiles) and "csv" otherwise; for
// JSON Lines "jsonl" ("tetők.CSV" -> "tetők-eredmenyek.CSV", "adatok.xlsx" ->
// "adatok-eredmenyek.csv", "tetők.csv" with json -> "tetők-eredmenyek.jsonl"). Only the name
// counts, not the folders before it (either slash); characters a file name cannot hold on the
// usual systems (\ / : * ? " < > | and controls) are "_"; an empty stem is "eredmenyek"; the
// stem is cut, at a character's boundary, so the name is at most 255 bytes. Never throws.
std::string BatchOutputName(std::string_view input, bool json);

// Whether results saved under `name` are written as JSON Lines: its extension is one of
// kJsonLinesFiles' (in any case); every other name gets the table. Never throws.
bool BatchOutputIsJson(std::string_view name);

// What the engine runs with for a face: the regional separator's usable format, as the face's
// typed texts have it (form::UsableNumberFormat), and for each field a table lacks the text
// the results on show were computed from (the last calculation's checked inputs, which the
// copied table and the report show too): a table of areas takes the efficiencies on the form.
BatchSettings BatchSettingsFor(const Shown& shown, std::string_view regional, bool json);

// The progress dialog's text while the table `input` runs: its name, and the rows done with
// the share of it read ("tetők.csv\n12 500 sor kész, 37 %"; without the share when its size is
// unknown). Never throws (but for memory).
std::string BatchProgressText(std::string_view input, std::uint64_t rows, std::uint64_t bytesRead,
                              std::optional<std::uint64_t> inputSize);

// What a face says once the results are whole: the rows and those with errors, and the file
// they are in (the window) or offered as (the page):
// "Kész: 3 sor, ebből 1 nem számítható ki; az okuk az „error” oszlopban áll.\nAz eredmények
// fájlja: tetők-eredmenyek.csv". Never throws (but for memory).
std::string BatchDoneText(std::uint64_t rows, std::uint64_t rowsWithErrors,
                          std::string_view output);

// What a face says when no results were made, each ending with what that left behind.
// The header could not be used (Batch::HeaderProblem): nothing was written.
std::string BatchHeaderFailed(std::string_view problem);
// The table could not be read (its name as the face shows it).
std::string BatchReadFailed(std::string_view input, ReadProblem problem);
// The results could not be written (the file as the face shows it): an existing file is as
// it was.
std::string BatchWriteFailed(std::string_view output, WriteProblem problem);
// The page's run stopped without an answer (its worker failed, or ran out of memory).
inline constexpr std::string_view kBatchStopped = "A számítás megszakadt. Nem készült fájl.";

}  // namespace form
