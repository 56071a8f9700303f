// The floor of a batch: reads rows of six ';'-separated texts (no quotes, no header rules, no
// carried columns), runs calc's CheckInputs and ComputeResults on each and writes the fourteen
// captions. Whatever --batch does beyond this is its own cost.
// Usage: batch_floor < table     (the first line, a header, is skipped)

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "calc/input_check.h"
#include "calc/savings.h"

int main() {
  std::ios::sync_with_stdio(false);
  const calc::NumberFormat format{","};
  std::string line;
  std::getline(std::cin, line);  // the header
  std::string out;
  calc::InputTexts texts;
  while (std::getline(std::cin, line)) {
    std::string_view rest = line;
    for (std::string& text : texts) {
      const std::size_t end = rest.find(';');
      text.assign(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    calc::CheckedInputs checked = calc::CheckInputs(std::move(texts), format);
    const calc::ComputedResults computed = calc::ComputeResults(checked.texts, format);
    texts = std::move(checked.texts);
    for (const std::string& caption : computed.captions) {
      out += caption;
      out += ';';
    }
    out += '\n';
    if (out.size() >= 65536) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
