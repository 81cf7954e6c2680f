#pragma once
// A temporary host directory that goes with everything in it on the way out,
// for tests that need a place for files and nothing of the DOS services.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

struct TempDir {
    std::filesystem::path root;

    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelmo-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        root = std::filesystem::canonical(pattern);
    }

    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};
