#include "form/command_line.h"

#include <cstddef>

#include "calc/field_table.h"
#include "calc/input_check.h"
#include "form/report.h"
#include "form/texts.h"

namespace form {
namespace {

constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < kFieldOptions.size(); ++i) {
    if (util::IndexOf(kFieldOptions[i].field) != i) return false;
  }
  return true;
}
static_assert(InFieldOrder(), "kFieldOptions follows the order of the fields");

enum class Name { Field, Client, Tsv, Pdf, Help, Version };

struct OptionName {
  std::string_view name;
  Name kind;
  std::size_t field;  // for Name::Field and Name::Client: the text's position
  bool takesValue;
};

constexpr std::size_t kOptionCount = kFieldOptions.size() + kClientFields.size() + 4;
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
  options[i++] = {"pdf", Name::Pdf, 0, true};
  options[i++] = {"help", Name::Help, 0, false};
  options[i++] = {"version", Name::Version, 0, false};
  return options;
}();

// „--gas”: Hungarian quotation marks around what the user wrote.
std::string Quoted(std::string_view text) {
  return "„" + std::string(text) + "”";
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
    if (argument == "--") {
      if (i + 1 < arguments.size())
        return Error("fölösleges argumentum: " + Quoted(arguments[i + 1]));
      break;
    }
    if (!argument.starts_with("--") || argument.size() == 2) {
      return Error("fölösleges argumentum: " + Quoted(argument));
    }
    const std::size_t equals = argument.find('=');
    const std::string_view written =
        argument.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
    // The option itself, or the only one the written beginning can stand for.
    const OptionName* option = nullptr;
    int matches = 0;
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
    const std::string full = "--" + std::string(option->name);

    std::optional<std::string> value;
    if (equals != std::string_view::npos) {
      if (!option->takesValue) return Error("a(z) " + Quoted(full) + " kapcsoló nem vár értéket");
      value = std::string(argument.substr(equals + 1));
    } else if (option->takesValue) {
      if (i + 1 >= arguments.size()) {
        return Error("a(z) " + Quoted(full) + " kapcsolóhoz érték kell");
      }
      value = arguments[++i];
    }

    switch (option->kind) {
      case Name::Field:
        line.texts[option->field] = std::move(value);
        break;
      case Name::Client:
        line.client[option->field] = std::move(*value);
        if (clientOption.empty()) clientOption = full;
        break;
      case Name::Tsv:
        line.tsv = true;
        break;
      case Name::Pdf:
        if (value->empty()) return Error("a(z) " + Quoted(full) + " kapcsolóhoz fájlnév kell");
        line.pdf = std::move(value);
        break;
      case Name::Help:
        help = true;
        break;
      case Name::Version:
        version = true;
        break;
    }
  }
  if (help) {
    line.action = CommandLine::Action::Help;
  } else if (version) {
    line.action = CommandLine::Action::Version;
  } else if (!clientOption.empty() && !line.pdf) {
    return Error("a(z) " + Quoted(clientOption) + " kapcsoló csak a(z) „--pdf” kapcsolóval " +
                 "együtt használható");
  } else if (line.tsv || line.pdf) {
    line.action = CommandLine::Action::Write;
  }
  return line;
}

Inputs GivenInputs(const CommandLine& line) {
  Inputs texts = StartInputs();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (line.texts[i]) texts[i] = *line.texts[i];
  }
  return texts;
}

std::string Usage() {
  std::string text = "Használat: " + std::string(kProgram) + " [KAPCSOLÓ]...\n" +
                     std::string(Description()) +
                     ". Kapcsolók nélkül a program ablakát nyitja meg.\n\n"
                     "Bemenő adatok (a regionális beállítás tizedesjelével; amelyik nincs "
                     "megadva,\naz az induló értékét kapja):\n";
  for (const FieldOption& option : kFieldOptions) {
    const calc::InputField& input = calc::InputFieldOf(option.field);
    std::string name = "  --" + std::string(option.name) + "=SZÖVEG";
    name.resize(24, ' ');
    text += name + std::string(input.heading) + ", " + std::string(input.unit) + " (" +
            calc::StartUpText(option.field) + ")\n";
  }
  text +=
      "\nKimenet (ablak és kijelző nélkül):\n"
      "  --tsv                 az eredmények táblázata, tabulátorokkal, a szabványos kimenetre\n"
      "  --pdf=FÁJL            a nyomtatható jelentés PDF-ben a FÁJL-ba (\"-\": a szabványos\n"
      "                        kimenetre)\n\n"
      "A jelentés adatai (a --pdf mellé, elhagyhatók):\n";
  for (const ClientFieldRow& row : kClientFields) {
    std::string name = "  --" + std::string(row.option) + "=SZÖVEG";
    name.resize(24, ' ');
    text += name + ClientLabel(row.field) + "\n";
  }
  text +=
      "\n"
      "  --help                ez a súgó\n"
      "  --version             a program verziója\n\n"
      "Hibás bemenő adatnál a program semmit nem ír ki: a mezőhöz tartozó kapcsolót és az\n"
      "ablak üzenetét a szabványos hibakimenetre írja. Kilépési kód: 0 siker, 1 írási hiba,\n"
      "2 hibás kapcsoló vagy bemenő adat.\n";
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
  if (file == "-") return "a szabványos kimenet nem írható: " + why;
  return "a(z) " + Quoted(file) + " fájl nem írható: " + why;
}

std::vector<std::string> Complaints(const Outcome& outcome) {
  std::vector<std::string> lines;
  for (const Step& step : outcome.steps) {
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
