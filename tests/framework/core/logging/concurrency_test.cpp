// Category logging from several threads: file and network workers log while the main thread
// changes the category settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <regex>
#include <thread>

#include "framework/core/logging/DebugLogging.hpp"
#include "tests/framework/core/logging/test_support.hpp"

using namespace Quorvale;
using logging_test::LoggingFixture;

namespace {

// The category is a static inline constant shared by all workers and the main thread, so every log
// call and every settings change meets at the same category entry.
struct WorkerLike {
    static inline const DebugLogging::Category LogCategory{"Quorvale.Io.FileManager"};
};

// Thread numbers run from 0 to 5 and print as one digit, which the patterns w\d-, l\d- and m\d-
// rely on. With more than ten threads the two-digit numbers would no longer match.
constexpr int Threads = 6;
constexpr int Messages = 300;

// regex_match has to cover the whole line, so a line with another message glued to it, or with its
// start missing, is not counted.
std::size_t CountMatching(const std::vector<std::string>& lines, const std::regex& pattern) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, pattern); }));
}

}  // namespace

TEST_F(LoggingFixture, WorkersLogWhileTheSettingsChange) {
    DebugLogging::Manipulator manipulator;
    // The fixture's constructor turns this switch off, and All() reads the file that it controls.
    // It is set before the threads exist, so no worker reads it while it is written.
    DebugLogging::logAllMessagesToFile = true;
    // The count is 7: six workers and the main thread. Nobody passes until all have arrived, so
    // the logging and the edits really overlap.
    std::latch start(Threads + 1);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        // The thread number is captured by value because the loop changes it. The latch is
        // captured by reference and stays valid because the threads are joined before the test
        // returns.
        workers.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < Messages; ++i) {
                DebugLogging::LogWarning(WorkerLike::LogCategory, "w" + std::to_string(t) + "-" + std::to_string(i));
                DebugLogging::LogFormat(WorkerLike::LogCategory, LogType::Log, "l{0}-{1}", t, i);
            }
        });
    }
    start.arrive_and_wait();
    // Meanwhile: the user configuration replaces and edits the flags, and new categories appear.
    for (int i = 0; i < 200; ++i) {
        // In binary 31 is 11111 and 23 is 10111, so the replacements differ only in the bit worth
        // 8. Both must keep warnings selected, or the count of selected warnings below would fall
        // short.
        manipulator.SetLogTypeFlagsForCategory(WorkerLike::LogCategory.Name(),
                                               std::make_shared<DebugLogging::LogTypeFlags>(i % 2 ? 31u : 23u));
        // This edits the flags object in place while workers may be consulting it, and turns Log
        // on only for i = 0, 3, 6 and so on.
        manipulator.GetLogTypeFlagsForCategory(WorkerLike::LogCategory.Name())->Set(LogType::Log, i % 3 == 0);
        // The names run from Game.Extra0 to Game.Extra199, so the set of categories keeps growing
        // while the workers look up theirs.
        manipulator.SetLogTypeFlagsForCategory("Game.Extra" + std::to_string(i), std::make_shared<DebugLogging::LogTypeFlags>());
    }
    // Joining comes before the files are read, so that every message has been handed over.
    for (auto& w : workers) w.join();

    const auto all = All();
    const auto selected = Selected();
    const std::regex warning(R"(\[Warning\] Quorvale\.Io\.FileManager: w\d-\d+)");
    const std::regex log(R"(\[Log\] Quorvale\.Io\.FileManager: l\d-\d+)");
    // Six threads with 300 messages each make 1800 lines of each kind, whatever the category flags
    // were at that moment.
    EXPECT_EQ(CountMatching(all, warning), static_cast<std::size_t>(Threads * Messages));
    EXPECT_EQ(CountMatching(all, log), static_cast<std::size_t>(Threads * Messages));
    EXPECT_EQ(CountMatching(selected, warning), static_cast<std::size_t>(Threads * Messages));
    // Whole lines only: nothing torn or interleaved.
    EXPECT_EQ(all.size(), 2u * Threads * Messages);
    // How many Log lines were selected depends on timing, so no number is expected. It is only
    // required that each selected line is one of the two complete forms.
    EXPECT_EQ(CountMatching(selected, warning) + CountMatching(selected, log), selected.size());
}

// The handler guards itself: callers that reach it directly, not through the engine's logger,
// are serialised too, and an unknown category seen by many threads at once is reported once.
TEST_F(LoggingFixture, TheHandlerIsSafeWhenCalledDirectlyFromManyThreads) {
    // The threads use handler_ directly, and it is null until Register() has run.
    Register();
    DebugLogging::logAllMessagesToFile = true;
    std::latch start(Threads + 1);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < Messages; ++i) {
                // The category is the first format argument, so thread 0 starts with the line
                // "[Warning] Net.Unknown: m0-0".
                handler_->LogFormat(LogType::Warning, nullptr, "{0}: {1}",
                                    {"Net.Unknown", "m" + std::to_string(t) + "-" + std::to_string(i)});
            }
        });
    }
    start.arrive_and_wait();
    for (int i = 0; i < 200; ++i) {
        handler_->EnableCategory("Game.Extra" + std::to_string(i), std::make_shared<DebugLogging::LogTypeFlags>(), false);
        // The second call passes only 8, yet the last check expects 31 for Game.Extra199, so this
        // call must not narrow the flags that are already there.
        handler_->EnableCategory("Game.Extra" + std::to_string(i), std::make_shared<DebugLogging::LogTypeFlags>(8u), true);
    }
    for (auto& w : workers) w.join();

    const auto all = All();
    // An unknown category costs no messages: all 1800 are still written to the file.
    EXPECT_EQ(CountMatching(all, std::regex(R"(\[Warning\] Net\.Unknown: m\d-\d+)")),
              static_cast<std::size_t>(Threads * Messages));
    EXPECT_EQ(std::count(all.begin(), all.end(), "[Warning] Ignoring invalid category 'Net.Unknown'."), 1);
    EXPECT_EQ(capture_.Count(LogType::Warning, "Ignoring invalid category 'Net.Unknown'."), 1u);
    DebugLogging::Handler::Manipulator manipulator(handler_);
    EXPECT_EQ(manipulator.GetLogTypeFlagsForCategory("Game.Extra199")->enabledLogTypeBits(), 31u);
}
