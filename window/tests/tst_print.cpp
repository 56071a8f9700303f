// The report printed from the window: Ctrl+P and both panels' "Nyomtatás…" ask whom the
// report is for, in a small Hungarian dialog a keyboard fills in, then open Qt's print
// preview, in Hungarian, from the print module, which is loaded then and not before; without
// the module a warning box says so. Printed to a file, the report is the program's own PDF,
// offered under the client's name in the documents folder. Runs headless, with a home and
// settings of its own; the locale of the run decides the decimal separator. The slots run in
// order: the first ones see the process before any print.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>
#include <vector>

#include "form/model.h"
#include "form/report.h"
#include "window/form1.h"
#include "window/print_details.h"
#include "window/qt_strings.h"
#include "window/tests/pdf_reading.h"
#include "window/tests/support.h"

using support::Child;
using support::Local;
using support::ShowActive;
using window::Form1;

namespace {

using window::ToQString;

// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const char* name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
  return maps.readAll().contains(name);
}

constexpr char kPrintSupport[] = "libQt6PrintSupport";
constexpr char kModule[] = TARQUEN_PRINT_MODULE;
// The PDF module's library, loaded only when a report is written to a PDF file.
constexpr char kQpdf[] = "libqpdf";
// Qt's Hungarian title of its print preview, naming the document: the report's title.
const QString kPreviewTitle =
    QStringLiteral("Nyomtatási kép: Napkollektoros megtakarítás – ") + ToQString(form::kCaption);

// A modal window as it was when it opened: its class, title and labels, and the message of
// a message box.
struct Seen {
  QString className;
  QString title;
  QString text;
  QStringList labels;
  bool overForm = false;
};

// Closes every modal window as soon as it shows, after noting it; the dialog that asks whom
// the report is for is handed to `onDetails` (by default left as it is) and accepted, so the
// preview follows it.
class ModalCloser : public QObject {
 public:
  explicit ModalCloser(const QWidget& form,
                       std::function<void(window::ClientDialog&)> onDetails = {})
      : form_(form), onDetails_(std::move(onDetails)) {
    connect(&timer_, &QTimer::timeout, this, &ModalCloser::Poll);
    timer_.start(10);
  }
  const std::vector<Seen>& Modals() const { return seen_; }
  // The modals seen but the details dialog.
  std::vector<Seen> Others() const {
    std::vector<Seen> others;
    for (const Seen& seen : seen_) {
      if (seen.className != QStringLiteral("window::ClientDialog")) others.push_back(seen);
    }
    return others;
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    Seen seen{QString::fromLatin1(modal->metaObject()->className()),
              modal->windowTitle(),
              {},
              {},
              modal->parentWidget() == &form_};
    if (auto* box = qobject_cast<QMessageBox*>(modal)) seen.text = box->text();
    for (const QLabel* label : modal->findChildren<QLabel*>()) seen.labels << label->text();
    seen_.push_back(seen);
    if (auto* details = qobject_cast<window::ClientDialog*>(modal)) {
      if (onDetails_) onDetails_(*details);
      details->accept();
      return;
    }
    modal->close();
  }

  const QWidget& form_;
  std::function<void(window::ClientDialog&)> onDetails_;
  QTimer timer_;
  std::vector<Seen> seen_;
};

// Whether `modal` has the keyboard: it is the active window and one of its widgets the focus.
bool HasKeyboard(const QWidget& modal) {
  const QWidget* focus = QApplication::focusWidget();
  return modal.isActiveWindow() && focus != nullptr && modal.isAncestorOf(focus);
}

// Types `text` into the focused widget as a keyboard does, one character at a time; Qt's
// test keys know only ASCII.
void Type(const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  }
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void theWindowStartsWithoutPrintSupport();
  void aMissingOrBrokenModuleIsAWarning_data();
  void aMissingOrBrokenModuleIsAWarning();
  void ctrlPOpensTheHungarianPreview_data();
  void ctrlPOpensTheHungarianPreview();
  void bothPanelsMenusPrint_data();
  void bothPanelsMenusPrint();
  void theDetailsDialogByKeyboardAlone();
  void ctrlPInTheDetailsGoesOn();
  void theDetailsCancelledPrintNothing();
  void theDetailsAreRememberedTheClientUntilNewInputs();
  void ctrlPInThePreviewOpensThePrintDialog();
  void printedToAFileTheProgramsOwnPdf();
  void qtTextsAreInstalledOnce();
  void theReportIsTheLastCalculation();

 private:
  // Waits until the closer has seen a modal other than the details dialog and returns it.
  Seen FirstModal(const ModalCloser& closer);

  QTemporaryDir home_;
  std::unique_ptr<Form1> form_;
};

void PrintTest::initTestCase() {
  // The print dialog offers a file in the documents folder, and the details are remembered
  // in the user's settings: both here, never in the user's own.
  QVERIFY(home_.isValid());
  qputenv("HOME", QFile::encodeName(home_.path()));
  qunsetenv("XDG_CONFIG_HOME");
  QVERIFY(QDir(home_.path()).mkpath(QStringLiteral("Documents")));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.filePath("settings"));
}

void PrintTest::init() {
  form_ = std::make_unique<Form1>();
  // The test program is not beside the module, as the program is.
  form_->SetPrintModuleDirectories({QStringLiteral(TARQUEN_PRINT_MODULE_DIR)});
  window::RememberClientTexts({}, {});  // nothing remembered from the test before
}

void PrintTest::cleanup() {
  form_.reset();
}

Seen PrintTest::FirstModal(const ModalCloser& closer) {
  [&closer] { QTRY_VERIFY(!closer.Others().empty()); }();
  return closer.Others().empty() ? Seen{} : closer.Others().front();
}

void PrintTest::theWindowStartsWithoutPrintSupport() {
  ShowActive(*form_);
  support::WaitPainted(*form_);  // what the first paints load
  support::RunQueued(*form_);    // and the events showing queued
  QVERIFY(!Mapped(kPrintSupport));
  QVERIFY(!Mapped(kModule));
  QVERIFY(!Mapped(kQpdf));
}

void PrintTest::aMissingOrBrokenModuleIsAWarning_data() {
  QTest::addColumn<QByteArray>("content");  // of the module file; none: no file
  QTest::newRow("no module") << QByteArray();
  QTest::newRow("not a library") << QByteArray("not a shared object\n");
}

void PrintTest::aMissingOrBrokenModuleIsAWarning() {
  QFETCH(QByteArray, content);
  const QTemporaryDir folder;
  QVERIFY(folder.isValid());
  if (!content.isEmpty()) {
    QFile file(folder.filePath(QString::fromLatin1(kModule)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  form_->SetPrintModuleDirectories({folder.path()});
  ShowActive(*form_);
  const ModalCloser closer(*form_);
  if (!content.isEmpty()) {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^print module .*")));
  }
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no print module .*")));
  QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);

  // The box, before anything is asked: there is nothing to print with.
  const Seen box = FirstModal(closer);
  QCOMPARE(box.className, QStringLiteral("QMessageBox"));
  QCOMPARE(box.title, ToQString(form::kPrintTitle));
  QCOMPARE(box.text, ToQString(form::kPrintUnavailable));
  QVERIFY(box.overForm);
  QCOMPARE(closer.Modals().size(), std::size_t{1});
  QTRY_VERIFY(form_->isActiveWindow());
  QVERIFY(!Mapped(kPrintSupport));
}

void PrintTest::ctrlPOpensTheHungarianPreview_data() {
  QTest::addColumn<QString>("focus");
  QTest::newRow("results panel") << "Picture1";
  QTest::newRow("text box") << "Text3";  // a field with a caret must not swallow the chord
  QTest::newRow("button") << "Command1";
}

void PrintTest::ctrlPOpensTheHungarianPreview() {
  QFETCH(QString, focus);
  ShowActive(*form_);
  QWidget* target = Child(*form_, focus);
  target->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), target);
  const ModalCloser closer(*form_);
  QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);

  const Seen preview = FirstModal(closer);
  QCOMPARE(closer.Modals().front().className, QStringLiteral("window::ClientDialog"));
  QCOMPARE(closer.Modals().front().title, ToQString(form::kClientDialogTitle));
  QVERIFY(closer.Modals().front().overForm);
  QCOMPARE(preview.className, QStringLiteral("QPrintPreviewDialog"));
  QCOMPARE(preview.title, kPreviewTitle);
  QVERIFY(preview.overForm);
  QVERIFY2(preview.labels.contains(QStringLiteral("/ 1")), qPrintable(preview.labels.join('|')));
  QCOMPARE(closer.Modals().size(), std::size_t{2});
  QVERIFY(Mapped(kModule));
  QVERIFY(Mapped(kPrintSupport));
  QVERIFY(!Mapped(kQpdf));  // a preview writes no PDF file
  QTRY_VERIFY(form_->isActiveWindow());
  QCOMPARE(Child<QLineEdit>(*form_, "Text3")->text(), QStringLiteral("80"));  // nothing typed
}

void PrintTest::bothPanelsMenusPrint_data() {
  QTest::addColumn<QString>("panel");
  QTest::newRow("results panel") << "Picture1";
  QTest::newRow("input panel") << "Picture2";
}

void PrintTest::bothPanelsMenusPrint() {
  QFETCH(QString, panel);
  ShowActive(*form_);
  QWidget* box = Child(*form_, panel);
  box->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), box);

  const ModalCloser closer(*form_);
  const QStringList shown = support::ChooseFromContextMenu(*box, Qt::Key_N);
  QCOMPARE(shown, (QStringList{QStringLiteral("Eredmények &másolása|Ctrl+Shift+C"),
                               QStringLiteral("&Nyomtatás…|Ctrl+P"),
                               QStringLiteral("&Táblázat számítása…|Ctrl+O")}));
  const Seen preview = FirstModal(closer);
  QCOMPARE(preview.className, QStringLiteral("QPrintPreviewDialog"));
  QCOMPARE(preview.title, kPreviewTitle);
}

void PrintTest::theDetailsDialogByKeyboardAlone() {
  // The dialog as a keyboard user meets it: the focus in the first box, Tab through the boxes
  // in their order (the note's too, which takes Enter for a new line) to the buttons, each
  // box reached by its label's access key and named for a screen reader; Enter goes on.
  ShowActive(*form_);
  QStringList order;
  QStringList names;
  QStringList captions;
  QString previewTitle;
  QTimer driver;
  bool typed = false;
  int waited = 0;
  connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (qobject_cast<window::ClientDialog*>(modal) == nullptr) {
      previewTitle = modal->windowTitle();
      modal->close();
      return;
    }
    if (typed) {
      modal->close();  // still open after the keys: they did not reach it, and the test fails
      return;
    }
    // Never left waiting: a dialog that never gets the keyboard is closed, and the test fails.
    if (!HasKeyboard(*modal)) {
      if (++waited > 1000) modal->close();
      return;
    }
    typed = true;
    for (const QLabel* label : modal->findChildren<QLabel*>()) captions << label->text();
    for (int i = 0; i < 6; ++i) {
      QWidget* focused = QApplication::focusWidget();
      order << (focused->objectName().isEmpty()
                    ? QString::fromLatin1(focused->metaObject()->className()) + u'|' +
                          static_cast<QPushButton*>(focused)->text()
                    : focused->objectName());
      names << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
      QTest::keyClick(focused, Qt::Key_Tab);
    }
    // The access keys, in any order, and the texts typed into the boxes they reach.
    QTest::keyClick(modal, Qt::Key_M, Qt::AltModifier);
    Type(QStringLiteral("Első sor"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Type(QStringLiteral("Második sor"));
    QTest::keyClick(modal, Qt::Key_H, Qt::AltModifier);
    Type(QStringLiteral("Budaörs"));
    QTest::keyClick(modal, Qt::Key_K, Qt::AltModifier);
    Type(QStringLiteral("Szabó Péter"));
    QTest::keyClick(modal, Qt::Key_G, Qt::AltModifier);
    Type(QStringLiteral("Kovács Anna"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  driver.start(10);
  form_->PrintReport();
  QCOMPARE(order, (QStringList{"client", "site", "prepared-by", "note", "QPushButton|&Tovább",
                               "QPushButton|Mégse"}));
  QCOMPARE(names,
           (QStringList{"Ügyfél", "Helyszín", "Készítette", "Megjegyzés", "Tovább", "Mégse"}));
  QCOMPARE(captions, (QStringList{"Ü&gyfél:", "&Helyszín:", "&Készítette:", "&Megjegyzés:"}));
  QCOMPARE(previewTitle,
           QStringLiteral("Nyomtatási kép: Napkollektoros megtakarítás – Kovács Anna"));
  QCOMPARE(window::RememberedClientTexts(form::StartInputs()),
           (form::ClientTexts{"Kovács Anna", "Budaörs", "Szabó Péter", "Első sor\nMásodik sor"}));
}

void PrintTest::ctrlPInTheDetailsGoesOn() {
  // Ctrl+P again, even in the note that takes Enter for a new line, goes on to the preview.
  ShowActive(*form_);
  QString previewTitle;
  QTimer driver;
  bool typed = false;
  int waited = 0;
  connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (qobject_cast<window::ClientDialog*>(modal) == nullptr) {
      previewTitle = modal->windowTitle();
      modal->close();
      return;
    }
    if (typed || (!HasKeyboard(*modal) && ++waited > 1000)) {
      modal->close();  // the chord did not go on, or the dialog never got the keyboard: fails
      return;
    }
    if (!HasKeyboard(*modal)) return;
    typed = true;
    Type(QStringLiteral("Kovács Anna"));
    QTest::keyClick(modal, Qt::Key_M, Qt::AltModifier);
    Type(QStringLiteral("Egy sor"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
  });
  driver.start(10);
  form_->PrintReport();
  QCOMPARE(previewTitle,
           QStringLiteral("Nyomtatási kép: Napkollektoros megtakarítás – Kovács Anna"));
  QCOMPARE(window::RememberedClientTexts(form::StartInputs()),
           (form::ClientTexts{"Kovács Anna", "", "", "Egy sor"}));
}

void PrintTest::theDetailsCancelledPrintNothing() {
  ShowActive(*form_);
  QStringList seen;
  QTimer driver;
  int waited = 0;
  connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    auto* details = qobject_cast<window::ClientDialog*>(modal);
    if (details != nullptr && !HasKeyboard(*details)) {
      if (++waited > 1000) details->close();  // never left waiting: the test fails
      return;
    }
    if (!seen.isEmpty() && seen.back() == QStringLiteral("window::ClientDialog") && details) {
      details->close();  // Escape did not close it: the test fails
      return;
    }
    seen << QString::fromLatin1(modal->metaObject()->className());
    if (details != nullptr) {
      Type(QStringLiteral("Nem marad meg"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      modal->close();
    }
  });
  driver.start(10);
  form_->PrintReport();
  QCOMPARE(seen, QStringList{QStringLiteral("window::ClientDialog")});
  QCOMPARE(window::RememberedClientTexts(form::StartInputs()), form::ClientTexts{});
  QTRY_VERIFY(form_->isActiveWindow());
}

void PrintTest::theDetailsAreRememberedTheClientUntilNewInputs() {
  // Given once, the texts are offered again, in this run and the next (the settings); after a
  // calculation with other inputs the client and the site are a new client's, left empty.
  window::RememberClientTexts({"Kovács Anna", "Budaörs", "Szabó Péter", "Megjegyzés"},
                              form::StartInputs());
  std::vector<form::ClientTexts> offered;
  const ModalCloser closer(
      *form_, [&offered](window::ClientDialog& details) { offered.push_back(details.Texts()); });
  form_->PrintReport();
  Child<QLineEdit>(*form_, "Text2")->setText(QStringLiteral("2"));
  Child<QPushButton>(*form_, "Command1")->click();
  form_->PrintReport();
  QCOMPARE(offered.size(), std::size_t{2});
  QCOMPARE(offered[0], (form::ClientTexts{"Kovács Anna", "Budaörs", "Szabó Péter", "Megjegyzés"}));
  QCOMPARE(offered[1], (form::ClientTexts{"", "", "Szabó Péter", "Megjegyzés"}));
}

void PrintTest::ctrlPInThePreviewOpensThePrintDialog() {
  // The preview's tool bar takes no focus; Ctrl+P in it is how a keyboard reaches the dialog.
  ShowActive(*form_);
  QStringList seen;
  QTimer poller;
  connect(&poller, &QTimer::timeout, [&seen] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* details = qobject_cast<window::ClientDialog*>(modal)) {
      details->accept();
      return;
    }
    const QString shown =
        QString::fromLatin1(modal->metaObject()->className()) + u'|' + modal->windowTitle();
    if (seen.isEmpty()) {
      seen << shown;
      // Queued, so this poller goes on while the print dialog runs its own event loop. The key
      // returns once that dialog has come and gone, or at once if none came: either way the
      // preview is closed then, and the test fails rather than waits.
      QMetaObject::invokeMethod(
          modal,
          [modal] {
            QTest::keyClick(modal, Qt::Key_P, Qt::ControlModifier);
            modal->close();
          },
          Qt::QueuedConnection);
    } else if (seen.size() == 1 && shown != seen.front()) {
      seen << shown;
      modal->close();  // the print dialog, cancelled: back to the preview
    }
  });
  poller.start(10);
  form_->PrintReport();
  QCOMPARE(seen, (QStringList{QStringLiteral("QPrintPreviewDialog|") + kPreviewTitle,
                              QStringLiteral("QPrintDialog|Nyomtatás")}));
}

void PrintTest::printedToAFileTheProgramsOwnPdf() {
  // With no printer reachable the print dialog offers a PDF file: under the client's name and
  // the date, in the documents folder. Printed there, it is the report as the command line
  // writes it, with its title, author and subject.
  if (!support::HavePdfTools()) QSKIP("pdfinfo, pdffonts or pdftotext (poppler-utils) missing");
  qputenv("CUPS_SERVER", QFile::encodeName(home_.filePath("no-cups.sock")));
  ShowActive(*form_);
  const QDate today = QDate::currentDate();
  const QString expected =
      QDir(home_.filePath("Documents"))
          .filePath(
              QStringLiteral("Tarquen – Kovács Anna – %1.pdf").arg(today.toString(Qt::ISODate)));
  QFile::remove(expected);
  QString offered;
  QTimer poller;
  bool previewSeen = false;
  connect(&poller, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* details = qobject_cast<window::ClientDialog*>(modal)) {
      Child<QLineEdit>(*details, "client")->setText(QStringLiteral("Kovács Anna"));
      Child<QLineEdit>(*details, "prepared-by")->setText(QStringLiteral("Szabó Péter"));
      details->accept();
    } else if (!previewSeen) {
      previewSeen = true;
      QMetaObject::invokeMethod(
          modal, [modal] { QTest::keyClick(modal, Qt::Key_P, Qt::ControlModifier); },
          Qt::QueuedConnection);
    } else if (offered.isEmpty()) {
      // The print dialog: the file it offers, then printed as Enter prints.
      for (const QLineEdit* box : modal->findChildren<QLineEdit*>()) {
        if (box->text().endsWith(QStringLiteral(".pdf"))) offered = box->text();
      }
      QTest::keyClick(modal, Qt::Key_Return);
    } else {
      modal->close();  // anything else (a question, a preview left open) fails the test
    }
  });
  poller.start(10);
  form_->PrintReport();
  qunsetenv("CUPS_SERVER");
  QCOMPARE(offered, expected);
  QVERIFY2(QFile::exists(expected), qPrintable(expected));
  QCOMPARE(support::PdfInfo(expected, "Pages"), QStringLiteral("1"));
  QCOMPARE(support::PdfInfo(expected, "Title"),
           QStringLiteral("Napkollektoros megtakarítás – Kovács Anna"));
  QCOMPARE(support::PdfInfo(expected, "Author"), QStringLiteral("Szabó Péter"));
  QVERIFY(support::PdfInfo(expected, "Subject").startsWith(QStringLiteral("Napkollektorral")));
  QVERIFY(Mapped(kQpdf));
  const form::Report report = form_->Report(today, {"Kovács Anna", "", "Szabó Péter", ""});
  QCOMPARE(support::PdfWords(expected), support::Words(form::ReportTexts(report)));
}

void PrintTest::qtTextsAreInstalledOnce() {
  ShowActive(*form_);
  const ModalCloser closer(*form_);
  for (int i = 0; i < 2; ++i) {
    form_->PrintReport();
    QTRY_COMPARE(closer.Others().size(), std::size_t(i + 1));
  }
  QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
}

void PrintTest::theReportIsTheLastCalculation() {
  // As the copied table: the texts the shown results were computed from, not an edit since;
  // in the report's notation, the decimal comma, whatever the region's.
  Child<QLineEdit>(*form_, "Text2")->setText(Local(QStringLiteral("2,5")));
  Child<QPushButton>(*form_, "Command1")->click();
  Child<QLineEdit>(*form_, "Text2")->setText(QStringLiteral("3"));
  const form::Report report = form_->Report(QDate(2027, 3, 15), {"Kovács Anna", "", "", ""});
  QCOMPARE(QString::fromStdString(report.inputs[1].value.Text()), QStringLiteral("2,5"));
  QCOMPARE(QString::fromStdString(report.energy[1].value.Text()), QStringLiteral("5,4"));
  QCOMPARE(QString::fromStdString(report.carriers[3].avoided[2].Text()), QStringLiteral("15,3"));
  QCOMPARE(QString::fromStdString(report.date), QStringLiteral("2027. március 15."));
  QCOMPARE(QString::fromStdString(report.title),
           QStringLiteral("Napkollektoros megtakarítás – Kovács Anna"));
  QCOMPARE(QString::fromStdString(report.carriers[1].factors[1].value.Text()),
           QStringLiteral("0,6"));
}

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
