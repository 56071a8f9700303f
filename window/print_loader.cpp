#include "window/print_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace window {
namespace {

// The entry of the module `file` from the first of the folders that holds one that loads and
// has it; nullptr when none does, with each module that would not load named in `why`.
QFunctionPointer LoadEntry(const QStringList& directories, const char* file, const char* entry,
                           QStringList& why) {
  for (const QString& directory : directories) {
    const QString path = QDir(directory).filePath(QString::fromUtf8(file));
    // By its full path: a library of that name elsewhere on the system is never taken.
    if (!QFileInfo(path).isFile()) continue;
    QLibrary module(path);
    if (const QFunctionPointer found = module.resolve(entry)) return found;
    why << path + QStringLiteral(": ") + module.errorString();
  }
  return nullptr;
}

}  // namespace

QStringList DefaultModuleDirectories() {
  const QString program = QCoreApplication::applicationDirPath();
  return {program, QDir::cleanPath(program + u'/' + QStringLiteral(TARQUEN_PRINT_MODULE_DIR))};
}

PrintEntry LoadPrintModule(const QStringList& directories) {
  QStringList why;
  const QFunctionPointer entry = LoadEntry(directories, TARQUEN_PRINT_MODULE, kPrintEntryName, why);
  for (const QString& line : why) qWarning("print module %s", qPrintable(line));
  return reinterpret_cast<PrintEntry>(entry);
}

PdfFinishEntry LoadPdfModule(const QStringList& directories) {
  QStringList why;
  const QFunctionPointer entry =
      LoadEntry(directories, TARQUEN_PDF_MODULE, kPdfFinishEntryName, why);
  if (entry == nullptr) {
    // Without it no report is written: said where a script sees it.
    if (why.isEmpty()) {
      why << QStringLiteral("no %1 in %2")
                 .arg(QString::fromUtf8(TARQUEN_PDF_MODULE),
                      directories.join(QStringLiteral(", ")));
    }
    for (const QString& line : why) qCritical("PDF module %s", qPrintable(line));
  }
  return reinterpret_cast<PdfFinishEntry>(entry);
}

}  // namespace window
