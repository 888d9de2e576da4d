#pragma once
// How keys and items are hashed, compared, tested for null and written into error texts.
// Each is a customisation point: a framework type specialises the template (or std::hash) once.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/lang/text.hpp"

namespace Quorvale::Collections::Generic {

// Hash of a key; std::hash unless specialised.
template <class T>
struct Hasher {
    std::size_t operator()(const T& value) const { return std::hash<T>{}(value); }
};

// Equality of keys and items: the type's own ==, or identity when it defines none.
template <class T>
struct EqualityComparer {
    bool operator()(const T& a, const T& b) const {
        if constexpr (std::equality_comparable<T>) {
            return a == b;
        } else {
            return &a == &b;
        }
    }
};

template <class T>
bool ItemEquals(const T& a, const T& b) {
    return EqualityComparer<T>{}(a, b);
}

// Which key values are null. Only pointer-like keys can be: std::string has no null state
// (a nullable text is std::optional<std::string>, whose empty state counts as null).
template <class T>
struct NullKey {
    static constexpr bool CanBeNull = false;
    static bool IsNull(const T&) { return false; }
};
template <class T>
struct NullKey<T*> {
    static constexpr bool CanBeNull = true;
    static bool IsNull(const T* p) { return p == nullptr; }
};
template <class T>
struct NullKey<std::shared_ptr<T>> {
    static constexpr bool CanBeNull = true;
    static bool IsNull(const std::shared_ptr<T>& p) { return p == nullptr; }
};
template <class T>
struct NullKey<std::optional<T>> {
    static constexpr bool CanBeNull = true;
    static bool IsNull(const std::optional<T>& p) { return !p.has_value(); }
};

template <class T>
bool IsNullKey(const T& key) {
    return NullKey<T>::IsNull(key);
}

// Text form of a key or item in error texts: numbers in decimal, enumeration values by name,
// strings unchanged, other objects by their own text form; a pointer-like key as its target.
template <class T>
std::string KeyText(const T& key) {
    return sys::ToString(key);
}

template <class T>
std::string KeyText(const std::optional<T>& key) {
    return key.has_value() ? sys::ToString(*key) : std::string();
}

}  // namespace Quorvale::Collections::Generic
