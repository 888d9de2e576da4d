#pragma once
// The layered user configuration: developer switches that live outside the game data (audio
// mutes, category-logging switches and per-category log types, a forced data branch, open
// inspector foldouts, the log type of performance counters), held in one DataSet tree merged from
// layers and saved only as differences:
//
//   Default          the manipulators' current values, with the built-in
//                    "Resources/Configuration/UserConfigDefault.json" laid over them
//   resource deltas  the built-in "Resources/Configuration/UserData/UserConfigDeltas.json"
//   combined         Default + resource deltas ("Combined Resources")
//   user deltas      "Configuration/UserConfigDeltas.json" in the persistent data folder
//   live             combined + user deltas ("Combined User Deltas"), pushed into the settings
//
// Each group of switches is served by a manipulator, which writes the settings' current values
// into its child set and pushes the child set's values back into the settings.
//
// A user-deltas file that cannot be parsed is moved aside ("UserConfigDeltas.json.damaged-<n>")
// with a warning before a fresh empty one is written, so the player's settings are never written
// over; a file that cannot be written is logged and loading goes on.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/log.hpp"
#include "engine/lang/json.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/config/DataSet.hpp"

namespace Quorvale::Configuration {

class UserConfiguration {
public:
    class Manipulator;
    class AudioManipulator;
    class DebugLoggingManipulator;
    class EditorBranchManipulator;
    class FoldoutManipulator;
    class PerformanceManipulator;

    static inline const DebugLogging::Category logCategory{"UserConfiguration"};

    static constexpr const char* defaultResourcesFilename = "Resources/Configuration/UserConfigDefault.json";
    static constexpr const char* deltasResourcesFilename = "Resources/Configuration/UserData/UserConfigDeltas.json";
    static constexpr const char* userDeltasFilename = "Configuration/UserConfigDeltas.json";

    // The persistent data folder's "Configuration/UserConfigDeltas.json" (the folder is the one
    // in force now, so tests can move it).
    static std::filesystem::path userDeltaSystemPath();

    // Makes one instance of every manipulator and loads the layers (see Reset). Errors in the
    // manipulators' reading of the live set (a child that is not a set, a value of the wrong
    // kind) leave the constructor.
    UserConfiguration();
    ~UserConfiguration();
    UserConfiguration(const UserConfiguration&) = delete;
    UserConfiguration& operator=(const UserConfiguration&) = delete;

    // Not implemented.
    void SaveAsDefault();
    void ResetToDefault();

    const std::shared_ptr<DataSet>& defaultResourcesDataSet() const noexcept { return defaultResourcesDataSet_; }
    const std::shared_ptr<DataSet>& combinedResourcesDataSet() const noexcept { return combinedResourcesDataSet_; }
    const std::shared_ptr<DataSet>& combinedUserDeltasDataSet() const noexcept { return combinedUserDeltasDataSet_; }
    // The live configuration.
    const std::shared_ptr<DataSet>& dataSet() const noexcept { return dataSet_; }

    // Class name to manipulator, in the order they are driven.
    const Collections::Generic::Dictionary<std::string, std::shared_ptr<Manipulator>>& manipulatorsByType() const {
        return manipulatorsByType_;
    }

private:
    friend class Manipulator;

    void Reset();
    void LoadDataSet();
    std::shared_ptr<DataSet> LoadUserDeltas();
    // When the live set is modified: its differences from the combined resources, sorted and
    // saved; the modifications are cleared once the file is written.
    void SaveIfModified();
    // Sorts, serialises and writes; false (logged) when the file cannot be written.
    bool SaveSortedDataSet(DataSet& set, const std::filesystem::path& path);
    // Any error of the step gives the fallback; nothing is logged.
    static std::shared_ptr<DataSet> TryCatchExceptions(const std::function<std::shared_ptr<DataSet>()>& step,
                                                       const std::function<std::shared_ptr<DataSet>()>& fallback);
    static std::shared_ptr<DataSet> ReadResourceDataSet(const char* filename);

    std::shared_ptr<DataSet> defaultResourcesDataSet_;
    std::shared_ptr<DataSet> combinedResourcesDataSet_;
    std::shared_ptr<DataSet> combinedUserDeltasDataSet_;
    std::shared_ptr<DataSet> dataSet_;
    Collections::Generic::Dictionary<std::string, std::shared_ptr<Manipulator>> manipulatorsByType_;
};

// Serves one child set of the live configuration.
class UserConfiguration::Manipulator {
public:
    virtual ~Manipulator();
    Manipulator(const Manipulator&) = delete;
    Manipulator& operator=(const Manipulator&) = delete;

    // The key of its child set in the live configuration.
    virtual std::string dataSetName() const = 0;
    virtual void Reset() = 0;
    // Finds (or adds) the child set, follows its changes and pushes its values into the settings.
    virtual std::shared_ptr<DataSet> ReadFromDataSet(DataSet& parentDataSet);
    // Finds (or adds) the child set and writes the settings' current values into it.
    virtual std::shared_ptr<DataSet> WriteToDataSet(DataSet& parentDataSet);

    UserConfiguration& owner() const noexcept { return *owner_; }
    // The live configuration's child set.
    std::shared_ptr<DataSet> dataSet() const;
    std::shared_ptr<DataSet> GetChildDataSet(const DataSet& parentDataSet) const;

    // Replace in the child set, then register the key there (recorded twice).
    template <class TValue>
    void RegisterModification(const std::string& category, const TValue& value, bool clone = false) {
        auto child = dataSet();
        child->Replace(category, sys::Any(value), clone);
        child->RegisterModification(category);
    }
    void RegisterRemoval(const std::string& category);
    // A change in the child set marks the child's key in the live configuration.
    void OnDataSetModified(const std::string& key);
    // Saves the differences when something changed.
    void Update();

    // KeyNotFoundException naming the class when the configuration has no such manipulator.
    template <class TManipulator>
    static TManipulator& GetManipulator(UserConfiguration& instance) {
        return static_cast<TManipulator&>(*instance.manipulatorsByType_.Item(TManipulator::className));
    }

protected:
    explicit Manipulator(UserConfiguration& owner) : owner_(&owner) {}
    // Follows changes of a set until this manipulator goes.
    void Follow(const std::shared_ptr<DataSet>& set, sys::Delegate<void(const std::string&)> handler);

private:
    UserConfiguration* owner_;
    struct Subscription {
        std::weak_ptr<DataSet> set;
        sys::SubscriptionId id;
    };
    std::vector<Subscription> subscriptions_;
};

// "Audio": the mute switches, bound to the stored preferences of the same names (1 = muted).
class UserConfiguration::AudioManipulator final : public Manipulator {
public:
    static constexpr const char* className = "Quorvale.Configuration.UserConfiguration+AudioManipulator";
    static constexpr const char* muteAllKey = "muteAllUserConfigKey";
    static constexpr const char* muteSfxKey = "muteSfxKey";
    static constexpr const char* muteMusicKey = "muteMusicKey";

    explicit AudioManipulator(UserConfiguration& owner) : Manipulator(owner) {}

    std::string dataSetName() const override { return "Audio"; }
    void Reset() override {}
    std::shared_ptr<DataSet> ReadFromDataSet(DataSet& parentDataSet) override;
    std::shared_ptr<DataSet> WriteToDataSet(DataSet& parentDataSet) override;

    // The stored key exists and is not 0.
    bool muteAll() const;
    // Registers the change, stores 1 or 0 (not flushed) and sets the audio manager's AllMuted.
    void setMuteAll(bool value);
    bool muteSfx() const;
    // Only when it differs from the stored value: registers, stores, flushes the store.
    void setMuteSfx(bool value);
    bool muteMusic() const;
    void setMuteMusic(bool value);

    // What AudioManager.AllMuted does: the audio layer installs it (the listener volume). Until
    // then the switch is only stored.
    static void SetAllMutedTarget(std::function<void(bool)> target);

private:
    void SetStoredFlag(const char* key, bool value, bool flush);
};

// "DebugLogging": the category-logging switches and per-category log types ("debugLoggingFlags").
class UserConfiguration::DebugLoggingManipulator final : public Manipulator {
public:
    static constexpr const char* className = "Quorvale.Configuration.UserConfiguration+DebugLoggingManipulator";
    static constexpr const char* debugLoggingFlagsKey = "debugLoggingFlags";
    static constexpr const char* serialisableDebugStringKey = "serialisableDebugString";
    static constexpr const char* logWithTimeStampKey = "logWithTimeStamp";
    static constexpr const char* logSelectedMessagesToFileKey = "logSelectedMessagesToFile";
    static constexpr const char* logAllMessagesToFileKey = "logAllMessagesToFile";
    static constexpr const char* logAllMessagesWithCallstackToFileKey = "logAllMessagesWithCallstackToFile";

    // Installs the category log handler when it is not yet in place. When the handler cannot be
    // made (its log files cannot be created) this is logged and only the switches are served.
    explicit DebugLoggingManipulator(UserConfiguration& owner);

    std::string dataSetName() const override { return "DebugLogging"; }
    void Reset() override {}
    std::shared_ptr<DataSet> ReadFromDataSet(DataSet& parentDataSet) override;
    std::shared_ptr<DataSet> WriteToDataSet(DataSet& parentDataSet) override;

    std::shared_ptr<DataSet> loggingFlagsDataSet() const;

    bool serialisableDebugString() const;
    void setSerialisableDebugString(bool value);
    bool logWithTimeStamp() const;
    void setLogWithTimeStamp(bool value);
    bool logSelectedMessagesToFile() const;
    void setLogSelectedMessagesToFile(bool value);
    bool logAllMessagesToFile() const;
    void setLogAllMessagesToFile(bool value);
    bool logAllMessagesWithCallstackToFile() const;
    void setLogAllMessagesWithCallstackToFile(bool value);

    // These three need the category log handler (InvalidOperationException without it).
    // Adds the category's current flags to "debugLoggingFlags"; an error when it is there already.
    void RegisterMissingCategory(const std::string& category);
    void EnableDebugLogging(const std::string& category, LogType logType, bool enabled);
    bool IsDebugLoggingEnabled(const std::string& category, LogType logType) const;

    // Null when the category log handler could not be made.
    DebugLogging::Manipulator* debugLoggingManipulator() { return manipulator_.get(); }

private:
    void SetSwitch(std::atomic<bool>& flag, const char* key, bool value);

    DebugLogging::Manipulator& Categories() const;

    std::unique_ptr<DebugLogging::Manipulator> manipulator_;
};

// "Git Branching": a forced data branch.
class UserConfiguration::EditorBranchManipulator final : public Manipulator {
public:
    static constexpr const char* className = "Quorvale.Configuration.UserConfiguration+EditorBranchManipulator";
    static constexpr const char* forceBranchKey = "forceBranch";
    static constexpr const char* forcedBranchNameKey = "forceBranchName";

    explicit EditorBranchManipulator(UserConfiguration& owner) : Manipulator(owner) {}

    std::string dataSetName() const override { return "Git Branching"; }
    void Reset() override {}
    std::shared_ptr<DataSet> ReadFromDataSet(DataSet& parentDataSet) override;
    std::shared_ptr<DataSet> WriteToDataSet(DataSet& parentDataSet) override;

    bool ForceBranch() const noexcept { return forceGitBranch; }
    void SetForceBranch(bool value);
    const std::string& ForcedBranchName() const noexcept { return forcedGitBranchName; }
    void SetForcedBranchName(const std::string& value);

private:
    bool forceGitBranch = false;
    std::string forcedGitBranchName = "develop";
};

// "Foldouts": one key per open inspector foldout, value true.
class UserConfiguration::FoldoutManipulator final : public Manipulator {
public:
    static constexpr const char* className = "Quorvale.Configuration.UserConfiguration+FoldoutManipulator";

    explicit FoldoutManipulator(UserConfiguration& owner) : Manipulator(owner) {}

    std::string dataSetName() const override { return "Foldouts"; }
    void Reset() override { openFoldoutIds.Clear(); }
    std::shared_ptr<DataSet> ReadFromDataSet(DataSet& parentDataSet) override;
    std::shared_ptr<DataSet> WriteToDataSet(DataSet& parentDataSet) override;

    // The indexer: read whether the id is open, write to open or close it.
    bool IsOpen(const std::string& id) const { return openFoldoutIds.Contains(id); }
    void SetOpen(const std::string& id, bool open);

private:
    Collections::Generic::HashSet<std::string> openFoldoutIds;
};

// "Performance": the log type of the performance counters.
class UserConfiguration::PerformanceManipulator final : public Manipulator {
public:
    static constexpr const char* className = "Quorvale.Configuration.UserConfiguration+PerformanceManipulator";
    static constexpr const char* performanceCounterLogTypeKey = "performanceCounterLogType";

    explicit PerformanceManipulator(UserConfiguration& owner) : Manipulator(owner) {}

    std::string dataSetName() const override { return "Performance"; }
    void Reset() override {}
    std::shared_ptr<DataSet> ReadFromDataSet(DataSet& parentDataSet) override;
    std::shared_ptr<DataSet> WriteToDataSet(DataSet& parentDataSet) override;

    LogType performanceCounterLogType() const;
    void setPerformanceCounterLogType(LogType value);
};

}  // namespace Quorvale::Configuration
