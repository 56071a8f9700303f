/*
 * Builds what a face needs around a batch run: the name the results are offered under, whether a
 * chosen name means JSON Lines, the engine's settings from the form's shown inputs, and the
 * Hungarian texts for progress, completion and each kind of failure. Name handling splits a path
 * once into stem and extension (Parts) and compares extensions without regard to ASCII case
 * against a BatchFileType's list (OfType). No function keeps state: each builds its result from
 * its arguments alone.
 */
#include "form/batch_file.h"

#include <algorithm>

#include "calc/number_text.h"
#include "util/enum_index.h"

namespace form {
namespace {

constexpr std::string_view kResultsSuffix = "-eredmenyek";
constexpr std::string_view kUnnamed = "eredmenyek";
constexpr std::size_t kLongestName = 255;  // bytes: what the usual file systems hold

// Only ASCII letters are lowered; the bytes of a multi-byte UTF-8 character are all 0x80 or above
// and pass unchanged, so "CSV" matches "csv" but a non-ASCII letter compares as written.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The name without the folders before it, and its extension: after its last dot, unless that
// dot starts the name (".profile" has none) or ends it.
struct NameParts {
  std::string_view stem;
  std::string_view extension;
};
NameParts Parts(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // No dot, a leading dot or a trailing dot leaves the whole name as the stem: ".profile" and "a."
  // have no extension, while "tetők.CSV" splits into "tetők" and "CSV".
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool OfType(std::string_view extension, const BatchFileType& type) {
  const std::string lower = Lower(extension);
  return std::any_of(type.extensions.begin(), type.extensions.end(),
                     [&](std::string_view known) { return !known.empty() && known == lower; });
}

// "a(z) „x” fájl nem olvasható: …" as a sentence of its own: "A(z) „x” fájl nem olvasható: …."
std::string Sentence(std::string text) {
  // Only a first byte from a to z is raised, which turns ReadError's and WriteError's "a(z) …"
  // into "A(z) …"; any other first byte stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
  return text + ".";
}

}  // namespace

std::string BatchOutputName(std::string_view input, bool json) {
  const NameParts parts = Parts(input);
  std::string extension = "csv";
  if (json) {
    // JSON always takes the first JSON Lines extension, "jsonl", whatever the input had; a table
    // keeps the input's extension in its own case ("CSV") only when kTableFiles lists it.
    extension = kJsonLinesFiles.extensions.front();
  } else if (OfType(parts.extension, kTableFiles)) {
    extension = parts.extension;
  }
  // The stem gets what is left of 255 bytes after the 11-byte suffix, the dot and the extension:
  // with "csv" that is 255 − 11 − 1 − 3 = 240 bytes.
  const std::string stem =
      FileNamePart(parts.stem.empty() ? kUnnamed : parts.stem,
                   kLongestName - kResultsSuffix.size() - 1 - extension.size());
  return stem + std::string(kResultsSuffix) + "." + extension;
}

bool BatchOutputIsJson(std::string_view name) {
  return OfType(Parts(name).extension, kJsonLinesFiles);
}

BatchSettings BatchSettingsFor(const Shown& shown, std::string_view regional, bool json) {
  BatchSettings settings;
  settings.format = UsableNumberFormat(regional);
  for (const calc::Field field : calc::kFields) {
    // Each field takes the text the form shows at the same index, so any field the table lacks is
    // computed from the inputs on show rather than from its start-up text.
    settings.given[util::IndexOf(field)] = shown.inputs[util::IndexOf(field)];
  }
  settings.json = json;
  return settings;
}

std::string BatchProgressText(std::string_view input, std::uint64_t rows, std::uint64_t bytesRead,
                              std::optional<std::uint64_t> inputSize) {
  std::string text = std::string(input) + "\n" + GroupedCount(rows) + " sor kész";
  // A size of 0 counts as unknown, which keeps the division from dividing by zero.
  if (inputSize && *inputSize > 0) {
    // The share is capped at 100 when more bytes were read than the size said; otherwise it rounds
    // down: 370 of 1000 bytes gives 37.
    const std::uint64_t share = bytesRead >= *inputSize ? 100 : bytesRead * 100 / *inputSize;
    text += ", " + calc::FormatInteger(static_cast<std::int64_t>(share)) + " %";
  }
  return text;
}

std::string BatchDoneText(std::uint64_t rows, std::uint64_t rowsWithErrors,
                          std::string_view output) {
  std::string text;
  if (rows == 0) {
    text = "Kész: a táblázatnak nincs sora a fejléc alatt.";
  } else if (rowsWithErrors == 0) {
    text = "Kész: " + GroupedCount(rows) + " sor, mind kiszámítva.";
  } else {
    text = "Kész: " + GroupedCount(rows) + " sor, ebből " + GroupedCount(rowsWithErrors) +
           " nem számítható ki; az okuk az „" + std::string(kErrorColumn) + "” oszlopban áll.";
  }
  return text + "\nAz eredmények fájlja: " + std::string(output);
}

std::string BatchHeaderFailed(std::string_view problem) {
  return "A táblázat nem számítható ki: " + std::string(problem) + ".\nNem készült fájl.";
}

std::string BatchReadFailed(std::string_view input, ReadProblem problem) {
  return Sentence(ReadError(input, problem)) + "\nNem készült fájl.";
}

std::string BatchWriteFailed(std::string_view output, WriteProblem problem) {
  return Sentence(WriteError(output, problem)) + "\nAz eredményekből semmi nem került a fájlba.";
}

}  // namespace form
