/*
 * Backs field and label names with the field table and implements FieldRecord as an in-memory
 * form. The constructor fills each input with its start-up text and each caption with the label's
 * own name, and the setters overwrite by enum index.
 */
#include "calc/form_fields.h"

#include "calc/field_table.h"
#include "calc/input_check.h"
#include "util/enum_index.h"

namespace calc {

std::string_view FieldName(Field field) {
  return InputFieldOf(field).name;
}

std::string_view ResultLabelName(ResultLabel label) {
  return ResultFieldOf(label).name;
}

FieldRecord::FieldRecord() {
  for (const Field field : kFields) {
    texts_.at(util::IndexOf(field)) = StartUpText(field);
  }
  for (const ResultLabel label : kResultLabels) {
    captions_.at(util::IndexOf(label)) = std::string(ResultLabelName(label));
  }
}

std::string FieldRecord::GetText(Field field) const {
  return texts_.at(util::IndexOf(field));
}

void FieldRecord::SetText(Field field, const std::string& text) {
  texts_.at(util::IndexOf(field)) = text;
}

void FieldRecord::SetCaption(ResultLabel label, const std::string& text) {
  captions_.at(util::IndexOf(label)) = text;
}

void FieldRecord::ShowWarning(const std::string& message) {
  // Only recorded, in order and with repeats kept; nothing waits for a user.
  warnings_.push_back(message);
}

const std::string& FieldRecord::Caption(ResultLabel label) const {
  return captions_.at(util::IndexOf(label));
}

}  // namespace calc
