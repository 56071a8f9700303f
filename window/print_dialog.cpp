// The print module (tarquen-print): Qt's print preview, whose print button (or Ctrl+P) opens
// Qt's print dialog (a printer, or a PDF file). Loaded by the window at the first Ctrl+P, so
// the window itself never loads Qt's print support.

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include "window/print_job.h"

namespace {

// Whether the printer is to write a PDF file now: printing to a file, not drawing the
// preview (whose pages are recorded as pictures).
bool WritesPdfFile(QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
         printer.paintEngine() != nullptr && printer.paintEngine()->type() != QPaintEngine::Picture;
}

}  // namespace

extern "C" Q_DECL_EXPORT void tarquen_print_v2(QWidget* parent, const window::PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(job.pageLayout);
  printer.setDocName(job.title);
  printer.setCreator(job.creator);
  // The dialog offers the file name for printing to a file; a printer of the system, where
  // there is one, stays the one offered first.
  printer.setOutputFileName(job.fileName);
  printer.setOutputFormat(QPrinter::NativeFormat);
  QPrintPreviewDialog dialog(&printer, parent);
  // Tall enough to read the page, within the screen the window is on.
  if (const QScreen* screen = parent != nullptr ? parent->screen() : nullptr) {
    dialog.resize(QSize(720, 960).boundedTo(screen->availableGeometry().size() * 0.9));
  }
  // Its tool bar's buttons take no focus: Ctrl+P, which opened the preview, prints from it,
  // so the print dialog is in reach of the keyboard too.
  const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  // Const, so the loop does not detach the list (and compile in the code that copies one).
  const QList<QAction*> actions = dialog.findChildren<QAction*>();
  for (QAction* action : actions) {
    if (action->text() == print) action->setShortcut(QKeySequence::Print);
  }
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&job](QPrinter* target) {
                     if (WritesPdfFile(*target)) {
                       job.writePdf(target->outputFileName(), job.context);
                     } else {
                       job.paint(*target, job.context);
                     }
                   });
  dialog.exec();
}
