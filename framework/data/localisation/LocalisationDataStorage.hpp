#pragma once
// A localisation sheet as a component: key -> (language code -> text), the language it translates
// into (the device's, chosen at its creation step) and the fallback chain of language codes.
#include <memory>
#include <optional>
#include <string>

#include "engine/lang/json.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/data/localisation/LocalisationDataStorageNode.hpp"
#include "framework/data/sheets/DataStorage.hpp"

namespace Quorvale::DataManagement {

class LocalisationDataStorageAsset : public DataStorageAsset {
public:
    const sys::Type& BaseNodeType() const override { return sys::TypeOf<LocalisationDataStorageNode>(); }
    std::vector<std::string> NamePrefixList() const override { return {"DataStorage", "LocalisationDataStorage"}; }

    static void Describe(sys::TypeBuilder<LocalisationDataStorageAsset>& t) {
        t.Named("Quorvale.DataManagement.LocalisationDataStorageAsset", "Quorvale").Base<DataStorageAsset>();
    }
};

class LocalisationDataStorage : public engine::ComponentT<LocalisationDataStorage, DataStorage> {
public:
    using AssetClass = LocalisationDataStorageAsset;
    using KeyMap = Collections::Generic::Dictionary<std::string, std::shared_ptr<const LocalisationDataStorageNode::LanguageMap>>;

    // Set on the template (the sheet file's "assetHash"); not read by the program.
    std::string assetHash;
    // The code Translate starts from; empty: not set.
    std::string language;

    // The lower-case form of Locale::DefaultLanguageCode ("en-us").
    static const std::string& DefaultLanguage();

    const sys::Type& AssetType() const override { return sys::TypeOf<LocalisationDataStorageAsset>(); }

    // Creation step: the base step, then the device's language (see ChooseLanguage).
    void OnCreate() override;
    // Locale::LanguageCode, except "cn-CN", "jp-JA", "ru-RU" and "kr-KR", which get "en-US".
    static std::string ChooseLanguage(const std::string& deviceLanguageCode);

    // Built on first read from the sheet's localisation rows in sheet order; a key named twice
    // raises the dictionary's duplicate-key error (later reads see the part filled).
    const KeyMap& Map();

    // The key's text in `language` or the first code of its fallback chain that has one; the key
    // itself when no row holds it; "Missing: <language>: <key>" when none of the chain has text;
    // null for a null key. "The language has not been set" without a language.
    std::optional<std::string> Translate(const std::optional<std::string>& key);

    // The next code of the chain: the language part of "xx-YY", else DefaultLanguage. Asking for
    // the default language's own fallback is an invalid-operation error.
    static bool TryGetFallbackLanguageCode(const std::string& languageCode, std::string& fallbackLanguageCode);

    void ReadSheetComponentValues(const nlohmann::ordered_json& sheet, std::string_view source) override;

    static engine::SceneObject* LoadAssetTemplate(std::string_view fileName) {
        return MakeSheetTemplate<LocalisationDataStorage, LocalisationDataStorageAsset>(fileName);
    }
    static engine::SceneObject* LoadAssetTemplateFromText(std::string_view fileName, std::string_view text) {
        return MakeSheetTemplate<LocalisationDataStorage, LocalisationDataStorageAsset>(fileName, text);
    }

private:
    std::shared_ptr<KeyMap> cachedMap;
};

}  // namespace Quorvale::DataManagement
