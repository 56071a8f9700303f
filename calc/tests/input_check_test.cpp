/*
 * Tests the input check. It reads each of the six field texts with the given separator, rejects
 * any text that is not a number or lies outside its field's range, and puts the start-up text back
 * into each rejected field. The record form works on a FieldRecord or LoggingFields: it collects
 * warnings, rewrites texts, and throws std::invalid_argument on an unusable separator. The value
 * form takes InputTexts and returns CheckedInputs holding the rejections, the resulting texts and
 * a separatorUsable flag. One case table runs through both forms, and further tests pin the order
 * of warnings and resets and what ComputeResults makes of the reset texts.
 */
#include "calc/input_check.h"

#include "calc/field_table.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/field_table.h"
#include "calc/savings.h"
#include "calc/testing/logging_fields.h"
#include "util/enum_index.h"

namespace {

using calc::Field;
using calc::FieldRecord;
using calc::NumberFormat;

// The messages are spelled out literally and compared with calc's own constants in
// StartUpTextsAndMessagesAreExposed, so a changed message text fails there.
constexpr const char* kNotANumber = "Adjon meg számot!";
// Per the cases below, given for a yield of zero or less and for 1500 or more.
constexpr const char* kYieldRange =
    "A fajlagos energiahozam 0 és 1500 kWh/m2.év között kell legyen!";
// Given for an area of zero or less and also, per the table, for 1000 or more.
constexpr const char* kAreaRange = "A kollektorfelület pozitív kell legyen!";
constexpr const char* kGasRange = "A gáztüzelés hatásfoka 0 és 120 % között kell legyen!";
// Electric efficiency is the one field whose upper bound passes: 100 is kept and anything above it
// is rejected.
constexpr const char* kElectricRange = "A villamos fűtés hatásfoka 0 és 100 % között kell legyen!";
constexpr const char* kOilRange = "A olajtüzelés hatásfoka 0 és 100 % között kell legyen!";
constexpr const char* kCoalRange = "A széntüzelés hatásfoka 0 és 100 % között kell legyen!";

// One field's text, all others at their start-up texts.
struct FieldCase {
  const char* name;
  // Only this field gets the case's text; every other field must still show its start-up text
  // after the check.
  Field field;
  std::string text;
  const char* warning;  // nullptr: accepted and kept exactly as typed
  std::string separator = ",";
};

class CheckOneField : public testing::TestWithParam<FieldCase> {};

TEST_P(CheckOneField, WarnsAndResetsOrKeeps) {
  const FieldCase& c = GetParam();
  FieldRecord record;
  // Read before SetText, so the expected reset text comes from the record's own start-up state.
  const std::string startUp = record.GetText(c.field);
  record.SetText(c.field, c.text);

  calc::CheckInputs(record, NumberFormat{c.separator});

  // An accepted text is kept byte for byte, blanks and plus sign included (KeptAsTyped). A
  // rejected text gives exactly one warning and its field returns to the start-up text.
  if (c.warning == nullptr) {
    EXPECT_TRUE(record.Warnings().empty());
    EXPECT_EQ(record.GetText(c.field), c.text);
  } else {
    EXPECT_EQ(record.Warnings(), std::vector<std::string>{c.warning});
    EXPECT_EQ(record.GetText(c.field), startUp);
  }
  // The check writes only to rejected fields.
  for (const Field other : calc::kFields) {
    if (other != c.field) {
      EXPECT_EQ(record.GetText(other), calc::StartUpText(other)) << calc::FieldName(other);
    }
  }
}

// UnderflowsToZeroGas is 10^-401, which reads as a double zero and so gets the range message.
// YieldRoundingOntoBound reads as exactly 1500.0 and is rejected although its text is below 1500.
// PointUnderCommaArea shows that the other separator makes a text unreadable, not a different
// number.
const FieldCase kFieldCases[] = {
    // Not numbers, in any field.
    {"EmptyYield", Field::Text1, "", kNotANumber},
    {"EmptyCoal", Field::Text6, "", kNotANumber},
    {"LettersGas", Field::Text3, "abc", kNotANumber},
    {"PointUnderCommaArea", Field::Text2, "1.5", kNotANumber},
    {"CommaUnderPointArea", Field::Text2, "1,5", kNotANumber, "."},
    {"ExponentYield", Field::Text1, "6e2", kNotANumber},
    // Zero and negatives get the range message, not the not-a-number one.
    {"ZeroYield", Field::Text1, "0", kYieldRange},
    {"NegativeYield", Field::Text1, "-5", kYieldRange},
    {"ZeroArea", Field::Text2, "0", kAreaRange},
    {"NegativeArea", Field::Text2, "-5", kAreaRange},
    {"NegativeZeroGas", Field::Text3, "-0", kGasRange},
    {"ZeroElectric", Field::Text4, "0,0", kElectricRange},
    {"NegativeOil", Field::Text5, "-5", kOilRange},
    {"ZeroCoal", Field::Text6, "0", kCoalRange},
    {"UnderflowsToZeroGas", Field::Text3, "0," + std::string(400, '0') + "1", kGasRange},
    // Upper bounds: strict except for the electric efficiency.
    {"YieldAtBound", Field::Text1, "1500", kYieldRange},
    {"YieldBelowBound", Field::Text1, "1499,99", nullptr},
    {"YieldBelowBoundPoint", Field::Text1, "1499.99", nullptr, "."},
    {"AreaAtBound", Field::Text2, "1000", kAreaRange},
    {"AreaAboveBound", Field::Text2, "5000", kAreaRange},
    {"AreaBelowBound", Field::Text2, "999,9999", nullptr},
    {"GasAtBound", Field::Text3, "120", kGasRange},
    {"GasBelowBound", Field::Text3, "119,99", nullptr},
    {"ElectricAtBound", Field::Text4, "100", nullptr},
    {"ElectricJustAboveBound", Field::Text4, "100,00000000001", kElectricRange},
    {"OilAtBound", Field::Text5, "100", kOilRange},
    {"OilBelowBound", Field::Text5, "99,99", nullptr},
    {"CoalAtBound", Field::Text6, "100", kCoalRange},
    {"CoalBelowBound", Field::Text6, "99,99", nullptr},
    // The bound is tested on the double: this text reads as exactly 1500.
    {"YieldRoundingOntoBound", Field::Text1, "1499,99999999999999999", kYieldRange},
    // Passing texts stay as typed, even where the calculation rounds them.
    {"KeptAsTyped", Field::Text2, " +0,00001\t", nullptr},
    {"TinyEfficiencyPasses", Field::Text4, "0,00000000000000001", nullptr},
};

// The value form rejects (or keeps) the same texts with the same messages, from texts alone.
TEST_P(CheckOneField, ValueFormAgrees) {
  const FieldCase& c = GetParam();
  calc::InputTexts texts;
  // Starts from all start-up texts and replaces only the tested field; IndexOf gives the field's
  // slot in InputTexts.
  for (const Field field : calc::kFields) texts[util::IndexOf(field)] = calc::StartUpText(field);
  texts[util::IndexOf(c.field)] = c.text;

  const calc::CheckedInputs checked = calc::CheckInputs(texts, NumberFormat{c.separator});

  // Every separator in the table is usable, so a false flag would make the remaining checks
  // meaningless; ASSERT stops the case.
  ASSERT_TRUE(checked.separatorUsable);
  if (c.warning == nullptr) {
    EXPECT_TRUE(checked.rejections.empty());
    EXPECT_EQ(checked.texts, texts);
  } else {
    // The returned texts equal the input with just the rejected field reset.
    EXPECT_EQ(checked.rejections, (std::vector<calc::Rejection>{{c.field, c.warning}}));
    texts[util::IndexOf(c.field)] = calc::StartUpText(c.field);
    EXPECT_EQ(checked.texts, texts);
  }
}

// Each case's name becomes the test name suffix, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CheckOneField, testing::ValuesIn(kFieldCases),
                         [](const testing::TestParamInfo<FieldCase>& row) {
                           return std::string(row.param.name);
                         });

// Text4 is set before Text1, yet the yield warning comes first: warnings follow field order, not
// the order of editing. Both fields are reset to their start-up 600 and 100, so ComputeResults
// then gives the start-up captions.
TEST(CheckInputs, RejectsInFieldOrderThenTheResultsUseTheResetTexts) {
  const NumberFormat hungarian{","};
  FieldRecord record;
  record.SetText(Field::Text4, "0");
  record.SetText(Field::Text1, "abc");

  calc::CheckInputs(record, hungarian);
  EXPECT_EQ(record.Warnings(), (std::vector<std::string>{kNotANumber, kElectricRange}));
  EXPECT_EQ(record.GetText(Field::Text1), "600");
  EXPECT_EQ(record.GetText(Field::Text4), "100");

  calc::ComputeResults(record, hungarian);
  EXPECT_EQ(record.Caption(calc::ResultLabel::Label3), "2,16");
  EXPECT_EQ(record.Caption(calc::ResultLabel::Label11), "0,151");
  EXPECT_EQ(record.Caption(calc::ResultLabel::Label12), "0,558");
}

TEST(CheckInputs, EveryFieldRejectedGivesSixWarningsInOrder) {
  FieldRecord record;
  // One text per field, each rejected: 1500 at the yield bound, a letter, 120 at the gas bound, an
  // empty text, 100 at the oil bound, and -1.
  const char* const texts[] = {"1500", "x", "120", "", "100", "-1"};
  for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
    record.SetText(calc::kFields[i], texts[i]);
  }
  calc::CheckInputs(record, NumberFormat{","});
  EXPECT_EQ(record.Warnings(), (std::vector<std::string>{kYieldRange, kNotANumber, kGasRange,
                                                         kNotANumber, kOilRange, kCoalRange}));
  const char* const resets[] = {"600", "1", "80", "100", "70", "60"};
  for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
    EXPECT_EQ(record.GetText(calc::kFields[i]), resets[i]) << calc::FieldName(calc::kFields[i]);
  }
}

// The warning is shown while the field still holds the rejected text: nothing is written
// before it.
TEST(CheckInputs, WarnsBeforeResettingAndTouchesNothingElse) {
  calc::LoggingFields fields;
  fields.SetText(Field::Text2, "-3");
  // Drops the setup write from the log so that only what CheckInputs does is compared.
  fields.ClearLog();
  calc::CheckInputs(fields, NumberFormat{","});
  // Two lines only: the warning while Text2 still holds -3, then the reset to its start-up 1.
  EXPECT_EQ(fields.Lines(),
            (std::vector<std::string>{std::string("warning: ") + kAreaRange, "Text2 := 1"}));
}

TEST(CheckInputs, StartUpTextsAndMessagesAreExposed) {
  const char* const startUp[] = {"600", "1", "80", "100", "70", "60"};
  const char* const messages[] = {kYieldRange,    kAreaRange, kGasRange,
                                  kElectricRange, kOilRange,  kCoalRange};
  for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
    EXPECT_EQ(calc::StartUpText(calc::kFields[i]), startUp[i]);
    EXPECT_EQ(calc::RangeMessage(calc::kFields[i]), messages[i]);
  }
  EXPECT_EQ(calc::kNotANumberMessage, kNotANumber);
}

TEST(CheckInputs, ValueFormRejectsInFieldOrder) {
  // The texts of EveryFieldRejectedGivesSixWarningsInOrder, so both forms must agree on rejections
  // and resets.
  const calc::CheckedInputs checked =
      calc::CheckInputs({"1500", "x", "120", "", "100", "-1"}, NumberFormat{","});
  const std::vector<calc::Rejection> expected{
      {Field::Text1, kYieldRange}, {Field::Text2, kNotANumber}, {Field::Text3, kGasRange},
      {Field::Text4, kNotANumber}, {Field::Text5, kOilRange},   {Field::Text6, kCoalRange}};
  EXPECT_EQ(checked.rejections, expected);
  EXPECT_EQ(checked.texts, (calc::InputTexts{"600", "1", "80", "100", "70", "60"}));
}

// With a separator that cannot read a text one way only nothing is checked or changed; the
// form's version refuses it outright.
TEST(CheckInputs, UnusableSeparatorChecksNothing) {
  const calc::InputTexts typed{"abc", "1", "80", "100", "70", "60"};
  // Each separator is empty or contains a digit, a sign or a blank.
  for (const char* separator : {"", "5", "-", " "}) {
    // The value form signals through the flag instead of throwing, rejects nothing and returns the
    // typed texts unchanged, even abc.
    const calc::CheckedInputs checked = calc::CheckInputs(typed, NumberFormat{separator});
    EXPECT_FALSE(checked.separatorUsable) << separator;
    EXPECT_TRUE(checked.rejections.empty()) << separator;
    EXPECT_EQ(checked.texts, typed) << separator;

    calc::LoggingFields fields;
    // The record form throws before any write, so the log stays empty.
    EXPECT_THROW(calc::CheckInputs(fields, NumberFormat{separator}), std::invalid_argument);
    EXPECT_TRUE(fields.Log().empty());
  }
}

TEST(FieldRecord, StartsWithStartUpTextsAndStoredCaptions) {
  // A default record has start-up texts, no warnings, and captions equal to the label names;
  // FailedRun relies on the latter to see that nothing was written.
  const FieldRecord record;
  const char* const texts[] = {"600", "1", "80", "100", "70", "60"};
  const char* const names[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
  for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
    EXPECT_EQ(record.GetText(calc::kFields[i]), texts[i]);
    EXPECT_EQ(calc::FieldName(calc::kFields[i]), names[i]);
  }
  // Captions follow kResultLabels, where Label39 comes second.
  const char* const captions[] = {"Label3",  "Label39", "Label11", "Label12", "Label13",
                                  "Label14", "Label16", "Label17", "Label18", "Label19",
                                  "Label21", "Label22", "Label23", "Label24"};
  for (std::size_t i = 0; i < calc::kResultLabels.size(); ++i) {
    EXPECT_EQ(record.Caption(calc::kResultLabels[i]), captions[i]);
    EXPECT_EQ(calc::ResultLabelName(calc::kResultLabels[i]), captions[i]);
  }
  EXPECT_TRUE(record.Warnings().empty());
}

}  // namespace
