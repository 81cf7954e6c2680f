#pragma once
// PNG files of images, through libpng.

#include <string>

#include "picture/image.h"

// Writes the image as an 8-bit RGB PNG. False when the file cannot be made.
bool WritePng(const Image& image, const std::string& path);

// Reads a PNG of any colour type as RGB. An image of no pixels when the
// file is missing or is no PNG.
Image ReadPng(const std::string& path);
