#include "window/print_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace window {

QStringList DefaultPrintModuleDirectories() {
  const QString program = QCoreApplication::applicationDirPath();
  return {program, QDir::cleanPath(program + u'/' + QStringLiteral(TARQUEN_PRINT_MODULE_DIR))};
}

PrintEntry LoadPrintModule(const QStringList& directories) {
  for (const QString& directory : directories) {
    const QString path = QDir(directory).filePath(QStringLiteral(TARQUEN_PRINT_MODULE));
    // By its full path: a library of that name elsewhere on the system is never taken.
    if (!QFileInfo(path).isFile()) continue;
    QLibrary module(path);
    if (const QFunctionPointer entry = module.resolve(kPrintEntryName)) {
      return reinterpret_cast<PrintEntry>(entry);
    }
    qWarning("print module %s: %s", qPrintable(path), qPrintable(module.errorString()));
  }
  return nullptr;
}

}  // namespace window
