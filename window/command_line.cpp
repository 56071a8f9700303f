#include "window/command_line.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/batch.h"
#include "form/report.h"
#include "window/file_problem.h"
#include "window/gui_loader.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace window {
namespace {

using form::ReadProblem;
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

// The regional separator, as the window reads it (Qt Core's QLocale follows LC_ALL,
// LC_NUMERIC and LANG).
std::string Regional() {
  return QLocale::system().decimalPoint().toStdString();
}

// `bytes` into the file: written beside it and renamed over it once whole, so a failure
// leaves no part of it and any file that was there as it was.
std::optional<WriteProblem> SaveWhole(const QString& path, const QByteArray& bytes) {
  if (const QFileInfo target(path); target.exists() && !target.isFile() && !target.isDir()) {
    // A device or a pipe (/dev/stdout, a fifo): written to, never replaced by a file.
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() ||
        !device.flush()) {
      return WriteProblemOf(path);
    }
    return std::nullopt;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return WriteProblemOf(path);
  }
  return std::nullopt;
}

const GuiEntries* GuiModule(char* program) {
  QString why;
  const GuiEntries* entries = LoadGuiModule(program, why);
  if (!entries) Complain(form::ModuleError(why.toStdString()));
  return entries;
}

// The window module's report drawing, open while it lives.
class Reports {
 public:
  Reports(const GuiEntries& gui, char* program) : gui_(gui), drawing_(gui.openReports(program)) {}
  ~Reports() { gui_.closeReports(drawing_); }
  Reports(const Reports&) = delete;
  Reports& operator=(const Reports&) = delete;

  bool Pdf(const form::Shown& shown, const form::ClientTexts& client, const std::string& separator,
           QDate date, QByteArray& pdf) {
    return gui_.reportPdf(*drawing_, shown, client, QString::fromStdString(separator), date, pdf);
  }

 private:
  const GuiEntries& gui_;
  ReportDrawing* drawing_;
};

// --tsv, --json and --pdf: one calculation of the given texts.
int Write(const form::CommandLine& line, char* program) {
  if (const std::optional<std::string> problem =
          form::OutputProblem(line, isatty(fileno(stdout)) != 0)) {
    Complain(*problem);
    std::fprintf(stderr, "%s\n", form::ErrorHint().c_str());
    return 2;
  }
  // The same grammar as the window's, in the separator the script named or the region's.
  const std::string separator = form::SeparatorOf(line, Regional());
  const form::Outcome outcome = form::Click(form::GivenInputs(line), separator);
  if (const std::vector<std::string> complaints = form::Complaints(outcome); !complaints.empty()) {
    for (const std::string& complaint : complaints) Complain(complaint);
    return 2;
  }
  // The report first: if it cannot be written, nothing has gone to standard output yet.
  if (line.pdf) {
    const GuiEntries* gui = GuiModule(program);
    if (!gui) return 1;
    QByteArray pdf;
    std::optional<WriteProblem> problem;
    Reports reports(*gui, program);
    if (!reports.Pdf(*outcome.shown, line.client,
                     form::UsableNumberFormat(separator).decimalSeparator, QDate::currentDate(),
                     pdf)) {
      problem = WriteProblem::Failed;
    } else if (*line.pdf == "-") {
      if (!WriteOut(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())))) {
        problem = WriteProblem::Failed;
      }
    } else {
      problem = SaveWhole(QFile::decodeName(line.pdf->c_str()), pdf);
    }
    if (problem) {
      Complain(form::WriteError(*line.pdf, *problem));
      return 1;
    }
  }
  std::string text;
  if (line.tsv) text = outcome.shown->copy;
  if (line.json) {
    text = form::ResultsJson(outcome.shown->inputs, outcome.shown->results,
                             form::UsableNumberFormat(separator));
  }
  if (!text.empty() && !WriteOut(text)) {
    Complain(form::WriteError("-", WriteProblem::Failed));
    return 1;
  }
  return 0;
}

// The input of a batch: a file or standard input, and its size when it has one.
struct Input {
  std::FILE* file = nullptr;
  std::optional<std::uint64_t> size;
  std::optional<ReadProblem> problem;
};

Input Open(const std::string& name) {
  Input input;
  if (name == "-") {
    input.file = stdin;
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
  } else {
    const QFileInfo info(QFile::decodeName(name.c_str()));
    if (info.isDir()) {
      input.problem = ReadProblem::IsFolder;
      return input;
    }
    input.file = std::fopen(name.c_str(), "rb");
    if (!input.file) {
      input.problem = errno == ENOENT || errno == ENOTDIR ? ReadProblem::NoFile
                      : errno == EACCES                   ? ReadProblem::NotAllowed
                                                          : ReadProblem::Failed;
      return input;
    }
  }
#ifndef _WIN32
  struct stat status {};
  if (fstat(fileno(input.file), &status) == 0 && S_ISREG(status.st_mode)) {
    input.size = static_cast<std::uint64_t>(status.st_size);
  }
#endif
  return input;
}

// The next bytes of the input as they arrive; 0 at its end, nullopt for an error.
std::optional<std::size_t> ReadSome(std::FILE* file, std::vector<char>& buffer) {
#ifdef _WIN32
  const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file);
  if (read == 0 && std::ferror(file)) return std::nullopt;
  return read;
#else
  while (true) {
    const ssize_t read = ::read(fileno(file), buffer.data(), buffer.size());
    if (read >= 0) return static_cast<std::size_t>(read);
    if (errno != EINTR) return std::nullopt;
  }
#endif
}

// The progress line on a terminal's standard error, once a batch has run for a second.
class Progress {
 public:
  Progress() : shown_(isatty(fileno(stderr)) != 0), start_(Clock::now()), last_(start_) {}

  void Update(const form::Batch& batch, std::optional<std::uint64_t> size) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(200)) {
      return;
    }
    last_ = now;
    drawn_ = true;
    std::fprintf(stderr, "\r%s: %s\033[K", std::string(form::kProgram).c_str(),
                 form::BatchProgress(batch.Rows(), batch.BytesRead(), size).c_str());
    std::fflush(stderr);
  }

  // Leaves the terminal's line as it was before the first update.
  void Clear() {
    if (drawn_) std::fputs("\r\033[K", stderr);
    drawn_ = false;
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  bool drawn_ = false;
  Clock::time_point start_;
  Clock::time_point last_;
};

// ---- --pdf-dir: each row's report, in a folder.

// Why the folder cannot take reports; nullopt when it can.
std::optional<WriteProblem> FolderProblem(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.isDir()) return WriteProblem::NoFolder;
  if (!info.isWritable()) return WriteProblem::NotAllowed;
  return std::nullopt;
}

// Writes each report a batch hands over into the folder, under the name the model gave it,
// and remembers the first that could not be written.
class ReportFolder {
 public:
  ReportFolder(const GuiEntries& gui, char* program, const std::string& folder,
               std::string separator, QDate date)
      : reports_(gui, program),
        folder_(QDir(QFile::decodeName(folder.c_str()))),
        separator_(std::move(separator)),
        date_(date) {}

  bool Write(const form::BatchReport& report) {
    const QString name = QString::fromStdString(report.fileName);
    const QString path = folder_.filePath(name);
    // The model's names name no folder; a name that would leave this one is never written.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." ||
        name == u".." || QFileInfo(path).absolutePath() != folder_.absolutePath()) {
      failed_ = {path, WriteProblem::Failed};
      return false;
    }
    std::optional<WriteProblem> problem;
    if (!reports_.Pdf(report.shown, report.client, separator_, date_, pdf_)) {
      problem = WriteProblem::Failed;
    } else {
      problem = SaveWhole(path, pdf_);
    }
    if (problem) failed_ = {path, *problem};
    return !problem;
  }

  // The report that could not be written, and why.
  const std::optional<std::pair<QString, WriteProblem>>& Failed() const { return failed_; }

 private:
  Reports reports_;
  QDir folder_;
  std::string separator_;
  QDate date_;
  QByteArray pdf_;  // reused from one report to the next
  std::optional<std::pair<QString, WriteProblem>> failed_;
};

// --batch: the table read in chunks, each row's output written as the chunk completes it;
// with --pdf-dir each row's report written before its row.
int Batch(const form::CommandLine& line, char* program) {
  std::unique_ptr<ReportFolder> folder;
  form::BatchSettings settings;
  if (line.pdfDir) {
    if (const std::optional<WriteProblem> problem =
            FolderProblem(QFile::decodeName(line.pdfDir->c_str()))) {
      Complain(form::FolderError(*line.pdfDir, *problem));
      return 1;
    }
    const GuiEntries* gui = GuiModule(program);
    if (!gui) return 1;
    // One day for every report of the run, in their names and on their pages.
    const QDate today = QDate::currentDate();
    folder = std::make_unique<ReportFolder>(*gui, program, *line.pdfDir,
                                            form::NumberFormatOf(line, Regional()).decimalSeparator,
                                            today);
    settings.report = [&folder](const form::BatchReport& report) { return folder->Write(report); };
    settings.client = line.client;
    settings.date = {today.year(), today.month(), today.day()};
  }
  Input input = Open(*line.batch);
  if (input.problem) {
    Complain(form::ReadError(*line.batch, *input.problem));
    return 1;
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the table's line ends as the input had them
#endif
  settings.format = form::NumberFormatOf(line, Regional());
  settings.given = line.texts;
  settings.json = line.json;
  form::Batch batch(std::move(settings));
  Progress progress;
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  std::vector<char> buffer(kChunk);
  std::string out;
  int status = 0;
  while (batch.HeaderProblem().empty() && !batch.Stopped()) {
    // What has arrived, not a full buffer: rows from a pipe are passed on as they come.
    const std::optional<std::size_t> read = ReadSome(input.file, buffer);
    if (!read) {
      progress.Clear();
      Complain(form::ReadError(*line.batch, ReadProblem::Failed));
      status = 1;
      break;
    }
    if (*read == 0) break;
    batch.Feed(std::string_view(buffer.data(), *read), out);
    if (!out.empty() && !WriteOut(out)) {
      progress.Clear();
      Complain(form::WriteError("-", WriteProblem::Failed));
      return 1;
    }
    out.clear();
    progress.Update(batch, input.size);
  }
  if (input.file != stdin) std::fclose(input.file);
  progress.Clear();
  if (status != 0) return status;
  batch.Finish(out);
  if (batch.Stopped()) {
    // The rows before it are written, and their reports stand; nothing after it is.
    const auto& [path, problem] = *folder->Failed();
    Complain(form::WriteError(QFile::encodeName(path).toStdString(), problem));
    return 1;
  }
  if (!batch.HeaderProblem().empty()) out.clear();
  if (!WriteOut(out)) {
    Complain(form::WriteError("-", WriteProblem::Failed));
    return 1;
  }
  for (const std::string& complaint : batch.Complaints()) Complain(complaint);
  return batch.Status();
}

// Without a display there is no window to open: said at once, without loading the module.
bool NoDisplayAtAll() {
#if defined(__linux__) || defined(__FreeBSD__)
  const auto unset = [](const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
  };
  return unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

}  // namespace

form::CommandLine ReadCommandLine(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return form::ParseCommandLine(arguments);
}

int Run(int argc, char* argv[], const form::CommandLine& line) {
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
    case Action::Write:
#ifdef _WIN32
      _setmode(_fileno(stdout), _O_BINARY);  // a PDF and the table's line feeds as they are
#endif
      return Write(line, argv[0]);
    case Action::Batch:
      return Batch(line, argv[0]);
    case Action::Window:
      break;
  }
  if (NoDisplayAtAll()) {
    Complain(form::NoDisplayMessage(line));
    return 1;
  }
  const GuiEntries* gui = GuiModule(argv[0]);
  return gui ? gui->runWindow(argc, argv, line) : 1;
}

}  // namespace window
