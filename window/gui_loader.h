#pragma once
// Finds and loads the window module (window/gui_module.h) when a window or a report is asked
// for. Qt Core only, and no application object needed.

#include "window/gui_module.h"

namespace window {

// The module's entries from the program's own folder (the build tree), or else from the
// private folder the package installs it in, found from the program's folder so an
// installation under any prefix finds its own; the module then stays loaded. nullptr, with
// the reason in `why`, when neither holds one that loads. `program` is argv[0], used only
// where the system cannot name the running program.
const GuiEntries* LoadGuiModule(const char* program, QString& why);

}  // namespace window
