#pragma once
// The BIOS code of a typed character: the scan code of the key that gives
// it on the US layout, and the character itself. Characters without a key
// of their own (code page letters above 127) come with scan code 0.

#include "platform/console/key_codes.h"

KeyCode KeyForChar(unsigned char c);
