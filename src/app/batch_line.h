#pragma once
// A batch line under construction: each character knows whether it is the
// template's own, a value put in, or the description, so that a value is
// never taken for a macro, a macro is never found inside a value, and the
// line is cut at 255 characters only where that cut loses nothing but the
// end of the description.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/short_text.h"

enum class LineSource : std::uint8_t { Template, Value, Description };

struct BatchLine {
    std::string text;                  // not cut while it is built
    std::vector<LineSource> sources;   // one for each character of the text
};

BatchLine StartBatchLine(std::string_view text);

// Replaces the characters from position at on by the value, written as the
// line's command interpreter must read it.
void ReplaceAt(BatchLine& line, std::size_t at, std::size_t length, std::string_view written, LineSource source);

// The line as a DOS batch file holds it: whole when it fits 255 characters,
// else cut there when all it loses is description; false when the cut would
// take part of the template's text, a path or the echo name.
bool FinishBatchLine(const BatchLine& line, ShortText& written);
