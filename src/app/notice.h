#pragma once
// The modal two-line notice with an OK button that any key closes; the
// screen under it comes back afterwards.

#include <cstdint>

#include "platform/text/short_text.h"

// sound: the settings' SOUND, for the notice's cues.
void ShowNotice(const ShortText& first, const ShortText& second, std::int16_t secondCol, bool sound);

// The column at which a text stands centred on the given column (39 in the
// boxes of the form).
std::int16_t CentredCol(std::int16_t centre, const ShortText& text);
