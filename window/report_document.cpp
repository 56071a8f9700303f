#include "window/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

#include "form/command_line.h"

namespace window {
namespace {

// The face the window's layout draws its texts in, on Debian (Arial's metrics); the report's
// markup names it too, so a browser prints the same face where it has it.
constexpr char kReportFamily[] = "Liberation Sans";
constexpr qreal kReportPointSize = 10;
constexpr qreal kMarginMillimetres = 20;

}  // namespace

form::Report ReportOf(const form::Shown& shown, const QString& decimalPoint, QDate today) {
  return form::MakeReport(shown, form::UsableNumberFormat(decimalPoint.toStdString()),
                          {today.year(), today.month(), today.day()});
}

QPageLayout ReportPageLayout() {
  return QPageLayout(
      QPageSize(QPageSize::A4), QPageLayout::Portrait,
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter);
}

QString ReportCreator() {
  return QString::fromStdString(form::VersionText()).trimmed();
}

bool PaintReport(const form::Report& report, QPagedPaintDevice& device) {
  QTextDocument document;
  // Points are the device's points, whatever the screen's resolution.
  document.documentLayout()->setPaintDevice(&device);
  QFont font(QString::fromLatin1(kReportFamily));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kReportPointSize);
  document.setDefaultFont(font);
  document.setDocumentMargin(0);  // the page's margins are the report's
  document.setHtml(QString::fromStdString(form::ReportHtml(report)));

  // The page inside its margins, in device pixels.
  const QSizeF page(device.width(), device.height());
  if (page.isEmpty()) return false;
  document.setTextWidth(page.width());
  QSizeF size = document.documentLayout()->documentSize();
  qreal scale = 1;
  if (size.width() > page.width() || size.height() > page.height()) {
    // Laid out again on a wider page that is drawn smaller: the texts keep their lines.
    scale = std::min(page.width() / size.width(), page.height() / size.height());
    document.setTextWidth(page.width() / scale);
    size = document.documentLayout()->documentSize();
    scale = std::min({scale, page.width() / size.width(), page.height() / size.height()});
  }

  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.scale(scale, scale);
  document.drawContents(&painter);
  return painter.end();
}

bool WriteReportPdf(const form::Report& report, QIODevice& out) {
  QPdfWriter writer(&out);
  writer.setPageLayout(ReportPageLayout());
  writer.setTitle(QString::fromStdString(report.title));
  writer.setCreator(ReportCreator());
  return PaintReport(report, writer) && out.isOpen();
}

}  // namespace window
