#include <gtest/gtest.h>

#include <string>

#include "demo_hatch/demo_hatch.h"
#include "picture/png_file.h"
#include "support/test_data.h"

namespace {

// The README's pictures of the form are the reviewed reference images: the
// scripted demo hatch must draw each of them again pixel for pixel.
TEST(FormPicture, DemoHatchLooksAsReviewed)
{
    const std::string source = TestDataDir() + "/..";
    for (const DemoStep& step : RunDemoHatch(source + "/examples/drive_c")) {
        const Image reference = ReadPng(source + "/docs/" + step.name + ".png");
        ASSERT_EQ(reference.width, 640) << step.name;
        EXPECT_TRUE(step.picture == reference)
            << step.name << " differs; after a deliberate change of the form run "
            << "build/kelmo-form-pictures examples/drive_c docs and review the pictures";
    }
}

} // namespace
