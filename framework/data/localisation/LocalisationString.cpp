/*
 * Resolves a key to text on demand and caches the result until the key is set or copied again.
 */
#include "framework/data/localisation/LocalisationString.hpp"

namespace Quorvale::Localisation {

void LocalisationString::SetKey(std::string key) {
    localisationKey = std::move(key);
    localisationValue.reset();
}

std::string LocalisationString::Value() {
    if (localisationValue) return *localisationValue;
    // Not cached, so a converter supplied later through Initialise still takes effect on the next
    // read.
    if (!converter) return "*" + localisationKey;
    // A converter that answers null gives an empty text.
    localisationValue = converter->ConvertLocalisationText(localisationKey).value_or(std::string());
    return *localisationValue;
}

void LocalisationString::Copy(const LocalisationString& other) {
    localisationKey = other.localisationKey;
    localisationValue.reset();
}

}  // namespace Quorvale::Localisation
