#pragma once
// The stored-preference store: integers, floats and texts under text keys, kept between runs as
// one JSON file in the data folder. Values change in memory at once and reach the disk only on
// Save (and when the application quits); the file is replaced atomically and is readable by its
// owner only, since it holds the login token. Values are never written to the log.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // folder: where the file lives; empty keeps the store in memory only (Save then fails).
    explicit PreferenceStore(std::filesystem::path folder);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(const std::string& key);
    // A missing key, or one holding a value of another kind, answers the default.
    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    std::string GetString(const std::string& key, const std::string& defaultValue = {});

    // Keys and texts must be UTF-8 (ArgumentException otherwise) so that the file can hold them.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store if anything changed since the last write. Failure is an IOException and
    // leaves both the old file and the changes in memory as they were. Only one store at a time
    // writes a folder's file: the first to load it holds an advisory lock on the folder until it
    // is destroyed; another store (in another process too) reads the file but never saves.
    void Save();
    bool HasUnsavedChanges();
    // Whether another store holds the folder's lock, so that this one never saves. Other files
    // of the data folder that must have one writer (the local profile) follow the same lock.
    bool LockedOut();

    std::filesystem::path FilePath() const;

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    void EnsureLoaded();
    void Load();
    std::optional<std::filesystem::path> KeepAside();
    void Damaged(const std::string& reason);
    bool TryLock();

    std::mutex mutex_;
    std::filesystem::path folder_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool damagedFileInPlace_ = false;  // a damaged file could not be moved aside yet
    bool lockedOut_ = false;           // another store holds the folder's lock
    int lockFd_ = -1;
    std::map<std::string, Value> values_;
};

// The process-wide store over the application's data folder, saved when the application quits.
class Preferences {
public:
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }

    static PreferenceStore& Store();
    // Installs a store (tests) and returns the previous one; null goes back to the data folder's.
    static std::shared_ptr<PreferenceStore> SetStore(std::shared_ptr<PreferenceStore> store);
};

class ScopedPreferenceStore {
public:
    explicit ScopedPreferenceStore(std::shared_ptr<PreferenceStore> store)
        : previous_(Preferences::SetStore(std::move(store))) {}
    ~ScopedPreferenceStore() { Preferences::SetStore(std::move(previous_)); }
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

private:
    std::shared_ptr<PreferenceStore> previous_;
};

}  // namespace engine
