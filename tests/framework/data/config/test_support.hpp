#pragma once
// Shared fixture of the user-configuration tests: a data folder and a content folder of their own,
// a preference store in the data folder, the engine's log captured behind the category handler,
// and every process-wide switch the configuration writes put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "framework/collections/types/TypeHelper.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/config/PerformanceLogTypeTarget.hpp"
#include "framework/data/config/UserConfiguration.hpp"

namespace config_test {

namespace fs = std::filesystem;

inline fs::path Fixture(const std::string& name) { return fs::path(FM_SOURCE_DIR) / "tests/framework/data/fixtures" / name; }

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "fm-config-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        // Others may look in (the tests without write access run as another user).
        ::chmod(path_.c_str(), 0755);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Runs body in a child process that cannot write into folder (as user "nobody" when we are root,
// who ignores file modes, else with the folder made read-only) and returns the child's exit code.
inline int RunWithoutWriteAccess(const fs::path& folder, const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    if (!root) ::chmod(folder.c_str(), 0555);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        int rc = 98;
        try {
            rc = body();
        } catch (...) {
        }
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!root) ::chmod(folder.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 97;
}

// Names of the entries of a folder, sorted.
inline std::vector<std::string> TempFolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest() {
        settings_->Set("data", data_.path().string());
        settings_->Set("content", content_.path().string());
        ResetSwitches();
    }
    ~ConfigTest() override {
        ResetSwitches();
        Quorvale::Configuration::UserConfiguration::AudioManipulator::SetAllMutedTarget(nullptr);
    }

    static void ResetSwitches() {
        Quorvale::DebugLogging::logWithTimeStamp = false;
        Quorvale::DebugLogging::logSelectedMessagesToFile = true;
        Quorvale::DebugLogging::logAllMessagesToFile = false;
        Quorvale::DebugLogging::logAllMessagesWithCallstackToFile = false;
        Quorvale::TypeHelper::serialisableDebugString = false;
        Quorvale::Configuration::detail::SetPerformanceLogType(engine::LogType::Log);
    }

    // The built-in resources come from this fixture folder.
    void UseContent(const std::string& fixture) { settings_->Set("content", Fixture(fixture).string()); }
    fs::path UserDeltasFile() const { return data_.path() / "Configuration" / "UserConfigDeltas.json"; }
    void PutUserDeltas(const std::string& fixture) {
        engine::files::EnsureDirectory(UserDeltasFile().parent_path());
        fs::copy_file(Fixture(fixture), UserDeltasFile(), fs::copy_options::overwrite_existing);
    }
    std::string UserDeltasText() const { return engine::files::ReadAllText(UserDeltasFile()); }
    std::shared_ptr<Quorvale::Configuration::DataSet> UserDeltasOnDisk() const {
        return Quorvale::Configuration::DataSet::FromJsonText(UserDeltasText());
    }

    TempFolder data_;
    TempFolder content_;  // empty: no built-in resources
    std::shared_ptr<engine::Settings> settings_ =
        std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    engine::ScopedSettings scopedSettings_{settings_};
    std::shared_ptr<engine::PreferenceStore> store_ = std::make_shared<engine::PreferenceStore>(data_.path());
    engine::ScopedPreferenceStore scopedStore_{store_};
    // Behind the category handler that the configuration installs.
    engine::ScopedLogCapture log_;
};

}  // namespace config_test
