#pragma once
// What the window tests share: finding the controls, showing the window active, closing the
// boxes that open, and the start-up texts and results. Every window test also compiles
// support.cpp, which stops a run whose locale was not honoured (see add_window_test).

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "calc/form_fields.h"
#include "form/tests/case_table.h"

namespace support {

// A Hungarian-notation number text with the decimal separator of the current regional
// settings: "2,16" is "2.16" under English ones.
QString Local(QString text);

// The control with this object name under `form`; a test that asks for a missing one stops.
template <typename T = QWidget>
T* Child(const QWidget& form, const QString& name) {
  T* child = form.findChild<T*>(name);
  if (child == nullptr) qFatal("no control named %s", qPrintable(name));
  return child;
}

// The input field's and the result label's controls, and their texts in field and label order.
QLineEdit* TextBox(const QWidget& form, calc::Field field);
QLabel* Result(const QWidget& form, calc::ResultLabel label);
QStringList Inputs(const QWidget& form);
QStringList Results(const QWidget& form);

// The table of cases both faces share (form/tests/cases.json), in the notation of the run's
// regional settings.
const cases::Table& Table();

// From that table: the start-up texts of Text1..Text6, and the results they give (the worked
// example) in the order of calc::kResultLabels.
QStringList StartUpInputs();
QStringList StartUpResults();

// A row of the copied results table: heading, value, unit.
struct CopiedRow {
  QString heading;
  QString value;
  QString unit;
};

// The copied table at start-up, from the table of cases: the header row, the six inputs,
// then the fourteen results.
const QList<CopiedRow>& StartUpTable();

// The rows as the clipboard must hold them: tab-separated cells, each value in the run's
// notation (Local), a line feed after each row.
QString Joined(const QList<CopiedRow>& rows);

// Opens `box`'s context menu as the menu key does, notes its entries ("text|shortcut"), and
// chooses the entry with `accessKey` from inside the menu's own loop, as a keyboard user
// would. Returns the entries; none if no menu showed within a few seconds.
QStringList ChooseFromContextMenu(QWidget& box, Qt::Key accessKey);

// Shows the window and waits until it is the active window; fails the test otherwise.
void ShowActive(QWidget& form);

// Returns once every event posted before the call (a click queued for later, a deferred
// close) has been delivered: a marker posted behind them to `context` has arrived. Fails the
// test if it never does.
void RunQueued(QObject& context);

// Has `widget` painted again and returns once it has; fails the test if it never does.
void WaitPainted(QWidget& widget);

// A modal window as it was when it opened.
struct SeenBox {
  bool isMessageBox = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons standardButtons;
  qsizetype buttonCount = 0;
  int width = 0;                 // on screen, in device-independent pixels
  bool modalOverForm = false;    // a modal child of the form
  QStringList inputs;            // the form's, while the box was open
  QStringList results;           // likewise
  QMap<QString, QString> shown;  // the same texts by the names of their controls
};

// Closes every modal window as soon as it shows, after noting it and what the form showed
// behind it: a message box by its OK button, anything else by closing it. No test is ever
// left waiting on a box. Watching starts before the form exists, so a box from its load step
// is caught too.
class BoxCloser : public QObject {
 public:
  // `form` gives the window whose texts are noted (nullptr while there is none).
  explicit BoxCloser(std::function<const QWidget*()> form = {});

  const std::vector<SeenBox>& Seen() const { return seen_; }
  QStringList Texts() const;  // of the boxes seen, in order
  // Called right after each box is closed, inside the code that opened it.
  void AfterClosing(std::function<void()> then) { afterClosing_ = std::move(then); }

 private:
  void Poll();

  std::function<const QWidget*()> form_;
  std::function<void()> afterClosing_;
  QTimer timer_;
  std::vector<SeenBox> seen_;
};

}  // namespace support
