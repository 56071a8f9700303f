// A table file computed from the window, through its dialogs as a user goes through them:
// Ctrl+O or "Táblázat számítása…" in a panel's menu, Qt's file dialog for the table, another
// for the results (offering the model's name beside the table, and JSON Lines by its kind),
// the progress dialog, and the box that says how it ended. The tables are the model's table of
// batches (form/tests/batch_cases.json) in the run's separator; the file written must be what
// the model's engine gives, and nothing at all when the run is cancelled or fails. Runs
// headless, where Qt's own file dialog is used, with a home of its own.

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "form/batch_file.h"
#include "window/form1.h"
#include "window/qt_strings.h"
#include "window/tests/support.h"

using support::Child;
using support::ShowActive;
using window::Form1;
using window::ToQString;

namespace {

// A text of the table of batches: a string, or a list of strings, {"repeat", "count"} runs and
// {"bytes": HEX} raw bytes.
QByteArray Text(const QJsonValue& value) {
  if (value.isString()) return value.toString().toUtf8();
  QByteArray text;
  for (const QJsonValue part : value.toArray()) {
    if (part.isString()) {
      text += part.toString().toUtf8();
    } else if (part.toObject().contains(QStringLiteral("bytes"))) {
      text += QByteArray::fromHex(part[QStringLiteral("bytes")].toString().toLatin1());
    } else {
      text += part[QStringLiteral("repeat")].toString().toUtf8().repeated(
          part[QStringLiteral("count")].toInt());
    }
  }
  return text;
}

QByteArray Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What each dialog of a run is given and what it showed, as a user meets them in turn.
struct Visit {
  QString table;           // typed into the table's dialog; empty: it is cancelled
  QString results;         // typed into the results' dialog; empty: it is cancelled
  bool jsonLines = false;  // the results' kind chosen in that dialog first
  bool overwrite = true;   // the answer when it asks whether to replace a file
  // Called as the results' dialog is accepted, before the run starts.
  std::function<void()> onResultsChosen;
  // Called while the progress dialog shows; returns true once it has cancelled it.
  std::function<bool(QProgressDialog&)> onProgress;

  // Seen.
  QString openTitle;
  QStringList openFilters;
  QString saveTitle;
  QString saveFolder;
  QString suggested;      // the name offered for the results
  QString suggestedJson;  // the name offered once JSON Lines was chosen
  QStringList saveFilters;
  QString progressTitle;
  QStringList progressTexts;  // the progress dialog's texts, as they changed
  bool asked = false;         // whether replacing a file was asked
  QString endTitle;
  QString endText;
  QMessageBox::Icon endIcon = QMessageBox::NoIcon;
  bool ended = false;  // the box that says how it ended was shown
};

Visit Plan(const QString& table, const QString& results, bool jsonLines = false) {
  Visit visit;
  visit.table = table;
  visit.results = results;
  visit.jsonLines = jsonLines;
  return visit;
}

// Drives each modal window of a run as it shows: types the names into Qt's file dialogs and
// presses Enter, answers whether to replace a file, lets `onProgress` see the progress dialog,
// and closes the ending box, noting what each showed.
class Driver : public QObject {
 public:
  explicit Driver(Visit& visit) : visit_(visit) {
    connect(&timer_, &QTimer::timeout, this, &Driver::Poll);
    timer_.start(10);
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
      visit_.progressTitle = progress->windowTitle();
      const QString text = progress->labelText();
      if (visit_.progressTexts.isEmpty() || visit_.progressTexts.back() != text) {
        visit_.progressTexts << text;
      }
      if (visit_.onProgress && !cancelled_) cancelled_ = visit_.onProgress(*progress);
      return;
    }
    // A dialog is driven once; a later one may stand where an earlier one stood.
    for (const QPointer<QWidget>& done : done_) {
      if (done == modal) return;
    }
    done_.emplace_back(modal);
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      FileDialog(*dialog);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (qobject_cast<QFileDialog*>(box->parentWidget())) {
        visit_.asked = true;
        box->button(visit_.overwrite ? QMessageBox::Yes : QMessageBox::No)->click();
        return;
      }
      visit_.ended = true;
      visit_.endTitle = box->windowTitle();
      visit_.endText = box->text();
      visit_.endIcon = box->icon();
      box->button(QMessageBox::Ok)->click();
    } else {
      modal->close();
    }
  }

  void FileDialog(QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (dialog.acceptMode() == QFileDialog::AcceptOpen) {
      visit_.openTitle = dialog.windowTitle();
      visit_.openFilters = dialog.nameFilters();
      Choose(dialog, name, visit_.table);
      return;
    }
    visit_.saveTitle = dialog.windowTitle();
    visit_.saveFolder = dialog.directory().absolutePath();
    visit_.saveFilters = dialog.nameFilters();
    visit_.suggested = name->text();
    if (visit_.jsonLines) {
      // As a keyboard chooses the other kind in the dialog's list of kinds.
      auto* kinds = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      kinds->setFocus();
      QTest::keyClick(kinds, Qt::Key_Down);
      visit_.suggestedJson = name->text();
    }
    Choose(dialog, name, visit_.results);
    if (!visit_.results.isEmpty() && visit_.onResultsChosen) visit_.onResultsChosen();
  }

  static void Choose(QFileDialog& dialog, QLineEdit* name, const QString& path) {
    if (path.isEmpty()) {
      dialog.reject();
      return;
    }
    name->setFocus();
    name->setText(path);
    // Pressed once this poll has returned: what the dialog opens next (whether to replace a
    // file) is a modal box of its own, which the next polls drive.
    QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
  }

  Visit& visit_;
  QTimer timer_;
  std::vector<QPointer<QWidget>> done_;
  bool cancelled_ = false;
};

// The table of batches in the run's separator: the tables the window computes as the command
// line would with that separator and no field option (the texts on show at start-up are the
// start-up texts).
struct Case {
  QString name;
  QByteArray input;
  QByteArray output;
  bool json = false;
  QStringList complaints;
};
std::vector<Case> Cases() {
  QFile file(QStringLiteral(TARQUEN_BATCH_CASES));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", TARQUEN_BATCH_CASES);
  const QJsonArray rows =
      QJsonDocument::fromJson(file.readAll())[QStringLiteral("cases")].toArray();
  const QString separator = QLocale::system().decimalPoint();
  std::vector<Case> cases;
  for (const QJsonValue row : rows) {
    if (row[QStringLiteral("separator")].toString() != separator ||
        row.toObject().contains(QStringLiteral("given"))) {
      continue;
    }
    Case c{row[QStringLiteral("name")].toString(),
           Text(row[QStringLiteral("input")]),
           Text(row[QStringLiteral("output")]),
           row[QStringLiteral("json")].toBool(),
           {}};
    for (const QJsonValue line : row[QStringLiteral("complaints")].toArray()) {
      c.complaints << line.toString();
    }
    cases.push_back(c);
  }
  return cases;
}

}  // namespace

class BatchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void theTableOfBatchesThroughTheDialogs_data();
  void theTableOfBatchesThroughTheDialogs();
  void thePanelsMenuComputesATable();
  void theFieldsATableLacksTakeTheInputsOnShow();
  void aCancelledDialogComputesNothing();
  void aCancelledRunLeavesAnExistingFileAsItWas();
  void aFileThatCannotBeWrittenOrReadSaysSo_data();
  void aFileThatCannotBeWrittenOrReadSaysSo();

 private:
  // Ctrl+O on the window, the dialogs driven as `visit` says, until the run has ended.
  void Run(Visit& visit);

  QTemporaryDir home_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<Form1> form_;
};

void BatchTest::initTestCase() {
  QVERIFY(home_.isValid());
  qputenv("HOME", QFile::encodeName(home_.path()));
  QVERIFY(QDir(home_.path()).mkpath(QStringLiteral("Documents")));
}

void BatchTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  form_ = std::make_unique<Form1>();
  ShowActive(*form_);
}

void BatchTest::cleanup() {
  form_.reset();
  folder_.reset();
}

void BatchTest::Run(Visit& visit) {
  const Driver driver(visit);
  // A shortcut reaches only the active window, as a user's Ctrl+O does.
  form_->activateWindow();
  QTRY_VERIFY(form_->isActiveWindow());
  QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
  QTRY_VERIFY(form_->isActiveWindow());
}

void BatchTest::theTableOfBatchesThroughTheDialogs_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QByteArray>("output");
  QTest::addColumn<bool>("json");
  QTest::addColumn<QStringList>("complaints");
  const std::vector<Case> cases = Cases();
  QVERIFY2(!cases.empty(), "the table of batches has no case for this separator");
  for (const Case& c : cases) {
    QTest::newRow(qPrintable(c.name)) << c.input << c.output << c.json << c.complaints;
  }
}

void BatchTest::theTableOfBatchesThroughTheDialogs() {
  QFETCH(QByteArray, input);
  QFETCH(QByteArray, output);
  QFETCH(bool, json);
  QFETCH(QStringList, complaints);
  const QString table = folder_->filePath(QStringLiteral("tetők.csv"));
  QVERIFY(Write(table, input));
  const QString results =
      folder_->filePath(json ? QStringLiteral("ki.jsonl") : QStringLiteral("ki.csv"));
  Visit visit = Plan(table, results, json);
  Run(visit);

  QCOMPARE(visit.openTitle, ToQString(form::kBatchOpenTitle));
  QCOMPARE(visit.openFilters, (QStringList{QStringLiteral("Táblázatok (*.csv *.tsv *.txt)"),
                                           QStringLiteral("Minden fájl (*)")}));
  QCOMPARE(visit.saveTitle, ToQString(form::kBatchSaveTitle));
  QCOMPARE(visit.saveFolder, QDir(folder_->path()).absolutePath());
  QCOMPARE(visit.suggested, QStringLiteral("tetők-eredmenyek.csv"));
  QCOMPARE(visit.saveFilters,
           (QStringList{QStringLiteral("Táblázatok (*.csv *.tsv *.txt)"),
                        QStringLiteral("JSON Lines (*.jsonl *.ndjson *.json)")}));
  if (json) QCOMPARE(visit.suggestedJson, QStringLiteral("tetők-eredmenyek.jsonl"));
  QVERIFY(!visit.asked);
  QVERIFY(visit.ended);
  QCOMPARE(visit.endTitle, ToQString(form::kBatchTitle));

  // A header the engine cannot use: nothing written, and the engine's reason in the box.
  const bool headerFailed = output.isEmpty();
  if (headerFailed) {
    QCOMPARE(complaints.size(), 1);
    QCOMPARE(visit.endText,
             QString::fromStdString(form::BatchHeaderFailed(complaints[0].toStdString())));
    QCOMPARE(visit.endIcon, QMessageBox::Warning);
    QVERIFY(!QFile::exists(results));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("tetők.csv")});
    return;
  }
  QCOMPARE(Read(results), output);
  QCOMPARE(visit.endIcon, QMessageBox::Information);
  QVERIFY2(visit.endText.startsWith(QStringLiteral("Kész: ")), qPrintable(visit.endText));
  QVERIFY2(visit.endText.endsWith(QStringLiteral("\nAz eredmények fájlja: ") + results),
           qPrintable(visit.endText));
  // The rows with errors the box counts are those the command line complains of.
  const bool anyErrors = !complaints.isEmpty();
  QCOMPARE(visit.endText.contains(QStringLiteral(" nem számítható ki")), anyErrors);
}

void BatchTest::thePanelsMenuComputesATable() {
  const QString table = folder_->filePath(QStringLiteral("tetők.csv"));
  QVERIFY(Write(table, "area\n2\n"));
  const QString results = folder_->filePath(QStringLiteral("tetők-eredmenyek.csv"));
  Visit visit = Plan(table, results);
  const Driver driver(visit);
  QWidget* panel = Child(*form_, QStringLiteral("Picture2"));
  panel->setFocus();
  const QStringList shown = support::ChooseFromContextMenu(*panel, Qt::Key_T);
  QCOMPARE(shown.back(), QStringLiteral("&Táblázat számítása…|Ctrl+O"));
  QTRY_VERIFY(visit.ended);
  QCOMPARE(visit.endText, QString::fromStdString(form::BatchDoneText(1, 0, results.toStdString())));
  QVERIFY(Read(results).startsWith("area,yield,gas,electric,oil,coal,heat_per_m2,") ||
          Read(results).startsWith("area;yield;gas;electric;oil;coal;heat_per_m2;"));
  QTRY_VERIFY(form_->isActiveWindow());
}

void BatchTest::theFieldsATableLacksTakeTheInputsOnShow() {
  // Gas at 92 and an oil the window rejects, reset to its start-up text: the table's rows
  // take the texts the results on show stand for.
  {
    // Closes the rejection's box only: the run's own boxes are the driver's.
    const support::BoxCloser boxes;
    Child<QLineEdit>(*form_, QStringLiteral("Text3"))->setText(QStringLiteral("92"));
    Child<QLineEdit>(*form_, QStringLiteral("Text5"))->setText(QStringLiteral("sok"));
    Child<QPushButton>(*form_, QStringLiteral("Command1"))->click();
    QTRY_COMPARE(boxes.Seen().size(), std::size_t{1});
  }
  Child<QLineEdit>(*form_, QStringLiteral("Text5"))->setText(QStringLiteral("75"));  // typed since

  const QString table = folder_->filePath(QStringLiteral("t.csv"));
  QVERIFY(Write(table, "id;area\n7;2\n"));
  const QString results = folder_->filePath(QStringLiteral("ki.csv"));
  Visit visit = Plan(table, results);
  Run(visit);
  QVERIFY(visit.ended);
  const QByteArray written = Read(results);
  const QByteArray point = QLocale::system().decimalPoint().toUtf8();
  QCOMPARE(written.left(written.indexOf('\n')),
           QByteArray("id;area;yield;gas;electric;oil;coal;heat_per_m2;heat;co2_gas;co2_electric;"
                      "co2_oil;co2_coal;nox_gas;nox_electric;nox_oil;nox_coal;so2_gas;so2_electric;"
                      "so2_oil;so2_coal;error"));
  QVERIFY2(written.contains("\n7;2;600;92;100;70;60;2" + point + "16;4" + point + "32;0" + point +
                            "263;"),
           written.constData());
}

void BatchTest::aCancelledDialogComputesNothing() {
  const QString table = folder_->filePath(QStringLiteral("t.csv"));
  QVERIFY(Write(table, "area\n2\n"));
  for (const bool atResults : {false, true}) {
    Visit visit = Plan(atResults ? table : QString(), QString());
    Run(visit);
    QVERIFY(!visit.ended);
    QCOMPARE(visit.saveTitle.isEmpty(), !atResults);
    QVERIFY(visit.progressTexts.isEmpty());
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{QStringLiteral("t.csv")});
  }
}

void BatchTest::aCancelledRunLeavesAnExistingFileAsItWas() {
  // A table large enough to be cancelled while it runs: a million rows.
  const QString table = folder_->filePath(QStringLiteral("nagy.csv"));
  {
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("id;yield;area;gas;electric;oil;coal\n");
    QByteArray rows;
    for (int i = 0; i < 1000000; ++i) {
      rows += QByteArray::number(i) + ";600;" + QByteArray::number(1 + i % 50) + ";80;100;70;60\n";
      if (rows.size() > (1 << 20)) {
        QVERIFY(file.write(rows) == rows.size());
        rows.clear();
      }
    }
    QVERIFY(file.write(rows) == rows.size());
  }
  const QString results = folder_->filePath(QStringLiteral("nagy-eredmenyek.csv"));
  QVERIFY(Write(results, "an earlier run's results\n"));

  int barWhenCancelled = -1;
  QString cancelText;
  Visit visit = Plan(table, results);
  // Once its text has moved on at least once, as a user presses its button.
  visit.onProgress = [&](QProgressDialog& progress) {
    const auto* bar = progress.findChild<QProgressBar*>();
    if (bar == nullptr || bar->value() <= 0 || visit.progressTexts.size() < 2) return false;
    barWhenCancelled = bar->value();
    auto* cancel = progress.findChild<QPushButton*>();
    cancelText = cancel->text();
    cancel->click();
    return true;
  };
  Run(visit);
  QCOMPARE(cancelText, ToQString(form::kBatchCancel));
  QVERIFY2(barWhenCancelled > 0 && barWhenCancelled < 1000,
           qPrintable(QString::number(barWhenCancelled)));
  QVERIFY(visit.asked);  // whether to replace the earlier results
  QCOMPARE(visit.progressTitle, ToQString(form::kBatchTitle));
  // The model's texts, as they moved on while the engine ran on its thread.
  QVERIFY2(visit.progressTexts.size() >= 2, qPrintable(visit.progressTexts.join(u'|')));
  const QRegularExpression shape(QStringLiteral("^nagy\\.csv\\n[0-9 ]+ sor kész, [0-9]+ %$"));
  for (const QString& text : visit.progressTexts)
    QVERIFY2(shape.match(text).hasMatch(), qPrintable(text));
  QVERIFY(!visit.ended);  // a cancel needs no box
  QCOMPARE(Read(results), QByteArray("an earlier run's results\n"));
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files),
           (QStringList{QStringLiteral("nagy-eredmenyek.csv"), QStringLiteral("nagy.csv")}));
}

void BatchTest::aFileThatCannotBeWrittenOrReadSaysSo_data() {
  QTest::addColumn<QString>("what");
  QTest::newRow("the results' folder removed once chosen") << "folder gone";
  // Root writes into a read-only folder: there the row would prove nothing.
  if (geteuid() != 0) QTest::newRow("the results' folder read-only") << "read-only";
  QTest::newRow("the table removed once chosen") << "table gone";
}

void BatchTest::aFileThatCannotBeWrittenOrReadSaysSo() {
  QFETCH(QString, what);
  const QString table = folder_->filePath(QStringLiteral("t.csv"));
  QVERIFY(Write(table, "area\n2\n"));
  QDir folder(folder_->path());
  QVERIFY(folder.mkdir(QStringLiteral("ki")));
  const QString results = folder_->filePath(QStringLiteral("ki/t-eredmenyek.csv"));
  QFile::Permissions before = QFile::permissions(folder_->filePath(QStringLiteral("ki")));
  Visit visit = Plan(table, results);
  visit.onResultsChosen = [&] {
    if (what == QStringLiteral("folder gone"))
      QVERIFY(QDir(folder_->filePath(QStringLiteral("ki"))).removeRecursively());
    if (what == QStringLiteral("read-only")) {
      QVERIFY(QFile::setPermissions(folder_->filePath(QStringLiteral("ki")),
                                    QFile::ReadOwner | QFile::ExeOwner));
    }
    if (what == QStringLiteral("table gone")) QVERIFY(QFile::remove(table));
  };
  Run(visit);
  QVERIFY(visit.ended);
  QCOMPARE(visit.endIcon, QMessageBox::Warning);
  const std::string shownResults = QDir::toNativeSeparators(results).toStdString();
  if (what == QStringLiteral("folder gone")) {
    QCOMPARE(visit.endText, QString::fromStdString(form::BatchWriteFailed(
                                shownResults, form::WriteProblem::NoFolder)));
  } else if (what == QStringLiteral("read-only")) {
    QCOMPARE(visit.endText, QString::fromStdString(form::BatchWriteFailed(
                                shownResults, form::WriteProblem::NotAllowed)));
    QVERIFY(QFile::setPermissions(folder_->filePath(QStringLiteral("ki")), before));
    QCOMPARE(QDir(folder_->filePath(QStringLiteral("ki"))).entryList(QDir::Files), QStringList());
  } else {
    QCOMPARE(visit.endText,
             QString::fromStdString(form::BatchReadFailed(
                 QDir::toNativeSeparators(table).toStdString(), form::ReadProblem::NoFile)));
    QCOMPARE(QDir(folder_->filePath(QStringLiteral("ki"))).entryList(QDir::Files), QStringList());
  }
  QVERIFY(!QFile::exists(results));
}

QTEST_MAIN(BatchTest)
#include "tst_batch.moc"
