/*
 * Turns a sheet document into live rows and moves them between two views: mapEntryList, which is
 * stored, and nodeMap, which is worked on. ReadSheet checks the document, builds the rows in local
 * variables and passes them to AdoptReadEntries, which runs OnAfterRead to fill nodeMap and the
 * unload list. OnBeforeStore goes the other way. Edits to nodeMap reach mapEntryList only when
 * OnBeforeStore runs, and they do not change the list that Unload disposes.
 */
#include "framework/data/sheets/DataStorageAsset.hpp"

#include <exception>
#include <utility>

#include "engine/lang/json.hpp"

namespace Quorvale::DataManagement {

namespace {

using Json = nlohmann::ordered_json;

// The nodeMap key of a stored entry: the record class's short name.
std::string ShortClassName(const std::string& key) {
    // An unregistered name is used as it stands, so its rows still get a group. Two full names
    // with the same short name yield one key, which OnAfterRead then tries to add twice.
    if (const sys::Type* type = sys::TypeRegistry::Instance().FindByName(key)) return type->Name();
    return key;
}

}  // namespace

void DataStorageAsset::Fault(std::string_view source, const std::string& where, const std::string& what) {
    throw sys::FormatException(std::string(source) + ": " + where + what);
}

void DataStorageAsset::CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed,
                                 std::string_view source, const std::string& where) {
    // Callers test is_object first, because items() on an array would yield index texts as keys.
    for (const auto& item : object.items()) {
        bool known = false;
        for (std::string_view key : allowed) known = known || item.key() == key;
        if (!known) Fault(source, where, "unknown key '" + item.key() + "'");
    }
}

const sys::Type& DataStorageAsset::ReadEntryType(const Json& item, std::size_t index, const sys::Type& allowed,
                                                 std::string_view source, std::string& where) {
    where = "mapEntryList[" + std::to_string(index) + "]";
    if (!item.is_object()) Fault(source, where, ": an entry must be an object");
    CheckKeys(item, {"key", "value"}, source, where + ": ");
    // The contains test must come first: on a const JSON object, operator[] with an absent key is
    // undefined behaviour.
    if (!item.contains("key") || !item["key"].is_string()) Fault(source, where, ": 'key' must be a text");
    if (!item.contains("value") || !item["value"].is_array()) Fault(source, where, ": 'value' must be an array");
    const std::string key = item["key"].get<std::string>();
    where += " '" + key + "'";
    // Only registered, concrete classes of this kind are ever made.
    try {
        return sys::TypeRegistry::Instance().ResolveCreatable(key, allowed);
    } catch (const std::exception& e) {
        Fault(source, where, ": " + std::string(e.what()));
    }
}

std::string DataStorageAsset::SheetResource(std::string_view fileName) {
    return SheetResourceFolder + "/" + std::string(fileName);
}

void DataStorageAsset::OnBeforeStore() {
    std::vector<Entry> entries;
    for (const auto& entry : nodeMap) {
        if (entry.Value.empty()) continue;
        const auto& first = entry.Value.front();
        // The full name comes from the first row's run-time class; if that row is null, the short
        // nodeMap key is stored instead.
        std::string key = first ? sys::TypeOf(*first).FullName() : entry.Key;
        entries.emplace_back(std::move(key), entry.Value);
    }
    mapEntryList = std::move(entries);
}

void DataStorageAsset::OnAfterRead() {
    nodeMap.Clear();
    originalNodeAssetList.emplace();
    unloaded_ = false;
    // Null when no shared_ptr owns this asset; the rows are then indexed without being given an
    // owner.
    auto self = std::static_pointer_cast<DataStorageAsset>(weak_from_this().lock());
    for (const Entry& entry : mapEntryList) {
        // Skipped before Add, so a class named twice is accepted when one of its two arrays is
        // empty.
        if (entry.value.empty()) continue;
        nodeMap.Add(ShortClassName(entry.key), entry.value);
        for (const auto& node : entry.value) {
            if (node && self) node->SetAsset(self);
            originalNodeAssetList->Add(node);
        }
    }
}

Collections::Generic::List<std::shared_ptr<DataStorageNode>> DataStorageAsset::DataStorage() const {
    Collections::Generic::List<std::shared_ptr<DataStorageNode>> list;
    for (const auto& entry : nodeMap) {
        for (const auto& node : entry.Value) list.Add(node);
    }
    return list;
}

void DataStorageAsset::Unload() {
    if (!originalNodeAssetList) return;
    auto rows = std::move(*originalNodeAssetList);
    // A moved-from optional still holds a value, so it is reset here, before any row is disposed;
    // a nested or second Unload then returns at the first line.
    originalNodeAssetList.reset();
    for (const auto& node : rows) {
        if (node) node->Dispose();
    }
    Dispose();
    unloaded_ = true;
}

void DataStorageAsset::ReadSheet(const Json& sheet, std::string_view source) {
    if (!sheet.is_object()) Fault(source, "", "a sheet must be a JSON object");
    CheckKeys(sheet, {"format", "filterMask", "dataStorageTypeList", "assetHash", "mapEntryList"}, source, "");
    // A missing format is accepted; one that is present must equal the number SheetFormat, so the
    // text "1" is refused.
    if (sheet.contains("format") && sheet["format"] != SheetFormat) {
        Fault(source, "", "unsupported format " + sheet["format"].dump());
    }
    if (!sheet.contains("mapEntryList") || !sheet["mapEntryList"].is_array()) {
        Fault(source, "", "'mapEntryList' must be an array");
    }

    // Rows are the engine's stored asset: members the JSON helper leaves out are read too.
    const sys::json::Options options{.typeHandling = true, .assetForm = true};
    const sys::json::Context context{options, false};
    // These start from the current values, so keys the sheet leaves out change nothing; they are
    // written back only after the rows are accepted.
    int readFilterMask = filterMask;
    std::vector<std::string> readTypeList = dataStorageTypeList;
    try {
        if (sheet.contains("filterMask")) sys::json::ReadValue(sheet["filterMask"], readFilterMask, context);
        if (sheet.contains("dataStorageTypeList")) {
            sys::json::ReadValue(sheet["dataStorageTypeList"], readTypeList, context);
        }
    } catch (const std::exception& e) {
        Fault(source, "", e.what());
    }

    const sys::Type& allowed = BaseNodeType();
    const sys::Type& nodeBase = sys::TypeOf<DataStorageNode>();
    std::vector<Entry> entries;
    const Json& list = sheet["mapEntryList"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        std::string where;
        const sys::Type* type = &ReadEntryType(item, i, allowed, source, where);
        // BaseNodeType is virtual, so deriving from its result need not mean deriving from
        // DataStorageNode, which the cast below relies on.
        if (!type->IsSubclassOf(nodeBase)) Fault(source, where, ": not a record class");

        Entry entry;
        entry.key = type->FullName();
        const Json& rows = item["value"];
        for (std::size_t j = 0; j < rows.size(); ++j) {
            const std::string rowWhere = where + " value[" + std::to_string(j) + "]";
            if (!rows[j].is_object()) Fault(source, rowWhere, ": a row must be an object");
            try {
                std::shared_ptr<void> object = type->CreateInstance();
                sys::json::detail::ReadObject(*type, object.get(), rows[j], context);
                // CastTo adjusts the address to the base part before the static_cast from void*;
                // the aliasing shared_ptr then points there while still owning the whole object.
                auto* node = static_cast<DataStorageNode*>(type->CastTo(nodeBase, object.get()));
                entry.value.push_back(std::shared_ptr<DataStorageNode>(object, node));
            } catch (const std::exception& e) {
                // For source S, i = 0, j = 2 and key N.Row, the text starts "S: mapEntryList[0]
                // 'N.Row' value[2]: " and ends with the reason.
                Fault(source, rowWhere, ": " + std::string(e.what()));
            }
        }
        entries.push_back(std::move(entry));
    }

    AdoptReadEntries(std::move(entries), source);
    filterMask = readFilterMask;
    dataStorageTypeList = std::move(readTypeList);
}

void DataStorageAsset::AdoptReadEntries(std::vector<Entry> entries, std::string_view source) {
    auto previousEntries = std::move(mapEntryList);
    mapEntryList = std::move(entries);
    try {
        OnAfterRead();
    } catch (const std::exception& e) {
        mapEntryList = std::move(previousEntries);
        nodeMap.Clear();
        originalNodeAssetList.emplace();
        Fault(source, "", e.what());
    }
}

}  // namespace Quorvale::DataManagement
