#pragma once
// The program's command line (form/command_line.h) carried out: the help, the version and
// errors, the table, JSON and batches written with Qt Core alone; the window and the report
// through the window module (window/gui_module.h), loaded only for them.

#include "form/command_line.h"

namespace window {

// The arguments after the program's name, read by the model. Qt's own options ("-platform")
// are not among them: every argument is the program's.
form::CommandLine ReadCommandLine(int argc, char* argv[]);

// Carries out the command line and returns the exit status: 0 done; 1 an input could not be
// read, an output could not be written (nothing partial is left), no display for a window
// or no window module; 2 an error in the arguments or the inputs (nothing is written), or a
// batch with a bad header or a row in error (its rows are all written).
int Run(int argc, char* argv[], const form::CommandLine& line);

}  // namespace window
