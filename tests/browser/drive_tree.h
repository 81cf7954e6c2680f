#pragma once
// Temporary host directories mapped as drives, one for each letter asked
// for, with drive C: current at its root.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "support/temp_host_dir.h"

struct DriveTree : TempHostDir {
    // letters: the mapped drives, such as "ACD"; C: must be among them.
    explicit DriveTree(const std::string& letters)
    {
        std::string map;
        for (char letter : letters) {
            MakeDir(std::string(1, letter));
            map += (map.empty() ? "" : ";") + std::string(1, letter) + "=" + Host(std::string(1, letter));
        }
        Start(map, "C");
        ResetScriptedConsole();
    }

    // relative: a host path below the drive's root.
    void Dir(char letter, const std::string& relative) const { MakeDir(OnDrive(letter, relative)); }

    void File(char letter, const std::string& relative, std::uintmax_t size = 0) const
    {
        WriteFile(OnDrive(letter, relative));
        std::filesystem::resize_file(Host(OnDrive(letter, relative)), size);
    }

private:
    static std::string OnDrive(char letter, const std::string& relative)
    {
        return std::string(1, letter) + "/" + relative;
    }
};
