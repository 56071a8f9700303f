#pragma once
// Finds and loads the print module (window/print_job.h) when a report is first asked for.

#include <QStringList>

#include "window/print_job.h"

namespace window {

// Where the print module is looked for, in order: the program's own folder (the build tree),
// then the private folder the package installs it in, found from the program's folder so an
// installation under any prefix finds its own.
QStringList DefaultPrintModuleDirectories();

// The module's entry point from the first folder that holds a module that loads and has it;
// the module then stays loaded. nullptr when none does.
PrintEntry LoadPrintModule(const QStringList& directories);

}  // namespace window
