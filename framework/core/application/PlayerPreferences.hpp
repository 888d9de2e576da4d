#pragma once
// Typed access to the engine's stored-preference store. The plain getters refuse a missing key
// rather than answer a default. Some values are secrets (the stored login, the social-network
// token): nothing here logs, and no error names a value, only the key. The store keeps its file
// readable by its owner only.
#include <string>

#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale::Utilities {

class PlayerPreferences {
public:
    static inline const DebugLogging::Category LogCategory{"Quorvale.Utilities.PlayerPreferences"};

    static bool HasKey(const std::string& key);
    // A missing key is a KeyNotFoundException "Key [key] was not found in the player preferences!".
    static int GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);
    // The stored value, or the default when the key is missing; the default is not stored.
    static int GetIntOrSetDefault(const std::string& key, int defaultValue);
    static float GetFloatOrSetDefault(const std::string& key, float defaultValue);
    static std::string GetStringOrSetDefault(const std::string& key, const std::string& defaultValue);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store now. The writers report nothing to the caller: a failure is logged.
    static void Save();
};

}  // namespace Quorvale::Utilities
