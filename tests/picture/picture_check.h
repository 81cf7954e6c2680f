#pragma once
// Holds a picture against its reviewed reference, tests/picture/NAME.png.
// On a difference the picture drawn is written as NAME.actual.png in the
// working directory, to be looked at and, once right, copied over the
// reference.

#include <gtest/gtest.h>

#include <string>

#include "picture/image.h"
#include "picture/png_file.h"
#include "support/test_data.h"

inline std::string ReferencePicturePath(const std::string& name)
{
    return TestDataDir() + "/picture/" + name + ".png";
}

inline std::string DescribeDifference(const Image& actual, const Image& reference)
{
    // Width 0 is how ReadPng reports a file it cannot read, so this is asked before the sizes.
    if (reference.width == 0)
        return "no reference picture";
    // The loop below reads both pictures at the same coordinates, which needs equal sizes.
    if (actual.width != reference.width || actual.height != reference.height)
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", reference "
            + std::to_string(reference.width) + "x" + std::to_string(reference.height);
    // Goes row by row. Cells are 8 by 16 pixels, so pixel 83,40 is told as cell 10,2.
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (!(PixelAt(actual, x, y) == PixelAt(reference, x, y)))
                return "first difference at pixel " + std::to_string(x) + "," + std::to_string(y) + " (cell "
                    + std::to_string(x / 8) + "," + std::to_string(y / 16) + ")";
    return "";
}

inline void ExpectPictureMatches(const Image& actual, const std::string& name)
{
    const std::string referencePath = ReferencePicturePath(name);
    const std::string difference = DescribeDifference(actual, ReadPng(referencePath));
    if (difference.empty())
        return;
    const std::string actualPath = name + ".actual.png";
    WritePng(actual, actualPath);
    // Does not end the test, so later checks still run.
    ADD_FAILURE() << name << ": " << difference << "; the picture drawn is " << actualPath
                  << ", the reference " << referencePath;
}
