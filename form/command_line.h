#pragma once
// The program's command line, GNU style, for scripts: the six fields by name, the copied
// table or JSON on standard output, the report into a file, a batch of rows from a table
// (form/batch.h). Also the names the page's link gives the fields. What the arguments come to is
// decided here; the program only carries it out. Standard C++20.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/form_fields.h"
#include "form/outcome.h"
#include "form/report.h"

namespace form {

// The name of each field's option, and of its entry in the page's link: --yield, --area, --gas,
// --electric, --oil, --coal, in field order.
struct FieldOption {
  calc::Field field;
  std::string_view name;
};
inline constexpr std::array<FieldOption, calc::kFields.size()> kFieldOptions{{
    {calc::Field::Text1, "yield"},
    {calc::Field::Text2, "area"},
    {calc::Field::Text3, "gas"},
    {calc::Field::Text4, "electric"},
    {calc::Field::Text5, "oil"},
    {calc::Field::Text6, "coal"},
}};

struct CommandLine {
  enum class Action {
    Window,   // open the window, with the given texts typed in (if any)
    Write,    // compute and write the table, JSON and/or the report, no window
    Batch,    // a table of rows in, one row of results out for each (form/batch.h)
    Help,     // print Usage() to standard output
    Version,  // print VersionText() to standard output
    Error,    // print `error` and a hint to standard error, exit with status 2
  };
  Action action = Action::Window;
  // The texts given for the fields, their line breaks dropped as a paste drops them (none:
  // the field keeps its start-up text).
  std::array<std::optional<std::string>, calc::kFields.size()> texts;
  bool tsv = false;                  // --tsv: the copied table on standard output
  bool json = false;                 // --json: JSON on standard output (JSON Lines with --batch)
  std::optional<std::string> pdf;    // --pdf FILE: the report; "-" is standard output
  std::optional<std::string> batch;  // --batch FILE: the table to read; "-" is standard input
  // --pdf-dir DIR, with --batch: a report of each row computed, in this existing folder.
  std::optional<std::string> pdfDir;
  // --decimal-separator: "." or ","; unset: the regional one.
  std::optional<std::string> decimalSeparator;
  // The report's client texts (form::kClientFields' options: --client, --site, --prepared-by,
  // --note), for --pdf, and for --pdf-dir's reports where the table lacks their columns;
  // empty when not given.
  ClientTexts client;
  std::string error;  // for Action::Error, without the program's name
};

// Reads the arguments after the program's name. Options are long ones: "--name VALUE" or
// "--name=VALUE" for a field, a client text, --pdf, --batch, --pdf-dir or --decimal-separator,
// "--tsv",
// "--json", "--help" (also "-h"), "--version"; an unambiguous beginning of a name stands for it
// ("--elec"), as getopt_long has it; a later repeat wins; "--" ends the options. A field's
// value is taken as it is, even when it starts with "-", but for its line breaks (CR, LF),
// which a DOS script leaves at its end and which a paste into the window drops too; the other
// values lose a trailing line break. --help or --version win over everything else (but an
// error before them); --batch makes it a Batch, --tsv, --json or --pdf a Write. Errors: an
// unknown option, a missing or unexpected value, any argument that is no option, a
// --decimal-separator other than "." or ",", a client text without --pdf or --pdf-dir,
// --pdf-dir without --batch, two outputs for standard output (--tsv and --json, --pdf - with
// either), and --batch with --tsv or --pdf. Never throws.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Standard error's line for a Write whose outputs make no sense where standard output goes:
// a PDF to a terminal. nullopt when there is none; then the exit status is 2 and nothing is
// written.
std::optional<std::string> OutputProblem(const CommandLine& line, bool standardOutputIsTerminal);

// Standard error's line when a window is asked for and no display can show one (exit status
// 1): what to give instead, and, when a field's value is an option's name (an empty shell
// variable before it: "--area $a --tsv"), which one took it.
std::string NoDisplayMessage(const CommandLine& line);

// The separator the command line reads and writes numbers with: --decimal-separator's, else
// the regional one (as form::Click takes it). The format of it, usable.
std::string SeparatorOf(const CommandLine& line, std::string_view regional);
calc::NumberFormat NumberFormatOf(const CommandLine& line, std::string_view regional);

// The texts typed into the fields: the given ones, the start-up texts for the rest.
Inputs GivenInputs(const CommandLine& line);

// The same for the window, which reads the regional separator `regional`: a number given with
// the separator --decimal-separator named is typed with the regional one ("4,5" for 4.5
// under Hungarian settings); other texts as given.
Inputs WindowInputs(const CommandLine& line, std::string_view regional);

// What --help prints (the options, each field's accepted range and unit, the batch's columns
// and the results' units, the exit statuses, aligned by characters), and --version.
std::string Usage();
std::string VersionText();

// The hint printed after an error: how to get the help.
std::string ErrorHint();

// Why an output could not be written, as the program found it after the attempt.
enum class WriteProblem {
  NoFolder,    // the folder the file would be in does not exist
  IsFolder,    // the name is a folder's
  NotAllowed,  // no permission to write the file or into its folder
  Failed,      // anything else: a full disk, a closed or broken output
};

// Standard error's line, without the program's name, for an output that could not be
// written: the file as given ("-" is the standard output) and why. Nothing is left behind.
std::string WriteError(std::string_view file, WriteProblem problem);

// Standard error's line, without the program's name, for a folder of reports that cannot be
// written into: the folder as given and why (NoFolder: it does not exist, or is no folder).
std::string FolderError(std::string_view folder, WriteProblem problem);

// Why an input could not be read.
enum class ReadProblem {
  NoFile,      // no such file (or folder on its way)
  IsFolder,    // the name is a folder's
  NotAllowed,  // no permission to read it
  Failed,      // anything else: a device error, a file that vanished
};

// Standard error's line, without the program's name, for an input that could not be read: the
// file as given ("-" is the standard input) and why.
std::string ReadError(std::string_view file, ReadProblem problem);

// Standard error's line when the window's module (the window and the report) cannot be loaded:
// `why` is the loader's reason.
std::string ModuleError(std::string_view why);

// Standard error's lines for an outcome a script must not take figures from: one per
// rejected field ("--gas: Adjon meg számot!"), and the failure's message. Empty when the
// outcome's results stand for exactly the given texts.
std::vector<std::string> Complaints(const Outcome& outcome);

}  // namespace form
