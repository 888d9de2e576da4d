/*
 * Keeps typed preference values in a map that is filled from one JSON file on first use and
 * written back as a whole on an explicit save. Reads and changes of values take the store's mutex
 * and load lazily; changes touch only the map and raise a dirty flag, which saving clears. Loading
 * and saving share the folder lock, the locked-out flag and the flag for a file that must not be
 * overwritten. A process-wide store is built on demand over the application's data folder and
 * saved by a quit handler.
 */
#include "engine/core/services/prefs.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace engine {
namespace {

constexpr const char* kLogTag = "engine.Preferences";
constexpr int kFormat = 1;

// Thrown while reading a file whose contents are not a preference file; the text never quotes
// the contents, which may hold secrets.
struct DamagedFile {
    std::string reason;
};

// Uses the serializer as the validator: dump() throws on invalid UTF-8 by default. Checking in the
// setters keeps one bad text from making each later Save fail when the whole document is dumped.
void RequireUtf8(const std::string& text, const char* paramName) {
    try {
        (void)Json(text).dump();
    } catch (const Json::exception&) {
        throw sys::ArgumentException("Preference keys and texts must be valid UTF-8.", paramName);
    }
}

// Floats that are not finite are the texts "NaN", "Infinity" and "-Infinity", as in typed JSON.
float FloatFromJson(const Json& value) {
    try {
        return sys::json::detail::ReadFloat(value, "System.Single");
    } catch (const sys::FormatException&) {
        // The exception does not tell the two cases apart, so the JSON type picks the reason: a
        // refused number is out of range, anything else, such as true, is the wrong kind.
        throw DamagedFile{value.is_number() ? "a float entry is out of range" : "a float entry holds something else"};
    }
}

std::int32_t IntFromJson(const Json& value) {
    // Stops 1.5 and "7" here; 3000000000 is an integer to JSON and passes, so its range is left to
    // ReadInteger.
    if (!value.is_number_integer()) throw DamagedFile{"an int entry holds something else"};
    try {
        return sys::json::detail::ReadInteger<std::int32_t>(value);
    } catch (const sys::FormatException&) {
        throw DamagedFile{"an int entry is out of range"};
    }
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path folder) : folder_(std::move(folder)) {}

PreferenceStore::~PreferenceStore() {
    // Closing the descriptor is what gives up the folder lock; there is no separate unlock.
    if (lockFd_ >= 0) ::close(lockFd_);
}

// One writer per data folder: an advisory lock on the folder itself (the file is replaced on
// every save, so a lock on it would not last), held for the store's life. False only when
// another store, in this process or another, holds it; a folder that does not exist yet or a file
// system without locks leaves the store unguarded.
bool PreferenceStore::TryLock() {
    // A held lock must answer here: opening the folder again would make a second open file
    // description, whose flock would conflict with the store's own.
    if (lockFd_ >= 0) return true;
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return true;
    }
    // Saved first because close may change errno.
    int error = errno;
    ::close(fd);
    // Any other error counts as unguarded: the answer is true while lockFd_ stays -1, so the next
    // call tries again.
    return error != EWOULDBLOCK;
}

fs::path PreferenceStore::FilePath() const { return folder_.empty() ? fs::path() : folder_ / kFileName; }

// Needs mutex_ held, as Load takes no mutex itself. loaded_ is set only after Load returns, so an
// exception that escapes it means another attempt on the next call; a damaged or unreadable file
// is handled inside and counts as loaded.
void PreferenceStore::EnsureLoaded() {
    if (loaded_) return;
    Load();
    loaded_ = true;
}

void PreferenceStore::Load() {
    values_.clear();
    if (folder_.empty()) return;
    fs::path path = FilePath();
    // Locking comes before reading, so that another store cannot save between this store's read
    // and its own save. lockedOut_ must also be known before the parse, since Damaged decides by
    // it whether the file may be moved.
    if (!TryLock()) {
        lockedOut_ = true;
        Logger::Log(LogType::Warning, kLogTag,
                    "The preferences in '" + folder_.string() +
                        "' are in use by another running instance; changes made here will not be saved.");
    }
    // No file is the normal first run: the map stays empty and nothing is logged.
    if (!files::FileExists(path)) return;
    std::string text;
    try {
        text = files::ReadAllText(path);
    } catch (const std::exception& e) {
        // Not damaged, only unreadable now: keep it where it is, but never write over it.
        damagedFileInPlace_ = true;
        Logger::Log(LogType::Warning, kLogTag, std::string("Could not read the preferences: ") + e.what());
        return;
    }
    try {
        Json root;
        try {
            root = sys::json::Parse(text);
        } catch (const sys::FormatException& e) {
            throw DamagedFile{e.what()};  // never quotes the text
        }
        // The object test comes first because indexing another JSON type by key throws.
        if (!root.is_object() || !root.contains("entries") || !root["entries"].is_object())
            throw DamagedFile{"no \"entries\" object"};
        // A file of another format number takes the damage path too, so it is moved aside instead
        // of being overwritten.
        if (!root.contains("format") || root["format"] != kFormat) throw DamagedFile{"unknown format"};
        // Filled separately and moved into values_ only once every entry has passed, so a bad
        // tenth entry does not leave the first nine loaded.
        std::map<std::string, Value> loaded;
        for (const auto& [key, entry] : root["entries"].items()) {
            // An entry such as "volume": {"float": 0.5} has exactly one member, whose key gives
            // the kind and whose value gives the content.
            if (!entry.is_object() || entry.size() != 1) throw DamagedFile{"an entry is not {kind: value}"};
            const std::string& kind = entry.begin().key();
            const Json& value = entry.begin().value();
            if (kind == "int") {
                loaded[key] = IntFromJson(value);
            } else if (kind == "float") {
                loaded[key] = FloatFromJson(value);
            } else if (kind == "string") {
                if (!value.is_string()) throw DamagedFile{"a string entry holds something else"};
                loaded[key] = value.get<std::string>();
            } else {
                throw DamagedFile{"an entry has an unknown kind"};
            }
        }
        values_ = std::move(loaded);
    } catch (const DamagedFile& damaged) {
        Damaged(damaged.reason);
    } catch (const std::exception&) {
        // Whatever else goes wrong with the contents is damage too; its text may quote them.
        Damaged("it could not be understood");
    }
}

void PreferenceStore::Damaged(const std::string& reason) {
    // Raised before the attempt to move the file; KeepAside lowers it only when the rename works.
    // A locked-out store skips the rename, because the file belongs to the lock's holder.
    damagedFileInPlace_ = true;
    std::string message = "The preferences file '" + FilePath().string() + "' is damaged (" + reason + ")";
    if (lockedOut_) message += "; the instance that uses it keeps it, and the preferences start empty here.";
    else if (auto aside = KeepAside()) message += "; it was kept as '" + aside->string() + "' and the preferences start empty.";
    else message += "; it could not be moved aside and will not be written over.";
    Logger::Log(LogType::Warning, kLogTag, message);
}

// Renames the file in place to "<file>.damaged-<n>" with the first free n.
std::optional<fs::path> PreferenceStore::KeepAside() {
    fs::path path = FilePath();
    // With ".damaged-1" taken and ".damaged-2" free, the file becomes
    // "preferences.json.damaged-2". When all 999 names are taken the result is empty and the flag
    // stays set.
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        if (files::Exists(aside)) continue;
        try {
            files::Move(path, aside);
            damagedFileInPlace_ = false;
            return aside;
        } catch (const std::exception& e) {
            Logger::Log(LogType::Warning, kLogTag, std::string("Could not keep the damaged preferences aside: ") + e.what());
            // A failed move ends the search instead of trying the next number; the flag stays set,
            // so Save tries again before it writes.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool PreferenceStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    return values_.contains(key);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for another kind, and nothing is converted: after SetInt("volume", 1),
    // GetFloat("volume", 0.5f) answers 0.5.
    auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    // Checked before the lock and the load, so a refused call leaves the store untouched.
    RequireUtf8(key, "key");
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    // Assigning replaces the kind as well as the value, and the store becomes dirty even when the
    // value is the same.
    values_[key] = static_cast<std::int32_t>(value);
    dirty_ = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    RequireUtf8(key, "key");
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    values_[key] = value;
    dirty_ = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    RequireUtf8(key, "key");
    RequireUtf8(value, "value");
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    values_[key] = value;
    dirty_ = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    // Removing a key that is not there causes no write later.
    if (values_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

// Does not load: nothing can be unsaved before the first load, so the flag is already right.
bool PreferenceStore::HasUnsavedChanges() {
    std::lock_guard lock(mutex_);
    return dirty_;
}

bool PreferenceStore::LockedOut() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    // The folder may have been made since the load; the lock is taken once it exists.
    if (!lockedOut_ && !folder_.empty() && !TryLock()) lockedOut_ = true;
    return lockedOut_;
}

void PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    // Comes before the folder check, so saving an unchanged memory-only store succeeds quietly.
    if (!dirty_) return;
    if (folder_.empty()) throw sys::IOException("The preferences have no data folder to be saved in.");
    // The folder must exist before TryLock, which opens the folder itself; a first run takes its
    // lock here.
    files::EnsureDirectory(folder_);
    if (lockedOut_ || !TryLock()) {
        lockedOut_ = true;
        throw sys::IOException("The preferences in '" + folder_.string() +
                               "' are in use by another running instance; they are not written over.");
    }
    // If the file has vanished since the load there is nothing to protect, and the write goes
    // ahead.
    if (damagedFileInPlace_ && files::Exists(FilePath()) && !KeepAside())
        throw sys::IOException("The preferences file '" + FilePath().string() +
                               "' could not be read or kept aside; it is not written over.");
    // Made an object explicitly: with no values it is written as {}, whereas a null would be
    // rejected as damage on the next load.
    Json entries = Json::object();
    for (const auto& [key, value] : values_) {
        // 42 under "lives" becomes "lives": {"int": 42}. Naming the kind lets Load tell the int 1
        // from the float 1.
        if (auto* i = std::get_if<std::int32_t>(&value)) entries[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) entries[key] = {{"float", sys::json::detail::FloatValue(*f)}};
        else entries[key] = {{"string", std::get<std::string>(value)}};
    }
    Json root = {{"format", kFormat}, {"entries", std::move(entries)}};
    files::WriteAllText(FilePath(), root.dump(1, '\t') + "\n", {.atomicReplace = true, .ownerOnly = true});
    // Reached only when the write did not throw; after a failure both flags keep their state and
    // the next Save tries again.
    damagedFileInPlace_ = false;
    dirty_ = false;
}

// ---- process-wide store

namespace {

struct PreferencesState {
    std::mutex mutex;
    std::shared_ptr<PreferenceStore> store;
    bool quitHooked = false;
};

// Allocated once and not deleted, so code that runs during static destruction can still reach the
// store.
PreferencesState& PrefState() {
    static PreferencesState* state = new PreferencesState();
    return *state;
}

std::shared_ptr<PreferenceStore> CurrentStore() {
    auto& state = PrefState();
    std::lock_guard lock(state.mutex);
    if (!state.store) {
        // Stays empty when the data path cannot be had, which gives a memory-only store; later
        // calls reuse that store and do not ask for the path again.
        fs::path folder;
        try {
            folder = Application::PersistentDataPath();
        } catch (const std::exception& e) {
            Logger::Log(LogType::Error, kLogTag,
                        std::string("No data folder; preferences are kept in memory only: ") + e.what());
        }
        state.store = std::make_shared<PreferenceStore>(folder);
    }
    // Subscribed once, however often the store is replaced. The handler goes through
    // Preferences::Save, so it saves the store that is current at quit.
    if (!state.quitHooked) {
        state.quitHooked = true;
        Application::Quitting().Subscribe([] {
            try {
                Preferences::Save();
            } catch (...) {
                Debug::LogException(std::current_exception(), "Preferences.Save at quit");
            }
        });
    }
    return state.store;
}

}  // namespace

PreferenceStore& Preferences::Store() {
    // The state keeps the store alive; replacing it is for tests, between uses.
    return *CurrentStore();
}

std::shared_ptr<PreferenceStore> Preferences::SetStore(std::shared_ptr<PreferenceStore> store) {
    auto& state = PrefState();
    std::lock_guard lock(state.mutex);
    // The old store is handed to the caller, so its folder lock lasts until the last owner lets go
    // of it.
    auto previous = std::move(state.store);
    state.store = std::move(store);  // null: made again from the data folder on next use
    return previous;
}

}  // namespace engine
