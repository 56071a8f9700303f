#include "window/window_main.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "form/report.h"
#include "window/form1.h"
#include "window/qt_texts.h"
#include "window/report_document.h"

namespace window {
namespace {

// While the application is made: Qt's fatal error (no platform plugin could be opened) becomes
// the program's own message and status 1, not an abort; Qt's notes before it are dropped.
const form::CommandLine* opening = nullptr;
void NoDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "%s: %s\n", std::string(form::kProgram).c_str(),
               form::NoDisplayMessage(*opening).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// Qt's own notes (the offscreen platform finds no runtime folder, say) are nothing a script
// asked for; its critical errors still reach standard error.
QtMessageHandler qtHandler = nullptr;
void OnlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) qtHandler(type, context, message);
}

}  // namespace

int RunWindow(int argc, char* argv[], const form::CommandLine& line) {
  opening = &line;
  const QtMessageHandler previous = qInstallMessageHandler(NoDisplay);
  int qtArgc = std::min(argc, 1);  // the arguments are the program's: Qt takes none of them
  QApplication app(qtArgc, argv);
  qInstallMessageHandler(previous);
  // Names the desktop entry, so docks and task switchers show the window with its name and icon.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(TARQUEN_APP_ID));
  InstallQtHungarian(app);  // without the file Qt's own texts stay English
  Form1 form;               // runs its load step, so the results are in place before it shows
  form.show();
  CalculateGiven(form, line);  // the texts given as options, if any
  return QApplication::exec();
}

// Qt's application for drawing reports, made once for all of a batch's reports; its argument
// count and list outlive it, as Qt asks.
struct ReportDrawing {
  explicit ReportDrawing(char* program) : argv{program, nullptr}, app(argc, argv) {}
  int argc = 1;
  char* argv[2];
  QGuiApplication app;
};

ReportDrawing* OpenReports(char* program) {
  qtHandler = qInstallMessageHandler(OnlyQtErrors);
  // The platform is chosen when the application is made; offscreen needs no display and
  // draws the same fonts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return new ReportDrawing(program);
}

bool ReportPdf(ReportDrawing& /*drawing*/, const form::Shown& shown,
               const form::ClientTexts& client, const QString& separator, QDate date,
               QByteArray& pdf) {
  pdf.clear();
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  return WriteReportPdf(ReportOf(shown, separator, date, client), buffer);
}

void CloseReports(ReportDrawing* drawing) {
  delete drawing;
}

void CalculateGiven(Form1& form, const form::CommandLine& line) {
  if (std::none_of(line.texts.begin(), line.texts.end(),
                   [](const std::optional<std::string>& text) { return text.has_value(); })) {
    return;
  }
  // Typed as the window reads them: a separator the command line named becomes the region's.
  const form::Inputs texts =
      form::WindowInputs(line, QLocale::system().decimalPoint().toStdString());
  for (const calc::Field field : calc::kFields) form.SetText(field, texts[util::IndexOf(field)]);
  // Once the window is up, so the boxes open over it.
  QTimer::singleShot(0, &form, &Form1::Command1_Click);
}

}  // namespace window
