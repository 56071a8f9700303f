// The link that carries the inputs: written after a calculation, read when the page opens.

#include "form/link.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Texts = std::array<std::optional<std::string>, 6>;
const std::optional<std::string> kNone;

TEST(LinkFragment, NamesEveryFieldAndEncodesWhatAnAddressCannotHold) {
  EXPECT_EQ(form::LinkFragment(form::StartInputs()),
            "yield=600&area=1&gas=80&electric=100&oil=70&coal=60");
  form::Inputs texts = form::StartInputs();
  texts[0] = "700,5";
  texts[1] = " 2 ";
  texts[2] = "ő&=#%+";
  texts[3] = std::string("1\0x", 3);
  texts[4] = "";
  EXPECT_EQ(form::LinkFragment(texts),
            "yield=700,5&area=%202%20&gas=%C5%91%26%3D%23%25%2B&electric=1%00x&oil=&coal=60");
}

TEST(LinkFragment, ATooLongOneIsNotWritten) {
  form::Inputs texts = form::StartInputs();
  texts[5] = std::string(form::kLongestLinkFragment, '9');
  EXPECT_EQ(form::LinkFragment(texts), "");
  texts[5] = std::string(form::kLongestLinkFragment / 3, 'x');  // fits as it is
  EXPECT_FALSE(form::LinkFragment(texts).empty());
  texts[5] = std::string(form::kLongestLinkFragment / 3, ' ');  // three bytes each, encoded
  EXPECT_EQ(form::LinkFragment(texts), "");
}

// Whatever texts a calculation stood for come back from their link as they were.
TEST(ReadLinkFragment, GivesBackWhatWasWritten) {
  for (const form::Inputs& texts :
       {form::StartInputs(), form::Inputs{"700,5", " 2 ", "ő&=#%+", "1.5", "", "\t60"},
        form::Inputs{"a b", "€", "😀", "%41", "&&", "=="}}) {
    const std::optional<Texts> read = form::ReadLinkFragment(form::LinkFragment(texts));
    ASSERT_TRUE(read.has_value()) << form::LinkFragment(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ((*read)[i], texts[i]) << i;
  }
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
  EXPECT_EQ(form::ReadLinkFragment(GetParam().fragment), GetParam().texts);
}

const Row kRows[] = {
    {"SomeFieldsOnly", "gas=90&area=2,5", Texts{kNone, "2,5", "90", kNone, kNone, kNone}},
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
