#pragma once
// Temporary host directories mapped as drives, one for each letter asked
// for, with drive C: current at its root.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/form_state.h"
#include "platform/dos.h"
#include "platform/scripted_console.h"

struct DriveTree {
    std::filesystem::path base;
    std::filesystem::path previousCwd;

    // letters: the mapped drives, such as "ACD"; C: must be among them.
    explicit DriveTree(const std::string& letters)
    {
        previousCwd = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kelmo-tree-XXXXXX").string();
        base = mkdtemp(pattern.data());
        std::string map;
        for (char letter : letters) {
            std::filesystem::create_directory(Root(letter));
            map += (map.empty() ? "" : ";") + std::string(1, letter) + "=" + Root(letter).string();
        }
        std::filesystem::current_path(Root('C'));
        setenv("KELMOPAD_DRIVES", map.c_str(), 1);
        StartDosServices();
        Form = {};
        Form.StartDir = GetCurrentDir();
        ResetScriptedConsole();
    }

    ~DriveTree()
    {
        std::filesystem::current_path(previousCwd);
        std::filesystem::remove_all(base);
        unsetenv("KELMOPAD_DRIVES");
    }

    std::filesystem::path Root(char letter) const { return base / std::string(1, letter); }

    // relative: a host path below the drive's root.
    void Dir(char letter, const std::string& relative) const
    {
        std::filesystem::create_directories(Root(letter) / relative);
    }

    void File(char letter, const std::string& relative, std::uintmax_t size = 0) const
    {
        const std::filesystem::path file = Root(letter) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream{file, std::ios::binary};
        std::filesystem::resize_file(file, size);
    }
};
