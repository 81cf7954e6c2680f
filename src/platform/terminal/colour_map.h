#pragma once
// The 16 colours of the VGA text mode and how a terminal is told to show
// them: as direct colour, as the nearest of the 256-colour palette, or, as
// the last resort for every terminal of fewer colours, as one of its own 16.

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

enum class ColourDepth { Basic16, Palette256, Direct };

// Direct colour when COLORTERM says so or terminfo has RGB / Tc; the
// palette where terminfo gives 256 colours or more; the 16 colours below
// that, even where terminfo names only 8 or none: bold for bright text and
// dark backgrounds in their place would lose the colours of the form.
ColourDepth ChooseColourDepth(int colours, bool rgbFlag, std::string_view colorTerm);

// The xterm 256-colour palette entry nearest to an RGB value, taken from
// the colour cube and the grey ramp (16-255), whose values are fixed.
int NearestPaletteIndex(Rgb colour);
Rgb PaletteRgb(int index);

// The terminal's own colour number (red = 1, blue = 4) of a VGA colour.
int AnsiIndex(int vgaColour);

// The SGR parameters that set a VGA colour as foreground or background,
// without the introducer and the final "m".
std::string ForegroundParams(int vgaColour, ColourDepth depth);
std::string BackgroundParams(int vgaColour, ColourDepth depth);
