#pragma once
// A hatch of the demo setup typed by a script into the real form, with the
// scripted console standing in for the terminal: the pictures of the README
// and the picture test come from it.

#include <filesystem>
#include <string>
#include <vector>

#include "picture/image.h"

struct DemoStep {
    std::string name;   // the picture's file name, without ".png"
    Image picture;
};

// Copies the demo drive to a temporary directory (file times set to one
// fixed moment, so pictures are the same on every run), types the demo
// hatch and returns the form at each step.
std::vector<DemoStep> RunDemoHatch(const std::filesystem::path& demoDrive);
