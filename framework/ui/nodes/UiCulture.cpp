/*
 * Formats numbers and dates as text for one fixed culture. FormatNumber handles single-letter
 * standard formats in a switch and reads custom patterns twice: first to count placeholders, then
 * to write literal text around the finished digits. FormatDate expands a standard letter into a
 * pattern, then walks it run by run over the fields from ToCivil. FixedDigits returns digits
 * without a sign, so its callers add the sign themselves.
 */
#include "framework/ui/nodes/UiCulture.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/lang/errors.hpp"

namespace Quorvale::Ui {

namespace {

const std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 7> DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

[[noreturn]] void BadFormat() { throw sys::FormatException("Format specifier was invalid."); }

// Fixed-point digits of |value| with `decimals` places, rounded half away from zero.
std::string FixedDigits(double value, int decimals) {
    char buffer[512];
    const double scale = std::pow(10.0, decimals);
    // Scaling before rounding sends halves away from zero where printf may round to even: 0.125
    // with 2 places becomes 12.5, then 13, and prints 0.13.
    double rounded = std::round(std::fabs(value) * scale) / scale;
    // Large values would lose the digits to the scale; plain rounding there.
    if (!std::isfinite(rounded)) rounded = std::fabs(value);
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, rounded);
    return buffer;
}

std::string Group(const std::string& integerDigits, const std::string& separator) {
    std::string out;
    const int n = static_cast<int>(integerDigits.size());
    for (int i = 0; i < n; ++i) {
        // Counts from the right: in "1234567" n - i is 6 at i = 1 and 3 at i = 4, giving
        // 1,234,567. The i > 0 test keeps "123" from starting with a separator.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += integerDigits[static_cast<std::size_t>(i)];
    }
    return out;
}

struct CivilDate {
    std::int64_t year;
    int month, day, hour, minute, second, weekday;
};

CivilDate ToCivil(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates towards zero, so times before 1970 need a borrow: -1 second gives rest
    // 86399 and day -1, that is 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilDate d{};
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest % 3600 / 60);
    d.second = static_cast<int>(rest % 60);
    // Adding 11 (4 for Thursday, 7 to lift a negative remainder) keeps the index in 0 to 6: day -1
    // gives 10 % 7 = 3, Wednesday.
    d.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // Days to civil date (proleptic Gregorian).
    const std::int64_t z = days + 719468;
    // Counts 400-year eras of 146097 days from 1 March of year 0; starting in March puts the leap
    // day at the end of a year. Subtracting 146096 makes the division round down for a negative z.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so January and February are 10 and 11 and belong to the next
    // calendar year. Day 0 gives doy 306 and mp 10, then day 1, month 1 and year 369 + 1600 + 1 =
    // 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = yoe + era * 400 + (d.month <= 2 ? 1 : 0);
    return d;
}

std::string Padded(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    return digits;
}

}  // namespace

// The culture name is ignored: every call returns the same static object.
const UiCulture& UiCulture::For(std::string_view) {
    static const UiCulture enUs;
    return enUs;
}

std::string UiCulture::FormatGeneral(double value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Zero leaves here because the small-magnitude test below would turn it into "0E+00"; negative
    // zero compares equal and loses its sign.
    if (value == 0.0) return "0";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    (void)ec;
    std::string text(buffer, end);
    // Scientific form above 1e15 and below 1e-5, with a signed exponent of at least two digits.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-5) {
        auto [sciEnd, sciEc] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
        (void)sciEc;
        std::string sci(buffer, sciEnd);
        const auto e = sci.find('e');
        std::string mantissa = sci.substr(0, e);
        std::string exponent = sci.substr(e + 1);
        const char sign = exponent.front() == '-' ? '-' : '+';
        if (exponent.front() == '-' || exponent.front() == '+') exponent.erase(0, 1);
        while (exponent.size() < 2) exponent.insert(exponent.begin(), '0');
        text = mantissa + "E" + sign + exponent;
    }
    const auto dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
    return text;
}

std::string UiCulture::FormatNumber(double value, std::string_view format) const {
    if (format.empty()) return FormatGeneral(value);
    if (!std::isfinite(value)) return FormatGeneral(value);
    const char letter = format.front();
    // One letter with at most two digits is a standard format, such as "N2"; anything else, such
    // as "0.00" or "N100", is read as a custom pattern. The digit check also keeps std::stoi below
    // from throwing.
    const bool standard = std::isalpha(static_cast<unsigned char>(letter)) && format.size() <= 3 &&
                          format.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
    if (standard) {
        int precision = -1;
        if (format.size() > 1) precision = std::stoi(std::string(format.substr(1)));
        const bool negative = value < 0;
        switch (std::toupper(static_cast<unsigned char>(letter))) {
            case 'F':
            case 'N': {
                std::string digits = FixedDigits(value, precision < 0 ? 2 : precision);
                const auto dot = digits.find('.');
                std::string integer = digits.substr(0, dot);
                std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
                if (std::toupper(static_cast<unsigned char>(letter)) == 'N') integer = Group(integer, groupSeparator);
                std::string text = integer + (fraction.empty() ? "" : decimalSeparator + fraction);
                // The sign depends on the rounded text: -0.001 as "F2" is "0.00", not "-0.00".
                const bool zero = text.find_first_not_of("0.,") == std::string::npos;
                return (negative && !zero ? "-" : "") + text;
            }
            case 'D': {
                // Whole values only: 2.5 is a format error instead of being rounded. Zeros pad the
                // digits before the sign goes on, so -5 as "D3" is "-005".
                if (std::trunc(value) != value) BadFormat();
                std::string digits = FixedDigits(value, 0);
                while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
                return (negative ? "-" : "") + digits;
            }
            case 'P': {
                std::string text = FormatNumber(value * 100.0, "N" + std::to_string(precision < 0 ? 2 : precision));
                return text + " %";
            }
            case 'C': {
                // Takes the absolute value because parentheses, not a minus, mark a negative
                // amount: -3.5 puts 3.50 after the symbol.
                std::string text = FormatNumber(std::fabs(value), "N" + std::to_string(precision < 0 ? 2 : precision));
                return negative ? "(" + currencySymbol + text + ")" : currencySymbol + text;
            }
            case 'G':
                if (precision <= 0) return FormatGeneral(value);
                {
                    char buffer[64];
                    std::snprintf(buffer, sizeof(buffer), "%.*G", precision, value);
                    return buffer;
                }
            default:
                BadFormat();
        }
    }

    // Custom format: the first section only; digits are placed by the "0" and "#" placeholders.
    std::string pattern(format.substr(0, format.find(';')));
    bool percent = false;
    bool grouping = false;
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool inFraction = false;
    char quote = 0;
    // The first pass only measures, skipping quoted and escaped characters so that a '0' or '%' in
    // literal text does not count. "#,##0.0#" gives grouping, one required integer digit, and one
    // to two fraction digits.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') quote = c;
        else if (c == '\\') ++i;
        else if (c == '%') percent = true;
        else if (c == '.') inFraction = true;
        else if (c == ',' && !inFraction) grouping = true;
        else if (c == '0' || c == '#') {
            if (inFraction) {
                ++maxFraction;
                // A '0' makes all fraction places up to it compulsory, earlier '#' ones included:
                // "#.#0" needs two.
                if (c == '0') minFraction = maxFraction;
            } else if (c == '0' || minInteger > 0) {
                // Once a '0' has appeared, a following '#' counts as a required digit too, so "0#"
                // shows 5 as "05".
                ++minInteger;
            }
        }
    }
    double scaled = percent ? value * 100.0 : value;
    // Rounds to the most places allowed; trailing zeros then go, down to minFraction: 1.5 with
    // "0.0##" shortens the fraction from "500" to "5".
    std::string digits = FixedDigits(scaled, maxFraction);
    const auto dot = digits.find('.');
    std::string integer = digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : digits.substr(dot + 1);
    while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Without a required integer digit a lone zero vanishes: 0.5 with "#.##" becomes ".5", and 0
    // with "#" an empty string.
    if (integer == "0" && minInteger == 0) integer.clear();
    while (static_cast<int>(integer.size()) < minInteger) integer.insert(integer.begin(), '0');
    // Grouping comes after padding so that added zeros are grouped too: 5 with "0,000" gives
    // "0,005".
    if (grouping) integer = Group(integer, groupSeparator);
    const bool zero = (integer + fraction).find_first_not_of("0,") == std::string::npos;

    // The sign goes ahead of any literal text, so -5 with "$0" gives "-$5".
    std::string out = value < 0 && !zero ? "-" : "";
    bool numberWritten = false;
    inFraction = false;
    quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
            else out += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[++i];
        } else if (c == '0' || c == '#' || c == ',') {
            if (!numberWritten && !inFraction) {
                out += integer;
                numberWritten = true;
            }
        } else if (c == '.') {
            // A pattern such as ".00" has no placeholder before the point, so the integer part is
            // written here: 12.5 gives "12.50".
            if (!numberWritten) {
                out += integer;
                numberWritten = true;
            }
            // With no fraction left the separator goes too, so 3 with "0.##" is "3".
            if (!inFraction && !fraction.empty()) out += decimalSeparator + fraction;
            inFraction = true;
        } else {
            out += c;
        }
    }
    return out;
}

std::string UiCulture::FormatDate(std::int64_t secondsSince1970, std::string_view format) const {
    std::string pattern(format);
    if (pattern.empty()) pattern = "G";
    // One character is always taken as a standard format: "d" is the short date, not the day
    // number, and a lone "H" is a format error.
    if (pattern.size() == 1) {
        switch (pattern.front()) {
            case 'd': pattern = "M/d/yyyy"; break;
            case 'D': pattern = "dddd, MMMM d, yyyy"; break;
            case 't': pattern = "h:mm tt"; break;
            case 'T': pattern = "h:mm:ss tt"; break;
            case 'g': pattern = "M/d/yyyy h:mm tt"; break;
            case 'G': pattern = "M/d/yyyy h:mm:ss tt"; break;
            case 'f': pattern = "dddd, MMMM d, yyyy h:mm tt"; break;
            case 'F': pattern = "dddd, MMMM d, yyyy h:mm:ss tt"; break;
            case 's': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
            case 'u': pattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"; break;
            case 'M': case 'm': pattern = "MMMM d"; break;
            case 'Y': case 'y': pattern = "MMMM yyyy"; break;
            default: BadFormat();
        }
    }
    const CivilDate d = ToCivil(secondsSince1970);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'y':
                // One or two letters keep only the last two digits of the year: within a longer
                // pattern 2005 is "5" for "y" and "05" for "yy".
                out += run <= 2 ? Padded(d.year % 100, static_cast<int>(run)) : Padded(d.year, static_cast<int>(run));
                break;
            case 'M':
                if (run >= 4) out += MonthNames[static_cast<std::size_t>(d.month - 1)];
                else if (run == 3) out += std::string(MonthNames[static_cast<std::size_t>(d.month - 1)]).substr(0, 3);
                else out += Padded(d.month, static_cast<int>(run));
                break;
            case 'd':
                if (run >= 4) out += DayNames[static_cast<std::size_t>(d.weekday)];
                else if (run == 3) out += std::string(DayNames[static_cast<std::size_t>(d.weekday)]).substr(0, 3);
                else out += Padded(d.day, static_cast<int>(run));
                break;
            case 'H': out += Padded(d.hour, static_cast<int>(std::min<std::size_t>(run, 2))); break;
            case 'h': out += Padded(d.hour % 12 == 0 ? 12 : d.hour % 12, static_cast<int>(std::min<std::size_t>(run, 2))); break;
            case 'm': out += Padded(d.minute, static_cast<int>(std::min<std::size_t>(run, 2))); break;
            case 's': out += Padded(d.second, static_cast<int>(std::min<std::size_t>(run, 2))); break;
            case 'f': case 'F': out += std::string(run, '0'); break;
            case 't': {
                const std::string& designator = d.hour < 12 ? amDesignator : pmDesignator;
                out += run == 1 ? designator.substr(0, 1) : designator;
                break;
            }
            case '\'':
            case '"': {
                // Copies up to the matching quote, or to the end of the pattern if there is none.
                // It moves i itself and bypasses i += run, since the literal's length has nothing
                // to do with run.
                const std::size_t close = pattern.find(c, i + 1);
                const std::size_t stop = close == std::string::npos ? pattern.size() : close;
                out += pattern.substr(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            default: out += std::string(run, c); break;
        }
        i += run;
    }
    return out;
}

}  // namespace Quorvale::Ui
