#include "window/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace window {

bool InstallQtHungarian(QCoreApplication& app) {
  return InstallQtHungarian(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool InstallQtHungarian(QCoreApplication& app, const QString& directory) {
  const QString name = QStringLiteral("qtbase_hu");
  // Asked for again (before a dialog of Qt's opens), it is there already.
  if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr) return true;
  auto* translator = new QTranslator(&app);
  translator->setObjectName(name);
  if (!translator->load(name, directory) || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

}  // namespace window
