#pragma once
// The node tree of a UI panel: game code writes values into the typed slots of its nodes, the
// widget bindings read the same slots every frame. A slot reports each write once through its
// changed flag. Nodes are authored in the panel's UI asset (docs/framework-ui-nodes.md).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/slot_pool.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/data/sheets/DataStorageNode.hpp"
#include "framework/ui/nodes/IUiNodeHost.hpp"
#include "framework/ui/nodes/UiAssetValues.hpp"
#include "framework/ui/nodes/UiNodeReference.hpp"

namespace Quorvale::Ui {

class UiDataStorageAsset;
class UiDataStorageNodeAnimate;
template <class TValue>
class UiDataStorageNodeValue;

class UiDataStorageNode : public DataManagement::DataStorageNode {
public:
    enum class ActionState { Continue = 0, Stop = 1 };

    // Template node -> its clone, for pointing copied references at the copies.
    class ReferenceMap {
    public:
        // A template mapped twice is the dictionary's duplicate-key error.
        void AddMapping(const std::shared_ptr<UiDataStorageNode>& templateNode,
                        const std::shared_ptr<UiDataStorageNode>& clone) {
            map.Add(templateNode.get(), clone);
        }
        Collections::Generic::List<std::shared_ptr<UiDataStorageNode>> RemappedNodes() const;
        // The clone of a mapped node, else the node itself.
        template <class T>
        std::shared_ptr<T> Remap(const std::shared_ptr<T>& node) const {
            std::shared_ptr<UiDataStorageNode> clone;
            if (node && map.TryGetValue(node.get(), clone)) return std::dynamic_pointer_cast<T>(clone);
            return node;
        }
        // Replaces a mapped reference by its clone.
        template <class T>
        bool TryRemap(std::shared_ptr<T>& reference) const {
            std::shared_ptr<UiDataStorageNode> clone;
            if (!reference || !map.TryGetValue(reference.get(), clone)) return false;
            reference = std::dynamic_pointer_cast<T>(clone);
            return true;
        }
        Collections::Generic::Dictionary<const UiDataStorageNode*, std::shared_ptr<UiDataStorageNode>> map;
    };

    class IDataValue {
    public:
        virtual ~IDataValue() = default;
        virtual void RemapReference(const ReferenceMap& referenceMap) = 0;
        virtual bool AcquireChanged() = 0;
    };

    template <class TValue>
    class DataValue;

    class BooleanValue;
    class IntegerValue;
    class FloatValue;
    class StringValue;
    class LocalisationValue;
    class ColourValue;
    class RectangleValue;
    class Vector3Value;
    class SpriteValue;
    class MaterialValue;
    class PrefabValue;

    // Nodes live in slot pools by size: a list's rows, copied one after another, lie in that order,
    // as do the populators that read them every frame.
    static void* operator new(std::size_t size) { return sys::TakeSized(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { sys::GiveSized(memory, size); }

    // ---- fields ----
    sys::Event<> shutdownEvent;
    std::string identifier;
    int AnimatorReferenceCount = 0;
    std::vector<NodeRef<UiDataStorageNodeAnimate>> animatorList;
    std::string customIdentifier;

    // ---- derived properties (a node without an asset fails with a null reference) ----
    std::shared_ptr<UiDataStorageAsset> DataStorageAsset() const;
    UiManager* Manager() const;
    IUiNodeHost& Host() const;
    Localisation::ILocalisationConverter* LocalisationConverter() const;

    // ---- virtual operations ----
    std::string GetDisplayName(int index, const std::vector<std::shared_ptr<DataStorageNode>>& nodeList) const override;
    std::string StorageIdentifier() const override { return identifier; }
    virtual bool AllowPrefabReferences() const;
    virtual void OnInitialise();
    virtual void OnShutdown();
    virtual void OnAddNode() {}
    virtual void OnRemoveNode() {}
    virtual void RemapReferences(const ReferenceMap& referenceMap);
    // Lets go of the other nodes this one names (its asset is unloading): nodes that name each
    // other would otherwise keep each other alive.
    virtual void DropReferences() { animatorList.clear(); }

    bool Matches(const UiDataStorageNode& other) const { return identifier == other.identifier; }
    void StartAnimator() { ++AnimatorReferenceCount; }
    void StopAnimator() { --AnimatorReferenceCount; }

    std::shared_ptr<UiDataStorageNode> SharedNode() {
        return std::static_pointer_cast<UiDataStorageNode>(
            std::shared_ptr<DataStorageNode>(shared_from_this(), this));
    }

    // The registered type of the node's run-time class (sys::TypeOf), kept per class and thread:
    // a list row's clone asks it for each node it copies.
    static const sys::Type& RunTimeType(const UiDataStorageNode& node);

    static void Describe(sys::TypeBuilder<UiDataStorageNode>& t);

protected:
    UiDataStorageNode() = default;
};

// ---- value nodes: one authored constant that several slots may share ----

template <class TValue>
class UiDataStorageNodeValue : public UiDataStorageNode {
public:
    TValue value{};
};

#define QUORVALE_UI_VALUE_NODE(Name, TValue)                                               \
    class Name : public UiDataStorageNodeValue<TValue> {                                   \
    public:                                                                                \
        static void Describe(sys::TypeBuilder<Name>& t) {                                  \
            t.Named("Quorvale.Ui." #Name, "Quorvale").Base<UiDataStorageNode>();           \
            t.Field("value", static_cast<TValue Name::*>(&Name::value));                   \
            t.Factory(&DataStorageNode::RowFactory<Name>);                                 \
        }                                                                                  \
    };

QUORVALE_UI_VALUE_NODE(UiDataStorageNodeBooleanValue, bool)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeIntegerValue, int)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeFloatValue, float)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeStringValue, std::string)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeLocalisationValue, Localisation::LocalisationString)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeColourValue, sys::Color)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeRectangleValue, sys::Rect)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeVector3Value, sys::Vector3)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeSpriteValue, std::shared_ptr<Sprite>)
QUORVALE_UI_VALUE_NODE(UiDataStorageNodeMaterialValue, std::shared_ptr<Material>)
// A template object is set by code, never stored with the node.
class UiDataStorageNodePrefabValue : public UiDataStorageNodeValue<engine::Ref<engine::SceneObject>> {
public:
    static void Describe(sys::TypeBuilder<UiDataStorageNodePrefabValue>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodePrefabValue", "Quorvale").Base<UiDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodePrefabValue>);
    }
};

#undef QUORVALE_UI_VALUE_NODE

// ---- slots ----

namespace detail {
[[noreturn]] void ThrowValueNotSet();
}

template <class TValue>
class UiDataStorageNode::DataValue : public IDataValue {
public:
    using ValueType = TValue;

    TValue currentValue{};
    bool currentValueSet = false;
    TValue constantValue{};
    bool constantValueSet = false;
    bool changed = true;

    // The referenced value node, null for none.
    virtual const UiDataStorageNodeValue<TValue>* Reference() const = 0;
    virtual bool Assigned() const { return currentValueSet || constantValueSet || Reference() != nullptr; }
    bool AcquireChanged() override {
        const bool was = changed;
        changed = false;
        return was;
    }
    // The run-time value, else the referenced node's, else the constant; none is an error.
    virtual const TValue& Value() const {
        if (currentValueSet) return currentValue;
        if (const auto* reference = Reference()) return reference->value;
        if (constantValueSet) return constantValue;
        detail::ThrowValueNotSet();
    }
    // Every write is a change, the same value again too.
    virtual void SetValue(const TValue& value) {
        currentValue = value;
        currentValueSet = true;
        changed = true;
    }
    void Unset() {
        currentValue = TValue{};
        currentValueSet = false;
        changed = true;
    }
};

#define QUORVALE_UI_SLOT(Name, TValue, NodeType)                                                     \
    class UiDataStorageNode::Name final : public UiDataStorageNode::DataValue<TValue> {              \
    public:                                                                                          \
        NodeRef<NodeType> referenceValue;                                                            \
        const UiDataStorageNodeValue<TValue>* Reference() const override { return referenceValue.get(); } \
        void RemapReference(const ReferenceMap& referenceMap) override {                             \
            referenceMap.TryRemap<NodeType>(referenceValue);                                         \
        }                                                                                            \
        static void Describe(sys::TypeBuilder<Name>& t) {                                            \
            t.Named("Quorvale.Ui.UiDataStorageNode+" #Name, "Quorvale");                             \
            QUORVALE_UI_SLOT_CONSTANT_##Name                                                         \
            t.Field("referenceValue", &Name::referenceValue);                                        \
        }                                                                                            \
        QUORVALE_UI_SLOT_EXTRA_##Name                                                                \
    };

#define QUORVALE_UI_SLOT_CONSTANT(Name)                                                        \
    t.Field("constantValue", static_cast<Name::ValueType Name::*>(&Name::constantValue));      \
    t.Field("constantValueSet", static_cast<bool Name::*>(&Name::constantValueSet));
#define QUORVALE_UI_SLOT_CONSTANT_BooleanValue QUORVALE_UI_SLOT_CONSTANT(BooleanValue)
#define QUORVALE_UI_SLOT_CONSTANT_IntegerValue QUORVALE_UI_SLOT_CONSTANT(IntegerValue)
#define QUORVALE_UI_SLOT_CONSTANT_FloatValue QUORVALE_UI_SLOT_CONSTANT(FloatValue)
#define QUORVALE_UI_SLOT_CONSTANT_StringValue QUORVALE_UI_SLOT_CONSTANT(StringValue)
#define QUORVALE_UI_SLOT_CONSTANT_ColourValue QUORVALE_UI_SLOT_CONSTANT(ColourValue)
#define QUORVALE_UI_SLOT_CONSTANT_RectangleValue QUORVALE_UI_SLOT_CONSTANT(RectangleValue)
#define QUORVALE_UI_SLOT_CONSTANT_Vector3Value QUORVALE_UI_SLOT_CONSTANT(Vector3Value)
#define QUORVALE_UI_SLOT_CONSTANT_SpriteValue QUORVALE_UI_SLOT_CONSTANT(SpriteValue)
#define QUORVALE_UI_SLOT_CONSTANT_MaterialValue QUORVALE_UI_SLOT_CONSTANT(MaterialValue)
#define QUORVALE_UI_SLOT_CONSTANT_PrefabValue
#define QUORVALE_UI_SLOT_EXTRA_BooleanValue
#define QUORVALE_UI_SLOT_EXTRA_IntegerValue
#define QUORVALE_UI_SLOT_EXTRA_FloatValue
#define QUORVALE_UI_SLOT_EXTRA_StringValue \
    void SetEmpty() { SetValue(std::string()); }
#define QUORVALE_UI_SLOT_EXTRA_ColourValue
#define QUORVALE_UI_SLOT_EXTRA_RectangleValue
#define QUORVALE_UI_SLOT_EXTRA_Vector3Value
#define QUORVALE_UI_SLOT_EXTRA_SpriteValue
#define QUORVALE_UI_SLOT_EXTRA_MaterialValue
#define QUORVALE_UI_SLOT_EXTRA_PrefabValue

QUORVALE_UI_SLOT(BooleanValue, bool, UiDataStorageNodeBooleanValue)
QUORVALE_UI_SLOT(IntegerValue, int, UiDataStorageNodeIntegerValue)
QUORVALE_UI_SLOT(FloatValue, float, UiDataStorageNodeFloatValue)
QUORVALE_UI_SLOT(StringValue, std::string, UiDataStorageNodeStringValue)
QUORVALE_UI_SLOT(ColourValue, sys::Color, UiDataStorageNodeColourValue)
QUORVALE_UI_SLOT(RectangleValue, sys::Rect, UiDataStorageNodeRectangleValue)
QUORVALE_UI_SLOT(Vector3Value, sys::Vector3, UiDataStorageNodeVector3Value)
QUORVALE_UI_SLOT(SpriteValue, std::shared_ptr<Sprite>, UiDataStorageNodeSpriteValue)
QUORVALE_UI_SLOT(MaterialValue, std::shared_ptr<Material>, UiDataStorageNodeMaterialValue)
QUORVALE_UI_SLOT(PrefabValue, engine::Ref<engine::SceneObject>, UiDataStorageNodePrefabValue)

// A localised text: the slot keeps its own two strings and gives them its converter, so a string
// handed in only lends its key.
class UiDataStorageNode::LocalisationValue final : public UiDataStorageNode::DataValue<Localisation::LocalisationString> {
public:
    NodeRef<UiDataStorageNodeLocalisationValue> referenceValue;

    const UiDataStorageNodeValue<Localisation::LocalisationString>* Reference() const override {
        return referenceValue.get();
    }
    void RemapReference(const ReferenceMap& referenceMap) override {
        referenceMap.TryRemap<UiDataStorageNodeLocalisationValue>(referenceValue);
    }
    Localisation::ILocalisationConverter* Converter() const noexcept { return converter_; }
    void Initialise(Localisation::ILocalisationConverter* localisationConverter) {
        converter_ = localisationConverter;
        constantValue.Initialise(localisationConverter);
        currentValue.Initialise(localisationConverter);
    }
    // Takes the key of the given string into the slot's own run-time string.
    void SetValue(const Localisation::LocalisationString& value) override {
        currentValue.Copy(value);
        currentValueSet = true;
        changed = true;
    }
    // A null string is a null reference.
    void SetValue(const Localisation::LocalisationString* value) {
        if (!value) throw sys::NullReferenceException();
        SetValue(*value);
    }
    // The text of the value, converted through the slot's converter when the value is the slot's own.
    std::string Text() const;

    static void Describe(sys::TypeBuilder<LocalisationValue>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNode+LocalisationValue", "Quorvale");
        t.Field("constantValue", static_cast<ValueType LocalisationValue::*>(&LocalisationValue::constantValue));
        t.Field("constantValueSet", static_cast<bool LocalisationValue::*>(&LocalisationValue::constantValueSet));
        t.Field("referenceValue", &LocalisationValue::referenceValue);
    }

private:
    Localisation::ILocalisationConverter* converter_ = nullptr;
};

#undef QUORVALE_UI_SLOT

// Registers the node classes of the UI framework, so that UI asset files may name them.
void RegisterUiNodeTypes();

}  // namespace Quorvale::Ui

// A localised string is stored as its key.
template <>
struct sys::json::Converter<Quorvale::Localisation::LocalisationString> {
    static void Write(const Quorvale::Localisation::LocalisationString& value, Json& out, const Context&) {
        out = value.Key();
    }
    static void Read(const Json& in, Quorvale::Localisation::LocalisationString& value, const Context& c) {
        std::string key;
        sys::json::ReadValue(in, key, c);
        value.SetKey(std::move(key));
    }
    using LocalisationString = Quorvale::Localisation::LocalisationString;
    static void Copy(const LocalisationString& from, LocalisationString& to, const Context&) {
        to.SetKey(std::string(from.Key()));
    }
};
