#pragma once
// The 16 colours of the VGA text mode and how a terminal is told to show
// them: as direct colour, as the nearest of the 256-colour palette, or as
// one of its own 16 (or 8) colours.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Indexed by the colour number of the attribute nibble.
extern const std::array<Rgb, 16> VgaPalette;

enum class ColourDepth { None, Basic8, Basic16, Palette256, Direct };

// Direct colour when COLORTERM says so or terminfo has RGB / Tc; else by the
// number of colours terminfo gives.
ColourDepth ChooseColourDepth(int colours, bool rgbFlag, std::string_view colorTerm);

// The xterm 256-colour palette entry nearest to an RGB value, taken from
// the colour cube and the grey ramp (16-255), whose values are fixed.
int NearestPaletteIndex(Rgb colour);
Rgb PaletteRgb(int index);

// The terminal's own colour number (red = 1, blue = 4) of a VGA colour.
int AnsiIndex(int vgaColour);

// The SGR parameters that set a VGA colour as foreground or background,
// without the introducer and the final "m"; empty where the terminal has
// no colours.
std::string ForegroundParams(int vgaColour, ColourDepth depth);
std::string BackgroundParams(int vgaColour, ColourDepth depth);
