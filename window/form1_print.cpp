// Form1's report: Ctrl+P and the panels' "Nyomtatás…", and the print module they load.

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <string_view>
#include <utility>

#include "window/form1.h"
#include "window/print_loader.h"
#include "window/qt_strings.h"
#include "window/qt_texts.h"
#include "window/report_document.h"

namespace window {

form::Report Form1::Report(QDate today) const {
  return ReportOf(session_.Showing(), decimalPoint_(), today);
}

void Form1::SetPrintModuleDirectories(QStringList directories) {
  printModuleDirectories_ = std::move(directories);
}

void Form1::PrintReport() {
  // The dialogs are Qt's: their texts are Hungarian as the window's are, however the
  // program started. Installing again changes nothing.
  InstallQtHungarian(*QCoreApplication::instance());
  const QStringList directories = printModuleDirectories_.value_or(DefaultPrintModuleDirectories());
  const PrintEntry print = LoadPrintModule(directories);
  if (print == nullptr) {
    qWarning("no print module %s in %s", TARQUEN_PRINT_MODULE,
             qPrintable(directories.join(QStringLiteral(", "))));
    QMessageBox box(QMessageBox::Warning, ToQString(form::kPrintTitle),
                    ToQString(form::kPrintUnavailable), QMessageBox::Ok, this);
    box.exec();
    activateWindow();
    return;
  }
  const form::Report report = Report(QDate::currentDate());
  const PrintJob job{QString::fromStdString(report.title), ReportCreator(), ReportPageLayout(),
                     [](QPagedPaintDevice& device, const void* context) {
                       return PaintReport(*static_cast<const form::Report*>(context), device);
                     },
                     &report};
  print(this, job);
  // Some window managers (and none at all) leave the focus elsewhere after a modal closes.
  activateWindow();
}

}  // namespace window
