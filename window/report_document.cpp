#include "window/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <algorithm>
#include <string>
#include <string_view>

#include "form/command_line.h"
#include "util/html.h"
#include "window/print_loader.h"
#include "window/qt_strings.h"

namespace window {
namespace {

// The face the window's layout draws its texts in, on Debian (Arial's metrics); the report's
// markup names it too, so a browser prints the same face where it has it.
constexpr char kReportFamily[] = "Liberation Sans";
constexpr qreal kReportPointSize = 10;
constexpr qreal kMarginMillimetres = 20;
constexpr qreal kPointsPerInch = 72;

QColor ToQColor(form::Grey grey) {
  return {grey.level, grey.level, grey.level};
}

// Draws the model's chart where the report's markup holds its image: Qt's text document
// knows no SVG, and an image handler is asked for the size and then paints, in vectors.
class ChartObject : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  ChartObject(const form::Chart& chart, qreal devicePixelsPerPoint)
      : chart_(chart), scale_(devicePixelsPerPoint) {}

  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override {
    return QSizeF(chart_.width, chart_.height) * scale_;
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                  const QTextFormat& format) override {
    if (format.toImageFormat().name() == ToQString(form::kChartImage)) {
      PaintChart(chart_, *painter, rect);
    }
  }

 private:
  const form::Chart& chart_;
  qreal scale_;
};

// ---- What Qt's PDF lacks. Qt 6.4 writes a title, a creator and its own name into the
// document information, and with PDF/A-1b the XMP metadata it is given; it writes neither an
// author, a subject nor the document's language. The PDF module (window/pdf_finish.h) sets
// them with libqpdf in the file Qt wrote.

struct DocumentInformation {
  QString title;
  QString author;
  QString subject;
  QString creator;
  QString producer;
  QDateTime created;  // in UTC
};

QByteArray XmlText(const QString& text) {
  return QByteArray::fromStdString(util::HtmlEscaped(text.toStdString()));
}

// The XMP metadata of the document: the same title, author, subject, creator, producer and
// dates as its document information, its language and its PDF/A-1b conformance.
QByteArray Xmp(const DocumentInformation& info) {
  const QByteArray when = info.created.toString(Qt::ISODate).toUtf8();
  QByteArray xmp =
      "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
      "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
      XmlText(info.title) + "</rdf:li></rdf:Alt></dc:title>\n";
  if (!info.author.isEmpty()) {
    xmp += "<dc:creator><rdf:Seq><rdf:li>" + XmlText(info.author) +
           "</rdf:li></rdf:Seq></dc:creator>\n";
  }
  xmp += "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlText(info.subject) +
         "</rdf:li></rdf:Alt></dc:description>\n"
         "<dc:language><rdf:Bag><rdf:li>" +
         QByteArray(form::kReportLanguage.data(),
                    static_cast<qsizetype>(form::kReportLanguage.size())) +
         "</rdf:li></rdf:Bag></dc:language>\n"
         "</rdf:Description>\n"
         "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
         "xmp:CreatorTool=\"" +
         XmlText(info.creator) + "\" xmp:CreateDate=\"" + when + "\" xmp:ModifyDate=\"" + when +
         "\"/>\n"
         "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
         "pdf:Producer=\"" +
         XmlText(info.producer) +
         "\"/>\n"
         "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" "
         "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
         "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
  return xmp;
}

// What the PDF module sets in the file Qt wrote.
PdfInformation ModuleInformation(const DocumentInformation& info) {
  return {info.title.toStdString(),
          info.author.toStdString(),
          info.subject.toStdString(),
          info.creator.toStdString(),
          info.producer.toStdString(),
          "D:" + info.created.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + "Z",
          std::string(form::kReportLanguage)};
}

}  // namespace

form::Report ReportOf(const form::Shown& shown, const QString& decimalPoint, QDate today,
                      const form::ClientTexts& client) {
  return form::MakeReport(shown, form::UsableNumberFormat(decimalPoint.toStdString()),
                          {today.year(), today.month(), today.day()}, client);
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

QString ReportFilePath(const form::ClientTexts& client, QDate today) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(QString::fromStdString(
      form::ReportFileName(client, {today.year(), today.month(), today.day()})));
}

void PaintChart(const form::Chart& chart, QPainter& painter, const QRectF& target) {
  if (chart.width <= 0 || chart.height <= 0) return;
  const qreal scale = target.width() / chart.width;
  const auto at = [&](double x, double y) {
    return QPointF(target.left() + x * scale, target.top() + y * scale);
  };
  painter.save();
  for (const form::ChartLine& line : chart.lines) {
    QPen pen(ToQColor(line.grey), line.width * scale);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(at(line.x1, line.y1), at(line.x2, line.y2));
  }
  painter.setPen(Qt::NoPen);
  for (const form::ChartBar& bar : chart.bars) {
    painter.fillRect(QRectF(at(bar.x, bar.y), QSizeF(bar.width, bar.height) * scale),
                     ToQColor(bar.grey));
  }
  // Point sizes on the painter's device, whose points the chart's are once scaled.
  const qreal devicePointsPerChartPoint =
      scale * kPointsPerInch / std::max(1, painter.device()->logicalDpiY());
  painter.setPen(ToQColor(form::kInk));
  for (const form::ChartText& text : chart.texts) {
    QFont font(QString::fromLatin1(kReportFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(text.size * devicePointsPerChartPoint);
    font.setBold(text.weight == form::Weight::Bold);
    // As a browser draws SVG text: advances as they are, no kerning.
    font.setKerning(false);
    painter.setFont(font);
    const QString shown = QString::fromStdString(text.text);
    QPointF point = at(text.x, text.y);
    const qreal width = QFontMetricsF(font, painter.device()).horizontalAdvance(shown);
    if (text.anchor == form::ChartText::Anchor::Middle) point.rx() -= width / 2;
    if (text.anchor == form::ChartText::Anchor::End) point.rx() -= width;
    painter.drawText(point, shown);
  }
  painter.restore();
}

bool PaintReport(const form::Report& report, QPagedPaintDevice& device) {
  QTextDocument document;
  // Points are the device's points, whatever the screen's resolution.
  document.documentLayout()->setPaintDevice(&device);
  ChartObject chart(report.chart, device.logicalDpiY() / kPointsPerInch);
  document.documentLayout()->registerHandler(QTextFormat::ImageObject, &chart);
  QFont font(QString::fromLatin1(kReportFamily));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kReportPointSize);
  document.setDefaultFont(font);
  document.setDocumentMargin(0);  // the page's margins are the report's
  document.setHtml(
      QString::fromStdString(form::ReportHtml(report, form::ReportFace::TextDocument)));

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

bool WriteReportPdf(const form::Report& report, QIODevice& out,
                    const QStringList& moduleDirectories) {
  const PdfFinishEntry finish = LoadPdfModule(moduleDirectories);
  if (finish == nullptr) return false;
  DocumentInformation info{QString::fromStdString(report.title),
                           QString::fromStdString(report.author),
                           QString::fromStdString(report.subject),
                           ReportCreator(),
                           QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
                           QDateTime::currentDateTimeUtc()};
  // Whole seconds: the document information holds no fraction.
  info.created.setTime(QTime(info.created.time().hour(), info.created.time().minute(),
                             info.created.time().second()));
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setPageLayout(ReportPageLayout());
    writer.setTitle(info.title);
    writer.setCreator(info.creator);
    writer.setDocumentXmpMetadata(Xmp(info));
    if (!PaintReport(report, writer)) return false;
  }
  std::string finished;
  std::string why;
  if (!finish(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
              ModuleInformation(info), finished, why)) {
    qCritical("PDF module: %s", why.c_str());
    return false;
  }
  const auto size = static_cast<qint64>(finished.size());
  return out.write(finished.data(), size) == size && out.isOpen();
}

}  // namespace window

#include "report_document.moc"
