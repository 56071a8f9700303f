#pragma once
// Finds and loads the modules the window loads only when they are needed: the print module
// (window/print_job.h) when a report is first asked for, the PDF module (window/pdf_finish.h)
// when a report is first written to a PDF file.

#include <QStringList>

#include "window/pdf_finish.h"
#include "window/print_job.h"

namespace window {

// Where the modules are looked for, in order: the program's own folder (the build tree), then
// the private folder the package installs them in, found from the program's folder so an
// installation under any prefix finds its own.
QStringList DefaultModuleDirectories();

// The module's entry point from the first folder that holds a module that loads and has it;
// the module then stays loaded. nullptr when none does. A module that is there but does not
// load is a warning for the print module (whose absence the window says itself in a box) and
// a critical message for the PDF module, as is its absence: a report cannot be written
// without it.
PrintEntry LoadPrintModule(const QStringList& directories);
PdfFinishEntry LoadPdfModule(const QStringList& directories);

}  // namespace window
