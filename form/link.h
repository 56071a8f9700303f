#pragma once
// A link that carries the inputs: the page's address ends in a fragment naming the six texts
// (with the command line's option names), so a calculation can be sent to someone and opened
// again. Standard C++20.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "form/command_line.h"
#include "form/outcome.h"

namespace form {

// A fragment longer than this is never written and never read: an address that long is
// unwieldy to send and some programs cut it.
inline constexpr std::size_t kLongestLinkFragment = 2000;

// The fragment, without its '#', for the texts a calculation stood for, typed under the
// regional separator `regional` (as form::Click takes it):
// "yield=700&area=2.5&gas=80&electric=100&oil=70&coal=60". A text that is a number is written
// in the fixed form (form/fixed_form.h), so the link reads the same in every language; any
// other text as it is. ASCII letters, digits, "-._~" and the comma stand as they are; every
// other byte of the UTF-8 texts is percent-encoded ("ő" is "%C5%91", a space "%20"). Empty
// when the fragment would be longer than kLongestLinkFragment. Never throws.
std::string LinkFragment(const Inputs& texts, std::string_view regional);

// The texts a fragment (without its '#') names, in field order, for fields read under the
// regional separator `regional`; fields it does not name are unset. A number in the fixed
// form comes back with the regional separator. So does a number written with a comma (as
// links were before the fixed form): such a link was only ever written where the comma was
// the separator, so it can mean only that number. Any other text comes back as it is.
// nullopt, so the page starts as usual, for a fragment that is empty, longer than
// kLongestLinkFragment, names anything but the six fields or one of them twice, has a part
// without "=", bad percent-encoding or a text that is not UTF-8. Never throws.
std::optional<std::array<std::optional<std::string>, calc::kFields.size()>> ReadLinkFragment(
    std::string_view fragment, std::string_view regional);

}  // namespace form
