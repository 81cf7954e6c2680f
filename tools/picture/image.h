#pragma once
// A picture in memory: rows of red, green and blue bytes, top row first.

#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // width * height * 3 bytes
    bool operator==(const Image&) const = default;
};

// An image of the size, all black.
Image BlankImage(int width, int height);

Rgb PixelAt(const Image& image, int x, int y);
void SetPixel(Image& image, int x, int y, Rgb colour);
