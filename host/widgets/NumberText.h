// How numeric edit boxes read their text as a number and show a number as text.
#pragma once

#include "vx/DtString.h"
#include "vx/widgets/IControlStates.h"

namespace vellix {

struct ParsedNumber {
    INumericValue::NumberState state = INumericValue::kNoNumber;
    double value = 0;  // when state is kValidNumber
};

// Blank text holds no number; otherwise the whole text, apart from surrounding blanks,
// must be one decimal number (optional sign, fraction and exponent) or it is invalid.
ParsedNumber ParseNumber(const DtString& text);

// Whole numbers without a fraction ("3", "-12"), others in the shortest form that reads
// back to the same number ("2.5").
DtString FormatNumber(double number);

}  // namespace vellix
