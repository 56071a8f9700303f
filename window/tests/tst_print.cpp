// The report printed from the window: Ctrl+P and both panels' "Nyomtatás…" open Qt's print
// preview, in Hungarian, from the print module, which is loaded then and not before; without
// the module a warning box says so. Runs headless; the locale of the run decides the decimal
// separator. The slots run in order: the first ones see the process before any print.

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <vector>

#include "form/model.h"
#include "form/report.h"
#include "window/form1.h"
#include "window/qt_strings.h"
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
// Qt's Hungarian title of its print preview, naming the document.
const QString kPreviewTitle = QStringLiteral("Nyomtatási kép: ") + ToQString(form::kCaption);

// A modal window as it was when it opened: its class, title and labels, and the message of
// a message box.
struct Seen {
  QString className;
  QString title;
  QString text;
  QStringList labels;
  bool overForm = false;
};

// Closes every modal window as soon as it shows, after noting it.
class ModalCloser : public QObject {
 public:
  explicit ModalCloser(const QWidget& form) : form_(form) {
    connect(&timer_, &QTimer::timeout, this, &ModalCloser::Poll);
    timer_.start(10);
  }
  const std::vector<Seen>& Modals() const { return seen_; }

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
    modal->close();
  }

  const QWidget& form_;
  QTimer timer_;
  std::vector<Seen> seen_;
};

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void theWindowStartsWithoutPrintSupport();
  void aMissingOrBrokenModuleIsAWarning_data();
  void aMissingOrBrokenModuleIsAWarning();
  void ctrlPOpensTheHungarianPreview_data();
  void ctrlPOpensTheHungarianPreview();
  void bothPanelsMenusPrint_data();
  void bothPanelsMenusPrint();
  void ctrlPInThePreviewOpensThePrintDialog();
  void qtTextsAreInstalledOnce();
  void theReportIsTheLastCalculation();

 private:
  // Waits until the closer has seen a modal and returns the first one seen.
  Seen FirstModal(const ModalCloser& closer);

  std::unique_ptr<Form1> form_;
};

void PrintTest::init() {
  form_ = std::make_unique<Form1>();
  // The test program is not beside the module, as the program is.
  form_->SetPrintModuleDirectories({QStringLiteral(TARQUEN_PRINT_MODULE_DIR)});
}

void PrintTest::cleanup() {
  form_.reset();
}

Seen PrintTest::FirstModal(const ModalCloser& closer) {
  [&closer] { QTRY_VERIFY(!closer.Modals().empty()); }();
  return closer.Modals().empty() ? Seen{} : closer.Modals().front();
}

void PrintTest::theWindowStartsWithoutPrintSupport() {
  ShowActive(*form_);
  support::WaitPainted(*form_);  // what the first paints load
  support::RunQueued(*form_);    // and the events showing queued
  QVERIFY(!Mapped(kPrintSupport));
  QVERIFY(!Mapped(kModule));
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
  QCOMPARE(preview.className, QStringLiteral("QPrintPreviewDialog"));
  QCOMPARE(preview.title, kPreviewTitle);
  QVERIFY(preview.overForm);
  QVERIFY2(preview.labels.contains(QStringLiteral("/ 1")), qPrintable(preview.labels.join('|')));
  QCOMPARE(closer.Modals().size(), std::size_t{1});
  QVERIFY(Mapped(kModule));
  QVERIFY(Mapped(kPrintSupport));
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
                               QStringLiteral("&Nyomtatás…|Ctrl+P")}));
  const Seen preview = FirstModal(closer);
  QCOMPARE(preview.className, QStringLiteral("QPrintPreviewDialog"));
  QCOMPARE(preview.title, kPreviewTitle);
}

void PrintTest::ctrlPInThePreviewOpensThePrintDialog() {
  // The preview's tool bar takes no focus; Ctrl+P in it is how a keyboard reaches the dialog.
  ShowActive(*form_);
  QStringList seen;
  QTimer poller;
  connect(&poller, &QTimer::timeout, [&seen] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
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

void PrintTest::qtTextsAreInstalledOnce() {
  ShowActive(*form_);
  const ModalCloser closer(*form_);
  for (int i = 0; i < 2; ++i) {
    form_->PrintReport();
    QTRY_COMPARE(closer.Modals().size(), std::size_t(i + 1));
  }
  QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
}

void PrintTest::theReportIsTheLastCalculation() {
  // As the copied table: the texts the shown results were computed from, not an edit since.
  Child<QLineEdit>(*form_, "Text2")->setText(QStringLiteral("2"));
  Child<QPushButton>(*form_, "Command1")->click();
  Child<QLineEdit>(*form_, "Text2")->setText(QStringLiteral("3"));
  const form::Report report = form_->Report(QDate(2027, 3, 15));
  QCOMPARE(QString::fromStdString(report.inputs[1].value), QStringLiteral("2"));
  QCOMPARE(QString::fromStdString(report.energy[1].value), Local(QStringLiteral("4,32")));
  QCOMPARE(QString::fromStdString(report.carriers[3].avoided[2]), Local(QStringLiteral("12,24")));
  QCOMPARE(QString::fromStdString(report.date), QStringLiteral("2027. március 15."));
  // The factors in the notation of the run's regional settings.
  QCOMPARE(QString::fromStdString(report.carriers[1].factors),
           Local(QStringLiteral("CO2: 930 g/kWh · NOx: 0,6 g/kWh · SO2: 0,4 g/kWh")));
}

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
