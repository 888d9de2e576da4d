#pragma once
// One data sheet: record class (short name) to that class's rows in sheet order. The stored form
// is mapEntryList; the after-read hook rebuilds nodeMap from it, the before-store hook writes it
// back. A sheet file (docs/data-sheets.md) is read with ReadSheet, which creates only registered
// record classes that derive from the sheet kind's BaseNodeType.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content/content.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/collections/types/TypeHelper.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/sheets/DataStorageNode.hpp"

namespace Quorvale::DataManagement {

class DataStorageAsset : public KilnScriptableObject, public engine::ISerialisationHooks {
public:
    using NodeArray = std::vector<std::shared_ptr<DataStorageNode>>;

    static inline const DebugLogging::Category LogCategory{"DataStorageAsset"};
    // Sheet files live under this resource folder: "Data/<name>" is content/Resources/Data/<name>.json.
    static inline const std::string SheetResourceFolder = "Data";
    static constexpr int SheetFormat = 1;

    // The stored form of one nodeMap entry. key: the record class's full registered name.
    struct Entry {
        std::string key;
        NodeArray value;
        Entry() = default;
        Entry(std::string name, NodeArray nodeList) : key(std::move(name)), value(std::move(nodeList)) {}
    };

    DataStorageAsset() = default;

    // Open to subclasses: a derived sheet kind may add and remove rows here.
    Collections::Generic::Dictionary<std::string, NodeArray> nodeMap;
    // Every row of the sheet in stored order; rebuilt after each read, used for unloading; null
    // (empty optional) once unloaded.
    std::optional<Collections::Generic::List<std::shared_ptr<DataStorageNode>>> originalNodeAssetList;
    int filterMask = 0;
    std::vector<std::string> dataStorageTypeList;
    std::vector<Entry> mapEntryList;

    // The row base class that this kind of sheet holds.
    virtual const sys::Type& BaseNodeType() const { return sys::TypeOf<DataStorageNode>(); }
    // Name prefixes of this kind's record classes (for the tools).
    virtual std::vector<std::string> NamePrefixList() const { return {"DataStorage"}; }
    // Before the asset is written: nodeMap into mapEntryList, empty arrays dropped.
    void OnBeforeStore() override;
    // After the asset has been read: nodeMap and originalNodeAssetList from mapEntryList. A record
    // class named twice raises the dictionary's duplicate-key error.
    void OnAfterRead() override;

    // A new list of all rows: each entry of nodeMap in order, its rows in order.
    Collections::Generic::List<std::shared_ptr<DataStorageNode>> DataStorage() const;
    // Every row as a T; a row of another class is an InvalidCastException.
    template <class T>
    Collections::Generic::List<std::shared_ptr<T>> GetDataStorageList() const;
    // The rows stored under T's short name (exact class name only; the rows themselves, in a
    // typed array), or an empty array.
    template <class T>
    std::vector<std::shared_ptr<T>> GetSpecificDataStorage() const;
    const std::vector<std::string>& DataStorageTypes() const noexcept { return dataStorageTypeList; }

    // Disposes every row of originalNodeAssetList, then the sheet itself; the list becomes null.
    // nodeMap is left as it is. A second call does nothing.
    virtual void Unload();
    bool IsUnloaded() const noexcept { return unloaded_; }

    // ---- sheet files ----
    // Fills mapEntryList (and the stored fields) from a sheet document, then runs the after-read
    // hook. Every record class must be registered, concrete and derived from BaseNodeType; any
    // fault is a FormatException naming the source and the place. Nothing is kept on failure.
    void ReadSheet(const nlohmann::ordered_json& sheet, std::string_view source);
    // The resource name of a sheet file name: "Data/<fileName>".
    static std::string SheetResource(std::string_view fileName);

    std::string ToString() const override { return TypeHelper::GetDebugString(*this); }

    static void Describe(sys::TypeBuilder<DataStorageAsset>& t) {
        t.Named("Quorvale.DataManagement.DataStorageAsset", "Quorvale");
        t.Field("filterMask", &DataStorageAsset::filterMask);
        t.Field("dataStorageTypeList", &DataStorageAsset::dataStorageTypeList);
    }

protected:
    // The checks every stored form shares. A fault: "<source>: <where><what>".
    [[noreturn]] static void Fault(std::string_view source, const std::string& where, const std::string& what);
    // Takes the entries a reader made and runs the after-read hook; when the hook refuses them (a
    // record class named twice), the asset keeps nothing of the file and the refusal is a Fault.
    void AdoptReadEntries(std::vector<Entry> entries, std::string_view source);
    static void CheckKeys(const nlohmann::ordered_json& object, std::initializer_list<std::string_view> allowed,
                          std::string_view source, const std::string& where);
    // One mapEntryList entry: an object of a text "key" and an array "value", the key naming a
    // registered, creatable class derived from `allowed`. `where` is extended by the key.
    static const sys::Type& ReadEntryType(const nlohmann::ordered_json& item, std::size_t index,
                                          const sys::Type& allowed, std::string_view source, std::string& where);

private:
    bool unloaded_ = false;
};

// ---- templates ----

template <class T>
Collections::Generic::List<std::shared_ptr<T>> DataStorageAsset::GetDataStorageList() const {
    Collections::Generic::List<std::shared_ptr<T>> list;
    for (const auto& entry : nodeMap) {
        for (const auto& node : entry.Value) {
            auto typed = std::dynamic_pointer_cast<T>(node);
            if (!typed && node) {
                throw sys::InvalidCastException("Unable to cast object of type '" + sys::TypeOf(*node).FullName() +
                                                "' to type '" + sys::TypeOf<T>().FullName() + "'.");
            }
            list.Add(typed);
        }
    }
    return list;
}

template <class T>
std::vector<std::shared_ptr<T>> DataStorageAsset::GetSpecificDataStorage() const {
    NodeArray nodes;
    if (!nodeMap.TryGetValue(sys::TypeOf<T>().Name(), nodes)) return {};
    std::vector<std::shared_ptr<T>> typed;
    typed.reserve(nodes.size());
    for (const auto& node : nodes) {
        // Rows of another namespace's class of the same short name are not T's.
        if (auto row = std::dynamic_pointer_cast<T>(node)) typed.push_back(std::move(row));
    }
    return typed;
}

}  // namespace Quorvale::DataManagement
