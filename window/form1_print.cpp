// Form1's report: Ctrl+P and the panels' "Nyomtatás…", and the print module they load.

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <string_view>
#include <utility>

#include "window/form1.h"
#include "window/print_loader.h"
#include "window/qt_texts.h"
#include "window/report_document.h"

namespace window {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void Form1::AddPrintAction() {
  auto* print = new QAction(ToQString(form::kPrintAction), this);
  const form::Chord chord = form::kPrintChord;
  print->setShortcut(QKeySequence((chord.ctrl ? Qt::CTRL : Qt::KeyboardModifiers()) |
                                  (chord.shift ? Qt::SHIFT : Qt::KeyboardModifiers()) |
                                  (chord.alt ? Qt::ALT : Qt::KeyboardModifiers()) |
                                  Qt::Key(Qt::Key_A + (chord.letter - 'A'))));
  print->setShortcutContext(Qt::WindowShortcut);
  connect(print, &QAction::triggered, this, &Form1::PrintReport);
  addAction(print);
  for (const layout::Id panel : {layout::Id::Picture1, layout::Id::Picture2}) {
    Control(panel)->addAction(print);
  }
}

form::Report Form1::Report(QDate today) const {
  return ReportOf(shown_, decimalPoint_(), today);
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
