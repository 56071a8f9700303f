// The link that carries the inputs: written after a calculation, read when the page opens.

#include "form/link.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Texts = std::array<std::optional<std::string>, 6>;
const std::optional<std::string> kNone;

TEST(LinkFragment, NamesEveryFieldAndEncodesWhatAnAddressCannotHold) {
  EXPECT_EQ(form::LinkFragment(form::StartInputs(), ","),
            "yield=600&area=1&gas=80&electric=100&oil=70&coal=60");
  form::Inputs texts = form::StartInputs();
  texts[0] = "700,5";
  texts[1] = " 2 ";
  texts[2] = "ő&=#%+";
  texts[3] = std::string("1\0x", 3);
  texts[4] = "";
  // Numbers in the fixed form, with the point; other texts as they are.
  EXPECT_EQ(form::LinkFragment(texts, ","),
            "yield=700.5&area=%202%20&gas=%C5%91%26%3D%23%25%2B&electric=1%00x&oil=&coal=60");
  texts[2] = "1,5";  // no number under the point: a text, kept as it is
  EXPECT_EQ(form::LinkFragment(texts, "."),
            "yield=700,5&area=%202%20&gas=1,5&electric=1%00x&oil=&coal=60");
}

TEST(LinkFragment, ATooLongOneIsNotWritten) {
  form::Inputs texts = form::StartInputs();
  texts[5] = std::string(form::kLongestLinkFragment, '9');
  EXPECT_EQ(form::LinkFragment(texts, ","), "");
  texts[5] = std::string(form::kLongestLinkFragment / 3, 'x');  // fits as it is
  EXPECT_FALSE(form::LinkFragment(texts, ",").empty());
  texts[5] = std::string(form::kLongestLinkFragment / 3, ' ');  // three bytes each, encoded
  EXPECT_EQ(form::LinkFragment(texts, ","), "");
  texts[5] = std::string(std::size_t{1} << 20, '9');
  EXPECT_EQ(form::LinkFragment(texts, ","), "");
}

// Whatever texts a calculation stood for come back from their link as they were, under the
// same separator.
TEST(ReadLinkFragment, GivesBackWhatWasWritten) {
  for (const std::string separator : {",", "."}) {
    for (const form::Inputs& texts :
         {form::StartInputs(),
          form::Inputs{"700" + separator + "5", " 2 ", "ő&=#%+", "-1" + separator, "", "\t60"},
          form::Inputs{"a b", "€", "😀", "%41", "&&", "1,5.3"}}) {
      const std::string fragment = form::LinkFragment(texts, separator);
      const std::optional<Texts> read = form::ReadLinkFragment(fragment, separator);
      ASSERT_TRUE(read.has_value()) << fragment;
      for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ((*read)[i], texts[i]) << i;
    }
  }
}

// A link written in one language and opened in another: the same numbers in the other
// separator, so the same inputs and the same results, only written the other way.
TEST(ReadLinkFragment, ALinkOpensWithTheSameNumbersInAnotherLanguage) {
  const form::Inputs hungarian{"555,55", "12,5", "92", "98", "85", "75"};
  const form::Inputs english{"555.55", "12.5", "92", "98", "85", "75"};
  const auto opened = [](const form::Inputs& typed, const char* written, const char* read) {
    const std::optional<Texts> texts =
        form::ReadLinkFragment(form::LinkFragment(typed, written), read);
    form::Inputs fields = form::StartInputs();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (texts && (*texts)[i]) fields[i] = *(*texts)[i];
    }
    return fields;
  };
  EXPECT_EQ(opened(hungarian, ",", "."), english);
  EXPECT_EQ(opened(english, ".", ","), hungarian);
  const form::Outcome there = form::Click(opened(hungarian, ",", "."), ".");
  const form::Outcome here = form::Click(hungarian, ",");
  ASSERT_TRUE(form::RejectedFields(there).empty() && form::RejectedFields(here).empty());
  for (std::size_t i = 0; i < here.shown->results.size(); ++i) {
    std::string point = here.shown->results[i];
    for (char& c : point) c = c == ',' ? '.' : c;
    EXPECT_EQ(there.shown->results[i], point) << i;
  }
  // The edge case of the yield's rounding, as in the window.
  EXPECT_EQ(here.shown->results[0], "2");
  EXPECT_EQ(here.shown->results[1], "25");
}

// Links written before the fixed form carry the comma of the page that wrote them: a number
// so written can mean only that number, under any separator.
TEST(ReadLinkFragment, AnOlderLinkWithACommaReadsAsItsNumber) {
  EXPECT_EQ(form::ReadLinkFragment("area=4,5&gas=80", "."),
            (Texts{kNone, "4.5", "80", kNone, kNone, kNone}));
  EXPECT_EQ(form::ReadLinkFragment("area=4,5&gas=80", ","),
            (Texts{kNone, "4,5", "80", kNone, kNone, kNone}));
  // Texts that are no number either way stay as they are, for the check to reject.
  EXPECT_EQ(form::ReadLinkFragment("area=1,5.3&gas=4,5,6", "."),
            (Texts{kNone, "1,5.3", "4,5,6", kNone, kNone, kNone}));
}

struct Row {
  const char* name;
  std::string fragment;
  std::optional<Texts> texts;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

class Read : public testing::TestWithParam<Row> {};

TEST_P(Read, AsTheRowSays) {
  EXPECT_EQ(form::ReadLinkFragment(GetParam().fragment, ","), GetParam().texts);
}

const Row kRows[] = {
    {"SomeFieldsOnly", "gas=90&area=2.5", Texts{kNone, "2,5", "90", kNone, kNone, kNone}},
    {"AnyOrder", "coal=1&yield=2", Texts{"2", kNone, kNone, kNone, kNone, "1"}},
    {"AnEmptyText", "oil=", Texts{kNone, kNone, kNone, kNone, "", kNone}},
    {"LowerCaseHex", "gas=%c5%91", Texts{kNone, kNone, "ő", kNone, kNone, kNone}},
    {"ALiteralPlusStaysAPlus", "gas=+5", Texts{kNone, kNone, "+5", kNone, kNone, kNone}},
    {"Empty", "", std::nullopt},
    {"UnknownName", "gas=80&colour=red", std::nullopt},
    {"NameInOtherCase", "Gas=80", std::nullopt},
    {"NamedTwice", "gas=80&gas=90", std::nullopt},
    {"NoEqualsSign", "gas", std::nullopt},
    {"AnEmptyPart", "gas=80&&oil=70", std::nullopt},
    {"ATrailingAmpersand", "gas=80&", std::nullopt},
    {"PercentWithoutDigits", "gas=8%", std::nullopt},
    {"PercentWithOneDigit", "gas=8%4", std::nullopt},
    {"PercentWithNonHex", "gas=%zz", std::nullopt},
    {"NotUtf8", "gas=%FF", std::nullopt},
    {"AnOverlongSlash", "gas=%C0%AF", std::nullopt},
    {"ASurrogate", "gas=%ED%A0%80", std::nullopt},
    {"ACutSequence", "gas=%C5", std::nullopt},
    {"ScriptText", "gas=%3Cscript%3Ealert(1)%3C%2Fscript%3E",
     Texts{kNone, kNone, "<script>alert(1)</script>", kNone, kNone, kNone}},
    {"Oversized", "gas=" + std::string(form::kLongestLinkFragment, '9'), std::nullopt},
    {"AMegabyte", std::string(1 << 20, '&'), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, Read, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
