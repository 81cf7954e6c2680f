// Names between UTF-8 and code page 866: every byte string comes back from
// its UTF-8 form unchanged, every UTF-8 name the code page can hold comes
// back from its bytes unchanged, and upper case of a byte is stable.

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/text/code_page_866.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = BytesOf(data, size);

    std::string bytes;
    Require(Utf8ToCodePage(CodePageToUtf8(input), bytes) && bytes == input, "bytes to UTF-8 and back");

    if (Utf8ToCodePage(input, bytes)) {
        Require(CodePageToUtf8(bytes) == input, "UTF-8 to bytes and back");
        Require(Utf8ToCodePageLossy(input) == bytes, "the lossy form of a name that fits is the name");
    }

    for (unsigned char c : input)
        Require(CodePageUpper(CodePageUpper(c)) == CodePageUpper(c), "upper case of upper case");
    return 0;
}
