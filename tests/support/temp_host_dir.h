#pragma once
// A temporary host directory for the DOS services to run over. Starting the
// services sets the drive map and moves the host working directory into the
// tree; on the way out the working directory and the map are put back as
// they were and the tree goes.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/dos/start.h"

struct TempHostDir {
    std::filesystem::path root;

    TempHostDir()
        : previousCwd(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelmo-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        root = std::filesystem::canonical(pattern);
    }

    ~TempHostDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(previousCwd, ignored);
        unsetenv("KELMOPAD_DRIVES");
        // A test may take the owner's rights away; the removal needs them back.
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    TempHostDir(const TempHostDir&) = delete;
    TempHostDir& operator=(const TempHostDir&) = delete;

    // relative: a host path below the tree.
    std::string Host(const std::string& relative) const { return (root / relative).string(); }

    void MakeDir(const std::string& relative) const { std::filesystem::create_directories(root / relative); }

    void WriteFile(const std::string& relative, const std::string& bytes = "") const
    {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::string ReadFile(const std::string& relative) const
    {
        std::ifstream in(root / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Starts the services with the map in the host directory start, below
    // the tree.
    void Start(const std::string& map, const std::string& start = "") const
    {
        setenv("KELMOPAD_DRIVES", map.c_str(), 1);
        std::filesystem::current_path(root / start);
        StartDosServices();
    }

private:
    std::filesystem::path previousCwd;
};
