/*
 * Reads the compiled-in JSON case table into a cases::Table for one decimal separator. Load walks
 * the document's sections in turn and hands each text to a Reader. The Reader builds a text from
 * strings and repeat runs, then swaps every comma for the separator; Named, Copied and ReadStep
 * all build on that Text. The start-up fields and results are read before the cases, because a
 * case's "startUp" shorthand resolves to them. InOrder later lines a case's named texts up against
 * the control names a face expects.
 */
#include "form/tests/case_table.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace cases {

extern const char kCasesJson[];  // cases.json, compiled in by CMake (cases_json.cpp)

namespace {

using nlohmann::json;

class Reader {
 public:
  // Keeps its own copy of the separator, so a Reader outlives the view it was made from.
  explicit Reader(std::string_view separator) : separator_(separator) {}

  // A text of the table: a string, or a list of strings and {"repeat", "count"} runs; every
  // comma in it becomes the run's separator.
  std::string Text(const json& value) const {
    std::string text;
    if (value.is_string()) {
      text = value.get<std::string>();
    } else if (value.is_array()) {
      for (const json& part : value) {
        if (part.is_string()) {
          text += part.get<std::string>();
        } else {
          const std::string unit = part.at("repeat").get<std::string>();
          for (int i = part.at("count").get<int>(); i > 0; --i) text += unit;
        }
      }
    } else {
      // Numbers, objects and null at the top level are refused rather than read as empty.
      throw std::invalid_argument("a text must be a string or a list: " + value.dump());
    }
    // The swap runs after the parts are joined, so commas inside a repeat unit change too: with
    // separator ".", ["1,", {"repeat": "5", "count": 2}] gives "1,55", then "1.55".
    std::string local;
    for (const char c : text) {
      if (c == ',') {
        local += separator_;
      } else {
        local += c;
      }
    }
    return local;
  }

  // "startUp", a list in the order of `names`, or an object of some of them.
  Texts Named(const json& value, const std::vector<std::string>& names,
              const Texts& startUp) const {
    // Only the exact string "startUp" means the defaults. While the start-up section itself is
    // being read, the defaults passed in are empty.
    if (value.is_string() && value.get<std::string>() == "startUp") return startUp;
    Texts texts;
    if (value.is_array()) {
      // A list must name every control and pairs by position, so its second element belongs to
      // names[1].
      if (value.size() != names.size()) throw std::invalid_argument("wrong count: " + value.dump());
      for (std::size_t i = 0; i < names.size(); ++i) texts.emplace_back(names[i], Text(value[i]));
      return texts;
    }
    // An object may name only some controls; its pairs come in nlohmann::json's key order, which
    // is sorted rather than as written.
    for (const auto& [name, text] : value.items()) texts.emplace_back(name, Text(text));
    return texts;
  }

  std::vector<CopiedRow> Copied(const json& value) const {
    std::vector<CopiedRow> rows;
    for (const json& row : value) {
      // Only the middle cell of a copied row goes through Text and gets the separator; the first
      // and last cells are kept as written.
      rows.push_back({row.at(0).get<std::string>(), Text(row.at(1)), row.at(2).get<std::string>()});
    }
    return rows;
  }

  Step ReadStep(const json& value) const {
    // The type/paste check comes before "click", so those keys win. Because paste is tested by its
    // key, an object holding both "type" and "paste" is read as a paste.
    if (value.contains("type") || value.contains("paste")) {
      const bool paste = value.contains("paste");
      std::string target = value.contains("into") ? value.at("into").get<std::string>() : "";
      return {paste ? Step::Kind::Paste : Step::Kind::Type,
              std::move(target),
              Text(value.at(paste ? "paste" : "type")),
              {}};
    }
    // A click keeps its control name in target, while Key and KeyAsBoxCloses keep theirs in chord,
    // leaving the other fields empty.
    if (value.contains("click")) return {Step::Kind::Click, value.at("click"), {}, {}};
    if (value.contains("key")) return {Step::Kind::Key, {}, {}, value.at("key")};
    if (value.contains("keyAsBoxCloses")) {
      return {Step::Kind::KeyAsBoxCloses, {}, {}, value.at("keyAsBoxCloses")};
    }
    throw std::invalid_argument("unknown step: " + value.dump());
  }

 private:
  std::string separator_;
};

const std::vector<std::string>& FieldNames() {
  // Built once on first call, so the returned reference stays valid for the whole run; this order
  // is the one Named pairs a list with.
  static const std::vector<std::string> names{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
  return names;
}

const std::vector<std::string>& ResultNames() {
  // There are fourteen result controls, so a results list must hold exactly fourteen texts to pass
  // Named's count check.
  static const std::vector<std::string> names{"Label3",  "Label39", "Label11", "Label12", "Label13",
                                              "Label14", "Label16", "Label17", "Label18", "Label19",
                                              "Label21", "Label22", "Label23", "Label24"};
  return names;
}

}  // namespace

Table Load(std::string_view separator) {
  const json document = json::parse(kCasesJson);
  const Reader reader(separator);
  Table table;

  const json& startUp = document.at("startUp");
  // The start-up texts get no defaults, and they must be read before the cases, whose "startUp"
  // shorthand copies them.
  table.startFields = reader.Named(startUp.at("fields"), FieldNames(), {});
  table.startResults = reader.Named(startUp.at("results"), ResultNames(), {});
  table.startFocus = startUp.at("focus");
  table.startCopied = reader.Copied(startUp.at("copied"));
  table.focusChain = document.at("focusChain").get<std::vector<std::string>>();
  table.opensLeft = document.at("opensAt").at("left");
  table.opensTop = document.at("opensAt").at("top");
  table.roles = document.at("roles").get<std::map<std::string, std::string>>();
  for (const auto& [name, said] : document.at("spoken").items()) {
    // A result's name carries its value: the heading as it stands, the value in local notation.
    table.spoken[name] = said.is_array() ? said.at(0).get<std::string>() + reader.Text(said.at(1))
                                         : said.get<std::string>();
  }
  for (const auto& [name, face] : document.at("fonts").items()) {
    // The "about" entry is skipped here and in texts and sizes. Each other font is a four-element
    // list, read as family, pixel size, bold and italic.
    if (name == "about") continue;
    table.fonts[name] = {face.at(0), face.at(1), face.at(2), face.at(3)};
  }

  for (const auto& [name, text] : document.at("texts").items()) {
    if (name != "about") table.texts[name] = text.get<std::string>();
  }
  for (const auto& [name, size] : document.at("sizes").items()) {
    if (name != "about") table.sizes[name] = size.get<int>();
  }
  for (const auto& [name, tip] : document.at("toolTips").items()) {
    table.toolTips[name] = reader.Text(tip);
  }

  for (const json& entry : document.at("cases")) {
    // A case with no "separator" key is kept for every separator.
    if (entry.contains("separator") && entry.at("separator").get<std::string>() != separator) {
      continue;
    }
    Case c;
    c.name = entry.at("name");
    for (const json& step : entry.at("steps")) c.steps.push_back(reader.ReadStep(step));
    if (entry.contains("boxes")) {
      std::vector<Box> boxes;
      for (const json& box : entry.at("boxes")) {
        // A box's "while" map is optional; without it, only the box's message is checked.
        Box seen{box.at("message"), {}};
        if (box.contains("while")) {
          for (const auto& [name, text] : box.at("while").items()) {
            seen.shows.emplace_back(name, reader.Text(text));
          }
        }
        boxes.push_back(std::move(seen));
      }
      c.boxes = std::move(boxes);
    }
    if (entry.contains("fields")) {
      c.fields = reader.Named(entry.at("fields"), FieldNames(), table.startFields);
    }
    if (entry.contains("results")) {
      c.results = reader.Named(entry.at("results"), ResultNames(), table.startResults);
    }
    if (entry.contains("focus")) c.focus = entry.at("focus").get<std::string>();
    c.ended = entry.value("ended", false);
    if (entry.contains("copied")) {
      // Any string here, not only "startUp", stands for the start-up copied rows.
      c.copied =
          entry.at("copied").is_string() ? table.startCopied : reader.Copied(entry.at("copied"));
    }
    table.cases.push_back(std::move(c));
  }
  return table;
}

// Entries are found by linear search, and the first match wins for a duplicated name. Entries
// whose names are not asked for are ignored, and a single missing name gives nullopt.
std::optional<std::vector<std::string>> InOrder(const Texts& texts,
                                                const std::vector<std::string>& names) {
  std::vector<std::string> ordered;
  for (const std::string& name : names) {
    const auto found = std::find_if(texts.begin(), texts.end(),
                                    [&name](const auto& entry) { return entry.first == name; });
    if (found == texts.end()) return std::nullopt;
    ordered.push_back(found->second);
  }
  return ordered;
}

}  // namespace cases
