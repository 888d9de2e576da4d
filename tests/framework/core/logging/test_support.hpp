#pragma once
// Shared pieces of the logging tests: a fresh data folder per test, the engine's log captured
// behind the category handler, and the log files read back as lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/services/application.hpp"
#include "engine/core/services/log.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace logging_test {

class TempFolder : public test_support::TempFolder {
public:
    TempFolder() : test_support::TempFolder("fm-logging") {}
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::shared_ptr<engine::Settings> SettingsWithData(const std::filesystem::path& folder) {
    auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    settings->Set("data", folder.string());
    return settings;
}

// Switches back to their defaults, before and after each test.
inline void ResetSwitches() {
    Quorvale::DebugLogging::logWithTimeStamp = false;
    Quorvale::DebugLogging::logSelectedMessagesToFile = true;
    Quorvale::DebugLogging::logAllMessagesToFile = false;
    Quorvale::DebugLogging::logAllMessagesWithCallstackToFile = false;
}

// A data folder of its own, the engine's log captured (so it is the handler behind ours) and a
// freshly registered category handler in front of it.
class LoggingFixture : public ::testing::Test {
protected:
    LoggingFixture() : settings_(SettingsWithData(folder_.path())) { ResetSwitches(); }
    ~LoggingFixture() override { ResetSwitches(); }

    void Register() { handler_ = Quorvale::DebugLogging::RegisterHandler(); }

    std::filesystem::path File(const char* name) const { return folder_.path() / name; }
    std::vector<std::string> Selected() const { return ReadLines(File(Quorvale::DebugLogging::SelectedFileName)); }
    std::vector<std::string> All() const { return ReadLines(File(Quorvale::DebugLogging::AllFileName)); }
    std::vector<std::string> AllWithCallstack() const {
        return ReadLines(File(Quorvale::DebugLogging::AllWithCallstackFileName));
    }
    // Texts that reached the engine's log behind the handler.
    std::vector<std::string> Passed() const { return capture_.Texts(/*withType=*/true); }

    TempFolder folder_;
    engine::ScopedSettings settings_;
    test_support::LogCapture capture_;
    std::shared_ptr<Quorvale::DebugLogging::Handler> handler_;
};

}  // namespace logging_test
