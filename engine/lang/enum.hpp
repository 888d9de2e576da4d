#pragma once
// Reflection of enumerations: names and values in declaration order, the full type name, text
// conversion (plain and flags) and parsing, plus a type-erased view (EnumInfo) for code that only
// has a std::type_index, such as the JSON layer.
//
// Declare an enumeration once, at global scope, after its definition (qualified names):
//
//     namespace Fennmoor { enum class Rarity { Common = 0, Rare = 1, Epic = 2 }; }
//     SYS_ENUM(Fennmoor::Rarity, "Rarity", Common, Rare, Epic)
//     SYS_FLAGS_ENUM(Quorvale::LogTypeFlags, "Quorvale.LogTypeFlags", None, Error, Assert)
//
// The full name is written the runtime way: dots between namespaces, "+" before a nested
// type ("MapManager+MapHud+TypeOfSocialMedia"). Values come from the enumeration itself, so
// explicit numbers need no repetition. Two names with the same value: the first declared wins
// when a value is turned into text. Values are carried as int64 (an unsigned 64-bit value above
// INT64_MAX wraps; no enumeration of the game has one).
//
// Where a name cannot be a macro argument, specialise sys::EnumTraits by hand with the same
// three members as SYS_ENUM (reflected, isFlags, fullName, entries).
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/lang/errors.hpp"

namespace sys {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

// Not reflected unless specialised (SYS_ENUM does that).
template <class E>
struct EnumTraits {
    static constexpr bool reflected = false;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && EnumTraits<E>::reflected;

namespace enum_detail {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool NamesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ignoreCase ? Lower(a[i]) != Lower(b[i]) : a[i] != b[i]) return false;
    }
    return true;
}

// What the algorithms need to know of an enumeration, independent of its C++ type.
struct Shape {
    std::span<const std::string_view> names;
    std::span<const std::int64_t> values;
    bool isFlags;
    bool isSigned;
    int bytes;  // size of the underlying type
};

constexpr std::int64_t MinOf(const Shape& s) {
    if (!s.isSigned) return 0;
    return s.bytes >= 8 ? std::numeric_limits<std::int64_t>::min()
                        : -(std::int64_t{1} << (s.bytes * 8 - 1));
}

constexpr std::uint64_t MaxOf(const Shape& s) {
    if (s.bytes >= 8) {
        return s.isSigned ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                          : std::numeric_limits<std::uint64_t>::max();
    }
    return s.isSigned ? (std::uint64_t{1} << (s.bytes * 8 - 1)) - 1 : (std::uint64_t{1} << (s.bytes * 8)) - 1;
}

// Index of the first name with this value, or -1.
constexpr int IndexOf(const Shape& s, std::int64_t value) {
    for (std::size_t i = 0; i < s.values.size(); ++i) {
        if (s.values[i] == value) return static_cast<int>(i);
    }
    return -1;
}

enum class ParseResult { Ok, Empty, NotFound, Overflow };

// Decimal number with optional sign, checked against the underlying type's range.
constexpr ParseResult ParseNumber(const Shape& s, std::string_view t, std::int64_t& out) {
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return ParseResult::NotFound;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : t) {
        if (c < '0' || c > '9') return ParseResult::NotFound;
        auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
        else magnitude = magnitude * 10 + digit;
    }
    if (overflow) return ParseResult::Overflow;
    if (negative) {
        if (magnitude == 0) { out = 0; return ParseResult::Ok; }
        auto limit = static_cast<std::uint64_t>(-(MinOf(s) + 1)) + 1;  // |min| without overflow
        if (!s.isSigned || magnitude > limit) return ParseResult::Overflow;
        out = magnitude == limit ? MinOf(s) : -static_cast<std::int64_t>(magnitude);
        return ParseResult::Ok;
    }
    if (magnitude > MaxOf(s)) return ParseResult::Overflow;
    out = static_cast<std::int64_t>(magnitude);
    return ParseResult::Ok;
}

// The runtime's rules: surrounding blanks are ignored; a text starting with a digit or a sign is
// a number (any number in range, named or not); otherwise one or more names separated by ","
// whose values are or-ed together.
constexpr ParseResult Parse(const Shape& s, std::string_view text, bool ignoreCase, std::int64_t& out) {
    std::string_view t = Trim(text);
    if (t.empty()) return ParseResult::Empty;
    if ((t.front() >= '0' && t.front() <= '9') || t.front() == '+' || t.front() == '-') {
        return ParseNumber(s, t, out);
    }
    std::uint64_t bits = 0;
    while (true) {
        std::size_t comma = t.find(',');
        std::string_view part = Trim(t.substr(0, comma));
        bool found = false;
        for (std::size_t i = 0; i < s.names.size() && !found; ++i) {
            if (NamesEqual(s.names[i], part, false)) {
                bits |= static_cast<std::uint64_t>(s.values[i]);
                found = true;
            }
        }
        for (std::size_t i = 0; ignoreCase && i < s.names.size() && !found; ++i) {
            if (NamesEqual(s.names[i], part, true)) {
                bits |= static_cast<std::uint64_t>(s.values[i]);
                found = true;
            }
        }
        if (!found) return ParseResult::NotFound;
        if (comma == std::string_view::npos) break;
        t.remove_prefix(comma + 1);
    }
    out = static_cast<std::int64_t>(bits);
    return ParseResult::Ok;
}

inline std::string ToText(const Shape& s, std::int64_t value) {
    int index = IndexOf(s, value);
    if (!s.isFlags || value == 0) {
        if (index >= 0) return std::string(s.names[static_cast<std::size_t>(index)]);
        return std::to_string(value);
    }
    // Flags: take names from the largest value down, so a named combination wins over its
    // single bits; anything left over makes the whole value print as a number.
    std::uint64_t rest = static_cast<std::uint64_t>(value);
    const std::size_t count = s.values.size();
    std::vector<std::size_t> order(count);
    std::vector<bool> taken(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return static_cast<std::uint64_t>(s.values[a]) > static_cast<std::uint64_t>(s.values[b]);
    });
    for (std::size_t k = 0; k < count && rest != 0; ++k) {
        std::size_t i = order[k];
        auto v = static_cast<std::uint64_t>(s.values[i]);
        if (v == 0 || (rest & v) != v) continue;
        rest &= ~v;
        taken[i] = true;
    }
    if (rest != 0) return std::to_string(value);
    std::string text;
    for (std::size_t k = count; k-- > 0;) {
        std::size_t i = order[k];
        if (!taken[i]) continue;
        if (!text.empty()) text += ", ";
        text += s.names[i];
    }
    return text;
}

template <class E>
struct Table {
    using Traits = EnumTraits<E>;
    static constexpr std::size_t size = std::size(Traits::entries);
    static constexpr std::array<std::string_view, size> names = [] {
        std::array<std::string_view, size> a{};
        for (std::size_t i = 0; i < size; ++i) a[i] = Traits::entries[i].name;
        return a;
    }();
    static constexpr std::array<std::int64_t, size> values = [] {
        std::array<std::int64_t, size> a{};
        for (std::size_t i = 0; i < size; ++i) {
            a[i] = static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(Traits::entries[i].value));
        }
        return a;
    }();
    static constexpr Shape shape{names, values, Traits::isFlags,
                                 std::is_signed_v<std::underlying_type_t<E>>,
                                 static_cast<int>(sizeof(std::underlying_type_t<E>))};
};

template <class E>
constexpr std::int64_t ToInt64(E value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

// The runtime's texts; the range text also names the type, which the runtime left to its own
// overflow error kind.
[[noreturn]] inline void ThrowParseFailure(ParseResult result, std::string_view text, std::string_view fullName) {
    switch (result) {
    case ParseResult::Empty:
        throw ArgumentException("Must specify valid information for parsing in the string.");
    case ParseResult::Overflow:
        throw ArgumentException("Value '" + std::string(text) + "' is outside the range of the underlying type of '" +
                                std::string(fullName) + "'.");
    default:
        throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
    }
}

}  // namespace enum_detail

// The type-erased view of one reflected enumeration. One instance per type, living for the whole
// process; get it with EnumInfo::Of<E>() or look it up with EnumInfo::Find(typeid(E)).
class EnumInfo {
public:
    std::string_view FullName() const noexcept { return fullName_; }
    // The last part of the full name ("TypeOfSocialMedia").
    std::string_view Name() const noexcept {
        auto cut = fullName_.find_last_of(".+");
        return cut == std::string_view::npos ? fullName_ : fullName_.substr(cut + 1);
    }
    bool IsFlags() const noexcept { return shape_.isFlags; }
    std::type_index Type() const noexcept { return type_; }
    std::span<const std::string_view> Names() const noexcept { return shape_.names; }
    std::span<const std::int64_t> Values() const noexcept { return shape_.values; }

    // The name of a value, empty when no name has it.
    std::string_view GetName(std::int64_t value) const noexcept {
        int i = enum_detail::IndexOf(shape_, value);
        return i < 0 ? std::string_view{} : shape_.names[static_cast<std::size_t>(i)];
    }
    bool IsDefined(std::int64_t value) const noexcept { return enum_detail::IndexOf(shape_, value) >= 0; }
    // The runtime's text: the name; for flags the set names joined by ", "; else the number.
    std::string ToString(std::int64_t value) const { return enum_detail::ToText(shape_, value); }
    bool TryParse(std::string_view text, std::int64_t& out, bool ignoreCase = false) const noexcept {
        std::int64_t v = 0;
        if (enum_detail::Parse(shape_, text, ignoreCase, v) != enum_detail::ParseResult::Ok) return false;
        out = v;
        return true;
    }
    // ArgumentException when the text is neither a name list nor a number in range.
    std::int64_t Parse(std::string_view text, bool ignoreCase = false) const {
        std::int64_t v = 0;
        auto r = enum_detail::Parse(shape_, text, ignoreCase, v);
        if (r != enum_detail::ParseResult::Ok) enum_detail::ThrowParseFailure(r, text, fullName_);
        return v;
    }

    template <ReflectedEnum E>
    static const EnumInfo& Of() {
        static const EnumInfo info(typeid(E), EnumTraits<E>::fullName, enum_detail::Table<E>::shape);
        static const bool known = Add(info);  // any typed use also makes the type findable
        (void)known;
        return info;
    }

    // Null for a type that is not a reflected enumeration. A SYS_ENUM declaration registers its
    // type when the program starts, in every file that sees it; a typed use (Of) does as well.
    static const EnumInfo* Find(std::type_index type) {
        auto& r = Registry();
        std::lock_guard lock(r.mutex);
        auto it = r.byType.find(type);
        return it == r.byType.end() ? nullptr : it->second;
    }

private:
    EnumInfo(std::type_index type, std::string_view fullName, enum_detail::Shape shape)
        : type_(type), fullName_(fullName), shape_(shape) {}

    struct RegistryData {
        std::mutex mutex;
        std::unordered_map<std::type_index, const EnumInfo*> byType;
    };
    static RegistryData& Registry() {
        static RegistryData r;
        return r;
    }
    std::type_index type_;
    std::string_view fullName_;
    enum_detail::Shape shape_;

    static bool Add(const EnumInfo& info) {
        auto& r = Registry();
        std::lock_guard lock(r.mutex);
        r.byType.emplace(info.type_, &info);
        return true;
    }

public:
    // Used by SYS_ENUM at start-up; also safe to call more than once.
    template <ReflectedEnum E>
    static bool RegisterType() {
        Of<E>();
        return true;
    }
};

// ---- typed access -------------------------------------------------------------------------

template <ReflectedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() noexcept {
    return EnumTraits<E>::entries;
}

template <ReflectedEnum E>
constexpr std::string_view EnumFullName() noexcept {
    return EnumTraits<E>::fullName;
}

template <ReflectedEnum E>
constexpr bool EnumIsFlags() noexcept {
    return EnumTraits<E>::isFlags;
}

// The name of a value, empty when no name has it (first declared name for a shared value).
template <ReflectedEnum E>
constexpr std::string_view EnumName(E value) noexcept {
    for (const auto& e : EnumTraits<E>::entries) {
        if (e.value == value) return e.name;
    }
    return {};
}

template <ReflectedEnum E>
constexpr bool EnumIsDefined(E value) noexcept {
    return !EnumName(value).empty();
}

// The runtime's text of a value: its name; a flags value as its set names joined by ", "
// (0 as the zero value's name or "0"); a value without a name as its number.
template <ReflectedEnum E>
std::string EnumToString(E value) {
    return enum_detail::ToText(enum_detail::Table<E>::shape, enum_detail::ToInt64(value));
}

// Names are case-sensitive unless ignoreCase; decimal numbers with optional sign are accepted as
// the value; "A, B" or-s the values of the names. On failure out is left unchanged.
template <ReflectedEnum E>
constexpr bool EnumTryParse(std::string_view text, E& out, bool ignoreCase = false) noexcept {
    std::int64_t v = 0;
    if (enum_detail::Parse(enum_detail::Table<E>::shape, text, ignoreCase, v) != enum_detail::ParseResult::Ok) {
        return false;
    }
    out = static_cast<E>(static_cast<std::underlying_type_t<E>>(v));
    return true;
}

// As EnumTryParse; failure raises sys::ArgumentException naming the text and the type.
template <ReflectedEnum E>
E EnumParse(std::string_view text, bool ignoreCase = false) {
    std::int64_t v = 0;
    auto r = enum_detail::Parse(enum_detail::Table<E>::shape, text, ignoreCase, v);
    if (r != enum_detail::ParseResult::Ok) enum_detail::ThrowParseFailure(r, text, EnumTraits<E>::fullName);
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(v));
}

// Set by each SYS_ENUM declaration at start-up so that EnumInfo::Find knows the type.
template <class E>
inline const bool enumRegistered = false;

// Bit helpers for flags enumerations.
template <class E>
    requires std::is_enum_v<E>
constexpr bool HasFlag(E value, E flag) noexcept {
    auto f = static_cast<std::underlying_type_t<E>>(flag);
    return (static_cast<std::underlying_type_t<E>>(value) & f) == f;
}

}  // namespace sys

// ---- declaration macros ---------------------------------------------------------------------

#define SYS_PP_PARENS ()
#define SYS_PP_EXPAND(...) SYS_PP_EXPAND4(SYS_PP_EXPAND4(SYS_PP_EXPAND4(SYS_PP_EXPAND4(__VA_ARGS__))))
#define SYS_PP_EXPAND4(...) SYS_PP_EXPAND3(SYS_PP_EXPAND3(SYS_PP_EXPAND3(SYS_PP_EXPAND3(__VA_ARGS__))))
#define SYS_PP_EXPAND3(...) SYS_PP_EXPAND2(SYS_PP_EXPAND2(SYS_PP_EXPAND2(SYS_PP_EXPAND2(__VA_ARGS__))))
#define SYS_PP_EXPAND2(...) SYS_PP_EXPAND1(SYS_PP_EXPAND1(SYS_PP_EXPAND1(SYS_PP_EXPAND1(__VA_ARGS__))))
#define SYS_PP_EXPAND1(...) __VA_ARGS__
// Calls macro(data, x) for every further argument (up to 256).
#define SYS_PP_FOR_EACH(macro, data, ...) __VA_OPT__(SYS_PP_EXPAND(SYS_PP_FOR_EACH_HELPER(macro, data, __VA_ARGS__)))
#define SYS_PP_FOR_EACH_HELPER(macro, data, a1, ...) \
    macro(data, a1) __VA_OPT__(SYS_PP_FOR_EACH_AGAIN SYS_PP_PARENS(macro, data, __VA_ARGS__))
#define SYS_PP_FOR_EACH_AGAIN() SYS_PP_FOR_EACH_HELPER

#define SYS_ENUM_ENTRY_(Type, Name) ::sys::EnumEntry<Type>{#Name, Type::Name},

#define SYS_ENUM_DECLARE_(Type, FullName, Flags, ...)                                                  \
    template <>                                                                                        \
    struct sys::EnumTraits<Type> {                                                                     \
        static constexpr bool reflected = true;                                                        \
        static constexpr bool isFlags = Flags;                                                         \
        static constexpr std::string_view fullName = FullName;                                         \
        static constexpr ::sys::EnumEntry<Type> entries[] = {SYS_PP_FOR_EACH(SYS_ENUM_ENTRY_, Type, __VA_ARGS__)}; \
    };                                                                                                 \
    template <>                                                                                        \
    inline const bool sys::enumRegistered<Type> = ::sys::EnumInfo::RegisterType<Type>();

#define SYS_ENUM(Type, FullName, ...) SYS_ENUM_DECLARE_(Type, FullName, false, __VA_ARGS__)
#define SYS_FLAGS_ENUM(Type, FullName, ...) SYS_ENUM_DECLARE_(Type, FullName, true, __VA_ARGS__)
