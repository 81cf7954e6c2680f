/*
 * Moves images to and from PNG files with libpng's simplified API, using packed RGB rows both
 * ways.
 */
#include "picture/png_file.h"

#include <png.h>

bool WritePng(const Image& image, const std::string& path)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return written;
}

Image ReadPng(const std::string& path)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0)
        return {};
    // Set after the header is read, which fills in the file's own format; the finishing call then
    // converts to RGB.
    png.format = PNG_FORMAT_RGB;
    // The black fill counts: without a background colour, libpng blends transparent pixels onto
    // the buffer's contents.
    Image image = BlankImage(static_cast<int>(png.width), static_cast<int>(png.height));
    if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    return image;
}
