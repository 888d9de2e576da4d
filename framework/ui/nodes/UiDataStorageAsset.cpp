#include "framework/ui/nodes/UiDataStorageAsset.hpp"

#include <exception>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/lang/json.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"

namespace Quorvale::Ui {

namespace {

using Json = nlohmann::ordered_json;

// The engine's stored form: every described member, type members where classes differ.
const sys::json::Options& AssetOptions() {
    static const sys::json::Options options{.typeHandling = true, .assetForm = true};
    return options;
}

std::shared_ptr<UiDataStorageNode> CreateNode(const sys::Type& type) {
    const sys::Type& nodeBase = sys::TypeOf<UiDataStorageNode>();
    std::shared_ptr<void> object = type.CreateInstance();
    auto* node = static_cast<UiDataStorageNode*>(type.CastTo(nodeBase, object.get()));
    return std::shared_ptr<UiDataStorageNode>(std::move(object), node);
}

// The engine's after-load call of serialised objects. Whether a node class has it is asked once per
// class and thread: the cross cast of a class without it searches the whole class tree, and a list
// row's clone asks it for every node it makes.
void AfterRead(UiDataStorageNode& node) {
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(node);
    for (const auto& [knownType, hasHooks] : known) {
        if (knownType != type) continue;
        if (hasHooks) dynamic_cast<engine::ISerialisationHooks&>(node).OnAfterRead();
        return;
    }
    auto* hooks = dynamic_cast<engine::ISerialisationHooks*>(&node);
    known.emplace_back(type, hooks != nullptr);
    if (hooks) hooks->OnAfterRead();
}

// The engine's object copy: the serialised fields, references to the same nodes. Member by
// member through the type's copy, which leaves the copy as the stored form written and read back
// would (that JSON round trip was most of what cloning a list row cost).
std::shared_ptr<UiDataStorageNode> CopyNode(const UiDataStorageNode& original) {
    const sys::Type& type = UiDataStorageNode::RunTimeType(original);
    NodeReferenceScope scope;
    const sys::json::Context context{AssetOptions(), false};
    // The run-time class's own members start at the whole object.
    const void* exact = dynamic_cast<const void*>(&original);
    auto copy = CreateNode(type);
    sys::json::detail::CopyObject(type, exact, dynamic_cast<void*>(copy.get()), context);
    AfterRead(*copy);
    return copy;
}

}  // namespace

std::shared_ptr<UiDataStorageAsset> UiDataStorageAsset::Self() {
    return std::static_pointer_cast<UiDataStorageAsset>(std::shared_ptr<KilnScriptableObject>(shared_from_this()));
}

Collections::Generic::List<std::shared_ptr<UiDataStorageNode>> UiDataStorageAsset::UiDataStorage() const {
    Collections::Generic::List<std::shared_ptr<UiDataStorageNode>> list;
    for (const auto& entry : nodeMap) {
        for (const auto& node : entry.Value) list.Add(std::static_pointer_cast<UiDataStorageNode>(node));
    }
    return list;
}

void UiDataStorageAsset::Initialise(UiManager* ownerManager, IUiNodeHost* ownerHost) {
    uiManager = ownerManager;
    host_ = ownerHost;
    for (const auto& node : UiDataStorage()) node->OnInitialise();
}

void UiDataStorageAsset::Shutdown() {
    for (const auto& node : UiDataStorage()) node->OnShutdown();
    uiManager = nullptr;
    host_ = nullptr;
}

void UiDataStorageAsset::Unload() {
    if (originalNodeAssetList) {
        for (const auto& node : *originalNodeAssetList) {
            if (auto uiNode = std::dynamic_pointer_cast<UiDataStorageNode>(node)) uiNode->DropReferences();
        }
    }
    DataStorageAsset::Unload();
}

std::shared_ptr<UiDataStorageNode> UiDataStorageAsset::AddNode(const sys::Type& nodeType,
                                                               const std::shared_ptr<UiDataStorageNode>& templateNode,
                                                               const std::string& customId) {
    if (!templateNode) throw sys::ArgumentNullException("template");
    auto copy = CopyNode(*templateNode);
    const std::string& name = nodeType.Name();
    // Readers take the arrays by value, so a reader keeps the array it has while the stored one
    // grows in place; copying it for every node made cloning a list quadratic.
    if (NodeArray* nodes = nodeMap.GetValueForChange(name)) {
        nodes->push_back(copy);
    } else {
        nodeMap.Add(name, NodeArray{copy});
    }
    // Unloading the asset disposes its clones with its authored nodes.
    if (originalNodeAssetList) originalNodeAssetList->Add(copy);
    copy->SetAsset(Self());
    copy->customIdentifier = customId;
    copy->OnAddNode();
    copy->OnInitialise();
    return copy;
}

void UiDataStorageAsset::RemoveNode(const sys::Type& nodeType, const std::shared_ptr<UiDataStorageNode>& node) {
    const std::string& name = nodeType.Name();
    NodeArray* nodes = nodeMap.GetValueForChange(name);
    if (!nodes) (void)nodeMap.Item(name);  // the dictionary's key-not-found error
    if (nodes->size() == 1) {
        nodeMap.Remove(name);
    } else {
        std::erase(*nodes, node);
    }
    if (originalNodeAssetList) originalNodeAssetList->Remove(node);
    node->OnRemoveNode();
    node->OnShutdown();
    node->Dispose();
}

std::shared_ptr<UiDataStorageNode> UiDataStorageAsset::CloneListElement(UiDataStorageNodeList& list,
                                                                        const std::string& customId, bool disabled) {
    if (!list.element) throw sys::NullReferenceException();
    return CloneListElement(UiDataStorageNode::RunTimeType(*list.element), list, customId, disabled);
}

std::shared_ptr<UiDataStorageNode> UiDataStorageAsset::CloneListElement(const sys::Type& nodeType,
                                                                        UiDataStorageNodeList& list,
                                                                        const std::string& customId, bool disabled) {
    std::shared_ptr<UiDataStorageNode> templateNode = list.element;
    UiDataStorageNode::ReferenceMap map;
    auto clone = AddNode(nodeType, templateNode, customId);
    map.AddMapping(templateNode, clone);
    list.AddNode(clone, disabled);
    clone->RemapReferences(map);
    return clone;
}

void UiDataStorageAsset::RemoveListElement(UiDataStorageNodeList& list, const std::shared_ptr<UiDataStorageNode>& node) {
    if (!node) throw sys::ArgumentNullException("node");
    RemoveListElement(sys::TypeOf(*node), list, node);
}

void UiDataStorageAsset::RemoveListElement(const sys::Type& nodeType, UiDataStorageNodeList& list,
                                           const std::shared_ptr<UiDataStorageNode>& node) {
    list.RemoveNode(node);
    RemoveNode(nodeType, node);
}

void UiDataStorageAsset::ReadSheet(const Json& document, std::string_view source) {
    if (!document.is_object()) Fault(source, "", "a UI asset must be a JSON object");
    CheckKeys(document, {"format", "globalData", "persistentData", "mapEntryList"}, source, "");
    if (document.contains("format") && document["format"] != SheetFormat) {
        Fault(source, "", "unsupported format " + document["format"].dump());
    }
    if (!document.contains("mapEntryList") || !document["mapEntryList"].is_array()) {
        Fault(source, "", "'mapEntryList' must be an array");
    }
    bool readGlobal = globalData;
    bool readPersistent = persistentData;
    for (auto [key, target] : {std::pair{"globalData", &readGlobal}, std::pair{"persistentData", &readPersistent}}) {
        if (!document.contains(key)) continue;
        if (!document[key].is_boolean()) Fault(source, "", std::string("'") + key + "' must be true or false");
        *target = document[key].get<bool>();
    }

    const sys::Type& allowed = BaseNodeType();
    const sys::json::Context context{AssetOptions(), false};
    NodeReferenceScope scope;
    struct Row {
        const Json* json;
        std::shared_ptr<UiDataStorageNode> node;
        const sys::Type* type;
        std::string where;
    };
    std::vector<Row> rows;
    std::vector<Entry> entries;
    // A refused file keeps nothing: nodes that name each other would otherwise keep each other alive.
    struct DropOnRefusal {
        std::vector<Row>& rows;
        bool kept = false;
        ~DropOnRefusal() {
            if (!kept)
                for (const Row& row : rows) row.node->DropReferences();
        }
    } dropOnRefusal{rows};

    // First every node, so that references may point forwards.
    const Json& list = document["mapEntryList"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        std::string where;
        const sys::Type* type = &ReadEntryType(item, i, allowed, source, where);
        Entry entry;
        entry.key = type->FullName();
        const Json& values = item["value"];
        for (std::size_t j = 0; j < values.size(); ++j) {
            std::string rowWhere = where + " value[" + std::to_string(j) + "]";
            const Json& row = values[j];
            if (!row.is_object()) Fault(source, rowWhere, ": a node must be an object");
            try {
                auto node = CreateNode(*type);
                if (row.contains("$id")) {
                    if (!row["$id"].is_string()) throw sys::FormatException("'$id' must be a text");
                    scope.AddId(row["$id"].get<std::string>(), node);
                }
                if (row.contains("identifier") && row["identifier"].is_string()) {
                    scope.AddIdentifier(row["identifier"].get<std::string>(), node);
                }
                entry.value.push_back(node);
                rows.push_back(Row{&row, node, type, std::move(rowWhere)});
            } catch (const std::exception& e) {
                Fault(source, rowWhere, ": " + std::string(e.what()));
            }
        }
        entries.push_back(std::move(entry));
    }
    // Then their members ("$id" is no member and is passed over).
    for (const Row& row : rows) {
        try {
            sys::json::detail::ReadObject(*row.type, dynamic_cast<void*>(row.node.get()), *row.json, context);
            AfterRead(*row.node);
        } catch (const std::exception& e) {
            Fault(source, row.where, ": " + std::string(e.what()));
        }
    }

    AdoptReadEntries(std::move(entries), source);
    dropOnRefusal.kept = true;
    // The stored form is rebuilt before the asset is stored; kept, it would hold removed nodes.
    mapEntryList.clear();
    globalData = readGlobal;
    persistentData = readPersistent;
}

std::shared_ptr<UiDataStorageAsset> UiDataStorageAsset::LoadResource(std::string_view name) {
    const std::string resource = UiResourceFolder + "/" + std::string(name);
    const Json document = engine::Content::LoadResourceJson(resource);
    auto uiAsset = KilnScriptableObject::CreateInstance<UiDataStorageAsset>();
    uiAsset->ReadSheet(document, engine::Content::ResourceFile(resource).string());
    return uiAsset;
}

void UiDataStorage::Initialise(UiManager* manager, IUiNodeHost* host) {
    auto uiAsset = UiAsset();
    if (!uiAsset) throw sys::NullReferenceException();
    uiAsset->Initialise(manager, host);
}

void UiDataStorage::Shutdown() {
    auto uiAsset = UiAsset();
    if (!uiAsset) throw sys::NullReferenceException();
    uiAsset->Shutdown();
}

engine::SceneObject* UiDataStorage::LoadAssetTemplate(std::string_view name) {
    auto uiAsset = UiDataStorageAsset::LoadResource(name);
    engine::SceneObject* object = engine::SceneObject::CreateTemplate(std::string(name));
    try {
        object->AddComponent<UiDataStorage>()->asset = uiAsset;
    } catch (...) {
        engine::DestroyImmediate(object);
        throw;
    }
    return object;
}

}  // namespace Quorvale::Ui
