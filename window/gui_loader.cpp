#include "window/gui_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

namespace window {
namespace {

// The folder of the running program, without an application object.
QString ProgramDirectory(const char* program) {
#ifdef _WIN32
  wchar_t path[MAX_PATH];
  const DWORD size = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (size > 0 && size < MAX_PATH) {
    return QFileInfo(QString::fromWCharArray(path, static_cast<int>(size))).absolutePath();
  }
#else
  if (const QFileInfo self(QStringLiteral("/proc/self/exe")); self.exists()) {
    return QFileInfo(self.canonicalFilePath()).absolutePath();
  }
#endif
  return QFileInfo(QFile::decodeName(program)).absolutePath();
}

}  // namespace

const GuiEntries* LoadGuiModule(const char* program, QString& why) {
  const QString folder = ProgramDirectory(program);
  const QStringList directories{
      folder, QDir::cleanPath(folder + u'/' + QStringLiteral(TARQUEN_MODULE_DIR))};
  why = QStringLiteral("nincs meg");
  for (const QString& directory : directories) {
    const QString path = QDir(directory).filePath(QStringLiteral(TARQUEN_GUI_MODULE));
    // By its full path: a library of that name elsewhere on the system is never taken.
    if (!QFileInfo(path).isFile()) continue;
    QLibrary module(path);
    if (const QFunctionPointer entry = module.resolve(kGuiEntryName)) {
      return reinterpret_cast<GuiEntry>(entry)();
    }
    why = module.errorString();
  }
  return nullptr;
}

}  // namespace window
