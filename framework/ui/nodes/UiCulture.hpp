#pragma once
// Number and date texts in the program's own culture table. Only "en-US" is in the table, and
// every other culture formats as it: the same value always gives the same text, on any device.
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvale::Ui {

class UiCulture {
public:
    // The culture a device name formats with (the table's only entry, "en-US").
    static const UiCulture& For(std::string_view cultureName);

    std::string name = "en-US";
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string currencySymbol = "$";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";

    // The shortest text that reads back as the same double ("1.5", "1E+21", "NaN").
    std::string FormatGeneral(double value) const;
    // A numeric format: a standard one (a letter of "CDEFGNP" and an optional precision 0..99) or
    // a custom one of "0", "#", ".", ",", "%", quoted literals and other characters. A bad
    // standard format is a FormatException.
    std::string FormatNumber(double value, std::string_view format) const;
    // Seconds since 1970-01-01 00:00:00 as a date, without time zone: the culture's default form
    // ("1/1/1970 12:00:00 AM") for an empty format, else a standard or custom date format.
    std::string FormatDate(std::int64_t secondsSince1970, std::string_view format) const;
};

}  // namespace Quorvale::Ui
