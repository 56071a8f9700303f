#include "window/print_details.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

#include "form/keys.h"
#include "util/enum_index.h"
#include "window/controls.h"
#include "window/qt_strings.h"

namespace window {
namespace {

// Where the user's settings keep the texts: ~/.config/Velmora/Tarquen.conf on Linux.
constexpr char kOrganization[] = "Velmora";
constexpr char kApplication[] = "Tarquen";
constexpr char kGroup[] = "report";
constexpr char kInputsKey[] = "inputs";  // the texts the remembered ones were given for

// The note's box shows about as many lines as the report does.
constexpr int kNoteLinesShown = 4;
// Wide enough for a name and an address.
constexpr int kBoxWidthInCharacters = 40;

QString Key(const form::ClientFieldRow& row) {
  return ToQString(row.option);
}

}  // namespace

ClientDialog::ClientDialog(const form::ClientTexts& texts, QWidget* parent) : QDialog(parent) {
  setWindowTitle(ToQString(form::kClientDialogTitle));
  setModal(true);
  auto* fields = new QFormLayout;
  for (const form::ClientFieldRow& row : form::kClientFields) {
    const QString text = QString::fromStdString(texts[util::IndexOf(row.field)]);
    QWidget* box = nullptr;
    if (row.lines > 1) {
      auto* note = new QPlainTextEdit(text, this);
      // Tab moves on, as in every other box; Enter starts a new line.
      note->setTabChangesFocus(true);
      const QFontMetrics metrics(note->font());
      note->setFixedHeight(
          metrics.lineSpacing() * kNoteLinesShown +
          2 * (note->frameWidth() + static_cast<int>(note->document()->documentMargin())));
      box = note;
    } else {
      auto* line = new QLineEdit(text, this);
      line->setMinimumWidth(line->fontMetrics().averageCharWidth() * kBoxWidthInCharacters);
      box = line;
    }
    box->setObjectName(ToQString(row.option));
    box->setAccessibleName(QString::fromStdString(form::ClientLabel(row.field)));
    auto* label = new QLabel(ToQString(row.caption) + u':', this);
    label->setBuddy(box);  // the access key focuses the box
    fields->addRow(label, box);
    boxes_[util::IndexOf(row.field)] = box;
  }

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* go =
      buttons->addButton(ToQString(form::kClientDialogContinue), QDialogButtonBox::AcceptRole);
  buttons->addButton(ToQString(form::kClientDialogCancel), QDialogButtonBox::RejectRole);
  go->setDefault(true);  // Enter in a one-line box goes on to the preview
  // So does the print chord that opened the dialog, from every box (the note's too).
  const form::Chord chord = form::kPrintChord;
  auto* print = new QShortcut(ShortcutOf(chord), this);
  connect(print, &QShortcut::activated, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  // The boxes in their order, then the buttons: the order they are read in.
  for (std::size_t i = 1; i < boxes_.size(); ++i) setTabOrder(boxes_[i - 1], boxes_[i]);
  setTabOrder(boxes_.back(), go);
  boxes_.front()->setFocus();
}

form::ClientTexts ClientDialog::Texts() const {
  form::ClientTexts texts;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (const auto* note = qobject_cast<const QPlainTextEdit*>(boxes_[i])) {
      texts[i] = note->toPlainText().toStdString();
    } else if (const auto* line = qobject_cast<const QLineEdit*>(boxes_[i])) {
      texts[i] = line->text().toStdString();
    }
  }
  return texts;
}

form::ClientTexts RememberedClientTexts(const form::Inputs& shown) {
  QSettings settings(QSettings::UserScope, QString::fromLatin1(kOrganization),
                     QString::fromLatin1(kApplication));
  settings.beginGroup(QString::fromLatin1(kGroup));
  form::ClientTexts remembered;
  for (const form::ClientFieldRow& row : form::kClientFields) {
    remembered[util::IndexOf(row.field)] = settings.value(Key(row)).toString().toStdString();
  }
  form::Inputs rememberedWith{};
  const QStringList inputs = settings.value(QString::fromLatin1(kInputsKey)).toStringList();
  for (std::size_t i = 0; i < rememberedWith.size() && i < static_cast<std::size_t>(inputs.size());
       ++i) {
    rememberedWith[i] = inputs[static_cast<qsizetype>(i)].toStdString();
  }
  return form::ClientTextsFor(remembered, rememberedWith, shown);
}

void RememberClientTexts(const form::ClientTexts& texts, const form::Inputs& shown) {
  QSettings settings(QSettings::UserScope, QString::fromLatin1(kOrganization),
                     QString::fromLatin1(kApplication));
  settings.beginGroup(QString::fromLatin1(kGroup));
  for (const form::ClientFieldRow& row : form::kClientFields) {
    settings.setValue(Key(row), QString::fromStdString(texts[util::IndexOf(row.field)]));
  }
  QStringList inputs;
  for (const std::string& text : shown) inputs << QString::fromStdString(text);
  settings.setValue(QString::fromLatin1(kInputsKey), inputs);
}

}  // namespace window
