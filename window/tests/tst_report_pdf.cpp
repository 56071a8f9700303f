// The printed report as Qt draws it into a PDF: one A4 portrait page inside its margins, its
// text selectable and in the order the model lists it, in Liberation Sans, titled with the
// window's caption; on smaller paper still one page. Runs headless; the locale of the run
// decides the decimal separator.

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

}  // namespace

class ReportPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void oneA4PageOfTheReportsTexts_data();
  void oneA4PageOfTheReportsTexts();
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
  QTest::addColumn<bool>("longTexts");  // broken across lines inside their cells
  const QString digits(300, u'7');
  QTest::newRow("start-up") << form::Load(Separator().toStdString()) << false;
  QTest::newRow("area 2") << ClickWith({{1, "2"}}) << false;
  QTest::newRow("a rejected field with its reset") << ClickWith({{2, "abc"}}) << false;
  QTest::newRow("dashes where it cannot compute")
      << ClickWith({{4, "0," + QString(323, u'0') + "5"}}) << true;
  QTest::newRow("hundreds of digits in every field") << ClickWith({{0, "1," + digits},
                                                                   {1, "1," + digits},
                                                                   {2, "50," + digits},
                                                                   {3, "50," + digits},
                                                                   {4, "50," + digits},
                                                                   {5, "50," + digits}})
                                                     << true;
}

void ReportPdfTest::oneA4PageOfTheReportsTexts() {
  QFETCH(form::Outcome, outcome);
  QFETCH(bool, longTexts);
  const form::Report report = window::ReportOf(*outcome.shown, Separator(), QDate(2026, 12, 13));
  const QString pdf = folder_.filePath(QString::fromUtf8(QTest::currentDataTag()) + ".pdf");
  {
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(window::WriteReportPdf(report, file));
  }

  QCOMPARE(support::PdfInfo(pdf, "Pages"), QStringLiteral("1"));
  const QString size = support::PdfInfo(pdf, "Page size");
  QVERIFY2(size.endsWith(QStringLiteral("pts (A4)")), qPrintable(size));
  QCOMPARE(support::PdfInfo(pdf, "Page rot"), QStringLiteral("0"));  // portrait, not turned
  QCOMPARE(support::PdfInfo(pdf, "Title"), QString::fromStdString(std::string(form::kCaption)));
  QCOMPARE(support::PdfInfo(pdf, "Creator"), QString::fromStdString(form::VersionText()).trimmed());

  // Text a reader can select, in Liberation Sans (a fallback face would mean missing glyphs).
  const QStringList fonts = support::PdfTool("pdffonts", {pdf}).split(u'\n', Qt::SkipEmptyParts);
  QVERIFY(fonts.size() > 2);
  for (const QString& line : fonts.mid(2)) {
    const QStringList columns = support::Words(line);
    QVERIFY2(columns.front().section(u'+', -1).startsWith("LiberationSans"), qPrintable(line));
    QVERIFY2(line.contains(QRegularExpression(" yes +(yes|no) +yes ")), qPrintable(line));
  }

  const QStringList expected = support::Words(form::ReportTexts(report));
  const QStringList read = support::PdfWords(pdf);
  if (longTexts) {
    QCOMPARE(Joined(read), Joined(expected));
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
