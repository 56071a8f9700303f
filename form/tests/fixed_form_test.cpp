// Number texts between the region's form and the fixed one.

#include "form/fixed_form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The separators the tests convert between. The third is two bytes long, which shows that the
// conversion replaces whole separators, not single characters.
const calc::NumberFormat kComma{","};
const calc::NumberFormat kPoint{"."};
const calc::NumberFormat kArabic{"\xD9\xAB"};  // U+066B, two bytes

// A text changes only when it is a number under the source separator; then the separator is
// replaced, and blanks, signs and digits stay where they were. "1,5.3" is no number under the
// comma, so it comes back unchanged.
TEST(Reseparated, OnlyTheSeparatorOfANumberChanges) {
  const struct {
    const char* text;
    const calc::NumberFormat& from;
    const calc::NumberFormat& to;
    const char* expected;
  } rows[] = {
      {"4,5", kComma, kPoint, "4.5"},
      {" -0,25 ", kComma, kPoint, " -0.25 "},  // blanks and sign as they were
      {"5,", kComma, kPoint, "5."},
      {",5", kComma, kPoint, ".5"},
      {"600", kComma, kPoint, "600"},
      {"4.5", kPoint, kComma, "4,5"},
      {"4.5", kComma, kPoint, "4.5"},  // no number under the comma: as it was
      {"1,5.3", kComma, kPoint, "1,5.3"},
      {"abc", kPoint, kComma, "abc"},
      {"", kPoint, kComma, ""},
      {"2\xD9\xAB"
       "5",
       kArabic, kPoint, "2.5"},
      {"2.5", kPoint, kArabic,
       "2\xD9\xAB"
       "5"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(form::Reseparated(row.text, row.from, row.to), row.expected) << row.text;
  }
  // An empty target separator, or a minus as the source separator, is refused with
  // std::invalid_argument.
  EXPECT_THROW(form::Reseparated("4,5", kComma, calc::NumberFormat{""}), std::invalid_argument);
  EXPECT_THROW(form::Reseparated("4,5", calc::NumberFormat{"-"}, kPoint), std::invalid_argument);
}

// A result in the region's form gets the point. An exponent, a plain integer and the dash shown
// for a failed calculation pass through unchanged.
TEST(ResultInFixedForm, ThePointForTheSeparator) {
  EXPECT_EQ(form::ResultInFixedForm("0,151", kComma), "0.151");
  EXPECT_EQ(form::ResultInFixedForm("25", kComma), "25");
  EXPECT_EQ(form::ResultInFixedForm("5,58E+18", kComma), "5.58E+18");
  EXPECT_EQ(form::ResultInFixedForm("0.151", kPoint), "0.151");
  EXPECT_EQ(form::ResultInFixedForm("6\xD9\xAB"
                                    "12",
                                    kArabic),
            "6.12");
  EXPECT_EQ(form::ResultInFixedForm("–", kComma), "–");
}

}  // namespace
