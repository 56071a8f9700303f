// The table of cases both faces share (form/tests/cases.json), played on the real window with
// Qt's key and mouse events: what it shows, which boxes open and what stands behind them,
// where the focus ends. Runs headless; the locale of the run decides the decimal separator.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "form/model.h"
#include "window/form1.h"
#include "window/tests/support.h"

using support::Child;
using window::Form1;

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// What a control shows: a field's or a label's text.
QString Shown(const QWidget& form, const QString& name) {
  if (auto* field = qobject_cast<QLineEdit*>(Child(form, name))) return field->text();
  return Child<QLabel>(form, name)->text();
}

struct Keys {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// The table's names of keys as Qt's key events.
Keys KeysOf(const std::string& chord) {
  static const std::map<std::string, Keys> keys{
      {"Alt+S", {Qt::Key_S, Qt::AltModifier}},
      {"Alt+K", {Qt::Key_K, Qt::AltModifier}},
      {"Ctrl+Shift+C", {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier}},
      {"Enter", {Qt::Key_Return, Qt::NoModifier}},
      {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
      {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
      {"Home", {Qt::Key_Home, Qt::NoModifier}},
      // The keypad's decimal key: with NumLock on a decimal key, with NumLock off Delete.
      {"KP_Decimal", {Qt::Key_Period, Qt::KeypadModifier}},
      {"KP_Delete", {Qt::Key_Delete, Qt::KeypadModifier}},
  };
  const auto found = keys.find(chord);
  if (found == keys.end()) qFatal("no key for %s", chord.c_str());
  return found->second;
}

// Whether the key is one of the model's commands: a command presses its button, and the
// button's click runs after the button's short press animation.
bool IsCommand(const std::string& chord) {
  return chord == "Alt+S" || chord == "Alt+K";
}

}  // namespace

class CasesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void cases_data();
  void cases();
  void startUp();
  void focusChain();
  void rolesAndSpokenNames();
  void fonts();

 private:
  void Play(const cases::Step& step, const cases::Case& c);

  std::unique_ptr<support::BoxCloser> closer_;
  std::unique_ptr<Form1> form_;
};

void CasesTest::init() {
  QGuiApplication::clipboard()->clear();
  closer_ = std::make_unique<support::BoxCloser>([this] { return form_.get(); });
  form_ = std::make_unique<Form1>();
  support::ShowActive(*form_);
}

void CasesTest::cleanup() {
  form_.reset();
  closer_.reset();
}

void CasesTest::cases_data() {
  QTest::addColumn<int>("index");
  const cases::Table& table = support::Table();
  for (std::size_t i = 0; i < table.cases.size(); ++i) {
    QTest::newRow(table.cases[i].name.c_str()) << static_cast<int>(i);
  }
}

void CasesTest::Play(const cases::Step& step, const cases::Case& c) {
  QWidget* focus = QApplication::focusWidget();
  switch (step.kind) {
    case cases::Step::Kind::Type:
    case cases::Step::Kind::Paste: {
      auto* field = qobject_cast<QLineEdit*>(focus);
      if (!step.target.empty()) {
        field = Child<QLineEdit>(*form_, Q(step.target));
        QTest::mouseClick(field, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        field->selectAll();
      }
      QVERIFY(field != nullptr);
      const QString text = Q(step.text);
      if (step.kind == cases::Step::Kind::Paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      } else if (text.size() > 200 || text.contains(QChar(0))) {
        field->insert(text);  // as a paste would: a megabyte is not typed key by key
      } else {
        QTest::keyClicks(field, text);
      }
      break;
    }
    case cases::Step::Kind::Click: {
      auto* button = Child<QPushButton>(*form_, Q(step.target));
      QTest::mouseClick(button, Qt::LeftButton);
      break;
    }
    case cases::Step::Kind::Key: {
      const Keys keys = KeysOf(step.chord);
      if (IsCommand(step.chord)) {
        QSignalSpy pressed(
            Child<QPushButton>(*form_, step.chord == "Alt+S" ? "Command1" : "Command2"),
            &QAbstractButton::clicked);
        QTest::keyClick(focus, keys.key, keys.modifiers);
        QVERIFY(pressed.count() > 0 || pressed.wait(2000));
      } else {
        QTest::keyClick(focus, keys.key, keys.modifiers);
        // Whatever the key set going has ended: a button it pressed (which a command would
        // have) is released and clicked, and what it queued has run.
        const QList<QPushButton*> buttons = form_->findChildren<QPushButton*>();
        QTRY_VERIFY(std::ranges::none_of(buttons, &QAbstractButton::isDown));
        support::RunQueued(*form_);
      }
      break;
    }
    case cases::Step::Kind::KeyAsBoxCloses:
      // Set up before the step that opens the boxes; see cases().
      Q_UNUSED(c);
      break;
  }
}

void CasesTest::cases() {
  QFETCH(int, index);
  const cases::Case& c = support::Table().cases[static_cast<std::size_t>(index)];

  // A key pressed as the last box closes: it reaches the window while the click that opened
  // the box is still finishing, as a user's quick key does.
  for (const cases::Step& step : c.steps) {
    if (step.kind != cases::Step::Kind::KeyAsBoxCloses) continue;
    QVERIFY2(c.boxes.has_value(), "a key as the last box closes needs the boxes it waits for");
    const std::size_t last = c.boxes->size();
    const Keys keys = KeysOf(step.chord);
    closer_->AfterClosing([this, last, keys] {
      if (closer_->Seen().size() != last) return;
      // The key reaches the window as soon as the window has the keyboard again.
      auto press = std::make_shared<std::function<void()>>();
      *press = [this, keys, press] {
        if (QApplication::activeWindow() != form_.get()) {
          QTimer::singleShot(0, form_.get(), *press);
          return;
        }
        QTest::keyClick(QApplication::focusWidget(), keys.key, keys.modifiers);
        *press = nullptr;  // ends the cycle between the function and its copy
      };
      QTimer::singleShot(0, form_.get(), *press);
    });
  }
  for (const cases::Step& step : c.steps) {
    Play(step, c);
    if (QTest::currentTestFailed()) return;
  }

  if (c.boxes) {
    QTRY_COMPARE(closer_->Seen().size(), c.boxes->size());
    for (std::size_t i = 0; i < c.boxes->size(); ++i) {
      const support::SeenBox& seen = closer_->Seen()[i];
      const cases::Box& expected = (*c.boxes)[i];
      QCOMPARE(seen.title, Q(std::string(form::kWarningTitle)));
      QCOMPARE(seen.icon, QMessageBox::Warning);
      QCOMPARE(seen.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
      QCOMPARE(seen.buttonCount, 1);
      QVERIFY(seen.modalOverForm);
      QCOMPARE(seen.text, Q(expected.message));
      for (const auto& [name, text] : expected.shows) {
        QCOMPARE(seen.shown.value(Q(name)), Q(text));
      }
    }
  }
  if (c.ended) {
    QTRY_VERIFY(!form_->isVisible());
    return;
  }
  support::RunQueued(*form_);  // a close the steps queued would have run
  QVERIFY(form_->isVisible());
  for (const auto& [name, text] : c.fields) QCOMPARE(Shown(*form_, Q(name)), Q(text));
  for (const auto& [name, text] : c.results) QCOMPARE(Shown(*form_, Q(name)), Q(text));
  if (c.focus) QTRY_COMPARE(QApplication::focusWidget()->objectName(), Q(*c.focus));
  if (c.copied) {
    QList<support::CopiedRow> rows;
    for (const cases::CopiedRow& row : *c.copied) rows.push_back({Q(row[0]), Q(row[1]), Q(row[2])});
    QCOMPARE(QGuiApplication::clipboard()->text(), support::Joined(rows));
  }
}

void CasesTest::startUp() {
  // The load step has run before the window shows: no stored caption is left, no box opened.
  QCOMPARE(support::Inputs(*form_), support::StartUpInputs());
  QCOMPARE(support::Results(*form_), support::StartUpResults());
  QCOMPARE(QApplication::focusWidget()->objectName(), Q(support::Table().startFocus));
  QCOMPARE(closer_->Seen().size(), std::size_t{0});
}

void CasesTest::focusChain() {
  // Tab walks the chain and goes round to its start.
  const std::vector<std::string>& chain = support::Table().focusChain;
  QCOMPARE(QApplication::focusWidget()->objectName(), Q(chain.front()));
  for (std::size_t i = 1; i <= chain.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), Q(chain[i % chain.size()]));
  }
}

void CasesTest::rolesAndSpokenNames() {
  const std::map<std::string, QAccessible::Role> roles{
      {"window", QAccessible::Window},     {"group", QAccessible::Grouping},
      {"image", QAccessible::Graphic},     {"textbox", QAccessible::EditableText},
      {"button", QAccessible::PushButton}, {"label", QAccessible::StaticText}};
  for (const auto& [name, role] : support::Table().roles) {
    QWidget* widget = name == "Form1" ? form_.get() : Child(*form_, Q(name));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY2(iface != nullptr, name.c_str());
    QCOMPARE(iface->role(), roles.at(role));
  }
  for (const auto& [name, said] : support::Table().spoken) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Child(*form_, Q(name)));
    QVERIFY2(iface != nullptr, name.c_str());
    QCOMPARE(iface->text(QAccessible::Name), Q(said));
  }
}

void CasesTest::fonts() {
  for (const auto& [name, font] : support::Table().fonts) {
    // The table names the Debian faces, which the tests run with (the designed ones are
    // Windows faces).
    const QFont used = Child(*form_, Q(name))->font();
    QCOMPARE(QFontInfo(used).family(), Q(font.family));
    QCOMPARE(used.pixelSize(), font.pixelSize);
    QCOMPARE(used.bold(), font.bold);
    QCOMPARE(used.italic(), font.italic);
  }
}

QTEST_MAIN(CasesTest)
#include "tst_cases.moc"
