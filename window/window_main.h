#pragma once
// The window module's work (window/gui_module.h): the window opened from the command line, and
// the report drawn into a PDF without a display. In the window's library, so the tests drive
// the same code the module runs.

#include <QByteArray>
#include <QDate>
#include <QString>

#include "form/command_line.h"
#include "form/outcome.h"
#include "form/report.h"
#include "window/gui_module.h"

namespace window {

class Form1;

// GuiEntries::runWindow: the application, Qt's Hungarian texts, Form1 and its load step, the
// given texts calculated, the event loop. A display Qt cannot open gives
// form::NoDisplayMessage and status 1 instead of Qt's abort.
int RunWindow(int argc, char* argv[], const form::CommandLine& line);

// GuiEntries::openReports, reportPdf and closeReports: reports drawn on Qt's offscreen
// platform, whatever display is set.
ReportDrawing* OpenReports(char* program);
bool ReportPdf(ReportDrawing& drawing, const form::Shown& shown, const form::ClientTexts& client,
               const QString& separator, QDate date, QByteArray& pdf);
void CloseReports(ReportDrawing* drawing);

// The window's field options: the given texts typed into their fields, then what a click on
// "Számítás" does (its boxes and resets in field order, then the results), once the event
// loop runs. Without field options the window stays as its load step left it.
void CalculateGiven(Form1& form, const form::CommandLine& line);

}  // namespace window
