#pragma once
// Reads a PDF back as a reader does, with Debian's poppler-utils: its page count, size and
// metadata (pdfinfo), its fonts (pdffonts) and its text in the order it is drawn
// (pdftotext -raw).

#include <QByteArray>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace support {

// Whether pdfinfo, pdffonts and pdftotext are installed.
inline bool HavePdfTools() {
  for (const char* tool : {"pdfinfo", "pdffonts", "pdftotext"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
  }
  return true;
}

// What the tool prints about `pdf` (a file's path), as UTF-8; empty when it fails.
inline QString PdfTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// One field of pdfinfo's report: "Pages", "Title", "Page size", ...
inline QString PdfInfo(const QString& pdf, const QString& field) {
  const QRegularExpression line(
      QStringLiteral("^") + QRegularExpression::escape(field) + QStringLiteral(":\\s*(.*)$"),
      QRegularExpression::MultilineOption);
  return line.match(PdfTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// The words of a text, split at any white space: how a PDF's text compares with the texts
// it was drawn from, whatever lines and spaces the reader puts between them.
inline QStringList Words(const QString& text) {
  return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

inline QStringList Words(const std::vector<std::string>& texts) {
  QStringList words;
  for (const std::string& text : texts) words << Words(QString::fromStdString(text));
  return words;
}

// The PDF's text in the order it is drawn, as its words.
inline QStringList PdfWords(const QString& pdf) {
  return Words(
      PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
}

// The box around every word drawn on the PDF's first page, in points from its top left.
inline QRectF PdfTextBounds(const QString& pdf) {
  const QString boxes =
      PdfTool(QStringLiteral("pdftotext"),
              {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
               QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\""));
  QRectF bounds;
  for (const QRegularExpressionMatch& match : word.globalMatch(boxes)) {
    const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                     QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
    bounds = bounds.isNull() ? box : bounds.united(box);
  }
  return bounds;
}

}  // namespace support
