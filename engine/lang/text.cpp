/*
 * Turns numbers, type names, time spans and composite format strings into text, and text back into
 * numbers. A floating value is reduced to its shortest digits and an exponent, then laid out
 * plainly or in E form. A format spec is tried first as a pattern of 0 and #, then as a letter
 * with a precision. FormatWith parses placeholders and hands each spec to the argument's own text
 * function. The parsing templates report failure by return value, which the Parse functions turn
 * into exceptions and the TryParse functions into false.
 */
#include "engine/lang/text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <system_error>

namespace sys {

namespace {

constexpr const char* kBadInput = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr const char* kTimeSpanTooLong = "TimeSpan overflowed because the duration is too long.";

// Tests a fixed set of ASCII characters, so the result does not depend on the locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Shortest round-trip digits of a finite, non-zero value: digits without trailing zeros and the
// decimal exponent of the first digit.
template <class F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
    // 1250.0 is written as "1.25e+03", which becomes the digits "125" and the exponent 3.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    auto e = s.find('e');
    digits.clear();
    for (char c : s.substr(0, e)) {
        if (c != '.') digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // atoi accepts the leading sign of "+03"; the copy into a string supplies the terminator it
    // needs.
    exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
}

// Digits laid out the runtime's way: "E" form with sign and at least two exponent digits when
// the exponent is below -4 or at least max(digit count, precision).
std::string LayOut(bool negative, const std::string& digits, int exponent, int precision) {
    std::string out;
    if (negative) out += '-';
    int n = static_cast<int>(digits.size());
    int scale = exponent + 1;  // position of the decimal point after the first `scale` digits
    // A double of 1e15 has scale 16, above 15, and prints as "1E+15". 0.00001 has scale -4 and
    // prints as "1E-05", while 0.0001 has scale -3 and stays plain.
    if (scale > std::max(n, precision) || scale < -3) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        int a = exponent < 0 ? -exponent : exponent;
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (scale <= 0) {
        out += "0.";
        // 0.0001 has the digit "1" and scale -3, so three zeros follow the point.
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (scale >= n) {
        out += digits;
        // Digits "125" with scale 4 need one zero to fill the integer part: "1250".
        out.append(static_cast<std::size_t>(scale - n), '0');
    } else {
        // Digits "125" with scale 2 are split into "12.5".
        out.append(digits, 0, static_cast<std::size_t>(scale));
        out += '.';
        out.append(digits, static_cast<std::size_t>(scale), std::string::npos);
    }
    return out;
}

template <class F>
std::string FloatText(F value, int precision) {
    // NaN, the infinities and zero must leave here, because ShortestDigits needs a finite,
    // non-zero value. -0.0 also compares equal to 0, so only signbit tells the two zeros apart.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(value, digits, exponent);
    return LayOut(std::signbit(value), digits, exponent, precision);
}

}  // namespace

// ---- ToString -------------------------------------------------------------------------------

namespace text_detail {

std::string Int64Text(std::int64_t value) {
    // The longest 64-bit value takes 20 characters, sign included, so to_chars cannot run out of
    // room and its error code is not read.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string UInt64Text(std::uint64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// The precision only decides where E form starts and never cuts digits: 0.1 + 0.2 still prints as
// "0.30000000000000004".
std::string DoubleText(double value) { return FloatText(value, 15); }
std::string SingleText(float value) { return FloatText(value, 7); }

namespace {

std::string DottedTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the mangled name is used as it is.
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the result goes back through free, which accepts
    // null. The name was copied out first.
    std::free(demangled);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // "sys::TimeSpan" becomes "sys.TimeSpan"; a single colon is kept.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace

std::string TypeText(const std::type_info& type) { return DottedTypeName(type.name()); }
std::string TypeText(std::type_index type) { return DottedTypeName(type.name()); }

// ---- numeric format specifiers ------------------------------------------------------------

namespace {

// "D", "X" etc. followed by an optional precision of up to two digits; -1 when absent.
bool SplitStandard(std::string_view spec, char& letter, int& precision) {
    // One letter and at most two digits, so a parsed precision is never above 99. FormatFloating
    // sizes its buffer on that.
    if (spec.empty() || spec.size() > 3) return false;
    letter = spec[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
    precision = -1;
    if (spec.size() > 1) {
        precision = 0;
        for (char c : spec.substr(1)) {
            if (c < '0' || c > '9') return false;
            precision = precision * 10 + (c - '0');
        }
    }
    return true;
}

// A pattern of "0" and "#" only: the number of "0"s is the minimum digit count.
bool ZeroPattern(std::string_view spec, int& minDigits) {
    // An empty spec is refused here and by SplitStandard too, so both format functions throw
    // FormatException for it.
    if (spec.empty()) return false;
    minDigits = 0;
    for (char c : spec) {
        if (c == '0') ++minDigits;
        else if (c != '#') return false;
    }
    return true;
}

std::string PadDigits(bool negative, std::string digits, int minDigits) {
    // The cast to int matters: an absent precision arrives as -1 and must compare below every
    // length, which it would not as an unsigned number. The sign does not count towards the
    // minimum, so -5 with three digits gives "-005".
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

std::uint64_t Magnitude(std::int64_t v) {
    // Negating INT64_MIN would overflow. Adding 1 first gives 9223372036854775807 after the
    // negation, and the last 1 is added back in unsigned arithmetic.
    return v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
}

}  // namespace

std::string FormatInteger(std::int64_t value, int bytes, bool isSigned, std::string_view spec) {
    // An unsigned 64-bit value travels in the signed parameter; with isSigned false its top bit is
    // part of the number, not a sign, and the casts below restore it.
    bool negative = isSigned && value < 0;
    int minDigits = 0;
    if (ZeroPattern(spec, minDigits)) {
        // "#" alone prints nothing for zero, as the runtime's custom format does.
        if (value == 0 && minDigits == 0) return {};
        return PadDigits(negative, UInt64Text(isSigned ? Magnitude(value) : static_cast<std::uint64_t>(value)),
                         minDigits);
    }
    char letter = 0;
    int precision = -1;
    if (!SplitStandard(spec, letter, precision)) throw FormatException(kBadSpecifier);
    switch (letter) {
    case 'D':
    case 'd':
        // A bare "D" has precision -1 and gets no padding; "D5" turns -42 into "-00042".
        return PadDigits(negative, UInt64Text(isSigned ? Magnitude(value) : static_cast<std::uint64_t>(value)),
                         precision);
    case 'X':
    case 'x': {
        // Negative values print their two's complement in the type's width.
        auto bits = static_cast<std::uint64_t>(value);
        // Sign extension has filled the upper bytes, so they are masked off: -1 in two bytes gives
        // FFFF. Eight bytes skip the mask because shifting a 64-bit value by 64 is undefined.
        if (bytes < 8) bits &= (std::uint64_t{1} << (bytes * 8)) - 1;
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
        std::string digits(buf, r.ptr);
        // to_chars writes lower-case hex digits, so only 'X' needs the conversion.
        if (letter == 'X') {
            std::transform(digits.begin(), digits.end(), digits.begin(),
                           [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
        }
        // The sign is already in the bits, so no minus is passed: 255 with "X4" gives "00FF".
        return PadDigits(false, digits, precision);
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        // Only the bare letter is accepted; with a precision, as in "G5", control falls to the
        // exception below.
        if (precision < 0) return isSigned ? Int64Text(value) : UInt64Text(static_cast<std::uint64_t>(value));
        break;
    default:
        break;
    }
    throw FormatException(kBadSpecifier);
}

std::string FormatFloating(double value, bool isSingle, std::string_view spec) {
    int minDigits = 0;
    if (ZeroPattern(spec, minDigits)) {
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
        double rounded = std::round(value);  // half away from zero
        // 0.4 rounds to zero and prints nothing with "#", but "0" with the pattern "0".
        if (rounded == 0 && minDigits == 0) return {};
        // The largest double has 309 integer digits, so 400 characters are enough.
        char buf[400];
        auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(rounded), std::chars_format::fixed, 0);
        // -0.4 rounds to -0.0, which is not below zero, so the pattern "0" prints it without a
        // sign.
        return PadDigits(rounded < 0, std::string(buf, r.ptr), minDigits);
    }
    char letter = 0;
    int precision = -1;
    if (!SplitStandard(spec, letter, precision)) throw FormatException(kBadSpecifier);
    switch (letter) {
    case 'R':
    case 'r':
    case 'G':
    case 'g':
        // 'R' ignores a precision, while 'G' with one leaves the switch and ends in the exception.
        if (precision < 0 || letter == 'R' || letter == 'r') {
            // A single is narrowed back to float first, so that its own shortest digits are found:
            // 0.1f gives "0.1" and not the longer digits of its double value.
            return isSingle ? SingleText(static_cast<float>(value)) : DoubleText(value);
        }
        break;
    case 'F':
    case 'f': {
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
        if (precision < 0) precision = 2;
        // At worst a sign, 309 digits, the point and 99 decimals are written, 410 characters in
        // all.
        char buf[512];
        auto r = isSingle ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value),
                                          std::chars_format::fixed, precision)
                          : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
        if (r.ec != std::errc()) break;
        // A negative value that rounds to zero keeps its sign, as "-0" does.
        return std::string(buf, r.ptr);
    }
    default:
        break;
    }
    throw FormatException(kBadSpecifier);
}

}  // namespace text_detail

// ---- TimeSpan -------------------------------------------------------------------------------

namespace {

TimeSpan FromUnits(double value, double millisecondsPerUnit) {
    // NaN must be caught first: it would pass both range comparisons below, and converting it to
    // an integer is undefined.
    if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // Adding half a unit away from zero makes the later truncation round to whole milliseconds:
    // FromSeconds(1.2346) gives 1234.6 + 0.5 and then 1235. Anything finer than a millisecond is
    // lost.
    double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    constexpr double kMinMillis = static_cast<double>(INT64_MIN / TimeSpan::TicksPerMillisecond);
    // The limits are checked in milliseconds, before the multiplication to ticks, so that product
    // cannot overflow. The infinities are caught here as well.
    if (millis > kMaxMillis || millis < kMinMillis) throw OverflowException(kTimeSpanTooLong);
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

std::int64_t TicksOf(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                     std::int64_t milliseconds) {
    // Every component is an int, so the total in milliseconds cannot overflow int64.
    std::int64_t totalMillis = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    // Components may exceed their usual range or differ in sign, as only the total is checked: 1
    // day and -1 hour make 82800000 milliseconds, or 23 hours.
    constexpr std::int64_t kMaxMillis = INT64_MAX / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t kMinMillis = INT64_MIN / TimeSpan::TicksPerMillisecond;
    if (totalMillis > kMaxMillis || totalMillis < kMinMillis) throw ArgumentOutOfRangeException(
        {}, "TimeSpan overflowed because the duration is too long.");
    return totalMillis * TimeSpan::TicksPerMillisecond;
}

void TwoDigits(std::string& out, std::uint64_t v) {
    // v must be below 100, or the first character would no longer be a digit.
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : ticks_(TicksOf(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(TicksOf(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, 1.0); }

TimeSpan TimeSpan::Duration() const {
    // INT64_MIN has no positive counterpart in 64 bits, so negating it would overflow.
    if (ticks_ == INT64_MIN) throw OverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result = 0;
    // The builtin reports overflow without undefined behaviour, and result is used only when the
    // sum fits.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTimeSpanTooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result = 0;
    // Subtracts directly instead of adding Negate(), which throws for the minimum value: -1 tick
    // minus the minimum is a valid result.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTimeSpanTooLong);
    return TimeSpan(result);
}

std::string TimeSpan::ToString() const {
    std::string out;
    std::uint64_t t = 0;
    if (ticks_ < 0) {
        out += '-';
        // Takes the magnitude in unsigned arithmetic, so the minimum value prints as well.
        t = static_cast<std::uint64_t>(-(ticks_ + 1)) + 1;
    } else {
        t = static_cast<std::uint64_t>(ticks_);
    }
    const auto perDay = static_cast<std::uint64_t>(TicksPerDay);
    std::uint64_t days = t / perDay;
    std::uint64_t rest = t % perDay;
    // The day part appears only when it is not zero: a day, 2 hours, 3 minutes and 4 seconds give
    // "1.02:03:04".
    if (days != 0) {
        out += text_detail::UInt64Text(days);
        out += '.';
    }
    TwoDigits(out, rest / TicksPerHour);
    out += ':';
    TwoDigits(out, rest / TicksPerMinute % 60);
    out += ':';
    TwoDigits(out, rest / TicksPerSecond % 60);
    std::uint64_t fraction = rest % TicksPerSecond;
    if (fraction != 0) {
        std::string f = text_detail::UInt64Text(fraction);
        out += '.';
        // The leading zeros keep the place value: a fraction of 5000 ticks prints as ".0005000".
        // The fraction may not have more than seven digits, as the subtraction is unsigned.
        out.append(7 - f.size(), '0');
        out += f;
    }
    return out;
}

// ---- composite formatting -------------------------------------------------------------------

std::string FormatWith(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t n = format.size();
    std::size_t i = 0;
    // Always throws. The code after each fail() call relies on that, because it goes on to read
    // format[i] without another bounds check.
    auto fail = [] { throw FormatException(kBadInput); };
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            // "}}" stands for one brace; a lone "}" outside a placeholder is an error.
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            fail();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A placeholder: index, optional ",alignment", optional ":spec", "}".
        ++i;
        // The index must follow the brace at once: "{ 0}" fails, although blanks are accepted
        // after the number.
        if (i >= n || format[i] < '0' || format[i] > '9') fail();
        std::size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked after each digit, so a long run of digits cannot overflow index. "{1000000}"
            // is therefore a malformed string and not an index out of range.
            if (index >= 1'000'000) fail();
            ++i;
        }
        while (i < n && format[i] == ' ') ++i;
        long width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            // A minus means padding on the right; the width itself is kept positive.
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') fail();
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i] - '0');
                if (width >= 1'000'000) fail();
                ++i;
            }
            while (i < n && format[i] == ' ') ++i;
        }
        std::string spec;
        if (i < n && format[i] == ':') {
            ++i;
            while (true) {
                if (i >= n) fail();
                if (format[i] == '}') {
                    // Inside a spec a doubled brace is read as a literal one before the end is
                    // considered. "{0:D3}}" thus gives the spec "D3}" with no closing brace left
                    // and fails.
                    if (i + 1 < n && format[i + 1] == '}') {
                        spec += '}';
                        i += 2;
                        continue;
                    }
                    // Leaves i on the closing brace, which the check after the spec expects and
                    // steps over.
                    break;
                }
                if (format[i] == '{') {
                    if (i + 1 < n && format[i + 1] == '{') {
                        spec += '{';
                        i += 2;
                        continue;
                    }
                    fail();
                }
                spec += format[i++];
            }
        }
        if (i >= n || format[i] != '}') fail();
        ++i;
        // The whole placeholder is parsed first, so a malformed one reports bad format even if its
        // index is also out of range.
        if (index >= args.size()) throw FormatException(kBadIndex);
        std::string text = args[index].text(args[index].value, spec);
        // The width is a minimum counted in bytes: "42" in width 5 gets three blanks, and longer
        // text is not cut. Comparing first keeps the unsigned subtraction from wrapping.
        auto pad = static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size() : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += text;
        if (leftAlign) out.append(pad, ' ');
    }
    return out;
}

// ---- parsing --------------------------------------------------------------------------------

namespace {

// Bad and Overflow are kept apart because the Parse functions throw different exceptions for them.
enum class IntParse { Ok, Bad, Overflow };

template <class I>
IntParse ParseInteger(std::string_view text, I& out) {
    std::string_view t = TrimBlanks(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return IntParse::Bad;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : t) {
        // Digits are still checked after an overflow, so a long number followed by a letter is Bad
        // and not Overflow.
        if (c < '0' || c > '9') return IntParse::Bad;
        auto d = static_cast<std::uint64_t>(c - '0');
        // Tests whether magnitude * 10 + d would pass UINT64_MAX without computing it.
        if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
        else magnitude = magnitude * 10 + d;
    }
    const auto maxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    // The negative side reaches one further: 2147483648 is too large for an Int32, but
    // "-2147483648" is accepted.
    if (overflow || magnitude > maxMagnitude + (negative ? 1 : 0)) return IntParse::Overflow;
    if (negative) {
        // The minimum is assigned directly, since its magnitude has no positive int64 form to
        // negate.
        out = magnitude == maxMagnitude + 1 ? std::numeric_limits<I>::min()
                                            : static_cast<I>(-static_cast<std::int64_t>(magnitude));
    } else {
        out = static_cast<I>(magnitude);
    }
    return IntParse::Ok;
}

// Folds only the ASCII letters A to Z; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

template <class F>
bool ParseFloating(std::string_view text, F& out) {
    std::string_view t = TrimBlanks(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // The sign has been removed by now, so "-NaN" is accepted too and its sign is dropped.
    if (EqualsIgnoreCase(t, "NaN")) {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(t, "Infinity")) {
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    // Validate the shape ourselves; from_chars would also take "inf", "nan" and more.
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    bool nonZero = false;
    // Decimal exponent of the first non-zero digit (before the exponent part), to tell an
    // overflow from an underflow: integer digits from the first non-zero one, or the zeros
    // after the point before it.
    long significantIntegerDigits = 0;
    long fractionZeros = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        if (t[i] != '0') nonZero = true;
        // Leading zeros do not count: "00120" has three significant integer digits.
        if (nonZero) ++significantIntegerDigits;
        ++mantissaDigits;
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (t[i] != '0') nonZero = true;
            if (!nonZero) ++fractionZeros;
            ++mantissaDigits;
            ++i;
        }
    }
    // One digit on either side of the point is enough, so ".5" passes this check and "." fails.
    if (mantissaDigits == 0) return false;
    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            expNegative = t[i] == '-';
            ++i;
        }
        if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            // Stops growing once it reaches 100000, so long exponents cannot overflow, while the
            // loop still consumes their digits.
            if (exponent < 100'000) exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        if (expNegative) exponent = -exponent;
    }
    // Whatever is left over makes the text invalid, such as the comma in "1,5".
    if (i != t.size()) return false;
    F value{};
    auto r = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large becomes an infinity, too small a zero, as the runtime reads them.
        long firstDigitExponent = significantIntegerDigits > 0 ? significantIntegerDigits - 1 : -(fractionZeros + 1);
        value = nonZero && firstDigitExponent + exponent > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        return false;
    }
    // Applying the sign last keeps "-0" as negative zero and turns "-1e400" into negative
    // infinity.
    out = negative ? -value : value;
    return true;
}

}  // namespace

bool TryParseInt32(std::string_view text, std::int32_t& out) noexcept {
    // Bad format and overflow both give false, and out keeps its former value, as ParseInteger
    // writes it only on success.
    return ParseInteger(text, out) == IntParse::Ok;
}

bool TryParseInt64(std::string_view text, std::int64_t& out) noexcept {
    return ParseInteger(text, out) == IntParse::Ok;
}

// A number too large for the type is not a failure: it returns true with an infinity.
bool TryParseDouble(std::string_view text, double& out) noexcept { return ParseFloating(text, out); }
bool TryParseSingle(std::string_view text, float& out) noexcept { return ParseFloating(text, out); }

std::int32_t ParseInt32(std::string_view text) {
    std::int32_t v = 0;
    switch (ParseInteger(text, v)) {
    case IntParse::Ok: return v;
    case IntParse::Overflow: throw OverflowException("Value was either too large or too small for an Int32.");
    default: throw FormatException(kBadInput);
    }
}

std::int64_t ParseInt64(std::string_view text) {
    std::int64_t v = 0;
    switch (ParseInteger(text, v)) {
    case IntParse::Ok: return v;
    case IntParse::Overflow: throw OverflowException("Value was either too large or too small for an Int64.");
    default: throw FormatException(kBadInput);
    }
}

double ParseDouble(std::string_view text) {
    double v = 0;
    // Only malformed text throws; unlike the integer parsers, this one has no overflow exception.
    if (!ParseFloating(text, v)) throw FormatException(kBadInput);
    return v;
}

float ParseSingle(std::string_view text) {
    float v = 0;
    // The text is read straight into a float, so it is rounded once and not first to double.
    if (!ParseFloating(text, v)) throw FormatException(kBadInput);
    return v;
}

}  // namespace sys
