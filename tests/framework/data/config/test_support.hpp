#pragma once
// Shared fixture of the user-configuration tests: a data folder and a content folder of their own,
// a preference store in the data folder, the engine's log captured behind the category handler,
// and every process-wide switch the configuration writes put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/lang/json.hpp"
#include "framework/collections/types/TypeHelper.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/config/PerformanceLogTypeTarget.hpp"
#include "framework/data/config/UserConfiguration.hpp"
#include "tests/support/temp_folder.hpp"

namespace config_test {

namespace fs = std::filesystem;

inline fs::path Fixture(const std::string& name) { return fs::path(fm_support::SourceDir()) / "tests/framework/data/fixtures" / name; }

using test_support::RunWithoutWriteAccess;

// Others may look in: the tests without write access run as another user.
class TempFolder : public test_support::TempFolder {
public:
    TempFolder() : test_support::TempFolder("fm-config", Access::OthersMayRead) {}
};

// Names of the entries of a folder, sorted.
inline std::vector<std::string> TempFolderEntries(const fs::path& folder) { return test_support::EntryNames(folder); }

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

    // The built-in resources are a copy of this fixture folder, which the tests that drop to another
    // user can read wherever the checkout lies.
    void UseContent(const std::string& fixture) {
        const fs::path copy = content_.path() / fixture;
        test_support::CopyReadableByOthers(Fixture(fixture), copy);
        settings_->Set("content", copy.string());
    }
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
