#pragma once
// The device's session identity in the stored preferences. The identity is a credential and the
// name of the local profile file, so it is never logged, and only an identity of letters, digits,
// "_" and "-" is stored or used where it becomes part of a path.
#include <string>
#include <string_view>

namespace Quorvale::Game {

class SessionIdentityStorage {
public:
    static inline const std::string SessionIdentityKey = "SessionIdentity";

    // Stored, and not empty.
    static bool HasStoredSessionIdentity();
    // The stored text, empty when there is none (reading stores nothing).
    static std::string StoredSessionIdentity();
    // Stores the identity and saves the store. An identity that is not path-safe is an
    // ArgumentException that does not name it.
    static void StoreSessionIdentity(const std::string& identity);
    // Deletes the key and saves the store.
    static void DeleteStoredSessionIdentity();

    // Not empty, and only ASCII letters, digits, "_" and "-".
    static bool IsPathSafe(std::string_view identity) noexcept;
    // The same as an ArgumentException (without the identity) for a caller that builds a path.
    static void CheckPathSafe(std::string_view identity);
};

}  // namespace Quorvale::Game
