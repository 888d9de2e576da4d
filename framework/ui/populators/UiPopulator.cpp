/*
 * Runs the life cycle shared by the populators. The start step binds an authored node if none is
 * bound, calls Setup, and on success registers for updates and sets the flag that the enable,
 * disable and destroy steps check. Each update then calls Refresh, preceded by OnAnimate while the
 * node counts animator references. The localised value at the end keeps its default text on the
 * same converter as its slot.
 */
#include "framework/ui/populators/UiPopulator.hpp"

#include <vector>

#include "framework/ui/UiPanel.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"

namespace Quorvale::Ui {

void UiPopulator::RegisterForUpdate() { KilnBehaviour::RegisterForUpdate(Execution::UpdateType::Update); }

void UiPopulator::UnregisterForUpdate() { KilnBehaviour::UnregisterForUpdate(Execution::UpdateType::Update); }

void UiPopulator::BindAuthoredNode() {
    const UiPanel* panel = GetComponentInParent<UiPanel>(true);
    if (!panel) return;
    std::vector<const UiDataStorage*> storages{panel->PrimaryDataStorage()};
    if (const auto& secondary = panel->SecondaryDataStorage()) {
        for (const auto& storage : *secondary) storages.push_back(storage.get());
    }
    for (const UiDataStorage* storage : storages) {
        // A null storage or one without an asset is passed over, so a missing primary does not
        // stop the search of the secondary ones.
        const auto asset = storage ? storage->UiAsset() : nullptr;
        if (!asset) continue;
        for (const auto& entry : asset->nodeMap) {
            for (const auto& row : entry.Value) {
                auto node = std::dynamic_pointer_cast<UiDataStorageNode>(row);
                if (!node || node->identifier != authoredNode_) continue;
                try {
                    // Register doubles as the class test: if two nodes share the identifier and
                    // the first has the wrong class, its cast failure is caught and the second is
                    // tried. Other exceptions leave the search.
                    Register(node);
                    return;
                } catch (const sys::InvalidCastException&) {
                    // A node of another class under the same identifier: look further.
                }
            }
        }
    }
}

void UiPopulator::OnStart() {
    // A node registered before the start step wins over the authored identifier.
    if (!Node() && !authoredNode_.empty()) BindAuthoredNode();
    if (!Setup()) {
        // Switched off for good: the start step runs once, and enabling does nothing unless set up.
        SetEnabled(false);
        return;
    }
    RegisterForUpdate();
    // Set before the first Refresh, so that if it throws, disabling still unregisters and
    // destruction still calls Shutdown.
    wasSetup_ = true;
    // The widget shows the node in the frame it starts in.
    Refresh();
}

void UiPopulator::OnEnable() {
    // An enable that comes before the start step must not register or refresh, as Setup has not
    // yet checked anything; OnStart does both itself.
    if (!wasSetup_) return;
    RegisterForUpdate();
    Refresh();
}

void UiPopulator::OnDisable() {
    if (wasSetup_) UnregisterForUpdate();
}

void UiPopulator::OnDestroy() {
    if (wasSetup_) Shutdown();
    ExtendedSerialisationBehaviour::OnDestroy();
}

Execution::UpdateState UiPopulator::OnUpdate() {
    const UiDataStorageNode* node = Node();
    if (node && node->AnimatorReferenceCount > 0) OnAnimate();
    Refresh();
    return Execution::UpdateState::Updating;
}

void UiPopulator::ThrowInvalidCast(const UiDataStorageNode& node, const sys::Type& target) {
    // The type can be null, in which case the message falls back to the base node's name.
    const sys::Type* type = sys::DynamicTypeOf(node).first;
    throw sys::InvalidCastException("Unable to cast object of type '" +
                                    (type ? type->FullName() : std::string("Quorvale.Ui.UiDataStorageNode")) +
                                    "' to type '" + target.FullName() + "'.");
}

// ---- localised element value ----

UiPopulator::LocalisationValue::LocalisationValue(std::shared_ptr<UiDataStorageNode::LocalisationValue> slot,
                                                  const std::string& defaultText)
    : ElementValue(std::move(slot), Localisation::LocalisationString(defaultText)) {
    // The base constructor has already stored the slot, so SlotConverter can read it here.
    default_.Initialise(SlotConverter());
}

Localisation::ILocalisationConverter* UiPopulator::LocalisationValue::SlotConverter() const {
    // The downcast holds because the constructor accepts only a localisation slot.
    return dataValue_ ? static_cast<const UiDataStorageNode::LocalisationValue&>(*dataValue_).Converter() : nullptr;
}

void UiPopulator::LocalisationValue::SetDefault(Localisation::LocalisationString value) {
    value.Initialise(SlotConverter());
    ElementValue::SetDefault(std::move(value));
}

void UiPopulator::LocalisationValue::UpdateDefault(Localisation::LocalisationString value) {
    // The converter is attached first because the base moves the value into the default, or drops
    // it while the slot is assigned.
    value.Initialise(SlotConverter());
    ElementValue::UpdateDefault(std::move(value));
}

std::string UiPopulator::LocalisationValue::Text() {
    if (DataAssigned()) return static_cast<const UiDataStorageNode::LocalisationValue&>(*dataValue_).Text();
    // The slot gets its converter when the panel's storage is initialised, after set-up.
    if (Localisation::ILocalisationConverter* converter = SlotConverter(); converter != default_.Converter()) {
        default_.Initialise(converter);
        default_.SetKey(default_.Key());  // drops a text cached through the previous converter
    }
    return default_.Value();
}

}  // namespace Quorvale::Ui
