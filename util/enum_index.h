#pragma once
// Enumerators as positions in the tables that list one row per enumerator, in order. Neutral
// ground: the calculation, the layout and the form model all index their tables this way.

#include <cstddef>
#include <type_traits>

namespace util {

// The enumerator's position: calc::Field::Text3 is 2. The tables check that they follow
// this order.
template <typename Enum>
requires std::is_enum_v<Enum>
constexpr std::size_t IndexOf(Enum value) {
  return static_cast<std::size_t>(value);
}

}  // namespace util
