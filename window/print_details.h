#pragma once
// The report's own inputs (form::ClientTexts) asked for before the print preview: who it is
// for, where, who prepared it, and a note, in a small Hungarian dialog that a keyboard alone
// fills in. Plain widgets: it needs none of Qt's print support, so the window shows it before
// loading the print module, and remembers its texts between runs in the user's settings.

#include <QDialog>
#include <array>

#include "form/model.h"
#include "form/report.h"

class QWidget;

namespace window {

class ClientDialog : public QDialog {
  Q_OBJECT

 public:
  // The dialog with `texts` in its boxes, modal over `parent`. Its boxes are named after
  // their command line options ("client", "site", "prepared-by", "note").
  ClientDialog(const form::ClientTexts& texts, QWidget* parent);

  // What its boxes hold, as typed.
  form::ClientTexts Texts() const;

 private:
  std::array<QWidget*, form::kClientFields.size()> boxes_{};
};

// The texts the dialog offers for the results on show: the ones last given, as the user's
// settings remember them, with the client and the site cleared after a new calculation
// (form::ClientTextsFor).
form::ClientTexts RememberedClientTexts(const form::Inputs& shown);

// Remembers the texts given for the results on show, for the next print and the next run.
void RememberClientTexts(const form::ClientTexts& texts, const form::Inputs& shown);

}  // namespace window
