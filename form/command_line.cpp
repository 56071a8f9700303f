/*
 * Turns the program's arguments into a CommandLine and writes the command line's texts: usage,
 * version, the read, write and folder errors, and the standard-error complaints of an outcome.
 * ParseCommandLine walks the arguments once, matching each "--name" or unambiguous beginning of a
 * name against kOptions, a compile-time table built from kFieldOptions, kClientFields and eight
 * fixed options. It then checks the combinations, in order: help and version win, --pdf-dir needs
 * --batch, client texts need --pdf or --pdf-dir, and at most one output may go to standard output.
 * The other functions read a parsed line to choose the separator and the inputs, or to explain a
 * missing display.
 */
#include "form/command_line.h"

#include <cstddef>

#include "calc/field_table.h"
#include "calc/input_check.h"
#include "form/batch.h"
#include "form/fixed_form.h"
#include "form/report.h"
#include "form/texts.h"
#include "util/utf8.h"

namespace form {
namespace {

// line.texts and GivenInputs use a field's index as a position in kFieldOptions, and Complaints
// looks an option up the same way; this check proves at compile time that kFieldOptions[i] is
// field i.
constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < kFieldOptions.size(); ++i) {
    if (util::IndexOf(kFieldOptions[i].field) != i) return false;
  }
  return true;
}
static_assert(InFieldOrder(), "kFieldOptions follows the order of the fields");

enum class Name { Field, Client, Tsv, Json, Pdf, Batch, PdfDir, DecimalSeparator, Help, Version };

struct OptionName {
  std::string_view name;
  Name kind;
  std::size_t field;  // for Name::Field and Name::Client: the text's position
  bool takesValue;
};

// The 8 counts the fixed options appended after the field and client options: tsv, json, pdf,
// batch, pdf-dir, decimal-separator, help and version. The lambda fills exactly that many entries.
constexpr std::size_t kOptionCount = kFieldOptions.size() + kClientFields.size() + 8;
constexpr std::array<OptionName, kOptionCount> kOptions = [] {
  std::array<OptionName, kOptionCount> options{};
  std::size_t i = 0;
  for (const FieldOption& option : kFieldOptions) {
    options[i++] = {option.name, Name::Field, util::IndexOf(option.field), true};
  }
  for (const ClientFieldRow& row : kClientFields) {
    options[i++] = {row.option, Name::Client, util::IndexOf(row.field), true};
  }
  options[i++] = {"tsv", Name::Tsv, 0, false};
  options[i++] = {"json", Name::Json, 0, false};
  options[i++] = {"pdf", Name::Pdf, 0, true};
  options[i++] = {"batch", Name::Batch, 0, true};
  options[i++] = {"pdf-dir", Name::PdfDir, 0, true};
  options[i++] = {"decimal-separator", Name::DecimalSeparator, 0, true};
  options[i++] = {"help", Name::Help, 0, false};
  options[i++] = {"version", Name::Version, 0, false};
  return options;
}();

// „--gas”: Hungarian quotation marks around what the user wrote.
std::string Quoted(std::string_view text) {
  return "„" + std::string(text) + "”";
}

// A value without the line break a DOS script leaves at its end.
std::string WithoutTrailingBreak(std::string text) {
  while (!text.empty() && kLineBreaks.find(text.back()) != std::string_view::npos) text.pop_back();
  return text;
}

// The text padded with spaces to `width` characters (not bytes: "SZÁM" is four).
std::string Padded(std::string text, std::size_t width) {
  // Nothing is added when the text is already as wide or wider: "  --decimal-separator=JEL" is 25
  // characters against 24, which is why its description is given on the lines after it.
  const std::size_t count = util::CharacterCount(text);
  if (count < width) text.append(width - count, ' ');
  return text;
}

// "0 < x < 1500", "0 < x ≤ 100": the values a field accepts.
std::string RangeText(const calc::FieldRange& range) {
  const auto bound = [](double value) {
    // Bounds are shown truncated to whole numbers, as in "0 < x ≤ 100".
    return calc::FormatInteger(static_cast<std::int64_t>(value));
  };
  return bound(range.lower) + " < x " + (range.upperIncluded ? "≤ " : "< ") + bound(range.upper);
}

CommandLine Error(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = std::move(message);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool help = false;
  bool version = false;
  std::string clientOption;  // the first client text given, for the error without --pdf
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // "--" may only be the last argument: anything after it is rejected, not read as a value.
    if (argument == "--") {
      if (i + 1 < arguments.size())
        return Error("fölösleges argumentum: " + Quoted(arguments[i + 1]));
      break;
    }
    // "-h" is the only single-dash form; every other argument without a leading "--" is rejected
    // next.
    if (argument == "-h") {
      help = true;
      continue;
    }
    if (!argument.starts_with("--") || argument.size() == 2) {
      return Error("fölösleges argumentum: " + Quoted(argument));
    }
    const std::size_t equals = argument.find('=');
    // The written name runs from after "--" to the first "=", or to the end: "--gas=12" gives
    // "gas".
    const std::string_view written =
        argument.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
    // The option itself, or the only one the written beginning can stand for.
    const OptionName* option = nullptr;
    int matches = 0;
    // An exact name wins at once, even where it also begins a longer name ("--pdf" is pdf, not
    // pdf-dir); otherwise every option the written text begins is counted, so "--pd" is ambiguous,
    // and "--=x", with an empty name, matches nothing.
    for (const OptionName& candidate : kOptions) {
      if (candidate.name == written) {
        option = &candidate;
        matches = 1;
        break;
      }
      if (!written.empty() && candidate.name.starts_with(written)) {
        option = &candidate;
        ++matches;
      }
    }
    const std::string shown = "--" + std::string(written);
    if (matches == 0) return Error("ismeretlen kapcsoló: " + Quoted(shown));
    if (matches > 1) return Error("nem egyértelmű kapcsoló: " + Quoted(shown));
    // Messages from here on name the option in full, so "--decimal" is reported as
    // "--decimal-separator".
    const std::string full = "--" + std::string(option->name);

    std::optional<std::string> value;
    if (equals != std::string_view::npos) {
      // With "=", the value may be empty ("--gas=" gives an empty text). Without "=", the next
      // argument is taken whatever it is, so "--gas --tsv" makes "--tsv" the gas text;
      // NoDisplayMessage points this out.
      if (!option->takesValue) return Error("a(z) " + Quoted(full) + " kapcsoló nem vár értéket");
      value = std::string(argument.substr(equals + 1));
    } else if (option->takesValue) {
      if (i + 1 >= arguments.size()) {
        return Error("a(z) " + Quoted(full) + " kapcsolóhoz érték kell");
      }
      value = arguments[++i];
    }

    // Each case assigns, so an option given twice keeps its last value.
    switch (option->kind) {
      case Name::Field:
        line.texts[option->field] = SingleLine(*value);
        break;
      case Name::Client:
        line.client[option->field] = std::move(*value);
        // Only the first client option given is kept, to name it in the error raised when neither
        // --pdf nor --pdf-dir is present.
        if (clientOption.empty()) clientOption = full;
        break;
      case Name::Tsv:
        line.tsv = true;
        break;
      case Name::Json:
        line.json = true;
        break;
      case Name::Pdf:
      case Name::Batch: {
        // Trailing line breaks are stripped before the empty check, so a value made only of breaks
        // counts as no file name; "-" is kept as given and later means standard output for --pdf.
        std::string file = WithoutTrailingBreak(std::move(*value));
        if (file.empty()) return Error("a(z) " + Quoted(full) + " kapcsolóhoz fájlnév kell");
        (option->kind == Name::Pdf ? line.pdf : line.batch) = std::move(file);
        break;
      }
      case Name::PdfDir: {
        std::string folder = WithoutTrailingBreak(std::move(*value));
        if (folder.empty()) return Error("a(z) " + Quoted(full) + " kapcsolóhoz mappanév kell");
        line.pdfDir = std::move(folder);
        break;
      }
      case Name::DecimalSeparator: {
        std::string separator = WithoutTrailingBreak(std::move(*value));
        // Only "." or "," is accepted, compared after the trailing breaks are gone.
        if (separator != "." && separator != ",") {
          return Error("a(z) " + Quoted(full) + " értéke „.” vagy „,” lehet, nem " +
                       Quoted(separator));
        }
        line.decimalSeparator = std::move(separator);
        break;
      }
      case Name::Help:
        help = true;
        break;
      case Name::Version:
        version = true;
        break;
    }
  }
  // Help, then version, is returned before any combination is checked, so "--help --tsv --json"
  // shows the usage; an unknown or malformed option earlier in the arguments still ends the parse
  // with its error.
  if (help) {
    line.action = CommandLine::Action::Help;
    return line;
  }
  if (version) {
    line.action = CommandLine::Action::Version;
    return line;
  }
  if (line.pdfDir && !line.batch) {
    return Error("a(z) „--pdf-dir” kapcsoló csak a(z) „--batch” kapcsolóval együtt használható");
  }
  if (!clientOption.empty() && !line.pdf && !line.pdfDir) {
    return Error("a(z) " + Quoted(clientOption) + " kapcsoló csak a(z) „--pdf” vagy a(z) " +
                 "„--pdf-dir” kapcsolóval együtt használható");
  }
  // Standard output takes one output; a batch writes its own table.
  const bool pdfOut = line.pdf == "-";
  // A batch writes its own table to standard output, so --tsv and --pdf are refused with it, while
  // --json (JSON Lines) and --pdf-dir remain allowed.
  if (line.batch && (line.tsv || line.pdf)) {
    return Error(std::string("a(z) „--batch” mellett ") +
                 (line.tsv ? "a(z) „--tsv”" : "a(z) „--pdf”") +
                 " nem adható meg: a tömeges számítás a saját táblázatát írja (JSON-ban: --json)");
  }
  if (line.tsv && line.json) {
    return Error("a(z) „--tsv” és a(z) „--json” közül csak egy írhat a szabványos kimenetre");
  }
  if (pdfOut && (line.tsv || line.json)) {
    return Error(std::string("a(z) „--pdf -” és a(z) ") + (line.tsv ? "„--tsv”" : "„--json”") +
                 " közül csak egy írhat a szabványos kimenetre");
  }
  // With none of batch, tsv, json or pdf, the action stays as CommandLine sets it by default.
  if (line.batch) {
    line.action = CommandLine::Action::Batch;
  } else if (line.tsv || line.json || line.pdf) {
    line.action = CommandLine::Action::Write;
  }
  return line;
}

std::optional<std::string> OutputProblem(const CommandLine& line, bool standardOutputIsTerminal) {
  // This check stands apart from parsing because only the caller knows whether standard output is
  // a terminal; it applies only to a Write with "--pdf -".
  if (line.action == CommandLine::Action::Write && line.pdf == "-" && standardOutputIsTerminal) {
    return "a(z) „--pdf -” a szabványos kimenetre írná a PDF-et, de az egy terminál: "
           "irányítsa fájlba vagy programba („> ajanlat.pdf”, „| lp”)";
  }
  return std::nullopt;
}

std::string NoDisplayMessage(const CommandLine& line) {
  std::string message =
      "nincs kijelző, amelyen az ablak megnyílhatna; ablak nélkül a --tsv, a --json, a --pdf "
      "vagy a --batch kapcsoló írja ki az eredményt";
  // A field text that starts with "--" and whose part before "=" begins some option's name
  // suggests the field's option took the next option as its value: "--gas --tsv" gives gas
  // "--tsv", and "tsv" matches. Only the first such field is named in the hint.
  for (const FieldOption& field : kFieldOptions) {
    const std::optional<std::string>& text = line.texts[util::IndexOf(field.field)];
    if (!text || !text->starts_with("--")) continue;
    const std::string_view written = std::string_view(*text).substr(2);
    for (const OptionName& option : kOptions) {
      if (!written.empty() && option.name.starts_with(written.substr(0, written.find('=')))) {
        message += " (a(z) „--" + std::string(field.name) + "” értéke lett a(z) " + Quoted(*text) +
                   "; üres értéket így adhat meg: „--" + std::string(field.name) + "=”)";
        return message;
      }
    }
  }
  return message;
}

std::string SeparatorOf(const CommandLine& line, std::string_view regional) {
  // An explicit --decimal-separator overrides the regional separator.
  return line.decimalSeparator ? *line.decimalSeparator : std::string(regional);
}

calc::NumberFormat NumberFormatOf(const CommandLine& line, std::string_view regional) {
  return UsableNumberFormat(SeparatorOf(line, regional));
}

Inputs GivenInputs(const CommandLine& line) {
  // Every field starts from its start-up text, and only those given on the command line are
  // replaced; position i is field i, as InFieldOrder proves.
  Inputs texts = StartInputs();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (line.texts[i]) texts[i] = *line.texts[i];
  }
  return texts;
}

Inputs WindowInputs(const CommandLine& line, std::string_view regional) {
  Inputs texts = GivenInputs(line);
  // Without --decimal-separator the texts are already written with the regional separator; with
  // it, each text is rewritten by Reseparated from the named format to the one the window's typed
  // texts use.
  if (!line.decimalSeparator) return texts;
  const calc::NumberFormat named{*line.decimalSeparator};
  const calc::NumberFormat typed = UsableNumberFormat(regional);
  for (std::string& text : texts) text = Reseparated(text, named, typed);
  return texts;
}

std::string Usage() {
  constexpr std::size_t kWidth = 24;  // the options' column, in characters
  const std::string indent(kWidth, ' ');
  std::string text =
      "Használat: " + std::string(kProgram) + " [KAPCSOLÓ]...\n" + std::string(Description()) +
      ". Kapcsolók nélkül a program ablakát nyitja meg.\n\n"
      "Bemenő adatok (amelyik nincs megadva, az induló értékét kapja; a számok\n"
      "tizedesjele a regionális beállításé, vagy a --decimal-separator kapcsolóé):\n";
  for (const FieldOption& option : kFieldOptions) {
    const calc::InputField& input = calc::InputFieldOf(option.field);
    // Each field gets two lines: the padded option and its heading, then, indented to the same
    // column, its unit, accepted range and start-up text.
    text += Padded("  --" + std::string(option.name) + "=SZÁM", kWidth) +
            std::string(input.heading) + "\n" + indent + std::string(input.unit) + ", " +
            RangeText(input.range) + "; induló értéke " + calc::StartUpText(option.field) + "\n";
  }
  const auto option = [&](std::string_view name, std::string_view what) {
    text += Padded("  " + std::string(name), kWidth) + std::string(what) + "\n";
  };
  text += "\nKimenet (ablak és kijelző nélkül):\n";
  option("--tsv", "az eredmények táblázata, tabulátorokkal, a szabványos kimenetre");
  option("--json", "ugyanez egy JSON-objektumként (a számok tizedesponttal)");
  option("--pdf=FÁJL", "a nyomtatható jelentés PDF-ben a FÁJL-ba (\"-\": a szabványos");
  option("", "kimenetre, ha az nem terminál)");
  option("--batch=FÁJL", "egy táblázat minden sorát kiszámítja (\"-\": a szabványos");
  option("", "bemenetről), soronként egy sort írva; --json-nal JSON Lines");
  option("--pdf-dir=MAPPA", "a --batch minden kiszámított sorának jelentése PDF-ben,");
  option("", "egy-egy fájlban a (már létező) MAPPA-ban");
  option("--decimal-separator=JEL", "");
  option("", "a számok tizedesjele (. vagy ,) a regionális helyett: a");
  option("", "mezőkben, a --batch celláiban és az eredményekben");
  option("-h, --help", "ez a súgó");
  option("--version", "a program verziója");
  text += "\nA jelentés adatai (a --pdf vagy a --pdf-dir mellé, elhagyhatók):\n";
  for (const ClientFieldRow& row : kClientFields) {
    option("--" + std::string(row.option) + "=SZÖVEG", ClientLabel(row.field));
  }
  text +=
      "\nA --batch táblázata CSV (RFC 4180): a fejléc első tabulátora, pontosvesszője vagy\n"
      "vesszője az elválasztó; UTF-8, LF vagy CRLF sorvégek. A fejléc nevezi meg a mezők\n"
      "oszlopait (yield, area, gas, electric, oil, coal; bármilyen sorrendben, bármennyit);\n"
      "a hiányzó mező a kapcsolója szövegét, vagy az induló értékét kapja. A többi oszlop\n"
      "változatlanul megmarad. Utánuk jönnek az eredmények oszlopai:\n";
  // Results are listed by pairing kResultColumns and calc::kResultFields at the same index, so the
  // two must stay in the same order.
  for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
    const calc::ResultField& result = calc::kResultFields[i];
    option("  " + std::string(kResultColumns[i]),
           std::string(result.heading) + ", " + std::string(result.unit));
  }
  option("  " + std::string(kReportColumn), "--pdf-dir-rel: a sor jelentésének fájlneve");
  option("  " + std::string(kErrorColumn), "a sor hibái \"; \"-vel elválasztva; üres, ha nincs");
  text +=
      "A --pdf-dir jelentéseinek adatait a client, site, prepared-by és note oszlop adja\n"
      "(ha a táblázatban nincs ilyen, a kapcsolója). Egy jelentés neve\n"
      "\"Tarquen – <ügyfél> – <dátum>.pdf\": az ügyfél helyett a helyszín, ha az sincs, a\n"
      "sor száma (\"3. sor\"); egy név másodszor sorszámot kap (\"… (2).pdf\"). Hibás sornak\n"
      "nincs jelentése; amelyik jelentés nem írható, ott a program megáll (kód: 1).\n";
  text +=
      "\nHibás bemenő adatnál a program semmit nem ír ki: a mezőhöz tartozó kapcsolót és az\n"
      "ablak üzenetét a szabványos hibakimenetre írja (--batch: a sor „error” cellájába).\n"
      "Kilépési kód: 0 siker; 1 olvasási vagy írási hiba, vagy nincs kijelző az ablakhoz;\n"
      "2 hibás kapcsoló vagy bemenő adat, a --batch fejléce hibás, vagy egy sora hibás.\n";
  return text;
}

std::string VersionText() {
  return std::string(kProgram) + " (" + std::string(kCaption) + ") " + std::string(Version()) +
         "\n";
}

std::string ErrorHint() {
  return "Részletek: " + std::string(kProgram) + " --help";
}

std::string WriteError(std::string_view file, WriteProblem problem) {
  std::string why;
  switch (problem) {
    case WriteProblem::NoFolder:
      why = "nincs ilyen mappa";
      break;
    case WriteProblem::IsFolder:
      why = "ez egy mappa";
      break;
    case WriteProblem::NotAllowed:
      why = "nincs írási jog";
      break;
    case WriteProblem::Failed:
      why = "az írás nem sikerült";
      break;
  }
  // "-" stands for standard output here, as it does for standard input in ReadError.
  if (file == "-") return "a szabványos kimenet nem írható: " + why;
  return "a(z) " + Quoted(file) + " fájl nem írható: " + why;
}

std::string FolderError(std::string_view folder, WriteProblem problem) {
  std::string why;
  switch (problem) {
    case WriteProblem::NoFolder:
      why = "nincs ilyen mappa";
      break;
    case WriteProblem::IsFolder:  // a folder is what it should be: nothing wrong with it
    case WriteProblem::Failed:
      why = "az írás nem sikerült";
      break;
    case WriteProblem::NotAllowed:
      why = "nincs írási jog";
      break;
  }
  return "a(z) " + Quoted(folder) + " mappába nem írható jelentés: " + why;
}

std::string ReadError(std::string_view file, ReadProblem problem) {
  std::string why;
  switch (problem) {
    case ReadProblem::NoFile:
      why = "nincs ilyen fájl";
      break;
    case ReadProblem::IsFolder:
      why = "ez egy mappa";
      break;
    case ReadProblem::NotAllowed:
      why = "nincs olvasási jog";
      break;
    case ReadProblem::Failed:
      why = "az olvasás nem sikerült";
      break;
  }
  if (file == "-") return "a szabványos bemenet nem olvasható: " + why;
  return "a(z) " + Quoted(file) + " fájl nem olvasható: " + why;
}

std::string ModuleError(std::string_view why) {
  return "az ablak és a jelentés modulja nem tölthető be (" + std::string(why) +
         "); a --tsv, a --json és a --batch ablak nélkül is működik";
}

std::vector<std::string> Complaints(const Outcome& outcome) {
  std::vector<std::string> lines;
  for (const Step& step : outcome.steps) {
    // Only BoxStep steps make lines; one tied to a field is prefixed with that field's option
    // ("--gas: …"), found by the field's index in kFieldOptions.
    const auto* box = std::get_if<BoxStep>(&step);
    if (box == nullptr) continue;
    lines.push_back(box->field
                        ? "--" + std::string(kFieldOptions[util::IndexOf(*box->field)].name) +
                              ": " + box->message
                        : box->message);
  }
  return lines;
}

}  // namespace form
