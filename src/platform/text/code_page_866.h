#pragma once
// Names between the host, which spells them in UTF-8, and DOS, which spells
// them in bytes of code page 866 (ASCII below 0x80, Cyrillic and box
// drawing above).

#include <string>
#include <string_view>

// The code page bytes of a UTF-8 name; false when a character has no place in
// the code page or the bytes are no valid UTF-8.
bool Utf8ToCodePage(std::string_view utf8, std::string& bytes);

// The same name with every character that has no place in the code page
// (and every stray byte) given as "_": the raw material of an alias.
std::string Utf8ToCodePageLossy(std::string_view utf8);

std::string CodePageToUtf8(std::string_view bytes);

// Upper case of one code page byte: the ASCII letters and the Cyrillic
// letters of the code page.
unsigned char CodePageUpper(unsigned char c);
