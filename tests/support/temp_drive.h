#pragma once
// A temporary host directory mapped as drive C: and made the current
// directory, with small helpers to put files into it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/dos.h"

struct TempDrive {
    std::filesystem::path root;
    std::filesystem::path previousCwd;

    explicit TempDrive(const std::string& extraMap = "")
    {
        previousCwd = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kelmo-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::current_path(root);
        const std::string map = "C=" + root.string() + (extraMap.empty() ? "" : ";" + extraMap);
        setenv("KELMOPAD_DRIVES", map.c_str(), 1);
        StartDosServices();
    }

    ~TempDrive()
    {
        std::filesystem::current_path(previousCwd);
        std::filesystem::remove_all(root);
        unsetenv("KELMOPAD_DRIVES");
    }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::string Read(const std::string& relative) const
    {
        std::ifstream in(root / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void MakeDir(const std::string& relative) const
    {
        std::filesystem::create_directories(root / relative);
    }
};
