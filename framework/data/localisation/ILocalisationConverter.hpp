#pragma once
#include <optional>
#include <string>

namespace Quorvale::Localisation {

// Turns a localisation key into the text to show.
class ILocalisationConverter {
public:
    virtual ~ILocalisationConverter() = default;
    virtual std::string LanguageCode() = 0;
    virtual std::optional<std::string> ConvertLocalisationText(const std::optional<std::string>& key) = 0;
};

}  // namespace Quorvale::Localisation
