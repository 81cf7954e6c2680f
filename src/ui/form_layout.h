#pragma once
// Where the hatch form and its pickers stand on the 80 x 25 page, and their
// attributes (low nibble foreground, high nibble background, bit 7 a bright
// background since blinking is off). Columns come before rows; a rectangle
// names both corners and includes them, a saved region stops before x2.

#include <cstdint>

#include "ui/list_box.h"

struct ScreenRect {
    std::int16_t x1, y1, x2, y2;
};

// A field's columns, both included, on its row.
struct FieldSpan {
    std::int16_t firstCol, lastCol, row;
};

struct ButtonSpan {
    std::int16_t x1, x2, row;
};

constexpr std::uint8_t DesktopAttr = 0x80;      // black on dark grey
constexpr std::uint8_t ActiveTitleAttr = 0x4E;  // yellow on red: the field being edited
constexpr std::uint8_t DoneTitleAttr = 0x1E;    // yellow on blue: waiting or done
constexpr std::uint8_t ActiveBodyAttr = 0xF8;   // dark grey on white
constexpr std::uint8_t DoneBodyAttr = 0x70;     // black on light grey, also the information lines
constexpr std::uint8_t InfoTitleAttr = 0xE9;    // light blue on yellow
constexpr std::uint8_t FieldAttr = 0xA0;        // black on light green

constexpr std::uint8_t BoxAttr = 0x4E;          // the notice and the confirmation
constexpr std::uint8_t BoxShadowAttr = 0x70;
constexpr std::uint8_t BoxValueAttr = 0x4B;     // light cyan on red
constexpr std::uint8_t SelectedButtonAttr = 0xB0;
constexpr std::uint8_t OtherButtonAttr = 0x30;
constexpr std::uint8_t ButtonShadowAttr = 0x40;
constexpr std::uint8_t ChosenRowAttr = 0xFC;    // light red on white: a picker's row as it closes

// The panels, their fields and the information lines.
constexpr ScreenRect EchoPanel{1, 1, 23, 4};
constexpr FieldSpan EchoField{2, 22, 3};
constexpr ScreenRect FilePanel{26, 1, 77, 4};
constexpr FieldSpan FileField{27, 76, 3};
constexpr ScreenRect DescriptionPanel{1, 6, 77, 9};
constexpr FieldSpan DescriptionField{2, 76, 8};
constexpr ScreenRect InfoPanel{1, 11, 77, 22};
constexpr std::int16_t InfoCol = 2;
constexpr std::int16_t AreaLinesRow = 13;   // ECHO NAME, DOWNLINKS, ECHO PATH, COMMENT
constexpr std::int16_t FileLinesRow = 18;   // FILE, FILE SIZE, FILE DATE, IN ECHO AS
// Everything below the echo and file panels, cleared when the form goes
// back from the confirmation to the file field.
constexpr ScreenRect BelowTopPanels{0, 6, 79, 24};

// The boxes of the notice and the confirmation: their lines centred on one
// column, or, for the notices' fixed texts, at their own columns.
constexpr std::int16_t BoxCentreCol = 39;
constexpr ScreenRect NoticeBox{20, 8, 58, 15};
constexpr ScreenRect UnderNotice{20, 8, 60, 16};   // the box with its shadow, as a saved region
constexpr ButtonSpan OkButton{24, 54, 13};
constexpr std::int16_t NoticeFirstRow = 10;
constexpr std::int16_t NoticeSecondRow = 11;
constexpr std::int16_t NotAssignedCol = 26;   // "NOT ASSIGNED IN KELMO.TBL!", a path's "NOT FOUND !"
constexpr std::int16_t FileNotFoundCol = 35;  // a file's "NOT FOUND!"

constexpr ScreenRect ConfirmBox{12, 8, 67, 15};
constexpr std::int16_t QuestionCol = 26, QuestionRow = 9;   // "DO YOU REALLY WANT TO SEND"
constexpr std::int16_t ConfirmFileRow = 10;
constexpr std::int16_t ToEchoCol = 35, ToEchoRow = 11;      // "TO ECHO"
constexpr std::int16_t EchoCentreCol = 38, ConfirmEchoRow = 12;
constexpr ButtonSpan YesButton{16, 36, 14};
constexpr ButtonSpan NoButton{42, 62, 14};

// The pickers' windows, over the echo field and the file field.
constexpr ScreenRect EchoPickerBox{3, 4, 19, 17};
constexpr ListBoxAttrs EchoPickerAttrs = {DoneTitleAttr, ActiveBodyAttr, BoxShadowAttr, FieldAttr, ChosenRowAttr};
constexpr ScreenRect FilePickerBox{28, 4, 52, 17};
constexpr ListBoxAttrs FilePickerAttrs = {ActiveTitleAttr, ActiveBodyAttr, BoxShadowAttr, FieldAttr, ChosenRowAttr};

// What a file search of the form matches: every entry but a directory.
constexpr std::uint8_t AnyFileAttrs = 0x2F;
