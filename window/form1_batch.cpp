// Form1's table file: "Táblázat számítása…" in the panels' menu (Ctrl+O) chooses a table,
// asks where its results go, computes it off the window's thread with a progress dialog that
// can cancel it, and says how it ended. What each dialog says and offers is the model's
// (form/batch_file.h); the engine is the model's too.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include "form/batch_file.h"
#include "window/form1.h"
#include "window/qt_strings.h"
#include "window/qt_texts.h"
#include "window/table_run.h"

namespace window {
namespace {

// A kind of file as a file dialog's filter: "Táblázatok (*.csv *.tsv *.txt)", "Minden fájl (*)".
QString Filter(const form::BatchFileType& type) {
  QStringList patterns;
  for (const std::string_view extension : type.extensions) {
    if (!extension.empty()) patterns << QStringLiteral("*.") + ToQString(extension);
  }
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  return ToQString(type.name) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// The progress bar's share of the input read, in tenths of a percent.
int Permille(const TableRun& run) {
  const std::optional<std::uint64_t> size = run.InputSize();
  if (!size || *size == 0) return 0;
  return static_cast<int>(std::min<std::uint64_t>(run.BytesRead(), *size) * 1000 / *size);
}

}  // namespace

QString Form1::ChooseTable() {
  QFileDialog dialog(this, ToQString(form::kBatchOpenTitle), batchFolder_);
  dialog.setObjectName(QStringLiteral("BatchOpen"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters({Filter(form::kTableFiles), Filter(form::kAllFiles)});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString Form1::ChooseResultsFile(const QString& table) {
  const QFileInfo input(table);
  const std::string inputName = input.fileName().toStdString();
  const auto suggested = [&inputName](bool json) {
    return QString::fromStdString(form::BatchOutputName(inputName, json));
  };
  QFileDialog dialog(this, ToQString(form::kBatchSaveTitle), input.absolutePath());
  dialog.setObjectName(QStringLiteral("BatchSave"));
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QString tables = Filter(form::kTableFiles);
  const QString jsonLines = Filter(form::kJsonLinesFiles);
  dialog.setNameFilters({tables, jsonLines});
  dialog.selectFile(suggested(false));
  // The form follows the name's extension (form::BatchOutputIsJson); choosing the other kind
  // offers the name for it.
  connect(&dialog, &QFileDialog::filterSelected, &dialog,
          [&](const QString& filter) { dialog.selectFile(suggested(filter == jsonLines)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void Form1::ComputeTable() {
  // Qt's dialogs say their own texts (the file dialog's buttons and columns) in Hungarian, as
  // the window's are, however the program started. Installing again changes nothing.
  InstallQtHungarian(*QCoreApplication::instance());
  if (batchFolder_.isEmpty()) {
    batchFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  const QString table = ChooseTable();
  if (table.isEmpty()) {
    activateWindow();
    return;
  }
  batchFolder_ = QFileInfo(table).absolutePath();
  const QString results = ChooseResultsFile(table);
  if (results.isEmpty()) {
    activateWindow();
    return;
  }
  const std::string tableName = QFileInfo(table).fileName().toStdString();
  const std::string resultsName = QDir::toNativeSeparators(results).toStdString();

  TableRun run(table, results,
               form::BatchSettingsFor(session_.Showing(), decimalPoint_().toStdString(),
                                      form::BatchOutputIsJson(results.toStdString())));
  QProgressDialog progress(this);
  progress.setObjectName(QStringLiteral("BatchProgress"));
  progress.setWindowTitle(ToQString(form::kBatchTitle));
  progress.setCancelButtonText(ToQString(form::kBatchCancel));
  // The model's text says the share read; the bar only draws it.
  auto* bar = new QProgressBar(&progress);
  bar->setTextVisible(false);
  progress.setBar(bar);
  progress.setRange(0, 1000);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setWindowModality(Qt::WindowModal);
  // A small table is done before a dialog would be worth showing.
  progress.setMinimumDuration(400);
  const auto update = [&] {
    progress.setLabelText(QString::fromStdString(
        form::BatchProgressText(tableName, run.Rows(), run.BytesRead(), run.InputSize())));
    // Set only when it moves: the dialog takes a value at its minimum as a fresh start.
    if (const int value = Permille(run); value != progress.value()) progress.setValue(value);
  };
  update();
  connect(&progress, &QProgressDialog::canceled, &progress, [&run] { run.Cancel(); });

  // The engine runs on its own thread; the window's thread only looks in on it, so the window
  // stays drawn and the dialog answers at once.
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(100);
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (run.Ended()) {
      loop.quit();
      return;
    }
    update();
  });
  poll.start();
  if (!run.Ended()) loop.exec();
  poll.stop();
  // The loop also ends when the application quits: the run is cancelled by its destructor.
  if (!run.Ended()) return;
  progress.close();

  const TableRun::Ending& ending = run.HowItEnded();
  using Kind = TableRun::Ending::Kind;
  QString text;
  QMessageBox::Icon icon = QMessageBox::Warning;
  switch (ending.kind) {
    case Kind::Cancelled:
      activateWindow();
      return;
    case Kind::Done:
      icon = QMessageBox::Information;
      text = QString::fromStdString(
          form::BatchDoneText(ending.rows, ending.rowsWithErrors, resultsName));
      break;
    case Kind::HeaderFailed:
      text = QString::fromStdString(form::BatchHeaderFailed(ending.headerProblem));
      break;
    case Kind::ReadFailed:
      text = QString::fromStdString(
          form::BatchReadFailed(QDir::toNativeSeparators(table).toStdString(), ending.readProblem));
      break;
    case Kind::WriteFailed:
      text = QString::fromStdString(form::BatchWriteFailed(resultsName, ending.writeProblem));
      break;
  }
  QMessageBox box(icon, ToQString(form::kBatchTitle), text, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("BatchEnded"));
  box.exec();
  // Some window managers (and none at all) leave the focus elsewhere after a modal closes.
  activateWindow();
}

}  // namespace window
