#pragma once
// The attributes of the hatch form (low nibble foreground, high nibble
// background, bit 7 a bright background since blinking is off).

#include <cstdint>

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
