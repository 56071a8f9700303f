// The command line as scripts use it, and as they misuse it.

#include "form/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/field_table.h"
#include "form/report.h"

namespace {

using Action = form::CommandLine::Action;

// One parsing case: the arguments as a script passes them and every member of form::CommandLine
// the parse must come to. The name becomes the test's name, so it must stay a valid identifier.
struct Row {
  const char* name;
  std::vector<std::string> arguments;
  Action action;
  std::vector<std::optional<std::string>> texts;  // Text1..Text6 as given; empty: none given
  bool tsv;
  std::optional<std::string> pdf;
  std::string error;
};

// gtest finds this overload by argument-dependent lookup when it prints a failing parameter;
// writing only the name makes a failure name its row instead of dumping its vectors.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

class Parse : public testing::TestWithParam<Row> {};

// Action and error are compared for every row. An Error row's texts, tsv and pdf are not compared,
// so those rows leave them at their defaults.
TEST_P(Parse, ComesToWhatTheRowSays) {
  const Row& row = GetParam();
  const form::CommandLine line = form::ParseCommandLine(row.arguments);
  EXPECT_EQ(line.action, row.action);
  EXPECT_EQ(line.error, row.error);
  if (row.action == Action::Error) return;
  // The loop runs over the parser's fields, not the row's, so a row that lists fewer texts expects
  // the rest unset. For {kNone, "2,5", "90"}, Text1 must be unset, Text2 "2,5", Text3 "90", and
  // Text4 to Text6 unset.
  for (std::size_t i = 0; i < line.texts.size(); ++i) {
    const std::optional<std::string> expected =
        i < row.texts.size() ? row.texts[i] : std::optional<std::string>();
    // The field's number is streamed so that a failure says which of Text1 to Text6 differs.
    EXPECT_EQ(line.texts[i], expected) << "Text" << i + 1;
  }
  EXPECT_EQ(line.tsv, row.tsv);
  EXPECT_EQ(line.pdf, row.pdf);
}

// An empty optional, used in the rows to skip a field that no option named.
const std::optional<std::string> kNone;

// The texts follow the order yield, area, gas, electric, oil, coal, as the row naming every field
// shows. With no output option the window opens, and --tsv, --json or --pdf make it a write. The
// word after an option is its value even when it begins with a minus or looks like an option. An
// unambiguous beginning stands for the whole name. Carriage returns and line feeds are removed
// anywhere in a value, so "8\r0" becomes "80". Help and version win over outputs but not over an
// earlier error, and at most one output may use standard output.
const Row kRows[] = {
    {"NothingOpensTheWindow", {}, Action::Window, {}, false, kNone, ""},
    {"FieldsAloneOpenTheWindowWithThem",
     {"--gas", "90", "--area=2,5"},
     Action::Window,
     {kNone, "2,5", "90"},
     false,
     kNone,
     ""},
    {"EveryFieldByNameAndTheTable",
     {"--yield=700", "--area=2", "--gas=80", "--electric=100", "--oil=70", "--coal=60", "--tsv"},
     Action::Write,
     {"700", "2", "80", "100", "70", "60"},
     true,
     kNone,
     ""},
    {"ReportToAFile", {"--pdf", "out.pdf"}, Action::Write, {}, false, "out.pdf", ""},
    {"ReportToStandardOutput", {"--pdf=-"}, Action::Write, {}, false, "-", ""},
    {"BothOutputs", {"--tsv", "--pdf", "a b.pdf"}, Action::Write, {}, true, "a b.pdf", ""},
    {"AValueStartingWithAMinusIsTheValue",
     {"--gas", "-5", "--tsv"},
     Action::Write,
     {kNone, kNone, "-5"},
     true,
     kNone,
     ""},
    {"AValueThatLooksLikeAnOption",
     {"--coal", "--tsv"},
     Action::Window,
     {kNone, kNone, kNone, kNone, kNone, "--tsv"},
     false,
     kNone,
     ""},
    {"EmptyAndUnicodeValuesAreKept",
     {"--yield=", "--area", "ő–é", "--tsv"},
     Action::Write,
     {"", "ő–é"},
     true,
     kNone,
     ""},
    {"AValueMayHoldAnEqualsSign",
     {"--oil==7", "--tsv"},
     Action::Write,
     {kNone, kNone, kNone, kNone, "=7"},
     true,
     kNone,
     ""},
    {"TheLastRepeatWins",
     {"--gas=1", "--gas=2", "--tsv"},
     Action::Write,
     {kNone, kNone, "2"},
     true,
     kNone,
     ""},
    {"AnUnambiguousBeginningStandsForTheName",
     {"--elec=99", "--ts"},
     Action::Write,
     {kNone, kNone, kNone, "99"},
     true,
     kNone,
     ""},
    {"DoubleDashEndsTheOptions", {"--tsv", "--"}, Action::Write, {}, true, kNone, ""},
    {"HelpWinsOverTheRest",
     {"--tsv", "--gas=x", "--help"},
     Action::Help,
     {kNone, kNone, "x"},
     true,
     kNone,
     ""},
    {"VersionWinsOverOutputs",
     {"--pdf=x.pdf", "--version"},
     Action::Version,
     {},
     false,
     "x.pdf",
     ""},
    {"UnknownOption",
     {"--tsv", "--gass=5"},
     Action::Error,
     {},
     false,
     kNone,
     "ismeretlen kapcsoló: „--gass”"},
    {"ShortHelp", {"--tsv", "-h"}, Action::Help, {}, true, kNone, ""},
    {"SingleDashOption", {"-t"}, Action::Error, {}, false, kNone, "fölösleges argumentum: „-t”"},
    {"LineBreaksOfADosScriptAreDropped",
     {"--area=4,5\r\n", "--gas", "8\r0", "--tsv"},
     Action::Write,
     {kNone, "4,5", "80"},
     true,
     kNone,
     ""},
    {"AFileNameLosesItsTrailingLineBreak",
     {"--pdf=r.pdf\r"},
     Action::Write,
     {},
     false,
     "r.pdf",
     ""},
    {"JsonAndThePdf", {"--json", "--pdf", "r.pdf"}, Action::Write, {}, false, "r.pdf", ""},
    {"TableAndJsonBothOnStandardOutput",
     {"--tsv", "--json"},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--tsv” és a(z) „--json” közül csak egy írhat a szabványos kimenetre"},
    {"PdfAndTableBothOnStandardOutput",
     {"--pdf", "-", "--tsv"},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--pdf -” és a(z) „--tsv” közül csak egy írhat a szabványos kimenetre"},
    {"BatchWithTheTable",
     {"--batch", "a.csv", "--tsv"},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--batch” mellett a(z) „--tsv” nem adható meg: a tömeges számítás a saját "
     "táblázatát írja (JSON-ban: --json)"},
    {"BadDecimalSeparator",
     {"--decimal-separator=;", "--tsv"},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--decimal-separator” értéke „.” vagy „,” lehet, nem „;”"},
    {"EmptyBatchFile",
     {"--batch="},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--batch” kapcsolóhoz fájlnév kell"},
    {"AnOperand",
     {"--tsv", "600"},
     Action::Error,
     {},
     false,
     kNone,
     "fölösleges argumentum: „600”"},
    {"AnOperandAfterDoubleDash",
     {"--", "--tsv"},
     Action::Error,
     {},
     false,
     kNone,
     "fölösleges argumentum: „--tsv”"},
    {"ALoneDash", {"-"}, Action::Error, {}, false, kNone, "fölösleges argumentum: „-”"},
    {"MissingValue",
     {"--tsv", "--yield"},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--yield” kapcsolóhoz érték kell"},
    {"MissingValueOfAnAbbreviation",
     {"--bat"},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--batch” kapcsolóhoz érték kell"},
    {"UnexpectedValue",
     {"--tsv=yes"},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--tsv” kapcsoló nem vár értéket"},
    {"EmptyFileName",
     {"--pdf="},
     Action::Error,
     {},
     false,
     kNone,
     "a(z) „--pdf” kapcsolóhoz fájlnév kell"},
    {"AnErrorBeforeHelpStillCounts",
     {"--nope", "--help"},
     Action::Error,
     {},
     false,
     kNone,
     "ismeretlen kapcsoló: „--nope”"},
    {"EmptyName", {"--=5"}, Action::Error, {}, false, kNone, "ismeretlen kapcsoló: „--”"},
};

// The third argument names each instance after its row; gtest accepts only letters, digits and
// underscores, and the row names keep to these.
INSTANTIATE_TEST_SUITE_P(Table, Parse, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) {
                           return std::string(row.param.name);
                         });

// "--bat" and "--dec" are beginnings of --batch and --decimal-separator, and ".\n" loses its line
// feed, so the separator is ".". The batch file "-" is kept as given, and a field option still
// fills its text beside a batch.
TEST(ParseCommandLine, BatchJsonAndTheSeparator) {
  const form::CommandLine line =
      form::ParseCommandLine({"--gas=85", "--bat", "-", "--json", "--dec", ".\n"});
  EXPECT_EQ(line.action, Action::Batch);
  EXPECT_EQ(line.batch, "-");
  EXPECT_TRUE(line.json);
  EXPECT_EQ(line.decimalSeparator, ".");
  // Index 2 is the gas field, Text3.
  EXPECT_EQ(line.texts[2], "85");
  // A separator named on the command line overrides the regional one passed as the second
  // argument.
  EXPECT_EQ(form::SeparatorOf(line, ","), ".");
  EXPECT_EQ(form::NumberFormatOf(line, ",").decimalSeparator, ".");
  // Without --decimal-separator, the regional separator passed in is used as it stands.
  const form::CommandLine regional = form::ParseCommandLine({"--tsv"});
  EXPECT_EQ(form::SeparatorOf(regional, ","), ",");
  EXPECT_EQ(form::NumberFormatOf(regional, "").decimalSeparator, ".");  // unusable: the point
}

// The second argument tells whether standard output is a terminal. Only a report sent to "-" while
// it is one is a problem; the same report into a pipe, a report into a file and a table on a
// terminal are not.
TEST(OutputProblem, APdfNeverGoesToATerminal) {
  const form::CommandLine pdf = form::ParseCommandLine({"--pdf", "-"});
  ASSERT_TRUE(form::OutputProblem(pdf, true).has_value());
  // Only the beginning is compared, so the rest of the message may change without breaking the
  // test.
  EXPECT_TRUE(form::OutputProblem(pdf, true)->starts_with("a(z) „--pdf -” a szabványos kimenetre"));
  EXPECT_FALSE(form::OutputProblem(pdf, false).has_value());
  EXPECT_FALSE(form::OutputProblem(form::ParseCommandLine({"--pdf", "r.pdf"}), true).has_value());
  EXPECT_FALSE(form::OutputProblem(form::ParseCommandLine({"--tsv"}), true).has_value());
}

// Without a display, the message always opens the same way. The note about a field that took an
// option as its value appears only when that happened.
TEST(NoDisplayMessage, NamesTheFieldThatTookAnOption) {
  const std::string plain = form::NoDisplayMessage(form::ParseCommandLine({"--area", "2"}));
  EXPECT_TRUE(plain.starts_with("nincs kijelző")) << plain;
  // A field with an ordinary value ("--area 2") gets no such note.
  EXPECT_EQ(plain.find("értéke lett"), std::string::npos);
  // "tarquen --area $a --tsv" with $a empty.
  EXPECT_NE(form::NoDisplayMessage(form::ParseCommandLine({"--area", "--tsv"}))
                .find("(a(z) „--area” értéke lett a(z) „--tsv”; üres értéket így adhat meg: "
                      "„--area=”)"),
            std::string::npos);
}

// Each list is passed whole: a megabyte-long operand, a megabyte-long value, and a name with an
// embedded NUL. The NUL string is built with an explicit length of 7, so the NUL and the x
// survive. The lists also hold bytes that are not UTF-8, empty option names and ten thousand
// repeats.
TEST(ParseCommandLine, HostileArgumentsNeverThrow) {
  std::vector<std::vector<std::string>> hostile{
      {std::string(1 << 20, '9')},  {"--yield=" + std::string(1 << 20, '9'), "--tsv"},
      {std::string("--gas\0x", 7)}, {"--\xff\xfe", "--tsv"},
      {"--=", "=", "--"},           std::vector<std::string>(10000, "--tsv"),
  };
  for (const std::vector<std::string>& arguments : hostile) {
    EXPECT_NO_THROW(form::ParseCommandLine(arguments));
  }
  // The megabyte value of --yield (1 << 20 = 1048576 bytes) reaches Text1 whole, with no
  // truncation.
  EXPECT_EQ(form::ParseCommandLine(hostile[1]).texts[0]->size(), std::size_t{1} << 20);
}

// The expected ClientTexts show the order: client, site, preparer, note. A later "--client="
// empties the client, and a value beginning with a minus is still the value. The note keeps its
// line feed, whereas field values in the table above lose theirs.
TEST(ParseCommandLine, ClientTextsGoWithTheReport) {
  const form::CommandLine line =
      form::ParseCommandLine({"--pdf=r.pdf", "--client", "Kovács Anna", "--site=Budaörs, Fő u. 1.",
                              "--prep", "-Szabó-", "--note", "egy\nkettő", "--client="});
  EXPECT_EQ(line.action, Action::Write);
  EXPECT_EQ(line.client, (form::ClientTexts{"", "Budaörs, Fő u. 1.", "-Szabó-", "egy\nkettő"}));
  // Without any client option, every client text is at its default.
  EXPECT_EQ(form::ParseCommandLine({"--pdf=r.pdf"}).client, form::ClientTexts{});

  // Each client option needs --pdf or --pdf-dir, whatever else is given. "--p" begins three option
  // names, so it is rejected as ambiguous rather than taken as any one of them.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } errors[] = {
      {{"--client=Kovács"},
       "a(z) „--client” kapcsoló csak a(z) „--pdf” vagy a(z) „--pdf-dir” kapcsolóval együtt "
       "használható"},
      {{"--tsv", "--note", "x", "--site=y"},
       "a(z) „--note” kapcsoló csak a(z) „--pdf” vagy a(z) „--pdf-dir” kapcsolóval együtt "
       "használható"},
      {{"--batch=t.csv", "--prepared-by=x"},
       "a(z) „--prepared-by” kapcsoló csak a(z) „--pdf” vagy a(z) „--pdf-dir” kapcsolóval "
       "együtt használható"},
      {{"--pdf=r.pdf", "--site"}, "a(z) „--site” kapcsolóhoz érték kell"},
      {{"--p=x"}, "nem egyértelmű kapcsoló: „--p”"},  // --pdf, --pdf-dir or --prepared-by
  };
  for (const auto& row : errors) {
    const form::CommandLine error = form::ParseCommandLine(row.arguments);
    EXPECT_EQ(error.action, Action::Error) << row.error;
    EXPECT_EQ(error.error, row.error);
  }
  // --help still wins over a client option given without a report, whereas an unknown option
  // before --help stays an error.
  EXPECT_EQ(form::ParseCommandLine({"--client=x", "--help"}).action, Action::Help);
}

// "--pdf-d" is taken as --pdf-dir and its value loses the trailing "\r\n". A preparer given beside
// a folder of reports fills only the third client text.
TEST(ParseCommandLine, AFolderOfReportsGoesWithABatch) {
  const form::CommandLine line = form::ParseCommandLine(
      {"--batch", "t.csv", "--pdf-d", "jelentések\r\n", "--prepared-by=Szabó Péter", "--json"});
  EXPECT_EQ(line.action, Action::Batch);
  EXPECT_EQ(line.pdfDir, "jelentések");
  EXPECT_EQ(line.client, (form::ClientTexts{"", "", "Szabó Péter", ""}));
  // pdfDir stays unset when only a single report is asked for.
  EXPECT_EQ(form::ParseCommandLine({"--pdf=r.pdf"}).pdfDir, std::nullopt);

  // --pdf-dir needs --batch even beside --pdf. An empty folder name and a missing value give two
  // different messages.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } errors[] = {
      {{"--pdf-dir=out"},
       "a(z) „--pdf-dir” kapcsoló csak a(z) „--batch” kapcsolóval együtt használható"},
      {{"--pdf-dir=out", "--pdf=r.pdf", "--client=x"},
       "a(z) „--pdf-dir” kapcsoló csak a(z) „--batch” kapcsolóval együtt használható"},
      {{"--batch=t.csv", "--pdf-dir="}, "a(z) „--pdf-dir” kapcsolóhoz mappanév kell"},
      {{"--batch=t.csv", "--pdf-dir"}, "a(z) „--pdf-dir” kapcsolóhoz érték kell"},
  };
  for (const auto& row : errors) {
    const form::CommandLine error = form::ParseCommandLine(row.arguments);
    EXPECT_EQ(error.action, Action::Error) << row.error;
    EXPECT_EQ(error.error, row.error);
  }
}

// Texts named on the command line take their fields, and every other field gets its start text.
// Here Text2 becomes "3" and Text6 "55", while yield 600, gas 80, electric 100 and oil 70 come
// from the start.
TEST(GivenInputs, TheGivenTextsAndStartUpTextsForTheRest) {
  const form::CommandLine line = form::ParseCommandLine({"--area", "3", "--coal", "55", "--tsv"});
  EXPECT_EQ(form::GivenInputs(line), (form::Inputs{"600", "3", "80", "100", "70", "55"}));
}

// Under a named "." in a "," region, a number written with the point goes to the window with the
// comma, so "4.5" becomes "4,5". "8,5" is no number under the point, so it is passed on untouched.
TEST(WindowInputs, ANamedSeparatorIsTypedAsTheRegionsOne) {
  const form::CommandLine named =
      form::ParseCommandLine({"--decimal-separator=.", "--area", "4.5", "--gas", "8,5"});
  EXPECT_EQ(form::WindowInputs(named, ","),
            (form::Inputs{"600", "4,5", "8,5", "100", "70", "60"}));  // "8,5": no number in "."
  EXPECT_EQ(form::WindowInputs(named, ".")[1], "4.5");
  const form::CommandLine regional = form::ParseCommandLine({"--area", "4.5"});
  // Without a named separator, the texts go to the window as given, even when the region would not
  // read them.
  EXPECT_EQ(form::WindowInputs(regional, ",")[1], "4.5");  // as given: the window rejects it
}

// Complaints lists each rejected field under its option name, in field order. When no field was
// rejected but the calculation failed, the single complaint is the calculation's failure message.
TEST(Complaints, EachRejectedFieldByItsOptionThenTheFailure) {
  form::Inputs typed = form::StartInputs();
  typed[2] = "abc";
  // A coal efficiency of 100 is out of its range, whereas the electric efficiency's range includes
  // 100, as the usage text below shows.
  typed[5] = "100";
  EXPECT_EQ(
      form::Complaints(form::Click(typed, ",")),
      (std::vector<std::string>{"--gas: Adjon meg számot!",
                                "--coal: A széntüzelés hatásfoka 0 és 100 % között kell legyen!"}));
  typed = form::StartInputs();
  // An electric efficiency written as a comma, 323 zeros and a 5 passes the field checks, but the
  // calculation cannot be carried out, as the expected complaint shows.
  typed[3] = "0," + std::string(323, '0') + "5";
  EXPECT_EQ(form::Complaints(form::Click(typed, ",")),
            (std::vector<std::string>{std::string(calc::kCannotComputeMessage)}));
  // The start texts give no complaint at all.
  EXPECT_TRUE(form::Complaints(form::Click(form::StartInputs(), ",")).empty());
}

// The file is quoted as given. "-" alone means standard output and gets its own wording, while
// "./-" is an ordinary file. FolderError words the same problems for a folder of reports.
TEST(WriteError, NamesTheFileAsGivenAndWhy) {
  using form::WriteProblem;
  const struct {
    const char* file;
    WriteProblem problem;
    const char* line;
  } rows[] = {
      {"nincs/jelentés.pdf", WriteProblem::NoFolder,
       "a(z) „nincs/jelentés.pdf” fájl nem írható: nincs ilyen mappa"},
      {"/tmp", WriteProblem::IsFolder, "a(z) „/tmp” fájl nem írható: ez egy mappa"},
      {"/etc/x.pdf", WriteProblem::NotAllowed,
       "a(z) „/etc/x.pdf” fájl nem írható: nincs írási jog"},
      {"a b.pdf", WriteProblem::Failed, "a(z) „a b.pdf” fájl nem írható: az írás nem sikerült"},
      {"-", WriteProblem::Failed, "a szabványos kimenet nem írható: az írás nem sikerült"},
      {"./-", WriteProblem::Failed, "a(z) „./-” fájl nem írható: az írás nem sikerült"},
  };
  for (const auto& row : rows) EXPECT_EQ(form::WriteError(row.file, row.problem), row.line);
  EXPECT_EQ(form::FolderError("nincs", WriteProblem::NoFolder),
            "a(z) „nincs” mappába nem írható jelentés: nincs ilyen mappa");
  EXPECT_EQ(form::FolderError("/etc", WriteProblem::NotAllowed),
            "a(z) „/etc” mappába nem írható jelentés: nincs írási jog");
}

TEST(Texts, UsageNamesEveryOptionAndVersionTheProgram) {
  const std::string usage = form::Usage();
  for (const char* option : {"--yield=",   "--area=",   "--gas=",         "--electric=",
                             "--oil=",     "--coal=",   "--tsv",          "--json",
                             "--pdf=",     "--batch=",  "--pdf-dir=",     "--decimal-separator=",
                             "--client=",  "--site=",   "--prepared-by=", "--note=",
                             "-h, --help", "--version", "so2_coal",       "  pdf ",
                             "error"}) {
    // Each listed text must appear somewhere in the usage; the streamed text names a missing one.
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Each field's range and unit; the electric efficiency's upper bound is included.
  EXPECT_NE(usage.find("  --area=SZÁM           Napkollektor felület\n"
                       "                        m², 0 < x < 1000; induló értéke 1\n"),
            std::string::npos)
      << usage;
  // The electric efficiency's range ends with ≤, so 100 itself is allowed.
  EXPECT_NE(usage.find("%, 0 < x ≤ 100; induló értéke 100"), std::string::npos);
  EXPECT_NE(usage.find("    heat                Összes megtakarítható hőenergia, GJ/év\n"),
            std::string::npos);
  EXPECT_NE(usage.find("  --prepared-by=SZÖVEG  Készítette\n"), std::string::npos) << usage;
  // The version line is the program's name, then the caption in parentheses, then Version(), then
  // a line feed.
  EXPECT_EQ(form::VersionText(),
            "tarquen (Velmora - Tarquen) " + std::string(form::Version()) + "\n");
  EXPECT_EQ(form::ErrorHint(), "Részletek: tarquen --help");
}

}  // namespace
