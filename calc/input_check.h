#pragma once
// The field rules: which texts the calculation may read.

#include <string>
#include <string_view>
#include <vector>

#include "calc/form_fields.h"
#include "calc/number_text.h"

namespace calc {

// The field's start-up text, which is also its reset text: "600" for Text1.
std::string StartUpText(Field field);

// The warning for a number outside the field's range, word for word.
std::string_view RangeMessage(Field field);

// A field that did not pass: the warning it gets, word for word. Its text is then its
// StartUpText.
struct Rejection {
  Field field;
  std::string_view message;  // kNotANumberMessage or the field's range message (static)

  friend bool operator==(const Rejection&, const Rejection&) = default;
};

// What checking six texts comes to.
struct CheckedInputs {
  // False when the format's separator is unusable (see IsUsableSeparator): then no text could
  // be read one way only, nothing was checked, and `texts` are the texts as given.
  bool separatorUsable = true;
  // The texts as given, each rejected field's replaced by its StartUpText.
  InputTexts texts;
  // The rejected fields in field order.
  std::vector<Rejection> rejections;
};

// Checks the six texts in field order. A text that is not a number, or whose ParseNumber value
// is outside the field's range (calc/field_table.h), is rejected with kNotANumberMessage or
// the field's range message and replaced by its start-up text; texts that pass are kept
// exactly. Depends on nothing but its arguments. Never throws (but for memory).
CheckedInputs CheckInputs(InputTexts texts, const NumberFormat& format);

// The same through a form: for each rejected field, in order, one ShowWarning with its message
// and then SetText with its reset text. Fields that pass are not written.
// Throws std::invalid_argument for an unusable separator, having touched nothing.
void CheckInputs(FormFields& fields, const NumberFormat& format);

}  // namespace calc
