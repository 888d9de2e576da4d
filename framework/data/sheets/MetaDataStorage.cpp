/*
 * Copies a sheet's optional asset hash into the component, where Hash() hands it out.
 */
#include "framework/data/sheets/MetaDataStorage.hpp"

namespace Quorvale::DataManagement {

void ReadAssetHash(const nlohmann::ordered_json& sheet, std::string_view source, std::string& assetHash) {
    // The const lookup below needs a key that exists; without one, assetHash keeps its earlier
    // value.
    if (!sheet.contains("assetHash")) return;
    const auto& value = sheet["assetHash"];
    if (!value.is_string()) throw sys::FormatException(std::string(source) + ": 'assetHash' must be a text");
    assetHash = value.get<std::string>();
}

void MetaDataStorage::ReadSheetComponentValues(const nlohmann::ordered_json& sheet, std::string_view source) {
    ReadAssetHash(sheet, source, assetHash);
}

}  // namespace Quorvale::DataManagement
