/*
 * Keeps pixels in one packed byte array, which reads and writes address through a shared offset
 * calculation.
 */
#include "picture/image.h"

#include <cstddef>

namespace {

constexpr int BytesPerPixel = 3;

// Coordinates must lie inside the image, as nothing checks them here. At width 640, pixel (2, 1)
// starts at byte (640 + 2) * 3 = 1926.
std::size_t PixelOffset(const Image& image, int x, int y)
{
    return (static_cast<std::size_t>(y) * image.width + x) * BytesPerPixel;
}

} // namespace

Image BlankImage(int width, int height)
{
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * BytesPerPixel, 0);
    return image;
}

Rgb PixelAt(const Image& image, int x, int y)
{
    const std::size_t at = PixelOffset(image, x, y);
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

void SetPixel(Image& image, int x, int y, Rgb colour)
{
    const std::size_t at = PixelOffset(image, x, y);
    image.pixels[at] = colour.red;
    image.pixels[at + 1] = colour.green;
    image.pixels[at + 2] = colour.blue;
}
