#pragma once
// Writes the batch file of the hatch: the Copy, Put and Fix lines, each a
// command template with the form's values put in for its macros.

#include "platform/text/short_text.h"

void WriteBatchFile();

// The template upper-cased with its macros replaced by the form's values.
ShortText ExpandMacros(const ShortText& commandTemplate, bool withDescription, bool withFileEcho);
