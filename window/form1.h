#pragma once
// The program's one window: the input and results panels, the buttons and the footer. It
// renders the form model (form/model.h), which decides what a click comes to, what each
// control says and which key does what; the window draws, and does what Qt needs done.

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calc/form_fields.h"
#include "form/model.h"
#include "form/report.h"
#include "layout/layout.h"
#include "window/controls.h"

class QLabel;

namespace window {

// The decimal symbol of the user's regional settings, read afresh for every calculation.
QString SystemDecimalPoint();

class Form1 : public QWidget, public calc::FormFields {
  Q_OBJECT

 public:
  // Creates every control in its start-up state and runs Form_Load, so the result labels
  // already show the start-up results when the window is first shown. `decimalPoint` gives
  // the user's decimal symbol for each calculation; the model replaces one the number texts
  // cannot use by the point.
  explicit Form1(QWidget* parent = nullptr,
                 std::function<QString()> decimalPoint = SystemDecimalPoint);

  // The load step: the model's start-up outcome, shown before the window is.
  void Form_Load();
  // "Számítás" (Alt+S): the model's outcome of a click on the texts as they stand, played:
  // one warning box per rejected field in field order, each field reset as its box closes,
  // then the results (dashes and one more box when they cannot be computed); the focus ends
  // on Command1.
  void Command1_Click();
  // "Kilépés" (Alt+K): the model's end, played: the window closes, which ends the program.
  void Command2_Click();

  // Ctrl+Shift+C, or "Eredmények másolása" in the menu of either panel: puts ResultsTable()
  // on the clipboard as plain text.
  void CopyResults();
  // The model's copied table of the last calculation: the texts it computed with and the
  // results it showed.
  QString ResultsTable() const;

  // Ctrl+P, or "Nyomtatás…" in the menu of either panel: the dialog that asks whom the report
  // is for (window/print_details.h), then Report() dated today in Qt's print preview, in
  // Hungarian, whose print button opens Qt's print dialog. The print module is loaded at the
  // first request; without it a warning box says printing is not available.
  void PrintReport();
  // The report of the last calculation, as the copied table: its texts and its results, for
  // the client texts given.
  form::Report Report(QDate today, const form::ClientTexts& client = {}) const;
  // The folders PrintReport looks for the print and PDF modules in (DefaultModuleDirectories).
  void SetPrintModuleDirectories(QStringList directories);

  // Ctrl+O, or "Táblázat számítása…" in the menu of either panel: a table file chosen, where
  // its results go asked (the model's name offered beside it; a JSON Lines name writes JSON
  // Lines), computed off the window's thread under a progress dialog that cancels it, and a
  // box that says how it ended. The fields the table lacks take the texts of the results on
  // show. Nothing is written unless whole (window/table_run.h).
  void ComputeTable();

  // calc::FormFields, over the controls themselves; texts are UTF-8.
  std::string GetText(calc::Field field) const override;
  void SetText(calc::Field field, const std::string& text) override;
  void SetCaption(calc::ResultLabel label, const std::string& text) override;
  // A modal warning box over this window, with the model's title and one OK button; returns
  // when the user has closed it, with this window active again.
  void ShowWarning(const std::string& message) override;

  // The part of the background image that the window shows, at the scale of its screen.
  const Artwork& Background() const { return background_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Builds the window from the layout table and the model, in steps.
  void CreateControls();  // every control placed, in its face and colours
  void SetFocusOrder();
  void BindFields();  // the text boxes and result labels, their spoken names
  // The model's panel actions, each with its text and chord: the chord anywhere in the window,
  // an entry in the menu of the panels that have one.
  void AddPanelActions();
  void ConnectButtons();
  void KeepOnScreen();
  void PlaceOnceFramed();
  // Plays an outcome of the model: each of its steps in order.
  void Play(const form::Outcome& outcome);
  void Apply(const form::BeginStep& step);
  void Apply(const form::FillStep& step);
  void Apply(const form::FocusStep& step);
  void Apply(const form::BoxStep& step);
  void Apply(const form::ResetStep& step);
  void Apply(const form::ResultsStep& step);
  void Apply(const form::ToolTipsStep& step);
  void Apply(const form::LinkStep& step);
  void Apply(const form::EndStep& step);
  void Apply(const form::ShowStep& step);
  void Apply(const form::AnnounceStep& step);
  // A result in its cell, and what a screen reader says of it.
  void ShowResult(calc::ResultLabel label, const std::string& text, const std::string& spoken);
  QWidget* Control(layout::Id id) const { return controls_[util::IndexOf(id)]; }
  // ComputeTable's two file dialogs; an empty path when cancelled.
  QString ChooseTable();
  QString ChooseResultsFile(const QString& table);

  Artwork background_;
  // Every control, by its id; Form1's own row is the window itself, the rules are drawn by
  // their panel and have none.
  std::array<QWidget*, layout::kControls.size()> controls_{};
  std::array<TextBox*, calc::kFields.size()> texts_{};
  std::array<QLabel*, calc::kResultLabels.size()> results_{};
  QFont resultFont_;       // the designed face of every result cell
  form::Session session_;  // what the results on show stand for
  // Placed again once the window manager's frame was known.
  bool placedWithFrame_ = false;
  std::function<QString()> decimalPoint_;
  std::optional<QStringList> printModuleDirectories_;  // none: the default ones
  QString batchFolder_;  // where the last table was chosen (empty: the documents folder)
};

}  // namespace window
