#pragma once
// Localisation keys: "loc_" + the key in lower case, or "loc_" + sheet + "_" + the key in lower
// case (the sheet part as given: callers pass it in lower case without spaces).
#include <optional>
#include <string>
#include <string_view>

#include "framework/data/localisation/ILocalisationConverter.hpp"

namespace Quorvale::Localisation {

class LocalisationHelper {
public:
    static inline const std::string Prefix = "loc_";

    static std::string FormatLocalisationKey(std::string_view unformattedKey);
    static std::string FormatLocalisationKey(std::string_view sheet, std::string_view unformattedKey);
    static std::optional<std::string> LocaliseKey(ILocalisationConverter& converter, std::string_view unformattedKey);

    // ASCII letters only, whatever the process locale: keys and language codes are ASCII.
    static std::string ToLowerInvariant(std::string_view text);
};

}  // namespace Quorvale::Localisation
