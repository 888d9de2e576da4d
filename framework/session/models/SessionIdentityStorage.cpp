/*
 * Keeps one identity text under a single preferences key and controls what may be written there.
 * Nothing is cached, so each read goes back to the preferences. Storing runs the path check, while
 * reading does not repeat it.
 */
#include "framework/session/models/SessionIdentityStorage.hpp"

#include "engine/lang/errors.hpp"
#include "framework/core/application/PlayerPreferences.hpp"

namespace Quorvale::Game {

using Utilities::PlayerPreferences;

bool SessionIdentityStorage::HasStoredSessionIdentity() { return !StoredSessionIdentity().empty(); }

std::string SessionIdentityStorage::StoredSessionIdentity() {
    return PlayerPreferences::GetStringOrSetDefault(SessionIdentityKey, std::string());
}

void SessionIdentityStorage::StoreSessionIdentity(const std::string& identity) {
    // The check runs before the write, so a refused identity leaves the stored one as it was.
    CheckPathSafe(identity);
    PlayerPreferences::SetString(SessionIdentityKey, identity);
    PlayerPreferences::Save();
}

void SessionIdentityStorage::DeleteStoredSessionIdentity() {
    PlayerPreferences::DeleteKey(SessionIdentityKey);
    PlayerPreferences::Save();
}

bool SessionIdentityStorage::IsPathSafe(std::string_view identity) noexcept {
    if (identity.empty()) return false;
    for (char c : identity) {
        // Explicit ranges keep the result independent of the locale: "ab-1" passes, while "../a"
        // fails at its first dot.
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!safe) return false;
    }
    return true;
}

void SessionIdentityStorage::CheckPathSafe(std::string_view identity) {
    if (!IsPathSafe(identity)) {
        throw sys::ArgumentException("A session identity must be made of letters, digits, '_' and '-' only.", "identity");
    }
}

}  // namespace Quorvale::Game
