/*
 * Ties meta-data sheets to the shared sheet-loading scheme: an asset type names the node type and
 * name prefixes, and a component carries the sheet's hash. Loading goes through MakeSheetTemplate,
 * with this component and asset as its type arguments, and ReadSheetComponentValues fills the hash
 * from the sheet document.
 */
#pragma once
// Meta-data sheets: the game-balance rows.
#include <string>

#include "engine/core/content/content.hpp"
#include "engine/lang/json.hpp"
#include "framework/data/sheets/DataStorage.hpp"

namespace Quorvale::DataManagement {

class MetaDataStorageAsset : public DataStorageAsset {
public:
    const sys::Type& BaseNodeType() const override { return sys::TypeOf<MetaDataStorageNode>(); }
    std::vector<std::string> NamePrefixList() const override { return {"DataStorage", "MetaDataStorage"}; }

    static void Describe(sys::TypeBuilder<MetaDataStorageAsset>& t) {
        t.Named("Quorvale.DataManagement.MetaDataStorageAsset", "Quorvale").Base<DataStorageAsset>();
    }
};

class MetaDataStorage : public engine::ComponentT<MetaDataStorage, DataStorage>, public engine::ISerialisationHooks {
public:
    using AssetClass = MetaDataStorageAsset;

    // Set on the template (the sheet file's "assetHash").
    std::string assetHash;
    // Refers to the field itself, so the result is valid only while the component lives; it is
    // empty until a sheet that has the key is read.
    const std::string& Hash() const noexcept { return assetHash; }

    const sys::Type& AssetType() const override { return sys::TypeOf<MetaDataStorageAsset>(); }
    void OnBeforeStore() override {}
    void OnAfterRead() override {}
    void ReadSheetComponentValues(const nlohmann::ordered_json& sheet, std::string_view source) override;

    static engine::SceneObject* LoadAssetTemplate(std::string_view fileName) {
        return MakeSheetTemplate<MetaDataStorage, MetaDataStorageAsset>(fileName);
    }
    // Takes the sheet's text from the caller, where the overload above passes the file name alone.
    static engine::SceneObject* LoadAssetTemplateFromText(std::string_view fileName, std::string_view text) {
        return MakeSheetTemplate<MetaDataStorage, MetaDataStorageAsset>(fileName, text);
    }
};

// Reads "assetHash" (a text) from a sheet document when it is there.
void ReadAssetHash(const nlohmann::ordered_json& sheet, std::string_view source, std::string& assetHash);

}  // namespace Quorvale::DataManagement
