// Form1's report: Ctrl+P and the panels' "Nyomtatás…", the dialog that asks whom it is for,
// and the print module they load.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSaveFile>
#include <string_view>
#include <utility>

#include "window/form1.h"
#include "window/print_details.h"
#include "window/print_loader.h"
#include "window/qt_strings.h"
#include "window/qt_texts.h"
#include "window/report_document.h"

namespace window {
namespace {

// What the print module's callbacks are handed: the report, the window its boxes open over,
// and where the PDF module is.
struct Printed {
  const form::Report& report;
  QWidget* window;
  const QStringList& modules;
};

bool PaintPrinted(QPagedPaintDevice& device, const void* context) {
  return PaintReport(static_cast<const Printed*>(context)->report, device);
}

bool WritePrinted(const QString& path, const void* context) {
  const auto& printed = *static_cast<const Printed*>(context);
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && WriteReportPdf(printed.report, file, printed.modules) &&
      file.commit()) {
    return true;
  }
  QWidget* over = QApplication::activeModalWidget();
  QMessageBox box(QMessageBox::Warning, ToQString(form::kPrintTitle),
                  ToQString(form::kReportNotWritten) + u'\n' + QDir::toNativeSeparators(path),
                  QMessageBox::Ok, over != nullptr ? over : printed.window);
  box.exec();
  return false;
}

}  // namespace

form::Report Form1::Report(QDate today, const form::ClientTexts& client) const {
  return ReportOf(session_.Showing(), decimalPoint_(), today, client);
}

void Form1::SetPrintModuleDirectories(QStringList directories) {
  printModuleDirectories_ = std::move(directories);
}

void Form1::PrintReport() {
  // The dialogs are Qt's: their texts are Hungarian as the window's are, however the
  // program started. Installing again changes nothing.
  InstallQtHungarian(*QCoreApplication::instance());
  const QStringList directories = printModuleDirectories_.value_or(DefaultModuleDirectories());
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
  ClientDialog details(RememberedClientTexts(session_.Showing().inputs), this);
  if (details.exec() != QDialog::Accepted) {
    activateWindow();
    return;
  }
  const form::ClientTexts client = details.Texts();
  RememberClientTexts(client, session_.Showing().inputs);
  const QDate today = QDate::currentDate();
  const form::Report report = Report(today, client);
  const Printed printed{report, this, directories};
  const PrintJob job{QString::fromStdString(report.title),
                     ReportCreator(),
                     ReportPageLayout(),
                     ReportFilePath(client, today),
                     PaintPrinted,
                     WritePrinted,
                     &printed};
  print(this, job);
  // Some window managers (and none at all) leave the focus elsewhere after a modal closes.
  activateWindow();
}

}  // namespace window
