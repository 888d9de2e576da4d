#pragma once
// A panel's UI asset: its nodes, filed by class name, and the manager that initialised it. The
// asset file (docs/framework-ui-nodes.md) is read through the type registry like a data sheet,
// with references between the nodes of the file.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/lang/json.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/data/sheets/DataStorage.hpp"
#include "framework/data/sheets/DataStorageAsset.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"

namespace Quorvale::Ui {

class UiDataStorageNodeList;

class UiDataStorageAsset : public DataManagement::DataStorageAsset {
public:
    static inline const DebugLogging::Category LogCategory{"Quorvale.Ui.UiDataStorageAsset"};
    // UI asset files live under this resource folder: "Ui/<name>" is content/Resources/Ui/<name>.json.
    static inline const std::string UiResourceFolder = "Ui";

    bool globalData = false;
    bool persistentData = false;
    UiManager* uiManager = nullptr;

    bool AllowPrefabReferences() const noexcept { return globalData; }
    bool AllowNodeReferences() const noexcept { return globalData; }
    bool Persistent() const noexcept { return persistentData; }
    UiManager* Manager() const noexcept { return uiManager; }
    // What the nodes ask of the manager; null outside Initialise .. Shutdown.
    IUiNodeHost* Host() const noexcept { return host_; }

    const sys::Type& BaseNodeType() const override { return sys::TypeOf<UiDataStorageNode>(); }
    std::vector<std::string> NamePrefixList() const override { return {"DataStorage", "UiDataStorageNode", "UiData"}; }

    // Every node as a UiDataStorageNode, in the asset's order.
    Collections::Generic::List<std::shared_ptr<UiDataStorageNode>> UiDataStorage() const;

    // Stores the manager (and what it offers the nodes), then initialises every node in order.
    void Initialise(UiManager* ownerManager, IUiNodeHost* ownerHost);
    template <class TManager>
        requires std::is_base_of_v<IUiNodeHost, TManager>
    void Initialise(TManager* ownerManager) {
        Initialise(ownerManager, ownerManager);
    }
    // Shuts every node down in the same order, then forgets the manager.
    void Shutdown();
    // The nodes let go of each other first, then they and the asset are disposed.
    void Unload() override;

    // A copy of the template (its serialised fields), filed under the class name of nodeType,
    // given this asset and the custom identifier, then added and initialised.
    std::shared_ptr<UiDataStorageNode> AddNode(const sys::Type& nodeType,
                                               const std::shared_ptr<UiDataStorageNode>& templateNode,
                                               const std::string& customIdentifier);
    template <class T>
    std::shared_ptr<T> AddNode(const std::shared_ptr<T>& templateNode, const std::string& customIdentifier) {
        return std::dynamic_pointer_cast<T>(AddNode(sys::TypeOf<T>(), templateNode, customIdentifier));
    }
    // Unfiles the node (the name goes with its last node), removes, shuts down and disposes it.
    void RemoveNode(const sys::Type& nodeType, const std::shared_ptr<UiDataStorageNode>& node);

    // A list element: a clone of list.element filed under nodeType (the element's run-time class
    // for the untyped form), added to the list, its references to the template pointed at itself.
    std::shared_ptr<UiDataStorageNode> CloneListElement(UiDataStorageNodeList& list, const std::string& customIdentifier,
                                                        bool disabled);
    std::shared_ptr<UiDataStorageNode> CloneListElement(const sys::Type& nodeType, UiDataStorageNodeList& list,
                                                        const std::string& customIdentifier, bool disabled);
    template <class T>
    std::shared_ptr<T> CloneListElement(UiDataStorageNodeList& list, const std::string& customIdentifier,
                                        bool disabled) {
        return std::dynamic_pointer_cast<T>(CloneListElement(sys::TypeOf<T>(), list, customIdentifier, disabled));
    }
    void RemoveListElement(UiDataStorageNodeList& list, const std::shared_ptr<UiDataStorageNode>& node);
    void RemoveListElement(const sys::Type& nodeType, UiDataStorageNodeList& list,
                           const std::shared_ptr<UiDataStorageNode>& node);

    // The first node that is a T with that identifier and, unless customId is empty, that custom
    // identifier; null when none.
    template <class T>
    std::shared_ptr<T> FindDataStorageNode(const std::string& nodeIdentifier, const std::string& customId = {}) const;
    template <class T>
    Collections::Generic::List<std::shared_ptr<T>> FindDataStorageNodeList(const std::string& nodeIdentifier) const;

    // ---- UI asset files ----
    // Reads the asset from its document: nodes of registered UI node classes only; references
    // between them by "$id" or unique identifier. Any fault is a FormatException naming the source
    // and the place; nothing of a refused file is kept.
    void ReadSheet(const nlohmann::ordered_json& document, std::string_view source);
    // Reads content/Resources/Ui/<name>.json into a new asset.
    static std::shared_ptr<UiDataStorageAsset> LoadResource(std::string_view name);

    static void Describe(sys::TypeBuilder<UiDataStorageAsset>& t) {
        t.Named("Quorvale.Ui.UiDataStorageAsset", "Quorvale").Base<DataManagement::DataStorageAsset>();
        t.Field("globalData", &UiDataStorageAsset::globalData);
        t.Field("persistentData", &UiDataStorageAsset::persistentData);
    }

private:
    std::shared_ptr<UiDataStorageAsset> Self();
    IUiNodeHost* host_ = nullptr;
};

// The component that carries a panel's UI asset.
class UiDataStorage : public engine::ComponentT<UiDataStorage, DataManagement::DataStorage> {
public:
    const sys::Type& AssetType() const override { return sys::TypeOf<UiDataStorageAsset>(); }
    std::shared_ptr<UiDataStorageAsset> UiAsset() const { return std::dynamic_pointer_cast<UiDataStorageAsset>(asset); }

    void Initialise(UiManager* manager, IUiNodeHost* host);
    template <class TManager>
        requires std::is_base_of_v<IUiNodeHost, TManager>
    void Initialise(TManager* manager) {
        Initialise(manager, manager);
    }
    void Shutdown();

    // The object template of a UI asset file for the asset manager.
    static engine::SceneObject* LoadAssetTemplate(std::string_view name);

    static void Describe(sys::TypeBuilder<UiDataStorage>& t) {
        t.Named("Quorvale.Ui.UiDataStorage", "Quorvale").Base<DataManagement::DataStorage>();
    }
};

template <class T>
std::shared_ptr<T> UiDataStorageAsset::FindDataStorageNode(const std::string& nodeIdentifier,
                                                           const std::string& customId) const {
    for (const auto& entry : nodeMap) {
        for (const auto& node : entry.Value) {
            auto typed = std::dynamic_pointer_cast<T>(node);
            if (!typed || typed->identifier != nodeIdentifier) continue;
            if (!customId.empty() && typed->customIdentifier != customId) continue;
            return typed;
        }
    }
    return nullptr;
}

template <class T>
Collections::Generic::List<std::shared_ptr<T>> UiDataStorageAsset::FindDataStorageNodeList(
    const std::string& nodeIdentifier) const {
    Collections::Generic::List<std::shared_ptr<T>> list;
    for (const auto& entry : nodeMap) {
        for (const auto& node : entry.Value) {
            auto typed = std::dynamic_pointer_cast<T>(node);
            if (typed && typed->identifier == nodeIdentifier) list.Add(typed);
        }
    }
    return list;
}

}  // namespace Quorvale::Ui
