#pragma once
// A text bound to a localisation key: converts itself once through its converter and keeps the
// result, so a widget that shows it every frame pays the lookup once.
#include <optional>
#include <string>

#include "framework/data/localisation/ILocalisationConverter.hpp"

namespace Quorvale::Localisation {

class LocalisationString {
public:
    LocalisationString() = default;
    // The conversion from a text: a key without a converter.
    LocalisationString(std::string initialKey) : localisationKey(std::move(initialKey)) {}  // NOLINT: implicit by design
    LocalisationString(const char* initialKey) : localisationKey(initialKey ? initialKey : "") {}  // NOLINT

    const std::string& Key() const noexcept { return localisationKey; }
    // Stores the key and drops the cached text.
    void SetKey(std::string key);

    // The cached text; else "*" + key without a converter (not cached); else the converter's
    // text, cached.
    std::string Value();
    // The conversion to a text.
    explicit operator std::string() { return Value(); }

    // The converter is not owned: it must outlive the string's conversions (the data manager).
    void Initialise(ILocalisationConverter* localisationConverter) { converter = localisationConverter; }
    void Initialise(const LocalisationString& other) { converter = other.converter; }
    // Takes the key of other and drops the cached text; the converter stays.
    void Copy(const LocalisationString& other);

    bool HasCachedValue() const noexcept { return localisationValue.has_value(); }
    ILocalisationConverter* Converter() const noexcept { return converter; }

private:
    std::string localisationKey;
    std::optional<std::string> localisationValue;
    ILocalisationConverter* converter = nullptr;
};

}  // namespace Quorvale::Localisation
