// kelmo-form-pictures: the pictures of the form in the README, drawn from a
// scripted hatch of the demo setup.
//
//   kelmo-form-pictures DEMO_DRIVE OUT_DIR
//
// writes OUT_DIR/form-1-echo.png ... form-5-confirm.png.

#include <cstdio>
#include <string>

#include "demo_hatch/demo_hatch.h"
#include "picture/png_file.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: kelmo-form-pictures DEMO_DRIVE OUT_DIR\n", stderr);
        return 2;
    }
    for (const DemoStep& step : RunDemoHatch(argv[1])) {
        const std::string path = std::string(argv[2]) + "/" + step.name + ".png";
        if (!WritePng(step.picture, path)) {
            std::fprintf(stderr, "kelmo-form-pictures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
