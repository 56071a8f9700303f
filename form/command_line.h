#pragma once
// The program's command line, GNU style, for scripts: the six fields by name, the copied
// table on standard output, the report into a file. Also the names the page's link gives the
// fields. What the arguments come to is decided here; the program only carries it out.
// Standard C++20.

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
    Write,    // compute and write the table and/or the report, no window
    Help,     // print Usage() to standard output
    Version,  // print VersionText() to standard output
    Error,    // print `error` and a hint to standard error, exit with status 2
  };
  Action action = Action::Window;
  // The texts given for the fields, as given (none: the field keeps its start-up text).
  std::array<std::optional<std::string>, calc::kFields.size()> texts;
  bool tsv = false;                // --tsv: the copied table on standard output
  std::optional<std::string> pdf;  // --pdf FILE: the report; "-" is standard output
  // The report's client texts (form::kClientFields' options: --client, --site, --prepared-by,
  // --note), for --pdf; empty when not given.
  ClientTexts client;
  std::string error;  // for Action::Error, without the program's name
};

// Reads the arguments after the program's name. Options are long ones: "--name VALUE" or
// "--name=VALUE" for a field, a client text or --pdf, "--tsv", "--help", "--version"; an
// unambiguous beginning of a name stands for it ("--elec"), as getopt_long has it; a later
// repeat wins; "--" ends the options. A value is taken as it is, even when it starts with
// "-". --help or --version win over everything else (but an error before them); --tsv or
// --pdf make it a Write; an unknown option, a missing or unexpected value, a client text
// without --pdf, or any argument that is no option gives an Error. Never throws.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The texts typed into the fields: the given ones, the start-up texts for the rest.
Inputs GivenInputs(const CommandLine& line);

// What --help prints, and --version.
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

// Standard error's lines for an outcome a script must not take figures from: one per
// rejected field ("--gas: Adjon meg számot!"), and the failure's message. Empty when the
// outcome's results stand for exactly the given texts.
std::vector<std::string> Complaints(const Outcome& outcome);

}  // namespace form
