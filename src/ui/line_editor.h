#pragma once
// The one-line editor of the form's fields: characters are added at the end,
// Backspace takes the last one away, and Enter, Esc or (where allowed) Down
// end the edit.

#include <cstdint>

#include "platform/console/key_codes.h"
#include "platform/text/short_text.h"

KeyCode EditLine(std::int16_t firstCol, std::int16_t lastCol, std::int16_t row, ShortText& text,
                 std::uint8_t attr, bool downEnds);

// Whether the key ends an edit: Enter, Esc, or Down where it is allowed.
bool EndsEdit(KeyCode key, bool downEnds);
