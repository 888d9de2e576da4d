// The production icons over producing buildings and the HUD's one production panel slot.
#include <string>

#include "engine/lang/errors.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/overlay/ProductionPanel.hpp"
#include "game/map/MapCamera.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using hud_detail::InCell;

namespace {
// Given to the transform of each production icon when it is added.
const sys::Vector3 kScaleOffset{0.0f, 8.0f, 0.0f};
}  // namespace

// Each building gets at most one icon, showing the first entry of its production list; a building
// with an empty list gets none. Icons already in the map must be removed beforehand, because
// AddProductionIcon throws for a building that has one.
void Hud::PopulateProductionIcons() {
    const auto profile = PlayerProfile();
    if (!profile || !profile->BuildingList) return;
    for (const auto& building : *profile->BuildingList)
        if (building && !hud_detail::Slots(*building).empty() && hud_detail::Slots(*building).front())
            AddProductionIcon(building, hud_detail::Slots(*building).front()->id);
}

void Hud::AddProductionIcon(const std::shared_ptr<Profile::Building>& building, const std::string& productionId) {
    if (!building) throw sys::ArgumentNullException("building");
    // Without a loaded panel the call is dropped silently, and this comes before the duplicate
    // test, so no exception is thrown for a repeated building in that case.
    if (!panelData || !panelData->productionList || !panel) return;
    auto& data = *panelData;
    // A second icon for one building is the dictionary's duplicate-key error, before any clone.
    if (productionIconMap.ContainsKey(building))
        throw sys::ArgumentException("An item with the same key has already been added. Key: " + building->type);
    auto cell =
        UiManagerBase()->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(*panel, *data.productionList, "", false);
    if (!cell) throw sys::NullReferenceException();
    auto transform = InCell(*cell, data.productionTransform);
    auto toggle = InCell(*cell, data.productionActiveSelector);
    // The button callback may run after the HUD is gone. It holds only a weak reference to the
    // HUD's life flag and must test that before it touches any member, Map() included.
    std::weak_ptr<bool> live = alive;
    if (auto button = InCell(*cell, data.productionButton))
        button->pressedAction.Subscribe([this, live, building]() {
            // The choice is made at the time of the press, so one subscription serves the icon
            // both while production runs and once it can be collected.
            if (!live.lock() || !Map()) return;
            if (CanCollectBuildingProduction(*building))
                Map()->FinishProduction(building);
            else
                Map()->OnProductionIconTouched(building);
        });
    if (auto image = InCell(*cell, data.productionImage))
        image->imageReference.SetValue(GetProductionImageReference(productionId));
    if (transform) {
        MapCamera* camera = Map() ? Map()->Camera() : nullptr;
        auto* ui = UiManager();
        transform->scaleOffset = kScaleOffset;
        transform->scaleCamera = camera && camera->Camera() ? &camera->Camera()->sceneObject() : nullptr;
        transform->scaleMultiplier = ui && ui->HighResolution() ? 2.0f : 1.0f;
    }
    // Registered last, so a failed clone leaves no entry behind for RefreshProductionIcons to
    // visit.
    productionIconMap.Add(building, std::make_shared<ProductionIcon>(cell, transform, toggle));
}

// The panel cell can be removed only while the panel exists, but the map entry goes either way, so
// the building can be given an icon again later.
void Hud::RemoveProductionIcon(const std::shared_ptr<Profile::Building>& building) {
    const auto icon = productionIconMap.Item(building);
    if (panel && panelData && panelData->productionList && icon->cell)
        UiManagerBase()->RemoveListElement(*panel, *panelData->productionList, icon->cell);
    productionIconMap.Remove(building);
}

void Hud::RemoveAllProductionIcons() {
    const auto profile = PlayerProfile();
    if (!profile || !profile->BuildingList) return;
    // Walks the profile's list and not the icon map, because RemoveProductionIcon erases from that
    // map during the loop. The key test skips buildings without an icon.
    for (const auto& building : *profile->BuildingList)
        if (building && productionIconMap.ContainsKey(building)) RemoveProductionIcon(building);
}

void Hud::RefreshProductionIcons() {
    if (!Map()) return;
    for (const auto& entry : productionIconMap) {
        const auto& building = entry.Key;
        const auto& icon = *entry.Value;
        if (icon.transform && Map()->Camera())
            icon.transform->screenPosition.SetValue(
                Map()->GetBuildingScreenPosition(building->junctionId, building->location, true));
        // The toggle is On while production is still running and Off once it can be collected.
        if (icon.activeToggle)
            icon.activeToggle->SetCurrentState(CanCollectBuildingProduction(*building) ? Toggle::Off : Toggle::On);
    }
}

// Throws when the building has no first production. RefreshProductionIcons calls this for icons
// with a toggle, so an icon should be removed before its building's list becomes empty.
bool Hud::CanCollectBuildingProduction(const Profile::Building& building) {
    if (hud_detail::Slots(building).empty() || !hud_detail::Slots(building).front())
        throw sys::ArgumentOutOfRangeException("index");
    auto* session = Session();
    // The comparison is strict: with an end time of 100, the production cannot be collected at 100
    // but can at 101. Without a session nothing can be collected.
    return session && hud_detail::Slots(building).front()->endTime < session->CurrentTime();
}

// Records the wanted building first, then decides what to do with the slot. An open panel is
// filled with the new building, a closing one is left for OnProductionClosed to reopen, and a
// pending load picks the building up when it finishes. Only an empty slot starts a load.
void Hud::OpenProduction(const std::shared_ptr<Profile::Building>& building) {
    const auto previous = productionPanelBuilding;
    productionPanelBuilding = building;
    if (productionPanel) {
        if (building == previous || productionPanel->Closing()) return;
        productionPanel->Populate(building);
        return;
    }
    if (productionPanelHandle) return;
    HideHud(MapHudHideMode::Selection);
    std::weak_ptr<bool> live = alive;
    productionPanelHandle = LoadPanel<ProductionPanel>(
        "uiscene_production",
        std::function<void(std::shared_ptr<ProductionPanel>)>([this, live](std::shared_ptr<ProductionPanel> loaded) {
            if (!live.lock()) return;
            productionPanelHandle.reset();
            productionPanel = loaded;
            if (!loaded) return;
            loaded->Setup(this);
            // Reads the member and not the building of the call that began the load, so if A was
            // requested and then B while loading, the panel shows B.
            loaded->Populate(productionPanelBuilding);
        }),
        nullptr, nullptr);
}

void Hud::CloseProduction() {
    // A panel still loading has nothing to close, so its load is cancelled. The handle is moved
    // out first, so the slot already reads as empty while Cancel runs.
    if (productionPanelHandle) {
        auto pending = std::move(productionPanelHandle);
        productionPanelHandle.reset();
        pending->Cancel();
        return;
    }
    if (productionPanel && !productionPanel->Closing()) productionPanel->Close();
}

void Hud::OnProductionClosing() {
    // Forgetting the building here lets OnProductionClosed tell a plain close from a request that
    // arrived during closing: only a later OpenProduction can set it again.
    productionPanelBuilding.reset();
    productionPanelClosing = true;
}

void Hud::OnProductionClosed() {
    // The slot must be emptied before OpenProduction is called, or it would take the branch for an
    // existing panel instead of loading a new one.
    productionPanel.reset();
    productionPanelClosing = false;
    if (productionPanelBuilding) OpenProduction(productionPanelBuilding);
}

// Covers both the production icons' canvas group and the open panel; a tap on either one is
// enough.
bool Hud::CheckProductionValidUiTapOnChild(const Quorvale::Ui::TouchedObjectInfo& info) {
    if (panelData && panelData->productionCanvasGroup && panelData->productionCanvasGroup->CheckValidUiTapOnChild(info))
        return true;
    return productionPanel && productionPanel->CheckValidUiTapOnChild(info);
}

}  // namespace Fennmoor
