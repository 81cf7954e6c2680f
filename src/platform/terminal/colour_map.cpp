#include "platform/terminal/colour_map.h"

const std::array<Rgb, 16> VgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

namespace {

constexpr int CubeFirst = 16;
constexpr int GreyFirst = 232;
constexpr int PaletteSize = 256;
constexpr std::uint8_t CubeLevels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
constexpr int BrightBit = 8;

int Distance(Rgb a, Rgb b)
{
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// SGR 30-37 and 90-97 set the terminal's 16 foreground colours, 40-47 and
// 100-107 its 16 backgrounds.
constexpr int BasicForeground = 30, BrightForeground = 90;
constexpr int BasicBackground = 40, BrightBackground = 100;

std::string BasicParams(int vgaColour, int basic, int bright)
{
    const int ansi = AnsiIndex(vgaColour);
    return std::to_string((ansi & BrightBit) != 0 ? bright + ansi - BrightBit : basic + ansi);
}

std::string RgbParams(const char* selector, Rgb c)
{
    return std::string(selector) + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" +
           std::to_string(c.b);
}

} // namespace

ColourDepth ChooseColourDepth(int colours, bool rgbFlag, std::string_view colorTerm)
{
    if (colorTerm == "truecolor" || colorTerm == "24bit" || rgbFlag || colours >= 0x1000000)
        return ColourDepth::Direct;
    if (colours >= 256)
        return ColourDepth::Palette256;
    return ColourDepth::Basic16;
}

Rgb PaletteRgb(int index)
{
    if (index >= GreyFirst) {
        const auto v = static_cast<std::uint8_t>(8 + (index - GreyFirst) * 10);
        return {v, v, v};
    }
    if (index >= CubeFirst) {
        const int i = index - CubeFirst;
        return {CubeLevels[i / 36], CubeLevels[i / 6 % 6], CubeLevels[i % 6]};
    }
    return VgaPalette[AnsiIndex(index)];   // the usual values; they vary by terminal
}

int NearestPaletteIndex(Rgb colour)
{
    int best = CubeFirst;
    for (int i = CubeFirst; i < PaletteSize; ++i) {
        if (Distance(PaletteRgb(i), colour) < Distance(PaletteRgb(best), colour))
            best = i;
    }
    return best;
}

int AnsiIndex(int vgaColour)
{
    return (vgaColour & 1) << 2 | (vgaColour & 2) | (vgaColour & 4) >> 2 | (vgaColour & BrightBit);
}

std::string ForegroundParams(int vgaColour, ColourDepth depth)
{
    switch (depth) {
    case ColourDepth::Direct:
        return RgbParams("38", VgaPalette[vgaColour]);
    case ColourDepth::Palette256:
        return "38;5;" + std::to_string(NearestPaletteIndex(VgaPalette[vgaColour]));
    case ColourDepth::Basic16:
        break;
    }
    return BasicParams(vgaColour, BasicForeground, BrightForeground);
}

std::string BackgroundParams(int vgaColour, ColourDepth depth)
{
    switch (depth) {
    case ColourDepth::Direct:
        return RgbParams("48", VgaPalette[vgaColour]);
    case ColourDepth::Palette256:
        return "48;5;" + std::to_string(NearestPaletteIndex(VgaPalette[vgaColour]));
    case ColourDepth::Basic16:
        break;
    }
    return BasicParams(vgaColour, BasicBackground, BrightBackground);
}
