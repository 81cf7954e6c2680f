#pragma once
// Keys as the PC keyboard BIOS reports them: scan code in the high byte,
// character in the low byte. Keys are always compared by the whole code.

#include <cstdint>

using KeyCode = std::uint16_t;

constexpr KeyCode KeyEnter = 0x1C0D;
constexpr KeyCode KeyEsc = 0x011B;
constexpr KeyCode KeyBackspace = 0x0E08;
constexpr KeyCode KeyUp = 0x4800;
constexpr KeyCode KeyDown = 0x5000;
constexpr KeyCode KeyLeft = 0x4B00;
constexpr KeyCode KeyRight = 0x4D00;
constexpr KeyCode KeyHome = 0x4700;
constexpr KeyCode KeyEnd = 0x4F00;
constexpr KeyCode KeyPgUp = 0x4900;
constexpr KeyCode KeyPgDn = 0x5100;

constexpr std::uint8_t KeyChar(KeyCode key) { return static_cast<std::uint8_t>(key & 0xFF); }
