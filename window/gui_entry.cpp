// The window module's entry point (window/gui_module.h).

#include <QtGlobal>

#include "window/gui_module.h"
#include "window/window_main.h"

// Unmangled, so LoadGuiModule can resolve it by kGuiEntryName; the caller gets this one table of
// window functions.
extern "C" Q_DECL_EXPORT const window::GuiEntries* tarquen_gui_v3() {
  // Static, so the returned pointer stays valid for as long as the module remains loaded.
  static const window::GuiEntries entries{&window::RunWindow, &window::OpenReports,
                                          &window::ReportPdf, &window::CloseReports};
  return &entries;
}
