#pragma once
// The savings model: six input texts in, fourteen result captions out.

#include "calc/fixed4.h"  // calc::ArithmeticError
#include "calc/form_fields.h"
#include "calc/number_text.h"

namespace calc {

// What computing the results from six texts comes to.
struct ComputedResults {
  enum class Failure {
    None,               // every caption was computed
    UnusableSeparator,  // the format's separator cannot read a text one way only
    NotANumber,         // a text is not a number (texts are meant to be checked first)
    Arithmetic,         // a step failed: see ComputeResults
  };
  Failure failure = Failure::None;
  // In the order of ResultLabel; all empty unless failure is None.
  ResultTexts captions;
};

// Computes all fourteen results from the texts of Text1..Text6 in Fixed4 and double
// arithmetic. The texts are meant to have passed CheckInputs, but any texts give a value:
// a text that is not a number gives NotANumber; a Fixed4 value out of range, a division by a
// zero or non-finite efficiency, or a non-finite double result gives Arithmetic. Depends on
// nothing but its arguments. Never throws (but for memory).
ComputedResults ComputeResults(const InputTexts& texts, const NumberFormat& format);

// The same through a form: reads Text1..Text6 and only then writes every caption, in the
// order Label3, Label11..Label14, Label16..Label19, Label21..Label24, Label39.
// Throws ArithmeticError, having written no caption, when a step fails; throws
// std::invalid_argument, also having written nothing, for a text that is not a number or an
// unusable separator.
void ComputeResults(FormFields& fields, const NumberFormat& format);

}  // namespace calc
