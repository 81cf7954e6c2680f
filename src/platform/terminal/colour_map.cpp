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

// What sets a colour in one layer of a cell: the selector of direct and
// palette colour, and the first SGR numbers of the terminal's 16 colours
// (30-37 and 90-97 for the foreground, 40-47 and 100-107 for the background).
struct Layer {
    const char* selector;
    int basic;
    int bright;
};

constexpr Layer ForegroundLayer = {"38", 30, 90};
constexpr Layer BackgroundLayer = {"48", 40, 100};

std::string BasicParams(int vgaColour, const Layer& layer)
{
    const int ansi = AnsiIndex(vgaColour);
    return std::to_string((ansi & BrightBit) != 0 ? layer.bright + ansi - BrightBit : layer.basic + ansi);
}

// The nearest palette entry of each VGA colour, found once.
int NearestPaletteEntry(int vgaColour)
{
    static const std::array<int, 16> nearest = [] {
        std::array<int, 16> entries{};
        for (int i = 0; i < 16; ++i)
            entries[i] = NearestPaletteIndex(VgaPalette[i]);
        return entries;
    }();
    return nearest[vgaColour];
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

namespace {

std::string PaletteParams(const char* selector, int index)
{
    return std::string(selector) + ";5;" + std::to_string(index);
}

// Direct colour, or the palette entry of exactly that colour where one is
// shorter to name (black and white are entries of the colour cube).
std::string ExactParams(int vgaColour, const Layer& layer)
{
    const std::string direct = RgbParams(layer.selector, VgaPalette[vgaColour]);
    const int nearest = NearestPaletteEntry(vgaColour);
    if (PaletteRgb(nearest) != VgaPalette[vgaColour])
        return direct;
    const std::string palette = PaletteParams(layer.selector, nearest);
    return palette.size() < direct.size() ? palette : direct;
}

std::string LayerParams(int vgaColour, ColourDepth depth, const Layer& layer)
{
    switch (depth) {
    case ColourDepth::Direct:
        return ExactParams(vgaColour, layer);
    case ColourDepth::Palette256:
        return PaletteParams(layer.selector, NearestPaletteEntry(vgaColour));
    case ColourDepth::Basic16:
        break;
    }
    return BasicParams(vgaColour, layer);
}

} // namespace

std::string ForegroundParams(int vgaColour, ColourDepth depth)
{
    return LayerParams(vgaColour, depth, ForegroundLayer);
}

std::string BackgroundParams(int vgaColour, ColourDepth depth)
{
    return LayerParams(vgaColour, depth, BackgroundLayer);
}
