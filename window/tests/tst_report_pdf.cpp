// The printed report as Qt draws it into a PDF: one A4 portrait page inside its margins, its
// text selectable and in the order the model lists it, in Liberation Sans; its title, author,
// subject, creator and language in its document information and metadata, whatever the
// client texts hold; on smaller paper still one page. Runs headless; the locale of the run
// decides the decimal separator of the texts typed, never the report's.

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>

#include "form/command_line.h"
#include "form/model.h"
#include "form/report.h"
#include "window/report_document.h"
#include "window/tests/pdf_reading.h"
#include "window/tests/support.h"

Q_DECLARE_METATYPE(form::ClientTexts)

using support::Local;

namespace {

constexpr double kMillimetre = 72 / 25.4;  // in points

QString Separator() {
  return QLocale::system().decimalPoint();
}

// The outcome of a click on the start-up texts with some replaced, in Hungarian notation.
form::Outcome ClickWith(const QMap<int, QString>& texts) {
  form::Inputs typed = form::StartInputs();
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    typed[static_cast<std::size_t>(it.key())] = Local(it.value()).toStdString();
  }
  return form::Click(typed, Separator().toStdString());
}

// Where two word lists part, with the words around it, for a failure's message.
QString FirstDifference(const QStringList& read, const QStringList& expected) {
  qsizetype at = 0;
  while (at < read.size() && at < expected.size() && read[at] == expected[at]) ++at;
  return QStringLiteral("word %1: read \"%2\", expected \"%3\"")
      .arg(at)
      .arg(read.mid(std::max<qsizetype>(0, at - 3), 7).join(u' '),
           expected.mid(std::max<qsizetype>(0, at - 3), 7).join(u' '));
}

// Words run together: a long value is broken across lines wherever the cell ends.
QString Joined(const QStringList& words) {
  return words.join(QString());
}

// Where the PDF module is: beside the program, not beside the test.
const QStringList kModules{QStringLiteral(TARQUEN_PDF_MODULE_DIR)};

QByteArray Bytes(const QString& pdf) {
  QFile file(pdf);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document's catalog, the one object that is of its type: from its "obj" to its "endobj".
QString Catalog(const QString& pdf) {
  const QString text = QString::fromLatin1(Bytes(pdf));
  const qsizetype at = text.indexOf(QStringLiteral("/Type /Catalog"));
  if (at < 0 || text.indexOf(QStringLiteral("/Type /Catalog"), at + 1) >= 0) return {};
  const qsizetype start = text.lastIndexOf(QStringLiteral(" obj"), at);
  return text.mid(start, text.indexOf(QStringLiteral("endobj"), at) - start);
}

}  // namespace

class ReportPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void oneA4PageOfTheReportsTexts_data();
  void oneA4PageOfTheReportsTexts();
  void withoutThePdfModuleNothingIsWritten();
  void smallerPaperStillOnePage();

 private:
  QTemporaryDir folder_;
};

void ReportPdfTest::initTestCase() {
  if (!support::HavePdfTools()) QSKIP("pdfinfo, pdffonts or pdftotext (poppler-utils) missing");
  QVERIFY(folder_.isValid());
}

void ReportPdfTest::oneA4PageOfTheReportsTexts_data() {
  QTest::addColumn<form::Outcome>("outcome");
  QTest::addColumn<form::ClientTexts>("client");
  QTest::addColumn<bool>("longTexts");  // broken across lines inside their cells
  const QString digits(300, u'7');
  const form::ClientTexts adviser{"Kovács Anna", "2040 Budaörs, Szabadság út 12.",
                                  "Szabó Péter, Napenergia Tanácsadó Kft.",
                                  "Az ajánlat 30 napig érvényes.\nTelepítés: 2027 tavasza."};
  const std::string long300 = std::string(290, 'W') + " <b>&amp;";
  QTest::newRow("start-up") << form::Load(Separator().toStdString()) << form::ClientTexts{}
                            << false;
  QTest::newRow("area 2, for a client") << ClickWith({{1, "2"}}) << adviser << false;
  QTest::newRow("a rejected field with its reset") << ClickWith({{2, "abc"}}) << adviser << false;
  QTest::newRow("dashes where it cannot compute")
      << ClickWith({{4, "0," + QString(323, u'0') + "5"}}) << form::ClientTexts{} << true;
  QTest::newRow("hundreds of digits in every field") << ClickWith({{0, "1," + digits},
                                                                   {1, "1," + digits},
                                                                   {2, "50," + digits},
                                                                   {3, "50," + digits},
                                                                   {4, "50," + digits},
                                                                   {5, "50," + digits}})
                                                     << form::ClientTexts{} << true;
  // 300 characters, markup, line breaks and right-to-left text in every client text; the
  // note of more lines than the report shows, each longer than the page.
  QTest::newRow("hostile client texts")
      << ClickWith({{1, "999,9999"}, {2, "0,0001"}})
      << form::ClientTexts{long300, "<script>alert(1)</script>\r\nשלום עולם مرحبا 12",
                           "\"Szabó\" & <Társa>\t" + std::string(300, 'x'),
                           "1 " + std::string(300, 'M') + "\n\n2 <i>x</i>\n3\n4 שלום\n5\n6"}
      << true;
}

void ReportPdfTest::oneA4PageOfTheReportsTexts() {
  QFETCH(form::Outcome, outcome);
  QFETCH(form::ClientTexts, client);
  QFETCH(bool, longTexts);
  const form::Report report =
      window::ReportOf(*outcome.shown, Separator(), QDate(2026, 12, 13), client);
  const QString pdf = folder_.filePath(QString::fromUtf8(QTest::currentDataTag()) + ".pdf");
  {
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(window::WriteReportPdf(report, file, kModules));
  }

  QCOMPARE(support::PdfInfo(pdf, "Pages"), QStringLiteral("1"));
  QCOMPARE(support::PdfInfo(pdf, "PDF version"), QStringLiteral("1.4"));
  const QString size = support::PdfInfo(pdf, "Page size");
  QVERIFY2(size.endsWith(QStringLiteral("pts (A4)")), qPrintable(size));
  QCOMPARE(support::PdfInfo(pdf, "Page rot"), QStringLiteral("0"));  // portrait, not turned
  // The document says what it is, about whom, by whom, with what and in which language.
  QCOMPARE(support::PdfInfo(pdf, "Title"), QString::fromStdString(report.title));
  QCOMPARE(support::PdfInfo(pdf, "Author"), QString::fromStdString(report.author));
  QCOMPARE(support::PdfInfo(pdf, "Subject"), QString::fromStdString(report.subject));
  QCOMPARE(support::PdfInfo(pdf, "Creator"), QString::fromStdString(form::VersionText()).trimmed());
  const QString meta = support::PdfTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
  QVERIFY2(meta.contains(QStringLiteral("<dc:language><rdf:Bag><rdf:li>hu</rdf:li>")),
           qPrintable(meta));
  QVERIFY(meta.contains(QStringLiteral("pdfaid:part=\"1\" pdfaid:conformance=\"B\"")));
  QVERIFY(meta.contains(QStringLiteral("xml:lang=\"x-default\">") +
                        QString::fromStdString(report.title).toHtmlEscaped() + u'<'));
  // The language in the one catalog, beside Qt's PDF/A-1b output intent and metadata; the
  // XMP packet as text in the file, where PDF/A wants it, and one file, not an update of one.
  const QString catalog = Catalog(pdf);
  for (const char* key : {"/Lang (hu)", "/OutputIntents [", "/Metadata "}) {
    QVERIFY2(catalog.contains(QString::fromLatin1(key)),
             qPrintable(QString::fromLatin1(key) + QStringLiteral(" in ") + catalog));
  }
  const QByteArray bytes = Bytes(pdf);
  QVERIFY(bytes.contains("<?xpacket begin="));
  QVERIFY(bytes.contains("/S /GTS_PDFA1"));
  QCOMPARE(bytes.count("%%EOF"), 1);

  // Text a reader can select, in Liberation Sans (a fallback face would mean missing glyphs),
  // but for client texts in scripts it lacks, which fontconfig's fallback draws.
  const QStringList fonts = support::PdfTool("pdffonts", {pdf}).split(u'\n', Qt::SkipEmptyParts);
  QVERIFY(fonts.size() > 2);
  const bool otherScripts = std::any_of(client.begin(), client.end(), [](const std::string& text) {
    return QString::fromStdString(text).contains(
        QRegularExpression(QStringLiteral("[^\\x{0}-\\x{24F}]")));
  });
  for (const QString& line : fonts.mid(2)) {
    const QStringList columns = support::Words(line);
    QVERIFY2(otherScripts || columns.front().section(u'+', -1).startsWith("LiberationSans"),
             qPrintable(line));
    QVERIFY2(line.contains(QRegularExpression(" yes +(yes|no) +yes ")), qPrintable(line));
  }

  const QStringList expected = support::Words(form::ReportTexts(report));
  const QStringList read = support::PdfWords(pdf);
  if (longTexts) {
    // Right-to-left text is read in the order it is drawn, not written: only its characters
    // are compared.
    QString joinedRead = Joined(read);
    QString joinedExpected = Joined(expected);
    for (QString* text : {&joinedRead, &joinedExpected}) {
      text->remove(
          QRegularExpression(QStringLiteral("[\\x{0590}-\\x{06FF}\\x{FB1D}-\\x{FEFF}\\x{200E}\\x{"
                                            "200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    }
    QVERIFY2(
        joinedRead == joinedExpected,
        qPrintable(FirstDifference(QStringList(joinedRead.begin(), joinedRead.end()),
                                   QStringList(joinedExpected.begin(), joinedExpected.end()))));
  } else {
    QVERIFY2(read == expected, qPrintable(FirstDifference(read, expected)));
  }

  // Everything inside the page's 20 mm margins (a point's tolerance for the glyphs' boxes).
  const QRectF bounds = support::PdfTextBounds(pdf);
  const QRectF inside = QRectF(0, 0, 595.28, 841.89)
                            .adjusted(20 * kMillimetre - 1, 20 * kMillimetre - 1,
                                      -20 * kMillimetre + 1, -20 * kMillimetre + 1);
  QVERIFY2(inside.contains(bounds), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(bounds.x())
                                                   .arg(bounds.y())
                                                   .arg(bounds.width())
                                                   .arg(bounds.height())));
}

void ReportPdfTest::withoutThePdfModuleNothingIsWritten() {
  const QTemporaryDir empty;
  QVERIFY(empty.isValid());
  const form::Report report = window::ReportOf(*form::Load(Separator().toStdString()).shown,
                                               Separator(), QDate::currentDate());
  QByteArray written;
  QBuffer buffer(&written);
  QVERIFY(buffer.open(QIODevice::WriteOnly));
  QTest::ignoreMessage(QtCriticalMsg,
                       QRegularExpression(QStringLiteral("^PDF module no tarquen-pdf")));
  QVERIFY(!window::WriteReportPdf(report, buffer, {empty.path()}));
  QCOMPARE(written, QByteArray());
}

void ReportPdfTest::smallerPaperStillOnePage() {
  // A printer's small paper: the longest report is drawn smaller, never onto a second page.
  const QString digits(300, u'9');
  const form::Outcome outcome =
      ClickWith({{0, "1," + digits}, {2, "50," + digits}, {5, "50," + digits}});
  const form::Report report = window::ReportOf(*outcome.shown, Separator(), QDate(2026, 12, 13));
  const QString pdf = folder_.filePath(QStringLiteral("a6.pdf"));
  {
    QPdfWriter writer(pdf);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QVERIFY(window::PaintReport(report, writer));
  }
  QCOMPARE(support::PdfInfo(pdf, "Pages"), QStringLiteral("1"));
  // pdfinfo names only some sizes: A6 is 297.6 x 419.5 points.
  const QString size = support::PdfInfo(pdf, "Page size");
  QVERIFY2(size.startsWith(QStringLiteral("297 x 420 pts")) ||
               size.startsWith(QStringLiteral("298 x 420 pts")),
           qPrintable(size));
  QCOMPARE(Joined(support::PdfWords(pdf)), Joined(support::Words(form::ReportTexts(report))));
  const QRectF bounds = support::PdfTextBounds(pdf);
  const QSizeF a6 = QPageSize(QPageSize::A6).size(QPageSize::Point);
  QVERIFY(QRectF(QPointF(0, 0), a6)
              .adjusted(10 * kMillimetre - 1, 10 * kMillimetre - 1, -10 * kMillimetre + 1,
                        -10 * kMillimetre + 1)
              .contains(bounds));
}

QTEST_MAIN(ReportPdfTest)
#include "tst_report_pdf.moc"
