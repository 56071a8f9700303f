#pragma once
// What the program hands the window module (tarquen-window), a library loaded only when a
// window opens or a report is drawn: Qt GUI and Widgets are most of what a call of the program
// would otherwise load, and a table, JSON or a batch needs neither. Qt Core types only here:
// the program that includes this links nothing more.

#include <QByteArray>
#include <QDate>
#include <QString>

#include "form/command_line.h"
#include "form/outcome.h"
#include "form/report.h"

namespace window {

// What draws reports without a display (the module's: Qt's application, on its offscreen
// platform).
struct ReportDrawing;

struct GuiEntries {
  // Opens the window with the command line's texts typed in and runs its event loop; returns
  // the exit status. Without a display: form::NoDisplayMessage on standard error, and 1.
  int (*runWindow)(int argc, char* argv[], const form::CommandLine& line);
  // Makes ready to draw reports without a display, whatever display is set: once, before
  // the first reportPdf, and closed with closeReports. Never null.
  ReportDrawing* (*openReports)(char* program);
  // The report of the results `shown` for the client texts given, its texts read with
  // `separator`, dated `date`, as a PDF into `pdf`; false when it could not be drawn whole.
  bool (*reportPdf)(ReportDrawing& drawing, const form::Shown& shown,
                    const form::ClientTexts& client, const QString& separator, QDate date,
                    QByteArray& pdf);
  void (*closeReports)(ReportDrawing* drawing);
};

// The module's one entry point. Its name carries the version of GuiEntries, so a module of
// another build is never called with arguments it would misread.
using GuiEntry = const GuiEntries* (*)();
inline constexpr char kGuiEntryName[] = "tarquen_gui_v3";

}  // namespace window
