// The program: the one window and its event loop, or with --tsv or --pdf its results written
// without a window (window/command_line.h).

#include <QApplication>
#include <algorithm>

#include "window/command_line.h"
#include "window/form1.h"
#include "window/qt_texts.h"

int main(int argc, char* argv[]) {
  const form::CommandLine line = window::ReadCommandLine(argc, argv);
  if (line.action != form::CommandLine::Action::Window) {
    return window::RunWithoutWindow(line, argv[0]);
  }
  int qtArgc = std::min(argc, 1);  // the arguments are the program's: Qt takes none of them
  QApplication app(qtArgc, argv);
  // Names the desktop entry, so docks and task switchers show the window with its name and icon.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(TARQUEN_APP_ID));
  window::InstallQtHungarian(app);  // without the file Qt's own texts stay English
  window::Form1 form;  // runs its load step, so the results are in place before it shows
  form.show();
  window::CalculateGiven(form, line);  // the texts given as options, if any
  return QApplication::exec();
}
