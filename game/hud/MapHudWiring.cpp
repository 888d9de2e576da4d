/*
 * Puts the HUD on the map and links its buttons to what they open or change. LoadHud registers the
 * new HUD with the map, attaches the listeners through Subscribe when the player is not visiting,
 * and then starts loading. A press travels from a HUD event through a small callback, which either
 * calls a MapManager listener or one of the static functions below. Those functions hold no state
 * of their own: what they record goes to the preferences or to the map, where other panels read
 * it.
 */
#include "game/hud/MapHudWiring.hpp"

#include "engine/core/camera/camera.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/physics/physics.hpp"
#include "game/hud/panels/NextLevelInformationPanel.hpp"
#include "game/map/MapCamera.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;

std::shared_ptr<Quorvale::IAssetHandle> MapHudWiring::LoadHud(
    MapManager& map, const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    auto hud = map.CreateManagedObject<Hud>();
    map.SetMapHud(hud);
    // A visited town gets the HUD without session actions or listeners, so the demolish, move and
    // shop events reach nothing there.
    if (!hud->Visiting()) {
        hud->RegisterSessionActions();
        Subscribe(map, *hud);
    }
    // Won currency flies over the map as over the game.
    map.Hud().OpenCurrencyOverlay([] {});
    // Loading starts last, so the listeners are already attached if an event fires while the HUD
    // loads.
    return hud->Load(parentHandle);
}

void MapHudWiring::Subscribe(MapManager& map, Hud& hud) {
    engine::Ref<MapManager> owner(&map);
    // Held as a plain pointer: the callbacks that use it sit in the HUD's own events, and it must
    // still exist whenever one of them fires.
    Hud* self = &hud;
    // Turns a MapManager member function without arguments into an event callback. The owner is
    // tested at each press and not at subscription, so a press that comes when the reference is
    // empty does nothing. The callbacks written out by hand below follow the same rule where they
    // need the map.
    auto to = [owner](void (MapManager::*listener)()) {
        return [owner, listener]() {
            if (owner) (owner.get()->*listener)();
        };
    };
    hud.BuildingDemolishButtonPressedEvent.Subscribe(to(&MapManager::BuildingDemolishButtonPressedListener));
    hud.BuildingMoveButtonPressedEvent.Subscribe(to(&MapManager::BuildingMoveButtonPressedListener));
    hud.NextLevelInformationButtonPressedEvent.Subscribe([owner]() {
        if (owner) NextLevelInformationButtonPressedListener(*owner);
    });
    hud.SettingsMenuButtonPressedEvent.Subscribe([self]() { self->SettingsMenuButtonPressedListener(); });
    hud.BuildingInfoButtonPressedEvent.Subscribe(to(&MapManager::BuildingInfoButtonPressedListener));
    hud.BuildingRadialFullyHiddenEvent.Subscribe(to(&MapManager::MapHud_BuildingRadialFullyHiddenEvent));
    hud.TappedUiOutsideOfBuildingRadial.Subscribe(to(&MapManager::DeselectBuilding));
    hud.TappedUIOutsideOfDecorationRadial.Subscribe(to(&MapManager::DeselectDecoration));
    hud.RetentionChestCollectedEvent.Subscribe(to(&MapManager::CollectRetentionChest));
    hud.ShopButtonPressedEvent.Subscribe([owner, self]() {
        if (owner) ShopPressed(*owner, *self);
    });
    hud.OffersButtonPressedEvent.Subscribe([owner, self]() {
        if (owner) OffersPressed(*owner, *self);
    });
    hud.DecorationButtonPressedEvent.Subscribe([owner, self]() {
        if (owner) DecorationPressed(*owner, *self);
    });
    hud.DecorationDemolishButtonPressedEvent.Subscribe(to(&MapManager::DecorationDemolishButtonPressedListener));
    hud.DecorationMoveButtonPressedEvent.Subscribe(to(&MapManager::DecorationMoveButtonPressedListener));
    hud.DecorationRadialFullyHiddenEvent.Subscribe(to(&MapManager::MapHud_DecorationRadialFullyHiddenEvent));
    hud.DecorationConfirmMovePressedEvent.Subscribe(to(&MapManager::DecorationConfirmMoveButtonPressedListener));
    hud.DecorationRotateEvent.Subscribe(to(&MapManager::DecorationRotatePressedListener));
    hud.EventInfoPressedEvent.Subscribe(to(&MapManager::DisplayEventInfo));
    hud.MissionInfoPressedEvent.Subscribe([self]() { MissionInfoPressedListener(*self); });
}

namespace {
// Shared by both ways into the store, so opening it through the shop or the offers leaves the same
// two preferences behind. The time is cast because preferences are stored here as ints.
void MarkStoreSeen(MapManager& map) {
    engine::Preferences::SetInt(MapHudWiring::SeenStoreMenuKey, 1);
    engine::Preferences::SetInt(MapHudWiring::ShopBadgeRefreshTimeStampKey,
                                static_cast<int>(CommonManager::MidnightAfter(map.SessionTime())));
}
}  // namespace

void MapHudWiring::ShopPressed(MapManager& map, Hud& hud) {
    hud.OpenStore(nullptr, Hud::Section::Blueprints);
    MarkStoreSeen(map);
}

void MapHudWiring::OffersPressed(MapManager& map, Hud& hud) {
    hud.OpenStore(nullptr, Hud::Section::OffersImage);
    MarkStoreSeen(map);
}

// Remembers where the player was looking before the menu opens. The stored value is the point hit
// by a ray through the middle of the screen, not the camera's own position, and EventRackUpPanel
// starts from it when it looks for a free cell. Without a camera or a hit the previous value
// stays, and the menu opens all the same.
void MapHudWiring::DecorationPressed(MapManager& map, Hud& hud) {
    MapCamera* camera = map.Camera();
    if (camera != nullptr && camera->Camera() != nullptr) {
        const sys::Vector3 centre{static_cast<float>(engine::Camera::ScreenWidth() / 2),
                                  static_cast<float>(engine::Camera::ScreenHeight() / 2), 0.0f};
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->Camera()->ScreenPointToRay(centre), hit))
            map.CameraPositionBeforeDecorationMenu = hit.point;
    }
    hud.OpenDecorationMenu(nullptr);
}

void MapHudWiring::NextLevelInformationButtonPressedListener(MapManager& map) {
    Quorvale::Ui::UiManager* ui = map.SceneUiManager();
    if (ui == nullptr) return;
    using PanelPtr = std::shared_ptr<NextLevelInformationPanel>;
    engine::Ref<Quorvale::Ui::UiManager> manager(ui);
    // Runs once the popup has loaded. A missing panel, missing data or a missing close button ends
    // it quietly, leaving no close listener attached.
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<PanelPtr>>([manager](PanelPtr panel) {
        auto data = panel ? panel->nextLevelInformation : nullptr;
        if (!data || !data->closeButton) return;
        // The callback is stored in the panel's own button, so a strong pointer here would make
        // the panel keep itself alive.
        std::weak_ptr<NextLevelInformationPanel> weak = panel;
        data->closeButton->pressedAction.Subscribe([manager, weak]() {
            if (auto open = weak.lock(); open && manager) manager->Close(open);
        });
    });
    ui->Load<NextLevelInformationPanel>(NextLevelInformationScene, operation, nullptr, nullptr, false);
}

void MapHudWiring::MissionInfoPressedListener(Hud& hud) { hud.OpenMissionPopup(false, "", ""); }

}  // namespace Fennmoor
