#pragma once
// Text forms of values as the runtime printed them, independent of the machine's locale:
// sys::ToString, composite formatting (sys::Format), invariant parsing and the TimeSpan value.
//
// sys::ToString(value):
//   bool            "True" / "False"
//   char            the character itself; signed char / unsigned char and all other integers in decimal
//   float, double   the shortest text that reads back as the same value; exponent form when the
//                   leading digit's exponent is below -4 or at least max(digits, 15) (float: 7),
//                   "1E+15", "1E-05", "1.5E-07"; "NaN", "Infinity", "-Infinity", "-0"
//   strings         unchanged; a null const char* and nullptr give ""
//   enumerations    by name (sys::EnumToString: flags joined by ", ", unnamed values by number);
//                   an enumeration without SYS_ENUM by its number
//   pointers        (raw, shared_ptr, unique_ptr) and std::optional: empty gives "", else the
//                   text of the target
//   other types     a member `std::string ToString() const` if there is one, else a free function
//                   `std::string ToString(const T&)` in T's namespace (found by argument-dependent
//                   lookup, also when it is declared after this header); else the type's full name
//                   with "." between namespaces, as the runtime's default object text.
// sys::ToString is a function template; a non-template overload for one type in namespace sys
// (as the maths types have) is preferred by overload resolution and also found as above.
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"

namespace sys {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() noexcept = default;
    constexpr explicit TimeSpan(std::int64_t ticks) noexcept : ticks_(ticks) {}
    // Components may be of any sign; OverflowException when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() noexcept { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() noexcept { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() noexcept { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) noexcept { return TimeSpan(ticks); }
    // Rounded to the nearest whole millisecond, halves away from zero, as the runtime did;
    // NaN is an ArgumentException, a value beyond the range an OverflowException.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const noexcept { return ticks_; }
    // Components truncate toward zero and carry the sign of the span.
    constexpr int Days() const noexcept { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const noexcept { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const noexcept { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const noexcept { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const noexcept { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    constexpr double TotalDays() const noexcept { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const noexcept { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const noexcept { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const noexcept { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const noexcept {
        return static_cast<double>(ticks_) / TicksPerMillisecond;
    }

    // OverflowException for MinValue, which has no positive counterpart.
    TimeSpan Duration() const;
    TimeSpan Negate() const;
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(TimeSpan a) { return a.Negate(); }
    TimeSpan& operator+=(TimeSpan b) { return *this = Add(b); }
    TimeSpan& operator-=(TimeSpan b) { return *this = Subtract(b); }
    friend constexpr bool operator==(TimeSpan, TimeSpan) noexcept = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) noexcept = default;
    constexpr int CompareTo(TimeSpan other) const noexcept {
        return ticks_ < other.ticks_ ? -1 : (ticks_ > other.ticks_ ? 1 : 0);
    }

    // "[-][d.]hh:mm:ss[.fffffff]": days only when not zero, the seven fraction digits only when
    // the fraction is not zero. 1 d 2 h 3 min 4.5 s is "1.02:03:04.5000000".
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

namespace text_detail {

std::string Int64Text(std::int64_t value);
std::string UInt64Text(std::uint64_t value);
std::string DoubleText(double value);
std::string SingleText(float value);
// The runtime's default object text: the full type name, "." between namespaces.
std::string TypeText(const std::type_info& type);
std::string TypeText(std::type_index type);

// What the generic sys::ToString returns: a std::string in every use. Its own type only lets the
// look-up below tell the generic apart from a type's own ToString.
class GenericText : public std::string {
public:
    explicit GenericText(std::string text) : std::string(std::move(text)) {}
};

void ToString() = delete;  // stops ordinary lookup here, so only argument-dependent lookup applies

template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class R>
concept OwnText = std::convertible_to<R, std::string> && !std::same_as<std::remove_cvref_t<R>, GenericText>;
template <class T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> OwnText;
};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
std::string Text(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<U, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return Int64Text(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<U>) {
        return UInt64Text(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<U, float>) {
        return SingleText(value);
    } else if constexpr (std::is_floating_point_v<U>) {
        return DoubleText(static_cast<double>(value));
    } else if constexpr (ReflectedEnum<U>) {
        return EnumToString(value);
    } else if constexpr (std::is_enum_v<U>) {
        return Text(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<U, std::type_index>) {
        // A type used as a value (a dictionary keyed by type) reads as the type it names.
        return TypeText(value);
    } else if constexpr (HasMemberToString<U>) {
        return std::string(value.ToString());
    } else if constexpr (HasFreeToString<U>) {
        return std::string(ToString(value));
    } else if constexpr (std::is_pointer_v<U> || IsSmartPointer<U>::value) {
        return value ? Text(*value) : std::string();
    } else if constexpr (IsOptional<U>::value) {
        return value.has_value() ? Text(*value) : std::string();
    } else {
        return TypeText(typeid(value));
    }
}

}  // namespace text_detail

// The text form of any value (see the table at the top). Types may add their own overloads
// std::string ToString(const T&) in their namespace, sys included; those win over this one.
template <class T>
text_detail::GenericText ToString(const T& value) {
    return text_detail::GenericText(text_detail::Text(value));
}

// ---- composite formatting -------------------------------------------------------------------

// One argument of Format, type-erased: a value pointer and how to turn it into text for a given
// format specifier (the part after ":" in "{0:D2}").
struct FormatArg {
    const void* value;
    std::string (*text)(const void* value, std::string_view formatSpec);
};

namespace text_detail {

// Numeric format specifiers: integers "D[n]", "X[n]"/"x[n]" and patterns of "0" and "#"
// ("00" pads to two digits); floating point "R", "G", "F[n]" and the same patterns (rounded
// half away from zero). Anything else is a FormatException "Format specifier was invalid.".
std::string FormatInteger(std::int64_t value, int bytes, bool isSigned, std::string_view spec);
std::string FormatFloating(double value, bool isSingle, std::string_view spec);

template <class T>
std::string ArgText(const void* p, std::string_view spec) {
    const T& v = *static_cast<const T*>(p);
    if (spec.empty()) return Text(v);
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
        return FormatInteger(static_cast<std::int64_t>(v), static_cast<int>(sizeof(T)), std::is_signed_v<T>, spec);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatFloating(static_cast<double>(v), std::is_same_v<T, float>, spec);
    } else if constexpr (requires { { v.ToString(spec) } -> std::convertible_to<std::string>; }) {
        return std::string(v.ToString(spec));
    } else {
        return Text(v);  // like the runtime: a type without formats ignores the specifier
    }
}

template <class T>
FormatArg MakeArg(const T& value) {
    return FormatArg{static_cast<const void*>(&value), &ArgText<T>};
}

}  // namespace text_detail

// Composite formatting: "{index[,alignment][:formatSpec]}", "{{" and "}}" for braces; a positive
// alignment pads on the left, a negative one on the right. A malformed format raises
// FormatException "Input string was not in a correct format."; an index without an argument
// raises FormatException "Index (zero based) must be greater than or equal to zero and less than
// the size of the argument list.".
std::string FormatWith(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatWith(format, {});
    } else {
        const FormatArg list[] = {text_detail::MakeArg(args)...};
        return FormatWith(format, list);
    }
}

// ---- invariant parsing ----------------------------------------------------------------------
// Blanks around the text are allowed, then an optional sign. Integers are decimal digits only.
// Floating point: digits with an optional "." and exponent, or "NaN", "Infinity", "-Infinity"
// (any case); no group separators; a value beyond the range reads as an infinity, as the
// runtime does. Bad text: FormatException "Input string was not in a correct format.";
// an integer out of range: OverflowException.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
double ParseDouble(std::string_view text);
float ParseSingle(std::string_view text);
bool TryParseInt32(std::string_view text, std::int32_t& out) noexcept;
bool TryParseInt64(std::string_view text, std::int64_t& out) noexcept;
bool TryParseDouble(std::string_view text, double& out) noexcept;
bool TryParseSingle(std::string_view text, float& out) noexcept;

}  // namespace sys
