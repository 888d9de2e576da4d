/*
 * Builds the live configuration tree by laying data sets over one another, pushes its values into
 * the running settings and writes the user's differences back to disk. A reload resets the
 * manipulators, collects their current values as the lowest layer, merges the files on top, and
 * then lets each manipulator read its child set from the result. Later changes run the other way:
 * a setter updates the child set and registers the key, and a subscription marks the child's name
 * in the live set. Nothing is saved at that moment; Update writes the file if the live set is
 * marked. Layers must be in place before manipulators read, because their setters look up the live
 * set through the owner.
 */
#include "framework/data/config/UserConfiguration.hpp"

#include <mutex>

#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/lang/json.hpp"
#include "framework/collections/types/TypeHelper.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/data/config/PerformanceLogTypeTarget.hpp"

namespace Quorvale::Configuration {

namespace {

using Utilities::PlayerPreferences;
using LogTypeFlags = DebugLogging::LogTypeFlags;
using SetPtr = std::shared_ptr<DataSet>;

// A function-local static is built on first use, so a target can be installed even during another
// file's static initialisation. It guards every access to AllMutedTarget.
std::mutex& AllMutedMutex() {
    static std::mutex m;
    return m;
}
// Empty until a target is installed, so callers test it before the call. Hold AllMutedMutex while
// touching the reference.
std::function<void(bool)>& AllMutedTarget() {
    static std::function<void(bool)> target;
    return target;
}

// The first free "<file>.damaged-<n>" beside the file.
std::filesystem::path DamagedName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        // += appends to the file name itself, where /= would add a path component. With
        // ".damaged-1" and ".damaged-2" taken, the loop returns "UserConfigDeltas.json.damaged-3",
        // so earlier damaged files are kept.
        candidate += ".damaged-" + std::to_string(n);
        if (!engine::files::Exists(candidate)) return candidate;
    }
}

// Why a file could not be parsed. The parser's own text quotes the file, so it is not passed on.
std::string ParseFailureReason(const std::exception& e) {
    // The pointer form of dynamic_cast gives null for other exception types, which then fall
    // through to their own text.
    if (dynamic_cast<const sys::FormatException*>(&e)) return "it is not a well-formed data set";
    return e.what();
}

}  // namespace

// ---- UserConfiguration ----------------------------------------------------------------------

std::filesystem::path UserConfiguration::userDeltaSystemPath() {
    return engine::Application::PersistentDataPath() / userDeltasFilename;
}

UserConfiguration::UserConfiguration() {
    // A fixed order; each manipulator touches only its own child set.
    auto add = [this](std::shared_ptr<Manipulator> manipulator, const char* name) {
        // The name is the key GetManipulator looks up before an unchecked static_cast, so each
        // className must be paired with its own type.
        manipulatorsByType_.Add(name, std::move(manipulator));
    };
    add(std::make_shared<AudioManipulator>(*this), AudioManipulator::className);
    add(std::make_shared<DebugLoggingManipulator>(*this), DebugLoggingManipulator::className);
    add(std::make_shared<EditorBranchManipulator>(*this), EditorBranchManipulator::className);
    add(std::make_shared<FoldoutManipulator>(*this), FoldoutManipulator::className);
    add(std::make_shared<PerformanceManipulator>(*this), PerformanceManipulator::className);
    // Must come after the last add: the Default layer is collected from the registered
    // manipulators, and one added later would be neither written nor read.
    Reset();
}

// Members go in reverse order of declaration, so the configuration lets go of its manipulators
// before its data sets.
UserConfiguration::~UserConfiguration() = default;

void UserConfiguration::SaveAsDefault() { throw sys::NotImplementedException(); }
void UserConfiguration::ResetToDefault() { throw sys::NotImplementedException(); }

// Three passes in a fixed order. Resetting first keeps foldouts opened earlier out of the Default
// layer, and loading must finish before any manipulator reads, since the setters they call reach
// for dataSet_. An exception in the last pass leaves the remaining manipulators unread.
void UserConfiguration::Reset() {
    for (const auto& entry : manipulatorsByType_) entry.Value->Reset();
    LoadDataSet();
    for (const auto& entry : manipulatorsByType_) entry.Value->ReadFromDataSet(*dataSet_);
}

// Only the step is guarded. An exception thrown by the fallback goes on to the caller, so
// fallbacks should need no files.
SetPtr UserConfiguration::TryCatchExceptions(const std::function<SetPtr()>& step,
                                             const std::function<SetPtr()>& fallback) {
    try {
        return step();
    } catch (const std::exception&) {
        return fallback();
    }
}

SetPtr UserConfiguration::ReadResourceDataSet(const char* filename) {
    return DataSet::FromJsonText(engine::files::ReadAllText(engine::Content::ResourceFile(filename)));
}

void UserConfiguration::LoadDataSet() {
    // A missing or malformed built-in file counts as an empty set of deltas, so the merge below
    // needs no special case.
    SetPtr resourceDeltas = TryCatchExceptions([] { return ReadResourceDataSet(deltasResourcesFilename); },
                                               [] { return std::make_shared<DataSet>("Deltas"); });

    // Builds a new set on each call by having every manipulator add its child. It serves both as
    // the base under the default file and, alone, as the fallback when that file cannot be used.
    auto current = [this] {
        auto set = std::make_shared<DataSet>("Default");
        for (const auto& entry : manipulatorsByType_) entry.Value->WriteToDataSet(*set);
        return set;
    };
    defaultResourcesDataSet_ = TryCatchExceptions(
        [&] { return current()->ApplyDeltas(*ReadResourceDataSet(defaultResourcesFilename), false, "Default"); },
        current);

    // This layer is also the baseline SaveIfModified compares against, so it must stay free of
    // user changes.
    combinedResourcesDataSet_ = defaultResourcesDataSet_->ApplyDeltas(*resourceDeltas, true, "Combined Resources");

    SetPtr userDeltas = LoadUserDeltas();
    combinedUserDeltasDataSet_ = combinedResourcesDataSet_->ApplyDeltas(*userDeltas, true, "Combined User Deltas");
    // Both pointers name the same object, so later changes to the live set show in
    // combinedUserDeltasDataSet() too.
    dataSet_ = combinedUserDeltasDataSet_;
}

// Returns a usable set, never null, for a missing, unreadable or damaged file. The result of
// SaveSortedDataSet is ignored on purpose of flow: when the empty file cannot be written, that is
// logged and the run goes on with the set in memory.
SetPtr UserConfiguration::LoadUserDeltas() {
    const std::filesystem::path path = userDeltaSystemPath();
    auto fresh = [] { return std::make_shared<DataSet>("User Deltas"); };

    // Reading and parsing have separate try blocks because their failures are treated differently:
    // a file that cannot be read stays where it is, while one that was read but not parsed is
    // moved aside.
    std::string text;
    try {
        text = engine::files::ReadAllText(path);
    } catch (const sys::FileNotFoundException&) {
        // First start: nothing to read.
        auto set = fresh();
        SaveSortedDataSet(*set, path);
        return set;
    } catch (const sys::DirectoryNotFoundException&) {
        // The folder itself is missing here; SaveSortedDataSet creates it before writing.
        auto set = fresh();
        SaveSortedDataSet(*set, path);
        return set;
    } catch (const std::exception& e) {
        // There but unreadable: never write over what might be the player's settings.
        DebugLogging::LogWarning(logCategory, "Could not read the user configuration deltas " + path.string() + ": " +
                                                  e.what() + "; using none this run.");
        return fresh();
    }

    try {
        return DataSet::FromJsonText(text);
    } catch (const std::exception& e) {
        // Keep the damaged file for the player (or a developer) before starting afresh. The reason
        // is logged, never the contents.
        const std::filesystem::path aside = DamagedName(path);
        try {
            // The move has to succeed before anything is written to the old path, otherwise the
            // fresh set would replace the only copy of the damaged file.
            engine::files::Move(path, aside);
        } catch (const std::exception& moveError) {
            DebugLogging::LogWarning(logCategory, "The user configuration deltas " + path.string() +
                                                      " could not be read (" + ParseFailureReason(e) +
                                                      ") nor moved aside (" + moveError.what() +
                                                      "); using none this run and leaving the file as it is.");
            // Returns without saving, because the path still holds the damaged file.
            return fresh();
        }
        DebugLogging::LogWarning(logCategory, "The user configuration deltas " + path.string() +
                                                  " could not be read (" + ParseFailureReason(e) + "); kept as " +
                                                  aside.filename().string() + " and started afresh.");
        auto set = fresh();
        SaveSortedDataSet(*set, path);
        return set;
    }
}

bool UserConfiguration::SaveSortedDataSet(DataSet& set, const std::filesystem::path& path) {
    set.Sort();
    try {
        // The whole text is made before the folder or file is touched, so a set that fails to
        // serialise leaves the existing file as it was.
        const std::string text = set.ToJsonText(true);
        engine::files::EnsureDirectory(path.parent_path());
        engine::files::WriteAllText(path, text, engine::WriteOptions{.atomicReplace = true});
    } catch (const std::exception& e) {
        DebugLogging::LogWarning(logCategory, "Could not save the user configuration deltas to " + path.string() +
                                                  ": " + e.what());
        // Leaves before the modifications are cleared, so the set still shows what has not reached
        // the disk.
        return false;
    }
    set.ClearModifications();
    return true;
}

void UserConfiguration::SaveIfModified() {
    if (!dataSet_ || !dataSet_->modified()) return;
    // Compares with the resource layers and not with the last save, so the file is rewritten with
    // all user differences. If one switch was changed in an earlier run and another now, both
    // differ from the baseline and both are written.
    auto deltas = dataSet_->CalculateDeltasFrom(*combinedResourcesDataSet_, false, "User Deltas");
    // The live set stays modified when the file could not be written, so the next update tries again.
    if (SaveSortedDataSet(*deltas, userDeltaSystemPath())) dataSet_->ClearModifications();
}

// ---- Manipulator ------------------------------------------------------------------------------

UserConfiguration::Manipulator::~Manipulator() {
    // The handlers may hold a pointer to this manipulator, so a set that outlives it must not keep
    // them. Sets dropped by a reload have expired, and lock() returns null for them.
    for (const auto& s : subscriptions_) {
        if (auto set = s.set.lock()) set->onModificationRegistered.Unsubscribe(s.id);
    }
}

// Keeps only a weak reference, so following a set does not prolong its life. The id is what the
// destructor needs to unsubscribe.
void UserConfiguration::Manipulator::Follow(const SetPtr& set, sys::Delegate<void(const std::string&)> handler) {
    subscriptions_.push_back({set, set->onModificationRegistered.Subscribe(std::move(handler))});
}

// Looked up through the owner on each call and not cached, so after a reload it leads to the child
// in the new tree.
SetPtr UserConfiguration::Manipulator::dataSet() const { return GetChildDataSet(*owner_->dataSet_); }

SetPtr UserConfiguration::Manipulator::GetChildDataSet(const DataSet& parentDataSet) const {
    return parentDataSet.GetValue<SetPtr>(dataSetName());
}

SetPtr UserConfiguration::Manipulator::ReadFromDataSet(DataSet& parentDataSet) {
    SetPtr child;
    // A key that is present but holds null is treated like a missing one, which is why Replace is
    // used below and not Add.
    if (!parentDataSet.TryGetValue(dataSetName(), child) || !child) {
        child = std::make_shared<DataSet>(dataSetName());
        parentDataSet.Replace(dataSetName(), child);
    }
    // Subscribing before the overrides push values means that changes registered by their setters
    // already reach the live set.
    Follow(child, sys::Delegate<void(const std::string&)>(this, &Manipulator::OnDataSetModified));
    return child;
}

SetPtr UserConfiguration::Manipulator::WriteToDataSet(DataSet& parentDataSet) {
    // An existing child is reused with its contents, so overrides write their values with Replace
    // and do not assume an empty set.
    if (parentDataSet.ContainsKey(dataSetName())) return GetChildDataSet(parentDataSet);
    auto child = std::make_shared<DataSet>(dataSetName());
    parentDataSet.Add(dataSetName(), child, false);
    return child;
}

void UserConfiguration::Manipulator::RegisterRemoval(const std::string& category) {
    auto child = dataSet();
    // The key is registered although it is gone, because a removal is also a change that has to be
    // saved.
    child->Remove(category);
    child->RegisterModification(category);
}

// The child's key is dropped and the child's own name is passed up: a change to "muteSfxKey" marks
// "Audio" in the live set.
void UserConfiguration::Manipulator::OnDataSetModified(const std::string&) {
    owner_->dataSet_->RegisterModification(dataSetName());
}

// Setters only mark the tree; the disk is touched here. Several changes between two calls
// therefore cost one write, and a call with nothing modified does none.
void UserConfiguration::Manipulator::Update() { owner_->SaveIfModified(); }

// ---- AudioManipulator -------------------------------------------------------------------------

void UserConfiguration::AudioManipulator::SetAllMutedTarget(std::function<void(bool)> target) {
    // Installing a target does not call it with the current value; it hears of the next
    // setMuteAll. An empty function uninstalls it.
    std::lock_guard lock(AllMutedMutex());
    AllMutedTarget() = std::move(target);
}

bool UserConfiguration::AudioManipulator::muteAll() const {
    return PlayerPreferences::HasKey(muteAllKey) && PlayerPreferences::GetInt(muteAllKey) != 0;
}

void UserConfiguration::AudioManipulator::setMuteAll(bool value) {
    // There is no comparison with the old value, unlike the two setters below, so the target is
    // told of the state on every load as well. The key is registered each time too.
    RegisterModification<bool>(muteAllKey, value);
    PlayerPreferences::SetInt(muteAllKey, value ? 1 : 0);
    std::function<void(bool)> target;
    {
        std::lock_guard lock(AllMutedMutex());
        // The target is copied under the lock and called after it is released. The mutex is not
        // recursive, so a target that called SetAllMutedTarget would otherwise block on itself.
        target = AllMutedTarget();
    }
    if (target) target(value);
}

bool UserConfiguration::AudioManipulator::muteSfx() const {
    return PlayerPreferences::GetIntOrSetDefault(muteSfxKey, 0) != 0;
}

bool UserConfiguration::AudioManipulator::muteMusic() const {
    return PlayerPreferences::GetIntOrSetDefault(muteMusicKey, 0) != 0;
}

// Updates the configuration and the preference together, so that the two stay in step. The caller
// decides about equality beforehand.
void UserConfiguration::AudioManipulator::SetStoredFlag(const char* key, bool value, bool flush) {
    RegisterModification<bool>(key, value);
    PlayerPreferences::SetInt(key, value ? 1 : 0);
    if (flush) PlayerPreferences::Save();
}

void UserConfiguration::AudioManipulator::setMuteSfx(bool value) {
    // Compares with the stored preference, so loading a value that already holds neither marks the
    // set nor flushes the store.
    if (value != muteSfx()) SetStoredFlag(muteSfxKey, value, true);
}

void UserConfiguration::AudioManipulator::setMuteMusic(bool value) {
    if (value != muteMusic()) SetStoredFlag(muteMusicKey, value, true);
}

SetPtr UserConfiguration::AudioManipulator::WriteToDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::WriteToDataSet(parentDataSet);
    child->Replace(muteAllKey, muteAll());
    child->Replace(muteSfxKey, muteSfx());
    child->Replace(muteMusicKey, muteMusic());
    return child;
}

SetPtr UserConfiguration::AudioManipulator::ReadFromDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::ReadFromDataSet(parentDataSet);
    // The setters write to the owner's live set, not to the argument. This fits because Reset
    // passes the live set here; another parent would be read while the live set was changed.
    setMuteAll(child->GetValue<bool>(muteAllKey));
    setMuteSfx(child->GetValue<bool>(muteSfxKey));
    setMuteMusic(child->GetValue<bool>(muteMusicKey));
    return child;
}

// ---- DebugLoggingManipulator ------------------------------------------------------------------

UserConfiguration::DebugLoggingManipulator::DebugLoggingManipulator(UserConfiguration& owner) : Manipulator(owner) {
    // Caught here so that a missing handler does not stop the whole configuration from being
    // built. manipulator_ then stays null, and loading and writing test for that.
    try {
        manipulator_ = std::make_unique<DebugLogging::Manipulator>();
    } catch (const std::exception& e) {
        // The engine's own log stays in place; the switches still work.
        engine::Debug::LogWarning(std::string("The category log handler could not be installed (") + e.what() +
                                  "); the configuration serves the logging switches only.");
    }
}

// Turns a null handler into an exception, so the category methods need no check of their own.
DebugLogging::Manipulator& UserConfiguration::DebugLoggingManipulator::Categories() const {
    if (!manipulator_) throw sys::InvalidOperationException("The category log handler is not installed.");
    return *manipulator_;
}

SetPtr UserConfiguration::DebugLoggingManipulator::loggingFlagsDataSet() const {
    return dataSet()->GetValue<SetPtr>(debugLoggingFlagsKey);
}

// The switches live in program-wide atomics, not in this object, so they are read at the source
// and can also change without passing through here.
bool UserConfiguration::DebugLoggingManipulator::serialisableDebugString() const {
    return TypeHelper::serialisableDebugString.load();
}
void UserConfiguration::DebugLoggingManipulator::setSerialisableDebugString(bool value) {
    SetSwitch(TypeHelper::serialisableDebugString, serialisableDebugStringKey, value);
}
bool UserConfiguration::DebugLoggingManipulator::logWithTimeStamp() const { return DebugLogging::logWithTimeStamp.load(); }
void UserConfiguration::DebugLoggingManipulator::setLogWithTimeStamp(bool value) {
    SetSwitch(DebugLogging::logWithTimeStamp, logWithTimeStampKey, value);
}
bool UserConfiguration::DebugLoggingManipulator::logSelectedMessagesToFile() const {
    return DebugLogging::logSelectedMessagesToFile.load();
}
void UserConfiguration::DebugLoggingManipulator::setLogSelectedMessagesToFile(bool value) {
    SetSwitch(DebugLogging::logSelectedMessagesToFile, logSelectedMessagesToFileKey, value);
}
bool UserConfiguration::DebugLoggingManipulator::logAllMessagesToFile() const {
    return DebugLogging::logAllMessagesToFile.load();
}
void UserConfiguration::DebugLoggingManipulator::setLogAllMessagesToFile(bool value) {
    SetSwitch(DebugLogging::logAllMessagesToFile, logAllMessagesToFileKey, value);
}
bool UserConfiguration::DebugLoggingManipulator::logAllMessagesWithCallstackToFile() const {
    return DebugLogging::logAllMessagesWithCallstackToFile.load();
}
void UserConfiguration::DebugLoggingManipulator::setLogAllMessagesWithCallstackToFile(bool value) {
    SetSwitch(DebugLogging::logAllMessagesWithCallstackToFile, logAllMessagesWithCallstackToFileKey, value);
}

// An equal value returns early, so loading an unchanged configuration leaves the set unmarked. The
// change is registered before the flag is stored: if registering throws, the flag keeps its old
// value.
void UserConfiguration::DebugLoggingManipulator::SetSwitch(std::atomic<bool>& flag, const char* key, bool value) {
    if (flag.load() == value) return;
    RegisterModification<bool>(key, value);
    flag.store(value);
}

void UserConfiguration::DebugLoggingManipulator::RegisterMissingCategory(const std::string& category) {
    auto flags = Categories().GetLogTypeFlagsForCategory(category);
    Categories().SetLogTypeFlagsForCategory(category, flags);
    auto set = loggingFlagsDataSet();
    // Add, unlike the Replace in EnableDebugLogging, makes registering the same category twice an
    // error.
    set->Add(category, flags);
    set->RegisterModification(category);
}

void UserConfiguration::DebugLoggingManipulator::EnableDebugLogging(const std::string& category, LogType logType,
                                                                    bool enabled) {
    // Starts from the category's current flags and alters one log type, so the others keep their
    // state. A category unknown to the handler raises KeyNotFoundException.
    auto flags = Categories().GetLogTypeFlagsForCategory(category);
    flags->Set(logType, enabled);
    Categories().SetLogTypeFlagsForCategory(category, flags);
    auto set = loggingFlagsDataSet();
    // Replace serves both a category already listed and one that is new to the set.
    set->Replace(category, flags);
    set->RegisterModification(category);
}

bool UserConfiguration::DebugLoggingManipulator::IsDebugLoggingEnabled(const std::string& category,
                                                                       LogType logType) const {
    return Categories().GetLogTypeFlagsForCategory(category)->Get(logType);
}

SetPtr UserConfiguration::DebugLoggingManipulator::WriteToDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::WriteToDataSet(parentDataSet);
    auto flagsSet = std::make_shared<DataSet>(debugLoggingFlagsKey);
    Collections::Generic::HashSet<std::string> none;
    // Without a handler the loop runs over the empty set, so an empty flags set is written and the
    // switches below are still included.
    for (const std::string& category : manipulator_ ? manipulator_->allCategories : none) {
        std::shared_ptr<LogTypeFlags> flags;
        try {
            // Cloned so that this layer has a flags object of its own, separate from the one the
            // handler gave out.
            flags = Categories().GetLogTypeFlagsForCategory(category)->Clone();
        } catch (const sys::KeyNotFoundException&) {
            // Declared after the handler was made: it behaves with the default flags.
            flags = std::make_shared<LogTypeFlags>();
        }
        flagsSet->Add(category, flags);
    }
    child->Replace(debugLoggingFlagsKey, flagsSet);
    child->Replace(serialisableDebugStringKey, serialisableDebugString());
    child->Replace(logWithTimeStampKey, logWithTimeStamp());
    child->Replace(logSelectedMessagesToFileKey, logSelectedMessagesToFile());
    child->Replace(logAllMessagesToFileKey, logAllMessagesToFile());
    child->Replace(logAllMessagesWithCallstackToFileKey, logAllMessagesWithCallstackToFile());
    return child;
}

SetPtr UserConfiguration::DebugLoggingManipulator::ReadFromDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::ReadFromDataSet(parentDataSet);
    try {
        // A missing key throws before anything has been applied, and the catch below then reads
        // the set in its older form.
        auto flagsSet = child->GetValue<SetPtr>(debugLoggingFlagsKey);
        for (const std::string& category : flagsSet->allKeys()) {
            auto flags = flagsSet->GetValue<std::shared_ptr<LogTypeFlags>>(category);
            // Without a handler the flags are still read, so they stay in the tree, but are
            // applied to nothing.
            if (manipulator_) manipulator_->SetLogTypeFlagsForCategory(category, flags);
        }
        // A strong pointer would form a cycle: the child holds the flags set, which holds this
        // handler, which would hold the child. Neither would ever be freed.
        std::weak_ptr<DataSet> weakChild = child;
        Follow(flagsSet, [weakChild](const std::string& category) {
            // Passes the change up one level. The child's own subscription then marks
            // "DebugLogging" in the live set, so a category two levels down still leads to a save.
            if (auto c = weakChild.lock()) c->RegisterModification(category);
        });
        // All five values are read before the first setter runs, so a missing key leaves every
        // switch unchanged.
        const bool stringSwitch = child->GetBool(serialisableDebugStringKey);
        const bool timeStamp = child->GetBool(logWithTimeStampKey);
        const bool selected = child->GetBool(logSelectedMessagesToFileKey);
        const bool all = child->GetBool(logAllMessagesToFileKey);
        const bool callstack = child->GetBool(logAllMessagesWithCallstackToFileKey);
        setSerialisableDebugString(stringSwitch);
        setLogWithTimeStamp(timeStamp);
        setLogSelectedMessagesToFile(selected);
        setLogAllMessagesToFile(all);
        setLogAllMessagesWithCallstackToFile(callstack);
    } catch (const sys::KeyNotFoundException&) {
        // The older form: every key of the set is a category with its log types.
        for (const std::string& category : child->allKeys()) {
            auto flags = child->GetValue<std::shared_ptr<LogTypeFlags>>(category);
            if (manipulator_) manipulator_->SetLogTypeFlagsForCategory(category, flags);
        }
    }
    return child;
}

// ---- EditorBranchManipulator ------------------------------------------------------------------

void UserConfiguration::EditorBranchManipulator::SetForceBranch(bool value) {
    // An equal value is no change. With the initial name "develop", loading "develop" registers
    // nothing, while another name is stored and marks the set.
    if (value == forceGitBranch) return;
    forceGitBranch = value;
    RegisterModification<bool>(forceBranchKey, value);
}

void UserConfiguration::EditorBranchManipulator::SetForcedBranchName(const std::string& value) {
    if (value == forcedGitBranchName) return;
    forcedGitBranchName = value;
    RegisterModification<std::string>(forcedBranchNameKey, value);
}

SetPtr UserConfiguration::EditorBranchManipulator::WriteToDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::WriteToDataSet(parentDataSet);
    child->Replace(forceBranchKey, forceGitBranch);
    child->Replace(forcedBranchNameKey, forcedGitBranchName);
    return child;
}

SetPtr UserConfiguration::EditorBranchManipulator::ReadFromDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::ReadFromDataSet(parentDataSet);
    SetForceBranch(child->GetValue<bool>(forceBranchKey));
    SetForcedBranchName(child->GetValue<std::string>(forcedBranchNameKey));
    return child;
}

// ---- FoldoutManipulator -----------------------------------------------------------------------

void UserConfiguration::FoldoutManipulator::SetOpen(const std::string& id, bool open) {
    if (open) {
        // Add and Remove report whether the set of ids changed, so opening an open foldout or
        // closing a closed one registers nothing.
        if (openFoldoutIds.Add(id)) RegisterModification<bool>(id, true);
    } else if (openFoldoutIds.Remove(id)) {
        // A closed foldout has its key removed and not set to false, so the child set does not
        // grow with every foldout ever touched.
        RegisterRemoval(id);
    }
}

SetPtr UserConfiguration::FoldoutManipulator::WriteToDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::WriteToDataSet(parentDataSet);
    for (const std::string& id : openFoldoutIds) child->Replace(id, true);
    return child;
}

SetPtr UserConfiguration::FoldoutManipulator::ReadFromDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::ReadFromDataSet(parentDataSet);
    for (const std::string& id : child->allKeys()) {
        // Adds to the ids directly and not through SetOpen, which would register a modification
        // and write to the child while its keys are being walked. A key whose value is false is
        // left closed.
        if (child->GetValue<bool>(id)) openFoldoutIds.Add(id);
    }
    return child;
}

// ---- PerformanceManipulator -------------------------------------------------------------------

LogType UserConfiguration::PerformanceManipulator::performanceCounterLogType() const {
    // The value is held outside this object, so a new configuration starts from whatever is in
    // force.
    return detail::PerformanceLogType();
}

void UserConfiguration::PerformanceManipulator::setPerformanceCounterLogType(LogType value) {
    // Skipping an equal value keeps a load that changes nothing from marking the live set.
    if (value == detail::PerformanceLogType()) return;
    detail::SetPerformanceLogType(value);
    RegisterModification<LogType>(performanceCounterLogTypeKey, value);
}

SetPtr UserConfiguration::PerformanceManipulator::WriteToDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::WriteToDataSet(parentDataSet);
    child->Replace(performanceCounterLogTypeKey, performanceCounterLogType());
    return child;
}

SetPtr UserConfiguration::PerformanceManipulator::ReadFromDataSet(DataSet& parentDataSet) {
    auto child = Manipulator::ReadFromDataSet(parentDataSet);
    // JSON has no enum type, so a value from a file may be held differently from the LogType that
    // WriteToDataSet puts in; GetEnum is used here where the other manipulators use GetValue.
    setPerformanceCounterLogType(child->GetEnum<LogType>(performanceCounterLogTypeKey));
    return child;
}

}  // namespace Quorvale::Configuration
