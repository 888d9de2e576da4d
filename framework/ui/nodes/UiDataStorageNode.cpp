/*
 * Gives UI nodes their common behaviour: reaching the manager, host and converter through the
 * owning asset, and keeping the node enrolled with the animate nodes in its animatorList.
 * OnInitialise enrols it, OnShutdown withdraws it, and RemapReferences moves the enrolment when a
 * clone's references are redirected. The asset's CloneListElement initialises a clone before
 * remapping it, which is why the remap has to undo a registration with the template's animator.
 */
#include "framework/ui/nodes/UiDataStorageNode.hpp"

#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"

namespace Quorvale::Ui {

namespace detail {
// Must not return: DataValue::Value() ends with this call and has no return statement after it.
void ThrowValueNotSet() {
    throw sys::InvalidOperationException(
        "Value has not been set. Either use the element's default value or check the value of 'Assigned' to see is a "
        "value is set");
}
}  // namespace detail

void UiDataStorageNode::Describe(sys::TypeBuilder<UiDataStorageNode>& t) {
    t.Named("Quorvale.Ui.UiDataStorageNode", "Quorvale").Base<DataManagement::DataStorageNode>();
    // Only described fields reach a copy, so a clone starts with no shutdown handlers and an
    // animator count of 0; AddNode sets its customIdentifier.
    t.Field("identifier", &UiDataStorageNode::identifier);
    t.Field("animatorList", &UiDataStorageNode::animatorList);
}

const sys::Type& UiDataStorageNode::RunTimeType(const UiDataStorageNode& node) {
    thread_local std::vector<std::pair<const std::type_info*, const sys::Type*>> known;
    const std::type_info* type = &typeid(node);
    for (const auto& [knownType, registered] : known)
        if (knownType == type) return *registered;
    const sys::Type& registered = sys::TypeOf(node);
    known.emplace_back(type, &registered);
    return registered;
}

Collections::Generic::List<std::shared_ptr<UiDataStorageNode>> UiDataStorageNode::ReferenceMap::RemappedNodes() const {
    Collections::Generic::List<std::shared_ptr<UiDataStorageNode>> clones;
    for (const auto& entry : map) clones.Add(entry.Value);
    return clones;
}

std::shared_ptr<UiDataStorageAsset> UiDataStorageNode::DataStorageAsset() const {
    return std::dynamic_pointer_cast<UiDataStorageAsset>(asset());
}

// Fails without an asset, but still returns null while the asset has no manager; Host() throws in
// both cases.
UiManager* UiDataStorageNode::Manager() const {
    auto owner = DataStorageAsset();
    if (!owner) throw sys::NullReferenceException();
    return owner->Manager();
}

IUiNodeHost& UiDataStorageNode::Host() const {
    auto owner = DataStorageAsset();
    if (!owner || !owner->Host()) throw sys::NullReferenceException();
    return *owner->Host();
}

Localisation::ILocalisationConverter* UiDataStorageNode::LocalisationConverter() const {
    return Host().LocalisationConverter();
}

bool UiDataStorageNode::AllowPrefabReferences() const {
    auto owner = DataStorageAsset();
    if (!owner) throw sys::NullReferenceException();
    return owner->AllowPrefabReferences();
}

std::string UiDataStorageNode::GetDisplayName(int, const std::vector<std::shared_ptr<DataStorageNode>>&) const {
    std::string name = StorageIdentifier();
    // Identifier "row" with custom identifier "3" gives "row[3]".
    if (!customIdentifier.empty()) name += "[" + customIdentifier + "]";
    return name;
}

void UiDataStorageNode::OnInitialise() {
    // Most nodes have no animator; every list row's clone initialises each of its nodes.
    if (animatorList.empty()) return;
    // Needs a node already owned by a shared_ptr, since SharedNode() uses shared_from_this().
    auto self = SharedNode();
    for (const auto& animator : animatorList) {
        if (animator) animator->RegisterAffectedNode(self);
    }
}

void UiDataStorageNode::OnShutdown() {
    for (const auto& animator : animatorList) {
        if (animator) animator->UnregisterAffectedNode(this);
    }
    // Handlers hear of one shutdown only: clearing after the raise leaves a repeated call nothing
    // to notify.
    if (!shutdownEvent.Empty()) {
        shutdownEvent.Raise();
        shutdownEvent.Clear();
    }
}

void UiDataStorageNode::RemapReferences(const ReferenceMap& referenceMap) {
    for (auto& animator : animatorList) {
        // TryRemap overwrites the list entry, so the old animator is held here to unregister from
        // it.
        std::shared_ptr<UiDataStorageNodeAnimate> previous = animator;
        if (!referenceMap.TryRemap<UiDataStorageNodeAnimate>(animator)) continue;
        // The node registered with the template's animate node when it initialised: it moves to
        // the clone, which is the one that drives it now.
        previous->UnregisterAffectedNode(this);
        // Null when the mapped clone is not an animate node; the entry then stays null in the
        // list.
        if (animator) animator->RegisterAffectedNode(SharedNode());
    }
}

std::string UiDataStorageNode::LocalisationValue::Text() const {
    // The string caches its conversion, which is no change of the slot's value.
    auto& text = const_cast<Localisation::LocalisationString&>(Value());
    return text.Value();
}

}  // namespace Quorvale::Ui
