#pragma once
// A text as the page's scripts pass it to the model's calls, and as the calls answer: a pointer
// into the WebAssembly's memory and a length in bytes, UTF-8. The page and its batch worker read
// and write this layout (two 32-bit words), so it is said once.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace web {

struct PageText {
  const char* data;
  std::uint32_t size;
};

inline std::string_view View(const PageText& text) {
  return {text.data, text.size};
}

// The answer a call leaves for the script: it stays valid until the next answer replaces it.
class PageAnswer {
 public:
  const PageText* Set(std::string text) {
    text_ = std::move(text);
    answer_ = {text_.data(), static_cast<std::uint32_t>(text_.size())};
    return &answer_;
  }

 private:
  std::string text_;
  PageText answer_{};
};

}  // namespace web
