#include "window/command_line.h"

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/report.h"
#include "window/form1.h"
#include "window/report_document.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace window {
namespace {

using form::WriteProblem;

// "tarquen: <text>" on standard error.
void Complain(std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", std::string(form::kProgram).c_str(),
               static_cast<int>(text.size()), text.data());
}

// All of `bytes` on standard output, flushed, so a full disk or a closed output shows now.
bool WriteOut(std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
         std::fflush(stdout) == 0;
}

// Why `path` could not be written, found once the attempt has failed.
WriteProblem ProblemWith(const QString& path) {
  const QFileInfo file(path);
  if (file.isDir()) return WriteProblem::IsFolder;
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir()) return WriteProblem::NoFolder;
  if (!folder.isWritable() || (file.exists() && !file.isWritable())) {
    return WriteProblem::NotAllowed;
  }
  return WriteProblem::Failed;
}

// `bytes` into the file: written beside it and renamed over it once whole, so a failure
// leaves no part of it and any file that was there as it was.
std::optional<WriteProblem> SaveWhole(const QString& path, const QByteArray& bytes) {
  if (const QFileInfo target(path); target.exists() && !target.isFile() && !target.isDir()) {
    // A device or a pipe (/dev/stdout, a fifo): written to, never replaced by a file.
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() ||
        !device.flush()) {
      return ProblemWith(path);
    }
    return std::nullopt;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return ProblemWith(path);
  }
  return std::nullopt;
}

// Qt's own notes (the offscreen platform finds no runtime folder, say) are nothing a script
// asked for; its critical errors still reach standard error.
QtMessageHandler qtHandler = nullptr;
void OnlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) qtHandler(type, context, message);
}

// The report of `outcome` for the client texts given, as a PDF, drawn without a display.
std::optional<QByteArray> ReportPdf(const form::Shown& outcome, const form::ClientTexts& client,
                                    char* program) {
  qtHandler = qInstallMessageHandler(OnlyQtErrors);
  // The platform is chosen when the application is made; offscreen needs no display and
  // draws the same fonts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {program, nullptr};
  const QGuiApplication app(qtArgc, qtArgv);
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  const form::Report report =
      ReportOf(outcome, QLocale::system().decimalPoint(), QDate::currentDate(), client);
  if (!WriteReportPdf(report, buffer)) return std::nullopt;
  return pdf;
}

}  // namespace

form::CommandLine ReadCommandLine(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return form::ParseCommandLine(arguments);
}

int RunWithoutWindow(const form::CommandLine& line, char* program) {
  using Action = form::CommandLine::Action;
  switch (line.action) {
    case Action::Help:
    case Action::Version:
      if (!WriteOut(line.action == Action::Help ? form::Usage() : form::VersionText())) {
        Complain(form::WriteError("-", WriteProblem::Failed));
        return 1;
      }
      return 0;
    case Action::Error:
      Complain(line.error);
      std::fprintf(stderr, "%s\n", form::ErrorHint().c_str());
      return 2;
    case Action::Window:
    case Action::Write:
      break;
  }

#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // a PDF and the table's line feeds as they are
#endif
  // The same grammar and regional separator as the window's.
  const form::Outcome outcome =
      form::Click(form::GivenInputs(line), QLocale::system().decimalPoint().toStdString());
  if (const std::vector<std::string> complaints = form::Complaints(outcome); !complaints.empty()) {
    for (const std::string& complaint : complaints) Complain(complaint);
    return 2;
  }
  // The report first: if it cannot be written, nothing has gone to standard output yet.
  if (line.pdf) {
    const std::optional<QByteArray> pdf = ReportPdf(*outcome.shown, line.client, program);
    std::optional<WriteProblem> problem;
    if (!pdf) {
      problem = WriteProblem::Failed;
    } else if (*line.pdf == "-") {
      if (!WriteOut(std::string_view(pdf->constData(), static_cast<std::size_t>(pdf->size())))) {
        problem = WriteProblem::Failed;
      }
    } else {
      problem = SaveWhole(QFile::decodeName(line.pdf->c_str()), *pdf);
    }
    if (problem) {
      Complain(form::WriteError(*line.pdf, *problem));
      return 1;
    }
  }
  if (line.tsv && !WriteOut(outcome.shown->copy)) {
    Complain(form::WriteError("-", WriteProblem::Failed));
    return 1;
  }
  return 0;
}

void CalculateGiven(Form1& form, const form::CommandLine& line) {
  if (std::none_of(line.texts.begin(), line.texts.end(),
                   [](const std::optional<std::string>& text) { return text.has_value(); })) {
    return;
  }
  const form::Inputs texts = form::GivenInputs(line);
  for (const calc::Field field : calc::kFields) form.SetText(field, texts[util::IndexOf(field)]);
  // Once the window is up, so the boxes open over it.
  QTimer::singleShot(0, &form, &Form1::Command1_Click);
}

}  // namespace window
