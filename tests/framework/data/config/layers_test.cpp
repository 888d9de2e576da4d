// Loading the layered user configuration: first start on an empty data folder, the three files
// merged, the values reaching the settings, and saving only the differences.
#include "tests/support/source_dir.hpp"
#include "tests/framework/data/config/test_support.hpp"

#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/lang/json.hpp"

namespace {

using config_test::ConfigTest;
using Quorvale::DebugLogging;
using Quorvale::Configuration::DataSet;
using Quorvale::Configuration::UserConfiguration;
using SetPtr = std::shared_ptr<DataSet>;
using Manipulator = UserConfiguration::Manipulator;

SetPtr ChildSet(const DataSet& set, const std::string& key) { return set.GetValue<SetPtr>(key); }

std::string ValuesJson(const DataSet& set) {
    return sys::json::ToJson(set, DataSet::JsonOptions())["valuesByKey"].dump();
}

TEST_F(ConfigTest, FirstStartCreatesAnEmptyUserDeltasFileAndUsesTheCurrentValues) {
    ASSERT_FALSE(engine::files::Exists(UserDeltasFile()));
    UserConfiguration config;

    auto onDisk = UserDeltasOnDisk();
    EXPECT_EQ(onDisk->name(), "User Deltas");
    EXPECT_EQ(onDisk->numValues(), 0);
    EXPECT_EQ(UserDeltasText().find("objectTypeJsonParser"), std::string::npos);

    // No built-in resources: the Default layer is just the settings' current values.
    const DataSet& defaults = *config.defaultResourcesDataSet();
    EXPECT_EQ(defaults.name(), "Default");
    EXPECT_EQ(defaults.allKeys(), (std::vector<std::string>{"Audio", "DebugLogging", "Git Branching", "Foldouts",
                                                            "Performance"}));
    EXPECT_FALSE(ChildSet(defaults, "Audio")->GetBool("muteSfxKey"));
    EXPECT_EQ(ChildSet(defaults, "Git Branching")->GetValue<std::string>("forceBranchName"), "develop");
    EXPECT_EQ(ChildSet(defaults, "Performance")->GetEnum<engine::LogType>("performanceCounterLogType"), engine::LogType::Log);
    EXPECT_EQ(ChildSet(defaults, "Foldouts")->numValues(), 0);
    auto debug = ChildSet(defaults, "DebugLogging");
    EXPECT_TRUE(debug->GetBool("logSelectedMessagesToFile"));
    auto flags = ChildSet(*debug, "debugLoggingFlags");
    EXPECT_TRUE(flags->ContainsKey("UserConfiguration"));
    EXPECT_TRUE(flags->ContainsKey(DebugLogging::defaultCategory));
    EXPECT_EQ(flags->GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>("UserConfiguration")->enabledLogTypeBits(),
              23u);

    // The live configuration equals the combined resources.
    EXPECT_EQ(config.dataSet(), config.combinedUserDeltasDataSet());
    EXPECT_EQ(config.dataSet()->name(), "Combined User Deltas");
    EXPECT_EQ(config.combinedResourcesDataSet()->name(), "Combined Resources");
    EXPECT_EQ(ValuesJson(*config.dataSet()), ValuesJson(*config.combinedResourcesDataSet()));
    EXPECT_TRUE(config.dataSet()->modified());
    EXPECT_EQ(log_.Count(engine::LogType::Warning, "UserConfiguration"), 0u);
}

TEST_F(ConfigTest, ThreeLayersMergeAndReachTheSettings) {
    UseContent("layers");
    PutUserDeltas("user_deltas_mute_sfx.json");
    store_->SetInt("muteSfxKey", 0);
    store_->Save();
    bool allMuted = true;
    int allMutedCalls = 0;
    UserConfiguration::AudioManipulator::SetAllMutedTarget([&](bool muted) {
        allMuted = muted;
        ++allMutedCalls;
    });

    UserConfiguration config;
    const DataSet& live = *config.dataSet();

    // User deltas: the sfx mute reaches the preference and the store was flushed to its file.
    EXPECT_TRUE(ChildSet(live, "Audio")->GetBool("muteSfxKey"));
    EXPECT_EQ(store_->GetInt("muteSfxKey"), 1);
    EXPECT_FALSE(store_->HasUnsavedChanges());
    EXPECT_EQ(engine::PreferenceStore(data_.path()).GetInt("muteSfxKey"), 1);
    // muteAll is applied at every load, music left alone.
    EXPECT_EQ(allMutedCalls, 1);
    EXPECT_FALSE(allMuted);
    EXPECT_EQ(store_->GetInt("muteAllUserConfigKey", -1), 0);
    EXPECT_FALSE(store_->HasKey("muteMusicKey"));

    // Default file: switches, foldouts and the branch name.
    EXPECT_TRUE(DebugLogging::logAllMessagesToFile);
    auto& foldouts = Manipulator::GetManipulator<UserConfiguration::FoldoutManipulator>(config);
    EXPECT_TRUE(foldouts.IsOpen("Inspector.Audio"));
    EXPECT_FALSE(foldouts.IsOpen("Inspector.Closed"));
    auto& branch = Manipulator::GetManipulator<UserConfiguration::EditorBranchManipulator>(config);
    EXPECT_EQ(branch.ForcedBranchName(), "release/4");
    EXPECT_FALSE(branch.ForceBranch());

    // Resource deltas: one category's log types and the performance log type (a number in the file).
    auto& logging = Manipulator::GetManipulator<UserConfiguration::DebugLoggingManipulator>(config);
    EXPECT_TRUE(logging.IsDebugLoggingEnabled("UserConfiguration", engine::LogType::Log));
    EXPECT_FALSE(logging.IsDebugLoggingEnabled(DebugLogging::internalCategory, engine::LogType::Log));
    EXPECT_TRUE(logging.IsDebugLoggingEnabled(DebugLogging::internalCategory, engine::LogType::Warning));
    EXPECT_EQ(Quorvale::Configuration::detail::PerformanceLogType(), engine::LogType::Warning);
    // The combined flags set kept every category of the Default layer.
    EXPECT_GT(ChildSet(*ChildSet(live, "DebugLogging"), "debugLoggingFlags")->numValues(), 2);

    // The user deltas file is not rewritten at start-up.
    EXPECT_EQ(UserDeltasText(), engine::files::ReadAllText(config_test::Fixture("user_deltas_mute_sfx.json")));
}

TEST_F(ConfigTest, TheSampleApplicationsResourcesLoad) {
    const auto content = config_test::fs::path(fm_support::SourceDir()) / "content";
    settings_->Set("content", content.string());
    const char* files[] = {UserConfiguration::defaultResourcesFilename, UserConfiguration::deltasResourcesFilename};
    for (const char* file : files) {
        EXPECT_NO_THROW(DataSet::FromJsonText(engine::files::ReadAllText(engine::Content::ResourceFile(file)))) << file;
    }
    UserConfiguration config;
    EXPECT_TRUE(DebugLogging::logWithTimeStamp);
    EXPECT_TRUE(DebugLogging::logAllMessagesToFile);
    EXPECT_TRUE(Manipulator::GetManipulator<UserConfiguration::FoldoutManipulator>(config).IsOpen(
        "UserConfiguration.DebugLogging"));
    EXPECT_EQ(UserDeltasOnDisk()->numValues(), 0);
}

TEST_F(ConfigTest, SavingWritesOnlyTheDifferencesWithEveryChildSetSorted) {
    UseContent("layers");
    PutUserDeltas("user_deltas_mute_sfx.json");
    UserConfiguration config;
    auto& foldouts = Manipulator::GetManipulator<UserConfiguration::FoldoutManipulator>(config);
    foldouts.SetOpen("Inspector.Zeta", true);
    foldouts.SetOpen("Inspector.Alpha", true);
    foldouts.SetOpen("Inspector.Audio", false);  // open in the defaults: a removal is not a delta
    auto& logging = Manipulator::GetManipulator<UserConfiguration::DebugLoggingManipulator>(config);
    logging.EnableDebugLogging(DebugLogging::internalCategory, engine::LogType::Log, true);
    EXPECT_TRUE(config.dataSet()->modified());
    foldouts.Update();
    EXPECT_FALSE(config.dataSet()->modified());

    auto saved = UserDeltasOnDisk();
    EXPECT_EQ(saved->name(), "User Deltas");
    EXPECT_EQ(saved->allKeys(), (std::vector<std::string>{"Audio", "DebugLogging", "Foldouts", "Git Branching",
                                                          "Performance"}));
    EXPECT_EQ(ChildSet(*saved, "Foldouts")->allKeys(), (std::vector<std::string>{"Inspector.Alpha", "Inspector.Zeta"}));
    EXPECT_EQ(ChildSet(*saved, "Audio")->allKeys(), std::vector<std::string>{"muteSfxKey"});
    EXPECT_EQ(ChildSet(*saved, "Git Branching")->numValues(), 0);
    // The live log type is the enumeration itself, the combined one the file's int64: they differ by
    // type, so the value is saved although it did not change.
    EXPECT_EQ(ChildSet(*saved, "Performance")->GetEnum<engine::LogType>("performanceCounterLogType"),
              engine::LogType::Warning);
    auto debug = ChildSet(*saved, "DebugLogging");
    EXPECT_EQ(debug->allKeys(), std::vector<std::string>{"debugLoggingFlags"});
    auto flags = ChildSet(*debug, "debugLoggingFlags");
    EXPECT_EQ(flags->allKeys(), std::vector<std::string>{DebugLogging::internalCategory});
    EXPECT_EQ(flags->GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>(DebugLogging::internalCategory)
                  ->enabledLogTypeBits(),
              31u);

    // Nothing changed since: no write.
    engine::files::Delete(UserDeltasFile());
    foldouts.Update();
    EXPECT_FALSE(engine::files::Exists(UserDeltasFile()));

    // The next start reads the saved deltas back.
    config_test::ConfigTest::ResetSwitches();
    engine::files::WriteAllText(UserDeltasFile(), saved->ToJsonText());
    UserConfiguration again;
    auto& foldoutsAgain = Manipulator::GetManipulator<UserConfiguration::FoldoutManipulator>(again);
    EXPECT_TRUE(foldoutsAgain.IsOpen("Inspector.Zeta"));
    EXPECT_TRUE(foldoutsAgain.IsOpen("Inspector.Audio"));  // the removal does not survive a reload
    EXPECT_TRUE(Manipulator::GetManipulator<UserConfiguration::DebugLoggingManipulator>(again).IsDebugLoggingEnabled(
        DebugLogging::internalCategory, engine::LogType::Log));
}

TEST_F(ConfigTest, ManipulatorSettersRegisterOnlyRealChanges) {
    UserConfiguration config;
    config.dataSet()->ClearModifications();
    auto& audio = Manipulator::GetManipulator<UserConfiguration::AudioManipulator>(config);
    auto& branch = Manipulator::GetManipulator<UserConfiguration::EditorBranchManipulator>(config);
    auto& logging = Manipulator::GetManipulator<UserConfiguration::DebugLoggingManipulator>(config);
    auto& performance = Manipulator::GetManipulator<UserConfiguration::PerformanceManipulator>(config);

    // Unchanged values register nothing.
    audio.setMuteMusic(false);
    branch.SetForcedBranchName("develop");
    logging.setLogWithTimeStamp(false);
    performance.setPerformanceCounterLogType(engine::LogType::Log);
    EXPECT_FALSE(config.dataSet()->modified());

    audio.setMuteMusic(true);
    branch.SetForceBranch(true);
    logging.setLogWithTimeStamp(true);
    performance.setPerformanceCounterLogType(engine::LogType::Error);
    EXPECT_EQ(config.dataSet()->modifiedKeys().ToArray(),
              (std::vector<std::string>{"Audio", "Audio", "Git Branching", "Git Branching", "DebugLogging",
                                        "DebugLogging", "Performance", "Performance"}));
    EXPECT_EQ(store_->GetInt("muteMusicKey"), 1);
    EXPECT_TRUE(DebugLogging::logWithTimeStamp);
    EXPECT_TRUE(ChildSet(*config.dataSet(), "Git Branching")->GetBool("forceBranch"));

    EXPECT_THROW(config.SaveAsDefault(), sys::NotImplementedException);
    EXPECT_THROW(config.ResetToDefault(), sys::NotImplementedException);
    // A category the handler learnt after loading joins the flags set with its current log types.
    logging.debugLoggingManipulator()->handler->EnableCategory(
        "Tests.Late", std::make_shared<DebugLogging::LogTypeFlags>(1u), false);
    config.dataSet()->ClearModifications();
    logging.RegisterMissingCategory("Tests.Late");
    EXPECT_EQ(logging.loggingFlagsDataSet()->GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>("Tests.Late")
                  ->enabledLogTypeBits(),
              1u);
    EXPECT_TRUE(config.dataSet()->modified());
    EXPECT_EQ(config.dataSet()->modifiedKeys().Item(0), "DebugLogging");
    // A category already in the flags set cannot be registered as missing.
    EXPECT_THROW(logging.RegisterMissingCategory("UserConfiguration"), sys::ArgumentException);
}

}  // namespace
