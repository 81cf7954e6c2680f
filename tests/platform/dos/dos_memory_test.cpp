/*
 * Tests the memory blocks of the DOS services: allocation, release with the matching size, the
 * largest block on offer, and the stops 203 and 204 with the call site they name. Bodies that
 * should end the program run inside EndStatus, and their stop line is then taken from the captured
 * output. The measurement under a limit runs in a forked child, so that the lowered address space
 * does not affect later tests.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/host_tree.h"
#include "platform/dos/memory.h"
#include "platform/dos/start.h"
#include "support/sanitized_build.h"

namespace {

TEST(MemoryBlocks, AllocateMeasureAndRelease)
{
    EXPECT_GE(LargestFreeBlock(), 20000);
    void* block = AllocBlock(20000);
    ASSERT_NE(block, nullptr);
    ReleaseBlock(block, 20000);
    // A block of size 0 is a valid request, and its result must be accepted by a release of the
    // same size.
    void* empty = AllocBlock(0);
    ReleaseBlock(empty, 0);
}

TEST(MemoryBlocks, BadReleaseStopsWith204)
{
    int local = 0;
    EXPECT_EQ(EndStatus([&] { ReleaseBlock(&local, sizeof local); }), ErrInvalidPointer);
    void* block = AllocBlock(100);
    ReleaseBlock(block, 100);
    EXPECT_EQ(EndStatus([&] { ReleaseBlock(block, 100); }), ErrInvalidPointer) << "released twice";
    void* other = AllocBlock(100);
    // A refused release leaves the block allocated, so the release with the right size after it
    // must still succeed.
    EXPECT_EQ(EndStatus([&] { ReleaseBlock(other, 50); }), ErrInvalidPointer) << "wrong size";
    ReleaseBlock(other, 100);
    EXPECT_NE(TakeStandardOutput().find("Runtime error 204 at "), std::string::npos);
}

TEST(MemoryBlocks, ExhaustedPoolStopsWith203)
{
    EXPECT_EQ(EndStatus([] { AllocBlock(std::int64_t{1} << 60); }), ErrHeapOverflow);
    EXPECT_EQ(EndStatus([] { AllocBlock(-1); }), ErrHeapOverflow);
    EXPECT_NE(TakeStandardOutput().find("Runtime error 203 at "), std::string::npos);
}

// The "SSSS:OOOO" of the stop line that the body ended the program with.
std::string StopLocation(void (*body)())
{
    ResetScriptedConsole();
    (void)EndStatus(body);
    const std::string line = TakeStandardOutput();
    const std::size_t at = line.find(" at ");
    // Skips the four characters of " at " and takes the nine of the location, four digits, a colon
    // and four digits. Without " at " the whole line comes back, so a failed comparison shows what
    // was printed.
    return at == std::string::npos ? line : line.substr(at + 4, 9);
}

TEST(MemoryBlocks, StopsNameTheirCallSites)
{
    // Static because StopLocation takes a plain function pointer, and only a lambda without
    // captures converts to one.
    static int local = 0;
    // The two calls look alike but must stay separate in the source: the test is that each place
    // gets its own location.
    const std::string firstAlloc = StopLocation([] { AllocBlock(-1); });
    const std::string secondAlloc = StopLocation([] { AllocBlock(-1); });
    const std::string firstRelease = StopLocation([] { ReleaseBlock(&local, sizeof local); });
    const std::string secondRelease = StopLocation([] { ReleaseBlock(&local, sizeof local); });
    EXPECT_NE(firstAlloc, secondAlloc) << "203 from two call sites";
    EXPECT_NE(firstRelease, secondRelease) << "204 from two call sites";
}

std::int64_t AddressSpaceInUse()
{
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    // The first number in statm is the total size of the process in pages, hence the factor. If it
    // cannot be read, the result is 0.
    return static_cast<std::int64_t>(pages) * sysconf(_SC_PAGESIZE);
}

// In a child limited to a little more address space than it already uses:
// the figure must be what the child can really obtain, far below what an
// unlimited process is told.
TEST(MemoryBlocks, LargestFreeBlockMeasuresWhatALimitLeaves)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlim_t limit = static_cast<rlim_t>(AddressSpaceInUse() + 256 * 1024);
        const rlimit tight{limit, limit};
        // Holds the size measured, whether three rounds of allocation went through, and whether
        // the second measurement agrees. The -1 remains if the limit cannot be set and then fails
        // the check for at least 0.
        std::int64_t report[3] = {-1, 0, 0};
        ResetScriptedConsole();
        if (setrlimit(RLIMIT_AS, &tight) == 0) {
            report[0] = LargestFreeBlock();
            // Repeated because a release that gave back only part of the block would make a later
            // round fail.
            for (int i = 0; i < 3; ++i) {
                void* granted = AllocBlock(report[0]);
                ReleaseBlock(granted, report[0]);
            }
            report[1] = 1;
            report[2] = LargestFreeBlock() == report[0];
        }
        (void)!write(pipeEnds[1], report, sizeof report);
        _exit(0);
    }
    // Without this close, the read could not see the end of the pipe if the child stopped before
    // writing.
    close(pipeEnds[1]);
    std::int64_t report[3] = {-1, 0, 0};
    ASSERT_EQ(read(pipeEnds[0], report, sizeof report), static_cast<ssize_t>(sizeof report));
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_GE(report[0], 0);
    EXPECT_LT(report[0], 4 * 1024 * 1024) << "limited to 256 KiB more than in use";
    EXPECT_EQ(report[1], 1) << "the block measured can be had, again and again";
    EXPECT_EQ(report[2], 1) << "and is measured the same afterwards";
}

TEST(MemoryBlocks, ExhaustedHeapStopsWith203)
{
    // AddressSanitizer's allocator ends the process on a request it cannot
    // grant, before the program's own answer to it is reached.
    if (SanitizedBuild)
        GTEST_SKIP() << "measures a limit of the heap, which the sanitizer's allocator takes over";
    StartDosServices();
    ResetScriptedConsole();
    const int status = EndStatus([] {
        std::vector<char> huge;
        // An ordinary C++ allocation must stop with 203 too. 2^62 is still below the largest size
        // a vector of char accepts on a 64-bit host, so the request reaches the allocator instead
        // of failing with a length error.
        huge.reserve(std::size_t{1} << 62);
    });
    EXPECT_EQ(status, ErrHeapOverflow);
    EXPECT_EQ(TakeStandardOutput().rfind("Runtime error 203 at ", 0), 0u);
}

} // namespace
