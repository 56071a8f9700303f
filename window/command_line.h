#pragma once
// The program's command line (form/command_line.h) carried out: the help, the version and
// errors, the table and the report written without a window, or the window opened with the
// given texts calculated.

#include "form/command_line.h"

namespace window {

class Form1;

// The arguments after the program's name, read by the model. Qt's own options ("-platform")
// are not among them: every argument is the program's.
form::CommandLine ReadCommandLine(int argc, char* argv[]);

// Carries out every action but the window's and returns the exit status: 0 done, 1 an output
// could not be written (nothing partial is left), 2 an error in the arguments or the inputs
// (nothing is written). The table needs no Qt application at all; the report a GUI one on
// the offscreen platform, whatever display is set, so neither needs a display.
int RunWithoutWindow(const form::CommandLine& line, char* program);

// The window's field options: the given texts typed into their fields, then what a click on
// "Számítás" does (its boxes and resets in field order, then the results), once the event
// loop runs. Without field options the window stays as its load step left it.
void CalculateGiven(Form1& form, const form::CommandLine& line);

}  // namespace window
