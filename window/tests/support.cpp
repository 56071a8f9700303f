/*
 * Shared helpers for the window tests: a locale check run as the application starts, lookups of
 * the form's controls by the names calc gives each field and result label, start-up texts and the
 * copied table taken from a case table loaded once, and waits that spin the event loop until a
 * marker, paint or menu arrives. BoxCloser polls every 5 ms for a visible modal window, stores a
 * SeenBox with the form's texts at that moment, then closes it.
 */
#include "window/tests/support.h"
#include "window/qt_strings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "form/tests/case_table.h"

namespace support {

using window::ToQString;
namespace {

// The tests run under Hungarian and under English settings, and CTest says which decimal
// separator the locale must give. A run whose locale was not honoured (the locale missing
// from the machine, say) would pass twice under one separator and prove nothing, so it
// stops before any test runs.
void RequireHonouredLocale() {
  // An unset variable gives an empty string, which skips the check, so runs outside CTest still
  // start.
  const QString expected = qEnvironmentVariable("TARQUEN_TEST_DECIMAL_POINT");
  const QString actual = QLocale::system().decimalPoint();
  if (!expected.isEmpty() && actual != expected) {
    std::fprintf(stderr,
                 "FAIL: the locale was not honoured: TARQUEN_TEST_DECIMAL_POINT is \"%s\" but "
                 "the regional settings give \"%s\" (LC_ALL=%s)\n",
                 qPrintable(expected), qPrintable(actual), qgetenv("LC_ALL").constData());
    // Exiting here makes the whole test executable fail, not one test function.
    std::exit(1);
  }
}
// Registers the check to run when the QCoreApplication is constructed, which QTEST_MAIN does
// before any test slot runs.
Q_COREAPP_STARTUP_FUNCTION(RequireHonouredLocale)

}  // namespace

QString Local(QString text) {
  // Every comma is replaced: under a '.' locale "2,16" becomes "2.16"; under Hungarian settings
  // the text is unchanged.
  return text.replace(u',', QLocale::system().decimalPoint());
}

QLineEdit* TextBox(const QWidget& form, calc::Field field) {
  return Child<QLineEdit>(form, ToQString(calc::FieldName(field)));
}

QLabel* Result(const QWidget& form, calc::ResultLabel label) {
  return Child<QLabel>(form, ToQString(calc::ResultLabelName(label)));
}

QStringList Inputs(const QWidget& form) {
  QStringList texts;
  for (const calc::Field field : calc::kFields) texts << TextBox(form, field)->text();
  return texts;
}

QStringList Results(const QWidget& form) {
  QStringList texts;
  for (const calc::ResultLabel label : calc::kResultLabels) texts << Result(form, label)->text();
  return texts;
}

const cases::Table& Table() {
  // A function-local static, so the table is loaded on the first call only, with the separator in
  // force then.
  static const cases::Table table = cases::Load(QLocale::system().decimalPoint().toStdString());
  return table;
}

QStringList StartUpInputs() {
  QStringList texts;
  for (const auto& [name, text] : Table().startFields) texts << QString::fromStdString(text);
  return texts;
}

QStringList StartUpResults() {
  QStringList texts;
  for (const auto& [name, text] : Table().startResults) texts << QString::fromStdString(text);
  return texts;
}

QStringList ChooseFromContextMenu(QWidget& box, Qt::Key accessKey) {
  QStringList shown;
  bool chosen = false;
  QTimer chooser;
  // The menu is answered from a timer because sending the event below may not return until the
  // menu closes; `chosen` stops a second pass while the menu is still visible after the key.
  QObject::connect(&chooser, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible() || chosen) return;
    for (const QAction* action : menu->actions()) {
      shown << action->text() + u'|' + action->shortcut().toString(QKeySequence::PortableText);
    }
    chosen = true;
    QTest::keyClick(menu, accessKey);
  });
  chooser.start(10);
  // What the platform sends the focused widget for the menu key (QTest's key events skip
  // that step).
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            box.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&box, &menuKey);
  // A menu that never appears within 5000 ms yields an empty list, so a caller comparing entries
  // fails instead of hanging.
  if (!QTest::qWaitFor([&chosen] { return chosen; }, 5000)) return {};
  return shown;
}

void ShowActive(QWidget& form) {
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
}

void RunQueued(QObject& context) {
  bool arrived = false;
  // A zero-delay single shot is queued behind every event already posted, so its arrival means
  // those were delivered.
  QTimer::singleShot(0, &context, [&arrived] { arrived = true; });
  QTRY_VERIFY(arrived);
}

void WaitPainted(QWidget& widget) {
  class PaintSeen : public QObject {
   public:
    bool seen = false;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
      if (event->type() == QEvent::Paint) seen = true;
      // Returning false lets the paint event still reach the widget.
      return false;
    }
  } paint;
  widget.installEventFilter(&paint);
  widget.update();
  QTRY_VERIFY(paint.seen);
  // Removed before `paint` goes out of scope, so the widget keeps no pointer to a destroyed
  // filter.
  widget.removeEventFilter(&paint);
}

const QList<CopiedRow>& StartUpTable() {
  // The lambda runs once; each case row gives heading, value and unit from its first three cells.
  static const QList<CopiedRow> rows = [] {
    QList<CopiedRow> table;
    for (const cases::CopiedRow& row : Table().startCopied) {
      table.push_back({QString::fromStdString(row[0]), QString::fromStdString(row[1]),
                       QString::fromStdString(row[2])});
    }
    return table;
  }();
  return rows;
}

QString Joined(const QList<CopiedRow>& rows) {
  QString text;
  for (const CopiedRow& row : rows) {
    // A row {heading, "4,32", unit} becomes heading, tab, "4.32" under English settings, tab,
    // unit, line feed.
    text += row.heading + u'\t' + Local(row.value) + u'\t' + row.unit + u'\n';
  }
  return text;
}

BoxCloser::BoxCloser(std::function<const QWidget*()> form) : form_(std::move(form)) {
  connect(&timer_, &QTimer::timeout, this, &BoxCloser::Poll);
  timer_.start(5);
}

QStringList BoxCloser::Texts() const {
  QStringList texts;
  for (const SeenBox& box : seen_) texts << box.text;
  return texts;
}

void BoxCloser::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  SeenBox seen;
  const QWidget* form = form_ ? form_() : nullptr;
  // True only when the form itself is the modal's parent and the modal is modal.
  seen.modalOverForm = form != nullptr && modal->parentWidget() == form && modal->isModal();
  if (form != nullptr) {
    seen.inputs = Inputs(*form);
    seen.results = Results(*form);
    // Inputs and Results return texts in kFields and kResultLabels order, so index i names the
    // same control.
    for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
      seen.shown[ToQString(calc::FieldName(calc::kFields[i]))] =
          seen.inputs[static_cast<qsizetype>(i)];
    }
    for (std::size_t i = 0; i < calc::kResultLabels.size(); ++i) {
      seen.shown[ToQString(calc::ResultLabelName(calc::kResultLabels[i]))] =
          seen.results[static_cast<qsizetype>(i)];
    }
  }
  seen.title = modal->windowTitle();
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box == nullptr) {
    seen_.push_back(seen);
    // Other modal windows are only closed, and the AfterClosing hook is not called for them.
    modal->close();
    return;
  }
  seen.isMessageBox = true;
  seen.text = box->text();
  seen.icon = box->icon();
  seen.standardButtons = box->standardButtons();
  seen.buttonCount = box->buttons().size();
  seen.width = box->width();
  seen_.push_back(seen);
  // A box without an OK button is rejected instead, so it still closes.
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->reject();
  }
  if (afterClosing_) afterClosing_();
}

}  // namespace support
