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
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <algorithm>
#include <map>
#include <optional>

#include "form/command_line.h"
#include "util/html.h"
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
// author, a subject nor the document's language. They are added as PDF lets a finished file
// be changed: by an update appended to it, a new catalog (with /Lang) and a new document
// information dictionary, and a cross-reference section for the two.

struct DocumentInformation {
  QString title;
  QString author;
  QString subject;
  QString creator;
  QString producer;
  QDateTime created;  // in UTC
};

// A PDF text string as UTF-16BE with its byte order mark, in hex: any text, no escapes.
QByteArray PdfText(const QString& text) {
  QByteArray hex = "<FEFF";
  for (const QChar unit : text) {
    hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
  }
  return hex + '>';
}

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

// `pdf` (as Qt wrote it) with the update that gives it the document information and the
// catalog's language; nullopt when its trailer or catalog is not where Qt puts them.
std::optional<QByteArray> WithDocumentInformation(QByteArray pdf, const DocumentInformation& info) {
  const qsizetype trailerAt = pdf.lastIndexOf("\ntrailer");
  if (trailerAt < 0) return std::nullopt;
  const QString trailer = QString::fromLatin1(pdf.mid(trailerAt));
  const QRegularExpressionMatch size = QRegularExpression("/Size (\\d+)").match(trailer);
  const QRegularExpressionMatch root = QRegularExpression("/Root (\\d+) 0 R").match(trailer);
  const QRegularExpressionMatch information = QRegularExpression("/Info (\\d+) 0 R").match(trailer);
  const QRegularExpressionMatch id = QRegularExpression("/ID \\[[^\\]]*\\]").match(trailer);
  const QRegularExpressionMatch start =
      QRegularExpression("startxref\\s+(\\d+)\\s+%%EOF\\s*$").match(trailer);
  if (!size.hasMatch() || !root.hasMatch() || !information.hasMatch() || !start.hasMatch()) {
    return std::nullopt;
  }
  const QByteArray catalogStart = "\n" + root.captured(1).toLatin1() + " 0 obj\n<<";
  const qsizetype catalogAt = pdf.indexOf(catalogStart);
  const qsizetype catalogEnd = pdf.indexOf(">>\nendobj", catalogAt);
  if (catalogAt < 0 || catalogEnd < 0) return std::nullopt;
  const QByteArray catalog =
      pdf.mid(catalogAt + catalogStart.size(), catalogEnd - catalogAt - catalogStart.size());
  if (!catalog.contains("/Type /Catalog") || catalog.contains("/Lang")) return std::nullopt;

  if (!pdf.endsWith('\n')) pdf += '\n';
  std::map<int, qsizetype> offsets;  // each object written, at its byte
  offsets[root.captured(1).toInt()] = pdf.size();
  pdf += root.captured(1).toLatin1() + " 0 obj\n<<" + catalog + "/Lang " +
         PdfText(ToQString(form::kReportLanguage)) + "\n>>\nendobj\n";
  offsets[information.captured(1).toInt()] = pdf.size();
  const QByteArray date = "(D:" + info.created.toString("yyyyMMddHHmmss").toLatin1() + "Z)";
  pdf += information.captured(1).toLatin1() + " 0 obj\n<<\n/Title " + PdfText(info.title) + "\n";
  if (!info.author.isEmpty()) pdf += "/Author " + PdfText(info.author) + "\n";
  pdf += "/Subject " + PdfText(info.subject) + "\n/Creator " + PdfText(info.creator) +
         "\n/Producer " + PdfText(info.producer) + "\n/CreationDate " + date + "\n/ModDate " +
         date + "\n>>\nendobj\n";

  const qsizetype xref = pdf.size();
  pdf += "xref\n";
  for (const auto& [object, offset] : offsets) {
    pdf += QByteArray::number(object) + " 1\n" +
           QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<<\n/Size " + size.captured(1).toLatin1() + "\n/Info " +
         information.captured(1).toLatin1() + " 0 R\n/Root " + root.captured(1).toLatin1() +
         " 0 R\n/Prev " + start.captured(1).toLatin1() + "\n";
  if (id.hasMatch()) pdf += id.captured(0).toLatin1() + "\n";
  pdf += ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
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

bool WriteReportPdf(const form::Report& report, QIODevice& out) {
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
  const std::optional<QByteArray> whole = WithDocumentInformation(pdf, info);
  if (!whole) return false;
  return out.write(*whole) == whole->size() && out.isOpen();
}

}  // namespace window

#include "report_document.moc"
