#pragma once
// The base of every widget binding: a component on one widget, bound to one UI data node, that
// copies the node's values onto the widget's components every frame. Game code never talks to a
// populator: it writes nodes and the populators follow (docs/framework-ui-populators.md).
//
// A concrete populator holds its node under its own class, provides Node, Register, Setup and
// Refresh and inherits the life cycle: Setup in the start step (false switches the component off
// for good), then a per-frame Refresh (OnAnimate first while an animate node drives the node),
// unregistered while disabled, Shutdown at destruction.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/execution/UpdateType.hpp"
#include "framework/core/logging/ExtendedSerialisationBehaviour.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"

namespace Quorvale::Ui {

class UiFeedbackPopulator;

class UiPopulator : public ExtendedSerialisationBehaviour {
public:
    static constexpr const char* LogCategory = "UI/Element";

    // Registered as the base of every populator class, so they can be found by it.
    static void Describe(sys::TypeBuilder<UiPopulator>& t) { t.Named("Quorvale.Ui.UiPopulator", "fw_ui"); }

    template <class TValue>
    class ElementValue;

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

    // True once Setup has succeeded in the start step.
    bool WasSetup() const noexcept { return wasSetup_; }

    // ---- what a concrete populator provides ----
    // The bound node (null before binding).
    virtual UiDataStorageNode* Node() const = 0;
    // Binds a node; one of another class is an invalid-cast failure and keeps the previous node.
    virtual void Register(std::shared_ptr<UiDataStorageNode> node) = 0;
    // Writes the widget from the node.
    virtual void Refresh() = 0;
    // Called before Refresh while the node is being animated.
    virtual void OnAnimate() {}
    // Checks the authored references and creates the element values; false when it cannot work.
    virtual bool Setup() = 0;
    // Releases what Setup subscribed or created; only called for a populator that was set up.
    virtual void Shutdown() {}
    // The per-frame phase; a populator that refreshes in more phases registers them here too.
    virtual void RegisterForUpdate();
    virtual void UnregisterForUpdate();
    using KilnBehaviour::RegisterForUpdate;
    using KilnBehaviour::UnregisterForUpdate;
    // Editor validation hook: nothing in the program.
    virtual void OnValidate() {}

    // ---- life cycle ----
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Execution::UpdateState OnUpdate() override;

    // The aliasing pointer to a slot of a node, which keeps the node alive (null for no node).
    template <class TNode, class TOwner, class TSlot>
        requires std::is_base_of_v<TOwner, TNode>
    static std::shared_ptr<TSlot> SlotOf(const std::shared_ptr<TNode>& node, TSlot TOwner::*slot) {
        if (!node) return nullptr;
        return std::shared_ptr<TSlot>(node, &(static_cast<TOwner&>(*node).*slot));
    }

    // The node as the given class, for Register: null stays null, a node of another class is the
    // run time's cast failure.
    template <class TNode>
    static std::shared_ptr<TNode> CastNode(const std::shared_ptr<UiDataStorageNode>& node) {
        if (!node) return nullptr;
        auto typed = std::dynamic_pointer_cast<TNode>(node);
        if (!typed) ThrowInvalidCast(*node, sys::TypeOf<TNode>());
        return typed;
    }

    // The identifier of the node a panel scene names for this populator. When no node is bound
    // by the start step, the first node of that identifier in the panel's storages (the primary,
    // then the secondary ones) that Register accepts is bound; none leaves the populator unbound.
    const std::string& AuthoredNode() const noexcept { return authoredNode_; }
    void SetAuthoredNode(std::string identifier) { authoredNode_ = std::move(identifier); }

protected:
    UiPopulator() = default;
    // A copy is a new populator: bound to the same node, not set up.
    UiPopulator(const UiPopulator& other) : ExtendedSerialisationBehaviour(other), authoredNode_(other.authoredNode_) {}

    // The scene-file member of a populator's node (the node's identifier), and the class's place
    // under the populator bases.
    template <class T>
    static void DescribeNode(sys::TypeBuilder<T>& t, const char* member) {
        if constexpr (std::is_base_of_v<UiFeedbackPopulator, T>) {
            t.template Base<UiFeedbackPopulator>();
        } else {
            t.template Base<UiPopulator>();
        }
        t.Property(
            member, [](const T& p) { return p.Node() ? p.Node()->identifier : p.AuthoredNode(); },
            [](T& p, std::string identifier) { p.SetAuthoredNode(std::move(identifier)); });
    }

private:
    [[noreturn]] static void ThrowInvalidCast(const UiDataStorageNode& node, const sys::Type& target);
    void BindAuthoredNode();

    bool wasSetup_ = false;
    std::string authoredNode_;
};

// One slot a populator reads, with the widget's own value as fallback. It only reads the slot.
template <class TValue>
class UiPopulator::ElementValue {
public:
    using Slot = UiDataStorageNode::DataValue<TValue>;

    ElementValue(std::shared_ptr<Slot> slot, TValue defaultValue)
        : dataValue_(std::move(slot)), default_(std::move(defaultValue)) {}
    virtual ~ElementValue() = default;

    Slot* DataValue() const noexcept { return dataValue_.get(); }
    const TValue& Default() const noexcept { return default_; }
    // Replaces the default; the changed flag stays as it is.
    void SetDefault(TValue value) { default_ = std::move(value); }

    bool DataAssigned() const { return dataValue_ && dataValue_->Assigned(); }
    // The slot's value (read afresh each call) when it is assigned, else the default; never fails.
    const TValue& Value() const { return DataAssigned() ? dataValue_->Value() : default_; }
    // The slot's own changed flag when it is assigned, else whether the default changed since
    // the last call; either way the flag is consumed.
    bool AcquireDataChanged() {
        if (DataAssigned()) return dataValue_->AcquireChanged();
        return std::exchange(defaultChanged_, false);
    }
    // A new default while the slot is unassigned; nothing while it is assigned.
    void UpdateDefault(TValue value) {
        if (DataAssigned()) return;
        default_ = std::move(value);
        defaultChanged_ = true;
    }

protected:
    std::shared_ptr<Slot> dataValue_;
    TValue default_;
    bool defaultChanged_ = true;
};

#define QUORVALE_UI_ELEMENT_VALUE(Name, TValue)                                                    \
    class UiPopulator::Name final : public UiPopulator::ElementValue<TValue> {                     \
    public:                                                                                        \
        Name(std::shared_ptr<UiDataStorageNode::Name> slot, TValue defaultValue)                   \
            : ElementValue<TValue>(std::move(slot), std::move(defaultValue)) {}                    \
    };

QUORVALE_UI_ELEMENT_VALUE(BooleanValue, bool)
QUORVALE_UI_ELEMENT_VALUE(IntegerValue, int)
QUORVALE_UI_ELEMENT_VALUE(FloatValue, float)
QUORVALE_UI_ELEMENT_VALUE(StringValue, std::string)
QUORVALE_UI_ELEMENT_VALUE(ColourValue, sys::Color)
QUORVALE_UI_ELEMENT_VALUE(RectangleValue, sys::Rect)
QUORVALE_UI_ELEMENT_VALUE(Vector3Value, sys::Vector3)
QUORVALE_UI_ELEMENT_VALUE(SpriteValue, std::shared_ptr<Sprite>)
QUORVALE_UI_ELEMENT_VALUE(MaterialValue, std::shared_ptr<Material>)
QUORVALE_UI_ELEMENT_VALUE(PrefabValue, engine::Ref<engine::SceneObject>)

#undef QUORVALE_UI_ELEMENT_VALUE

// A localised text whose default is the widget's authored text used as a key, converted through
// the slot's converter (none: the key marked as untranslated).
class UiPopulator::LocalisationValue final : public UiPopulator::ElementValue<Localisation::LocalisationString> {
public:
    LocalisationValue(std::shared_ptr<UiDataStorageNode::LocalisationValue> slot, const std::string& defaultText);

    // A new default keeps the slot's converter.
    void SetDefault(Localisation::LocalisationString value);
    void UpdateDefault(Localisation::LocalisationString value);

    // The localised text of Value.
    std::string Text();

private:
    Localisation::ILocalisationConverter* SlotConverter() const;
};

}  // namespace Quorvale::Ui
