// A writer killed at any moment leaves the old whole file or the new whole file, never a part:
// a child process writes versions of one file through the file manager in a loop and is killed
// with SIGKILL while it writes.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/framework/io/test_support.hpp"

namespace io_test {
namespace {

constexpr const char* targetVariable = "FM_IO_WRITE_LOOP_TARGET";
constexpr const char* startVariable = "FM_IO_WRITE_LOOP_START";

// Version v: its number in 8 bytes, then a body whose length and byte both follow from v.
Bytes Version(std::uint64_t v) {
    Bytes bytes(8 + 256 * 1024 + (v % 7) * 4096, static_cast<std::uint8_t>(v % 251));
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return bytes;
}

// The version the bytes hold, or none when they are not one whole version.
std::optional<std::uint64_t> WholeVersion(const Bytes& bytes) {
    if (bytes.size() < 8) return std::nullopt;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    if (bytes != Version(v)) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> VersionOnDisk(const fs::path& path) {
    try {
        return WholeVersion(engine::files::ReadAllBytes(path));
    } catch (const sys::IOException&) {
        return std::nullopt;
    }
}

// The child's side: only runs when the parent starts this binary with the target named.
TEST_F(FileManagerTest, WriteLoopOfAChildProcess) {
    const char* target = std::getenv(targetVariable);
    if (!target) GTEST_SKIP() << "runs only in the child of the kill test";
    std::uint64_t v = std::strtoull(std::getenv(startVariable), nullptr, 10);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < 100000 && std::chrono::steady_clock::now() < end; ++i) {
        Outcome outcome;
        manager->WriteFile(Quorvale::Io::Path::SystemPath(target), Version(++v), outcome.WriteCallbacks(), false);
        ASSERT_TRUE(PumpUntilCalled(outcome));
        ASSERT_EQ(outcome.calls, (std::vector<std::string>{"complete"}));
    }
}

TEST(FileManagerKillTest, AKilledWriterLeavesTheOldOrTheNewWholeFile) {
    TempFolder folder;
    const fs::path target = folder.Root() / "profile.bin";
    engine::files::WriteAllBytes(target, Version(0));
    for (int round = 0; round < 16; ++round) {
        const std::uint64_t start = 1000000ull * (round + 1);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv(targetVariable, target.c_str(), 1);
            ::setenv(startVariable, std::to_string(start).c_str(), 1);
            ::execl("/proc/self/exe", "file-writer", "--gtest_filter=FileManagerTest.WriteLoopOfAChildProcess",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Let the child get some whole writes done, then kill it mid-loop.
        const int writesBeforeKill = 1 + round % 3;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool progressed = false;
        while (std::chrono::steady_clock::now() < deadline) {
            auto v = VersionOnDisk(target);
            if (v && *v >= start + writesBeforeKill) {
                progressed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200 + 150 * round));
        }
        // Spread the moments of the kill over one write's length.
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(500 * round);
        while (std::chrono::steady_clock::now() < killAt) {}
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(progressed) << "round " << round << ": the child wrote nothing";
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself";

        auto v = VersionOnDisk(target);
        ASSERT_TRUE(v.has_value()) << "round " << round << ": the target is not one whole version";
        EXPECT_GE(*v, start + writesBeforeKill) << "round " << round;
        // Only temporary siblings may remain beside it; they are never the target.
        for (const std::string& name : folder.Names()) {
            if (name == "profile.bin") continue;
            EXPECT_TRUE(std::regex_match(name, std::regex(R"(profile\.bin\.[0-9]+)"))) << name;
            fs::remove(folder.Root() / name);
        }
    }
}

}  // namespace
}  // namespace io_test
