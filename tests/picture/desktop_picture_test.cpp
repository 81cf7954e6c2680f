#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "picture/picture_check.h"
#include "picture/screen_picture.h"
#include "platform/console/screen_memory.h"
#include "platform/text/code_page_866.h"

namespace {

void Fill(int x1, int y1, int x2, int y2, std::uint8_t code, std::uint8_t attr)
{
    for (int row = y1; row <= y2; ++row)
        for (int col = x1; col <= x2; ++col) {
            ScreenBuffer[CellOffset(col, row)] = code;
            ScreenBuffer[CellOffset(col, row) + 1] = attr;
        }
}

// Text given in UTF-8, written as its code page bytes.
void Write(int col, int row, const std::string& utf8, std::uint8_t attr)
{
    const std::string bytes = Utf8ToCodePageLossy(utf8);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        Fill(col + static_cast<int>(i), row, col + static_cast<int>(i), row, static_cast<std::uint8_t>(bytes[i]),
             attr);
}

// The shadow of a window over columns x1-x2 and rows y1-y2: half a row
// below it and one column to its right.
void Shadow(int x1, int y1, int x2, int y2, std::uint8_t attr)
{
    Fill(x2 + 1, y1, x2 + 1, y1, 220, attr);
    Fill(x2 + 1, y1 + 1, x2 + 1, y2, 219, attr);
    Fill(x1 + 1, y2 + 1, x2 + 1, y2 + 1, 223, attr);
}

// The desktop with a panel, a notice box and its button, the field marks,
// frames of single and double lines, the shades and blocks, and the sixteen
// colours as backgrounds.
void DrawSampleScreen()
{
    Fill(0, 0, 79, 24, ' ', 0x80);

    Fill(2, 1, 37, 1, ' ', 0x1E);
    Write(16, 1, "FILE PATH", 0x1E);
    Fill(2, 2, 37, 4, ' ', 0x70);
    Write(4, 3, "C:\\FIDO\\PUB\\NODELIST\\NODEDIFF.A52", 0x70);
    Shadow(2, 1, 37, 4, 0x80);

    Fill(2, 7, 37, 7, ' ', 0x70);
    Write(3, 7, "\x10 Echo:", 0x70);
    Write(11, 7, "NODEDIFF", 0x7F);
    Write(35, 7, "\x1F", 0x70);
    Write(37, 7, "\x11", 0x70);

    Fill(42, 1, 77, 6, ' ', 0x4E);
    Write(46, 2, "Нет такой эхи: проверьте имя.", 0x4E);
    Write(46, 3, "Ёлка, ёжик, Щука, щётка, 0Oo", 0x4E);
    Fill(54, 5, 65, 5, ' ', 0xB0);
    Write(59, 5, "OK", 0xB0);
    Fill(66, 5, 66, 5, 220, 0x40);
    Fill(55, 6, 66, 6, 223, 0x40);
    Shadow(42, 1, 77, 6, 0x80);

    Write(2, 10, "┌──┬──┐ ╔══╦══╗ ╓──╥──╖ ╒══╤══╕", 0x1F);
    Write(2, 11, "│  │  │ ║  ║  ║ ║  ║  ║ │  │  │", 0x1F);
    Write(2, 12, "├──┼──┤ ╠══╬══╣ ╟──╫──╢ ╞══╪══╡", 0x1F);
    Write(2, 13, "└──┴──┘ ╚══╩══╝ ╙──╨──╜ ╘══╧══╛", 0x1F);

    Write(42, 10, "░░▒▒▓▓██▄▄▀▀▌▐", 0x07);
    Write(42, 12, "The quick brown fox jumps", 0x0A);
    Write(42, 13, "over the lazy dog 0123456789", 0x0B);

    for (int colour = 0; colour < 16; ++colour) {
        const auto attr = static_cast<std::uint8_t>(colour << 4 | (15 - colour));
        Fill(2 + 3 * colour, 16, 4 + 3 * colour, 17, ' ', attr);
        Write(3 + 3 * colour, 16, std::string(1, static_cast<char>("0123456789ABCDEF"[colour])), attr);
    }
}

TEST(DesktopPicture, SampleScreenLooksAsReviewed)
{
    std::memset(ScreenBuffer, 0, sizeof ScreenBuffer);
    DrawSampleScreen();
    ExpectPictureMatches(RenderScreen(ScreenBuffer), "desktop_sample");
}

} // namespace
