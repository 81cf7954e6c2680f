/*
 * Edits a short text in place at its end, redrawing the whole field before each key, which also
 * wipes the character that Backspace took away.
 */
#include "ui/line_editor.h"

#include "platform/console/console.h"
#include "ui/screen.h"

bool EndsEdit(KeyCode key, bool downEnds)
{
    return key == KeyEsc || key == KeyEnter || (key == KeyDown && downEnds);
}

KeyCode EditLine(std::int16_t firstCol, std::int16_t lastCol, std::int16_t row, ShortText& text,
                 std::uint8_t attr, bool downEnds)
{
    // Moves with the text's length, so the test against lastCol also caps the text: a field over
    // columns 10 .. 20 takes 10 characters and keeps column 20 for the cursor.
    int cursorCol = firstCol + text.Length();
    KeyCode key = 0;
    do {
        FillRect(firstCol, row, lastCol, row, Blank, attr);
        WriteAt(firstCol, row, text, attr);
        SetCursorPos(static_cast<std::uint8_t>(cursorCol), static_cast<std::uint8_t>(row));
        key = ReadKey();
        if (key == KeyBackspace) {
            if (cursorCol > firstCol) {
                DropLast(text);
                --cursorCol;
            }
        } else if (key != KeyEnter && key != KeyEsc && cursorCol < lastCol && KeyChar(key) != 0) {
            text += ShortText(static_cast<char>(KeyChar(key)));
            ++cursorCol;
        }
    } while (!EndsEdit(key, downEnds));
    return key;
}
