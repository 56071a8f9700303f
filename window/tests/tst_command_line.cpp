// The command line gives what the window gives: for the same texts, --tsv writes the window's
// copied table, a rejected text the window's box message after its option's name, and --pdf
// the window's report, for the client texts given as options as for those given its dialog. The
// field options alone open the window and calculate as a click does. The program runs without a
// display even where one is named; the test itself runs headless, and the locale of the run decides
// the decimal separator for both.

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "calc/field_table.h"
#include "form/command_line.h"
#include "window/form1.h"
#include "window/tests/pdf_reading.h"
#include "window/tests/support.h"
#include "window/window_main.h"

using support::Local;
using window::Form1;

namespace {

struct Run {
  int status = -1;
  QByteArray out;
  QString error;
};

// The program as a script starts it: no display at all, unless `set` names one.
Run RunProgram(const QStringList& arguments, const QMap<QString, QString>& set = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  for (auto it = set.begin(); it != set.end(); ++it) environment.insert(it.key(), it.value());
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TARQUEN_PROGRAM), arguments);
  Run run;
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return run;
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.error = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// The option of the field at `index`: "yield", "area", ...
QString OptionName(qsizetype index) {
  const std::string_view name = form::kFieldOptions[static_cast<std::size_t>(index)].name;
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Each field's option with its text: "--yield=600", ...
QStringList Options(const QStringList& texts) {
  QStringList arguments;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    arguments << QStringLiteral("--%1=%2").arg(OptionName(i), texts[i]);
  }
  return arguments;
}

// The window with the texts typed in and "Számítás" clicked; a BoxCloser the test started
// closes the boxes it opens.
void Calculate(Form1& form, const QStringList& texts) {
  for (const calc::Field field : calc::kFields) {
    support::TextBox(form, field)->setText(texts[static_cast<qsizetype>(util::IndexOf(field))]);
  }
  support::Child<QPushButton>(form, QStringLiteral("Command1"))->click();
}

// Six texts in the run's notation: the start-up texts with some replaced.
QStringList Texts(const QMap<int, QString>& replaced) {
  QStringList texts = support::StartUpInputs();
  for (auto it = replaced.begin(); it != replaced.end(); ++it) texts[it.key()] = Local(it.value());
  return texts;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void tableIsTheWindowsCopy_data();
  void tableIsTheWindowsCopy();
  void complaintsAreTheWindowsBoxes_data();
  void complaintsAreTheWindowsBoxes();
  void reportIsTheWindowsReport();
  void fieldOptionsOpenTheWindowAndCalculate();
  void aNamedSeparatorIsTypedAsTheRegionsOne();
  void noOptionsLeaveTheWindowAsItLoads();
};

void CommandLineTest::tableIsTheWindowsCopy_data() {
  QTest::addColumn<QStringList>("texts");
  QTest::newRow("start-up") << Texts({});
  QTest::newRow("area 2") << Texts({{1, "2"}});
  QTest::newRow("blanks and a tab around numbers") << Texts({{0, "\t600 "}, {3, " 95"}});
  QTest::newRow("the largest accepted") << Texts({{0, "1499,9999"},
                                                  {1, "999,9999"},
                                                  {2, "119,9999"},
                                                  {3, "100"},
                                                  {4, "99,9999"},
                                                  {5, "99,9999"}});
  QTest::newRow("the smallest accepted") << Texts({{0, "0,0001"}, {1, "0,0001"}, {2, "0,0001"}});
  QTest::newRow("hundreds of digits") << Texts({{0, "1," + QString(400, u'3')}, {5, "60,5"}});
}

void CommandLineTest::tableIsTheWindowsCopy() {
  QFETCH(QStringList, texts);
  Form1 form;
  Calculate(form, texts);
  const Run run = RunProgram(QStringList{QStringLiteral("--tsv")} + Options(texts));
  QCOMPARE(run.error, QString());
  QCOMPARE(run.status, 0);
  QCOMPARE(QString::fromUtf8(run.out), form.ResultsTable());
}

void CommandLineTest::complaintsAreTheWindowsBoxes_data() {
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QList<int>>("rejected");  // the fields, in order
  QTest::addColumn<bool>("cannotCompute");
  for (int field = 0; field < 6; ++field) {
    QTest::addRow("letters in field %d", field + 1)
        << Texts({{field, "abc"}}) << QList{field} << false;
    QTest::addRow("0 in field %d", field + 1) << Texts({{field, "0"}}) << QList{field} << false;
  }
  QTest::newRow("three fields, in field order")
      << Texts({{5, "100"}, {0, "1500"}, {3, "x"}}) << QList{0, 3, 5} << false;
  QTest::newRow("cannot compute") << Texts({{2, "0," + QString(323, u'0') + "5"}}) << QList<int>{}
                                  << true;
  QTest::newRow("a rejected field, then cannot compute")
      << Texts({{0, "y"}, {5, "0," + QString(323, u'0') + "5"}}) << QList{0} << true;
}

void CommandLineTest::complaintsAreTheWindowsBoxes() {
  QFETCH(QStringList, texts);
  QFETCH(QList<int>, rejected);
  QFETCH(bool, cannotCompute);
  Form1 form;
  const support::BoxCloser closer;
  Calculate(form, texts);
  const QStringList boxes = closer.Texts();
  QCOMPARE(boxes.size(), rejected.size() + (cannotCompute ? 1 : 0));

  QString expected;
  for (qsizetype i = 0; i < rejected.size(); ++i) {
    expected += QStringLiteral("tarquen: --%1: %2\n").arg(OptionName(rejected[i]), boxes[i]);
  }
  if (cannotCompute) expected += QStringLiteral("tarquen: ") + boxes.back() + u'\n';

  // Nothing is written: no table, and no report file.
  const QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString pdf = folder.filePath(QStringLiteral("r.pdf"));
  const Run run = RunProgram(QStringList{QStringLiteral("--tsv"), QStringLiteral("--pdf"), pdf} +
                             Options(texts));
  QCOMPARE(run.error, expected);
  QCOMPARE(run.status, 2);
  QCOMPARE(run.out, QByteArray());
  QVERIFY(!QFile::exists(pdf));
}

void CommandLineTest::reportIsTheWindowsReport() {
  if (!support::HavePdfTools()) QSKIP("pdfinfo, pdffonts or pdftotext (poppler-utils) missing");
  const QStringList texts = Texts({{1, "2"}, {2, "90"}, {5, "65"}});
  Form1 form;
  Calculate(form, texts);
  const QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString pdf = folder.filePath(QStringLiteral("jelentés.pdf"));
  // A platform that needs a display, and displays that are not there: the report is drawn
  // offscreen whatever they say.
  const form::ClientTexts client{"Kovács Anna", "Budaörs, Fő utca 1.", "Szabó Péter",
                                 "Első sor\nMásodik sor"};
  QStringList clientOptions;
  for (const form::ClientFieldRow& row : form::kClientFields) {
    clientOptions << QStringLiteral("--") +
                         QString::fromLatin1(row.option.data(),
                                             static_cast<qsizetype>(row.option.size()))
                  << QString::fromStdString(client[util::IndexOf(row.field)]);
  }
  const QDate before = QDate::currentDate();
  const Run run =
      RunProgram(QStringList{QStringLiteral("--pdf"), pdf} + Options(texts) + clientOptions,
                 {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                  {QStringLiteral("DISPLAY"), QStringLiteral(":97")},
                  {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-97")}});
  const Run piped =
      RunProgram(QStringList{QStringLiteral("--pdf=-")} + Options(texts) + clientOptions);
  const QDate after = QDate::currentDate();
  QCOMPARE(run.error, QString());
  QCOMPARE(run.status, 0);
  QCOMPARE(run.out, QByteArray());

  // Dated the day it ran: a run across midnight may give either day.
  const QStringList read = support::PdfWords(pdf);
  QVERIFY2(read == support::Words(form::ReportTexts(form.Report(before, client))) ||
               read == support::Words(form::ReportTexts(form.Report(after, client))),
           qPrintable(read.join(u' ')));
  QCOMPARE(support::PdfInfo(pdf, "Title"),
           QStringLiteral("Napkollektoros megtakarítás – Kovács Anna"));
  QCOMPARE(support::PdfInfo(pdf, "Author"), QStringLiteral("Szabó Péter"));

  QCOMPARE(piped.status, 0);
  QVERIFY(piped.out.startsWith("%PDF-"));
  const QString fromPipe = folder.filePath(QStringLiteral("piped.pdf"));
  QFile file(fromPipe);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(piped.out);
  file.close();
  QCOMPARE(support::PdfWords(fromPipe), read);
}

void CommandLineTest::fieldOptionsOpenTheWindowAndCalculate() {
  // As typed into the fields, then a click: the boxes in field order, each field reset as its
  // box closes, the results of the texts that remain.
  Form1 form;
  support::BoxCloser closer([&form] { return &form; });
  const form::CommandLine line =
      form::ParseCommandLine({"--coal", "0", "--area", Local("2,5").toStdString(), "--yield=abc"});
  QCOMPARE(line.action, form::CommandLine::Action::Window);
  window::CalculateGiven(form, line);
  QCOMPARE(support::Inputs(form), Texts({{0, "abc"}, {1, "2,5"}, {5, "0"}}));

  QTRY_COMPARE(closer.Seen().size(), std::size_t{2});
  QCOMPARE(closer.Seen()[0].text, QStringLiteral("Adjon meg számot!"));
  QCOMPARE(closer.Seen()[0].inputs, Texts({{0, "abc"}, {1, "2,5"}, {5, "0"}}));
  QCOMPARE(closer.Seen()[1].text,
           QStringLiteral("A széntüzelés hatásfoka 0 és 100 % között kell legyen!"));
  QCOMPARE(closer.Seen()[1].inputs, Texts({{1, "2,5"}, {5, "0"}}));
  QCOMPARE(support::Inputs(form), Texts({{1, "2,5"}}));

  Form1 clicked;
  Calculate(clicked, Texts({{1, "2,5"}}));
  QCOMPARE(support::Results(form), support::Results(clicked));
  QCOMPARE(form.ResultsTable(), clicked.ResultsTable());
}

void CommandLineTest::aNamedSeparatorIsTypedAsTheRegionsOne() {
  // A script that names its separator opens the window under any language with the same number.
  Form1 form;
  const support::BoxCloser closer;
  window::CalculateGiven(form, form::ParseCommandLine({"--decimal-separator=.", "--area=2.5"}));
  QCOMPARE(support::Inputs(form), Texts({{1, "2,5"}}));
  Form1 clicked;
  Calculate(clicked, Texts({{1, "2,5"}}));
  QTRY_COMPARE(support::Results(form), support::Results(clicked));
  QVERIFY(closer.Seen().empty());
}

void CommandLineTest::noOptionsLeaveTheWindowAsItLoads() {
  Form1 form;
  const support::BoxCloser closer;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
    window::CalculateGiven(form, form::ParseCommandLine(arguments));
  }
  support::RunQueued(form);  // a click it queued would have run by now
  QVERIFY(closer.Seen().empty());
  QCOMPARE(support::Inputs(form), support::StartUpInputs());
  QCOMPARE(support::Results(form), support::StartUpResults());
}

QTEST_MAIN(CommandLineTest)
#include "tst_command_line.moc"
