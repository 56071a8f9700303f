#pragma once
// Why a file could not be read or written, as the model names it, found once the attempt has
// failed. Qt Core only: the program's command line and the window's dialogs both use it.

#include <QFileInfo>
#include <QString>

#include "form/command_line.h"

namespace window {

inline form::WriteProblem WriteProblemOf(const QString& path) {
  const QFileInfo file(path);
  if (file.isDir()) return form::WriteProblem::IsFolder;
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir()) return form::WriteProblem::NoFolder;
  if (!folder.isWritable() || (file.exists() && !file.isWritable())) {
    return form::WriteProblem::NotAllowed;
  }
  return form::WriteProblem::Failed;
}

inline form::ReadProblem ReadProblemOf(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return form::ReadProblem::NoFile;
  if (file.isDir()) return form::ReadProblem::IsFolder;
  if (!file.isReadable()) return form::ReadProblem::NotAllowed;
  return form::ReadProblem::Failed;
}

}  // namespace window
