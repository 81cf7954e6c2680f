#pragma once
// A temporary host directory tree for the DOS services, and the run of the
// services over it: the drive map is set, the host working directory put
// where the test wants to start, and everything put back afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "platform/scripted_console.h"

class HostTree : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override
    {
        savedCwd = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kelmo-dos-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = std::filesystem::canonical(pattern);
        ResetScriptedConsole();
        (void)TakeIoError();
    }

    void TearDown() override
    {
        std::filesystem::current_path(savedCwd);
        unsetenv("KELMOPAD_DRIVES");
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    std::string Host(const std::string& relative) const { return (root / relative).string(); }

    void MakeDir(const std::string& relative) { std::filesystem::create_directories(root / relative); }

    void MakeFile(const std::string& relative, const std::string& bytes = "")
    {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    std::string ReadHostFile(const std::string& relative) const
    {
        std::ifstream in(root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Starts the services with the map (relative directories are taken below
    // the tree) in the host directory start, below the tree.
    void Start(const std::string& map, const std::string& start = "")
    {
        setenv("KELMOPAD_DRIVES", map.c_str(), 1);
        std::filesystem::current_path(root / start);
        StartDosServices();
    }

private:
    std::filesystem::path savedCwd;
};

// Runs the body and returns the status it ended the program with, or -1
// when it returned.
template <typename Body>
int EndStatus(Body body)
{
    try {
        body();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    return -1;
}
