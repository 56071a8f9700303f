#include "calc/input_check.h"

#include <stdexcept>
#include <utility>

#include "calc/field_table.h"

namespace calc {
namespace {

// The start-up text is also the reset text. An integer is written the same under every
// number format.
std::string StartUpTextOf(const InputField& input) {
  return FormatInteger(input.startUpValue);
}

}  // namespace

std::string StartUpText(Field field) {
  return StartUpTextOf(InputFieldOf(field));
}

std::string_view RangeMessage(Field field) {
  return InputFieldOf(field).rangeMessage;
}

CheckedInputs CheckInputs(InputTexts texts, const NumberFormat& format) {
  CheckedInputs checked;
  checked.texts = std::move(texts);
  if (!IsUsableSeparator(format.decimalSeparator)) {
    checked.separatorUsable = false;
    return checked;
  }
  for (const InputField& input : kInputFields) {
    std::string& text = checked.texts[util::IndexOf(input.field)];
    std::string_view message;
    if (!IsNumberText(text, format)) {
      message = kNotANumberMessage;
    } else if (!input.range.Contains(ParseNumber(text, format))) {
      message = input.rangeMessage;
    } else {
      continue;
    }
    checked.rejections.push_back({input.field, message});
    text = StartUpTextOf(input);
  }
  return checked;
}

void CheckInputs(FormFields& fields, const NumberFormat& format) {
  if (!IsUsableSeparator(format.decimalSeparator)) {
    throw std::invalid_argument("unusable decimal separator");
  }
  InputTexts texts;
  for (const Field field : kFields) texts[util::IndexOf(field)] = fields.GetText(field);
  const CheckedInputs checked = CheckInputs(std::move(texts), format);
  for (const Rejection& rejection : checked.rejections) {
    // The warning comes first: the user sees the rejected text while reading it.
    fields.ShowWarning(std::string(rejection.message));
    fields.SetText(rejection.field, checked.texts[util::IndexOf(rejection.field)]);
  }
}

}  // namespace calc
