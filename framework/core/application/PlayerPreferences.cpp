/*
 * Forwards calls to the engine's preference store and decides what a caller sees when something
 * goes wrong. The plain getters check the key first and throw, the defaulting getters fall back to
 * the caller's value, and the writers run inside Guarded, which logs a failure and returns
 * normally. No preference is cached here, so each call goes to the store.
 */
#include "framework/core/application/PlayerPreferences.hpp"

#include "engine/core/services/prefs.hpp"
#include "engine/lang/errors.hpp"

namespace Quorvale::Utilities {
namespace {

// Called before the plain getters read, so that a missing key is reported instead of passing for a
// stored value.
void RequireKey(const std::string& key) {
    if (!engine::Preferences::HasKey(key)) {
        throw sys::KeyNotFoundException("Key [" + key + "] was not found in the player preferences!");
    }
}

}  // namespace

bool PlayerPreferences::HasKey(const std::string& key) { return engine::Preferences::HasKey(key); }

int PlayerPreferences::GetInt(const std::string& key) {
    RequireKey(key);
    return engine::Preferences::GetInt(key);
}

float PlayerPreferences::GetFloat(const std::string& key) {
    RequireKey(key);
    return engine::Preferences::GetFloat(key);
}

std::string PlayerPreferences::GetString(const std::string& key) {
    RequireKey(key);
    return engine::Preferences::GetString(key);
}

// With the key missing, a call with default 5 returns 5, and HasKey still answers false
// afterwards.
int PlayerPreferences::GetIntOrSetDefault(const std::string& key, int defaultValue) {
    return engine::Preferences::HasKey(key) ? engine::Preferences::GetInt(key, defaultValue) : defaultValue;
}

float PlayerPreferences::GetFloatOrSetDefault(const std::string& key, float defaultValue) {
    return engine::Preferences::HasKey(key) ? engine::Preferences::GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPreferences::GetStringOrSetDefault(const std::string& key, const std::string& defaultValue) {
    return engine::Preferences::HasKey(key) ? engine::Preferences::GetString(key, defaultValue) : defaultValue;
}

// The writers report nothing to their callers; a failure of the store is logged. The store's
// error texts name the key or the file, never a value.
namespace {
// Runs one store call and turns a std::exception into a log line, so a normal return from a writer
// does not prove that anything was stored. Exceptions of other types still reach the caller.
template <class F>
void Guarded(const char* operation, F&& write) {
    try {
        write();
    } catch (const std::exception& e) {
        // Some preferences are secrets, so keep values out of this text; the operation name and
        // the store's message are enough.
        DebugLogging::LogError(PlayerPreferences::LogCategory, std::string(operation) + " failed: " + e.what());
    }
}
}  // namespace

void PlayerPreferences::SetInt(const std::string& key, int value) {
    // Capturing by reference is valid because Guarded calls the lambda before it returns.
    Guarded("SetInt", [&] { engine::Preferences::SetInt(key, value); });
}
void PlayerPreferences::SetFloat(const std::string& key, float value) {
    Guarded("SetFloat", [&] { engine::Preferences::SetFloat(key, value); });
}
void PlayerPreferences::SetString(const std::string& key, const std::string& value) {
    Guarded("SetString", [&] { engine::Preferences::SetString(key, value); });
}
void PlayerPreferences::DeleteKey(const std::string& key) {
    Guarded("DeleteKey", [&] { engine::Preferences::DeleteKey(key); });
}
void PlayerPreferences::DeleteAll() {
    Guarded("DeleteAll", [] { engine::Preferences::DeleteAll(); });
}
void PlayerPreferences::Save() {
    Guarded("Save", [] { engine::Preferences::Save(); });
}

}  // namespace Quorvale::Utilities
