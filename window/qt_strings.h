#pragma once
// The model's texts (UTF-8 string views) as Qt's.

#include <QString>
#include <string_view>

namespace window {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace window
