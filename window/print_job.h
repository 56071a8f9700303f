#pragma once
// What the window hands the print module (tarquen-print), a library loaded only when a report
// is first asked for: Qt's print support is large, and the window starts without it. The
// module opens Qt's print preview and print dialog and lets the window paint the pages, so
// what is printed is drawn by the same code as the command line's PDF; a report printed to a
// file is the window's own PDF, with the metadata Qt's printer does not write.

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace window {

struct PrintJob {
  QString title;           // the document's name in the print queue
  QString creator;         // the program and its version
  QPageLayout pageLayout;  // the paper the report is laid out for, offered first
  QString fileName;        // offered by the print dialog for printing to a PDF file
  // Paints the report on the printer's page; false when the printer cannot be painted on.
  bool (*paint)(QPagedPaintDevice& device, const void* context);
  // Writes the report as a PDF file at the path, whole or not at all (and says so itself);
  // false when it could not.
  bool (*writePdf)(const QString& path, const void* context);
  const void* context;
};

// The module's one entry point: shows the print preview, modal over `parent`, and returns
// once it is closed. Its name carries the version of PrintJob, so a module of another build
// is not called with a job it would misread.
using PrintEntry = void (*)(QWidget* parent, const PrintJob& job);
inline constexpr char kPrintEntryName[] = "tarquen_print_v2";

}  // namespace window
