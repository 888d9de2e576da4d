/*
 * Holds the non-template part of the selector nodes: remapping their references, describing the
 * base and the generic selector to the type system, and registering the framework's selectors.
 */
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"

namespace Quorvale::Ui {

const DebugLogging::Category& UiDataStorageNodeSelector::LogCategory() {
    static const DebugLogging::Category category("Quorvale.Ui.UiDataStorageNodeSelector");
    return category;
}

void UiDataStorageNodeSelector::RemapReferences(const ReferenceMap& referenceMap) {
    UiDataStorageNode::RemapReferences(referenceMap);
    // Each entry is overwritten in place, so the list keeps its length and order.
    for (auto& entry : referenceList) entry = referenceMap.Remap<UiDataStorageNode>(entry);
}

void UiDataStorageNodeSelector::Describe(sys::TypeBuilder<UiDataStorageNodeSelector>& t) {
    // No factory is given here, unlike the concrete selectors, because the class has pure virtual
    // methods and cannot be instantiated.
    t.Named("Quorvale.Ui.UiDataStorageNodeSelector", "Quorvale").Base<UiDataStorageNode>();
    t.Field("referenceList", &UiDataStorageNodeSelector::referenceList);
}

void UiDataStorageNodeSelectorGeneric::Describe(sys::TypeBuilder<UiDataStorageNodeSelectorGeneric>& t) {
    // The current state string gets no field, so this description leaves it out.
    t.Named("Quorvale.Ui.UiDataStorageNodeSelectorGeneric", "Quorvale").Base<UiDataStorageNodeSelector>();
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeSelectorGeneric>);
}

void RegisterUiSelectorTypes() {
    sys::RegisterTypes<UiDataStorageNodeSelector, UiDataStorageNodeSelectorGeneric, UiDataStorageNodeSelectorToggle,
                       UiDataStorageNodeSelectorQuadrant, UiDataStorageNodeSelectorLeaderboardPlace,
                       UiDataStorageNodeSelectorTypeOfEvent, UiDataStorageNodeSelectorBaseImage>();
}

}  // namespace Quorvale::Ui
