#pragma once
// A batch line under construction: the template's own characters are told
// apart from the values put in, so that a value is never taken for a macro
// and a macro is never found inside a value.

#include <array>

#include "platform/text/short_text.h"

struct BatchLine {
    ShortText text;
    std::array<bool, ShortText::MaxLength> fromTemplate{};
};

BatchLine StartBatchLine(const ShortText& text);

// Replaces the first occurrence of the macro by the value, cut at 255
// characters. A "%" of the value is written "%%", as a batch file writes a
// literal percent sign.
void ReplaceMacro(BatchLine& line, const ShortText& macro, const ShortText& value);
