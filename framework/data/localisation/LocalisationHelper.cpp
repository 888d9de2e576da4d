/*
 * Builds localisation keys in the one form that lookups compare against, and passes them to a
 * converter.
 */
#include "framework/data/localisation/LocalisationHelper.hpp"

namespace Quorvale::Localisation {

std::string LocalisationHelper::ToLowerInvariant(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Bytes outside A to Z, such as digits, underscores and UTF-8 sequences, stay as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string LocalisationHelper::FormatLocalisationKey(std::string_view unformattedKey) {
    return Prefix + ToLowerInvariant(unformattedKey);
}

std::string LocalisationHelper::FormatLocalisationKey(std::string_view sheet, std::string_view unformattedKey) {
    // Sheet "menu" with key "Play" gives "loc_menu_play".
    return Prefix + std::string(sheet) + "_" + ToLowerInvariant(unformattedKey);
}

std::optional<std::string> LocalisationHelper::LocaliseKey(ILocalisationConverter& converter,
                                                           std::string_view unformattedKey) {
    return converter.ConvertLocalisationText(FormatLocalisationKey(unformattedKey));
}

}  // namespace Quorvale::Localisation
