#pragma once
// Reading hand-written sheet documents the way the data manager's sheets are read.
#include <memory>
#include <string>
#include <string_view>

#include "engine/lang/json.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/data/sheets/ApplicationDataStorage.hpp"
#include "framework/data/sheets/DataStorageNode.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"

namespace Fennmoor::RecordTests {

template <class TAsset>
std::shared_ptr<TAsset> ReadSheet(std::string_view text) {
    auto asset = Quorvale::KilnScriptableObject::CreateInstance<TAsset>();
    asset->ReadSheet(sys::json::Parse(text), "test sheet");
    return asset;
}

inline std::shared_ptr<Quorvale::DataManagement::MetaDataStorageAsset> ReadMetaSheet(std::string_view text) {
    return ReadSheet<Quorvale::DataManagement::MetaDataStorageAsset>(text);
}

inline std::shared_ptr<Quorvale::DataManagement::ApplicationDataStorageAsset> ReadApplicationSheet(std::string_view text) {
    return ReadSheet<Quorvale::DataManagement::ApplicationDataStorageAsset>(text);
}

// The only row of class T in the sheet.
template <class T, class TAsset>
std::shared_ptr<T> OnlyRow(const TAsset& asset) {
    auto rows = asset->template GetSpecificDataStorage<T>();
    return rows.size() == 1 ? rows.front() : nullptr;
}

// A new row of class T, made the way the sheet reader makes rows.
template <class T>
std::shared_ptr<T> NewRow() {
    return Quorvale::DataManagement::DataStorageNode::RowFactory<T>();
}

// A sheet document holding one row of the class registered under typeName.
inline std::string OneRowSheet(const std::string& typeName, const sys::json::Json& row) {
    sys::json::Json sheet;
    sheet["mapEntryList"] = sys::json::Json::array({{{"key", typeName}, {"value", sys::json::Json::array({row})}}});
    return sys::json::Dump(sheet, false);
}

template <class T>
std::shared_ptr<T> MetaRow(const std::string& typeName, const sys::json::Json& row) {
    return OnlyRow<T>(ReadMetaSheet(OneRowSheet(typeName, row)));
}

template <class T>
std::shared_ptr<T> ApplicationRow(const std::string& typeName, const sys::json::Json& row) {
    return OnlyRow<T>(ReadApplicationSheet(OneRowSheet(typeName, row)));
}

}  // namespace Fennmoor::RecordTests
