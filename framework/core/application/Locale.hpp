#pragma once
// The device's language and region. The device locale is asked once (a change of the system
// locale while the program runs is not seen); the culture is made once from LanguageCode.
#include <string>

namespace Quorvale {

class Locale {
public:
    // The formatting culture: a language-region name such as "en-GB".
    struct Culture {
        std::string Name;
        friend bool operator==(const Culture&, const Culture&) = default;
    };

    static std::string Language();      // lower case: "en"
    static std::string Region();        // lower case: "gb"
    static std::string Identifier();    // Language + "_" + Region: "en_gb"
    static std::string LanguageCode();  // Language + "-" + upper-case Region: "en-GB"
    static inline const char* const DefaultLanguageCode = "en-US";
    // The culture named by LanguageCode, or "en-US" when that is not a culture name (a device
    // locale without a country gives "en-").
    static Culture CultureInfo();

    // Forgets the device locale and the culture (tests).
    static void ResetCache();
};

}  // namespace Quorvale
