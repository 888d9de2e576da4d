/*
 * Translates keys for one localisation sheet. OnCreate picks the language code, and the first
 * Translate call builds a map from each row's key to that row's language map. Translate then walks
 * a chain of codes, from the chosen one through its bare language part to the default, and returns
 * the first text it finds. The language must be set before Translate runs, and the map is kept
 * once built.
 */
#include "framework/data/localisation/LocalisationDataStorage.hpp"

#include "framework/core/application/Locale.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"

namespace Quorvale::DataManagement {

const std::string& LocalisationDataStorage::DefaultLanguage() {
    // As the sheets were made: the lower-case form. Language columns are headed like "en-US", so
    // with case-sensitive comparison this last step of the chain matches only a column headed
    // "en-us" (docs/data-sheets.md).
    static const std::string defaultLanguage = Localisation::LocalisationHelper::ToLowerInvariant(Locale::DefaultLanguageCode);
    return defaultLanguage;
}

void LocalisationDataStorage::OnCreate() {
    DataStorage::OnCreate();
    language = ChooseLanguage(Locale::LanguageCode());
}

std::string LocalisationDataStorage::ChooseLanguage(const std::string& deviceLanguageCode) {
    // These devices get English.
    if (deviceLanguageCode == "cn-CN" || deviceLanguageCode == "jp-JA" || deviceLanguageCode == "ru-RU" ||
        deviceLanguageCode == "kr-KR") {
        // The comparison is exact, so "ru-RU" becomes "en-US" while "ru" passes through unchanged.
        return "en-US";
    }
    return deviceLanguageCode;
}

const LocalisationDataStorage::KeyMap& LocalisationDataStorage::Map() {
    if (cachedMap) return *cachedMap;
    cachedMap = std::make_shared<KeyMap>();
    // node->Map() builds the row's own language map too, so the first lookup pays for the whole
    // sheet.
    for (const auto& node : GetDataStorage<LocalisationDataStorageNode>()) cachedMap->Add(node->key, node->Map());
    return *cachedMap;
}

bool LocalisationDataStorage::TryGetFallbackLanguageCode(const std::string& languageCode,
                                                         std::string& fallbackLanguageCode) {
    // The default code has a dash itself: "en-us" would give "en", which leads back to "en-us"
    // without end.
    if (languageCode == DefaultLanguage()) {
        throw sys::InvalidOperationException("Trying to get the fallback language for the default language");
    }
    const auto dash = languageCode.find('-');
    fallbackLanguageCode = dash != std::string::npos ? languageCode.substr(0, dash) : DefaultLanguage();
    return true;
}

std::optional<std::string> LocalisationDataStorage::Translate(const std::optional<std::string>& key) {
    if (language.empty()) throw sys::InvalidOperationException("The language has not been set");
    if (!key) return std::nullopt;
    std::shared_ptr<const LocalisationDataStorageNode::LanguageMap> languages;
    // An unknown key comes back as its own text.
    if (!Map().TryGetValue(*key, languages) || !languages) return key;
    std::string code = language;
    while (true) {
        std::string text;
        if (languages->TryGetValue(code, text)) return text;
        // Tested after the lookup, so the default column is still tried. "fr-CA" goes to "fr",
        // then "en-us", then stops here.
        if (code == DefaultLanguage()) break;
        std::string fallback;
        TryGetFallbackLanguageCode(code, fallback);
        code = std::move(fallback);
    }
    return "Missing: " + language + ": " + *key;
}

void LocalisationDataStorage::ReadSheetComponentValues(const nlohmann::ordered_json& sheet, std::string_view source) {
    ReadAssetHash(sheet, source, assetHash);
}

}  // namespace Quorvale::DataManagement
