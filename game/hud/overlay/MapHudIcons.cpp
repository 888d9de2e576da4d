// The building and decoration radials, and the upgrade markers and coin icons that follow the
// buildings on screen.
#include <string>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/MapHud.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapLocators.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using InOut = selector_states::InOutAnimation;
using PurchaseMode = GameSessionManager::PurchaseMode;

namespace {
// Shared by plain, coin and upgrade icons alike, since the BuildingIcon constructor hands it to
// the transform of whichever cell it is given.
const sys::Vector3 kIconScaleOffset{0.0f, 8.0f, 0.0f};

// Searches by type, whereas InCell looks for the clone of one known template node. If a cell holds
// several nodes of the type, the first one found wins. A cell without one gives null, so callers
// have to test the result.
template <class T>
std::shared_ptr<T> FirstInCell(const Quorvale::Ui::UiDataStorageNodeCell& cell) {
    auto found = cell.FindNodes<T>();
    return found.Count() > 0 ? found[0] : nullptr;
}

// Button nodes may be null in the panel data. Testing here lets the radial code set several
// buttons in a row without a check for each.
void PressEnabled(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeButton>& button, bool enabled) {
    if (button) button->pressEnabled.SetValue(enabled);
}
}  // namespace

// ---- icons ----

Hud::BuildingIcon::BuildingIcon(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>& cell,
                                engine::Camera* mapCamera, float scaleMultiplier, const sys::Vector3& setWorldOffset)
    : Camera(mapCamera), worldOffset(setWorldOffset) {
    // With a null cell, or a cell without a transform node, UiTransform stays null. The icon can
    // still be stored and given a target, and UpdatePosition then does nothing for it.
    if (cell) UiTransform = FirstInCell<Quorvale::Ui::UiDataStorageNodeTransform>(*cell);
    if (UiTransform) {
        UiTransform->scaleCamera = Camera ? &Camera->sceneObject() : nullptr;
        UiTransform->scaleOffset = kIconScaleOffset;
        UiTransform->scaleMultiplier = scaleMultiplier;
    }
}

// The raw transform and the reference to its object must change together: UpdatePosition asks
// targetObject whether the target still exists and then reads the position through
// targetTransform. Changing one alone would test the life of one object and dereference another.
// Null clears both.
void Hud::BuildingIcon::SetTargetTransform(engine::Transform* setTargetTransform) {
    targetTransform = setTargetTransform;
    targetObject = setTargetTransform ? &setTargetTransform->sceneObject() : nullptr;
}

// Projects the target's position with worldOffset already added, so the offset is in world units
// and not in pixels: a target at (10, 0, 5) with an offset of (0, 3, 0) is projected from (10, 3,
// 5). The result holds for the camera and target as they are now, so it has to be called again
// whenever either moves. Without a usable target or a camera the icon goes to zero instead of
// keeping its last position.
void Hud::BuildingIcon::UpdatePosition() {
    if (!UiTransform) return;
    // A target the engine destroyed counts as unset.
    if (targetTransform != nullptr && targetObject && Camera != nullptr)
        UiTransform->screenPosition.SetValue(Camera->WorldToScreenPoint(targetTransform->position() + worldOffset));
    else
        UiTransform->screenPosition.SetValue(sys::Vector3::zero);
}

Hud::BuildingCoinIcon::BuildingCoinIcon(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>& cell,
                                        engine::Camera* mapCamera, float scaleMultiplier,
                                        const sys::Vector3& setWorldOffset)
    : BuildingIcon(cell, mapCamera, scaleMultiplier, setWorldOffset) {
    // Stays null when there is no cell or no animate node in it, so code that plays the coin must
    // test it first.
    if (cell) uiAnimate = FirstInCell<Animate>(*cell);
}

Hud::BuildingUpgradeIcon::BuildingUpgradeIcon(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>& cell,
                                              engine::Camera* mapCamera, float scaleMultiplier,
                                              const sys::Vector3& setWorldOffset)
    : BuildingIcon(cell, mapCamera, scaleMultiplier, setWorldOffset) {
    if (cell) selectorData = FirstInCell<Quorvale::Ui::UiDataStorageNodeSelectorToggle>(*cell);
}

// The selector's state is the sole record of whether the marker is shown; there is no separate
// flag to keep in step. A marker without a selector reads as disabled.
bool Hud::BuildingUpgradeIcon::IsEnabled() const { return selectorData && selectorData->CurrentState() == Toggle::On; }

// Emptying the coin dictionary also makes each junction count as new again, so the next
// RefreshBuildingUpgradeDisplay clones coin cells for it afresh.
void Hud::InitialiseIcons() {
    buildingUpgradeIcons.clear();
    buildingCoinIconsByJunction.Clear();
}

// Takes indices of any value, negative ones included, because each bound is tested before its list
// is read. A plot whose map building has no profile building counts as empty. A true result
// therefore means that both pointers are set, which RefreshBuildingUpgradeDisplay relies on when
// it dereferences them without further tests.
bool Hud::DoesLocatorHaveBuilding(int junctionId, int buildingLocatorIndex) const {
    if (!Map()) return false;
    const auto& junctions = Map()->JunctionLocatorList();
    if (junctionId < 0 || junctionId >= static_cast<int>(junctions.size()) || !junctions[junctionId]) return false;
    const auto& plots = junctions[junctionId]->buildingLocators;
    if (buildingLocatorIndex < 0 || buildingLocatorIndex >= static_cast<int>(plots.size())) return false;
    const auto& plot = plots[static_cast<std::size_t>(buildingLocatorIndex)];
    return plot && plot->mapBuilding && plot->mapBuilding->profileBuilding != nullptr;
}

// Can be called again after each change in the town: icons are cloned where they are still
// missing, existing ones are reused, and the target and state of the plots are worked out anew. It
// sets targets only; the screen positions follow in UpdateIconPositions.
void Hud::RefreshBuildingUpgradeDisplay(const std::vector<engine::Ref<JunctionLocator>>& junctionLocators) {
    if (!panelData) return;
    auto& data = *panelData;
    const auto profile = PlayerProfile();
    auto* accessor = GameSession();
    const int junctions = profile && profile->JunctionList ? static_cast<int>(profile->JunctionList->size()) : 0;
    MapCamera* mapCamera = Map() ? Map()->Camera() : nullptr;
    engine::Camera* camera = mapCamera ? mapCamera->Camera() : nullptr;
    auto* ui = UiManager();
    const float multiplier = ui && ui->HighResolution() ? 2.0f : 1.0f;
    // Without the panel (nothing loaded yet) the icons made so far still follow their plots.
    Quorvale::Ui::UiManager* uiBase = panel ? UiManagerBase() : nullptr;
    // Bounded by both lists: with 3 junctions in the profile and 5 locators on the map, only
    // junctions 0 to 2 are handled. Without a profile the count is 0 and nothing happens.
    for (int j = 0; j < junctions && j < static_cast<int>(junctionLocators.size()); ++j) {
        if (!junctionLocators[j]) continue;
        const auto& plots = junctionLocators[j]->buildingLocators;
        const int count = static_cast<int>(plots.size());
        // Has to be read before the Add below, which makes the key present. Coin icons are cloned
        // only while this is true, so later calls do not add a second set for the junction.
        const bool newJunction = !buildingCoinIconsByJunction.ContainsKey(j);
        if (newJunction) buildingCoinIconsByJunction.Add(j, {});
        // This is a copy of the stored list, so coins pushed below reach the dictionary only
        // through the SetItem after the plot loop.
        std::vector<std::shared_ptr<BuildingCoinIcon>> coins = buildingCoinIconsByJunction.Item(j);
        for (int a = 0; a < count; ++a) {
            const std::size_t entry = static_cast<std::size_t>(j * count + a);
            if (buildingUpgradeIcons.size() <= entry && data.upgradeBuildingIconCellList && uiBase) {
                auto cell = uiBase->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(
                    *panel, *data.upgradeBuildingIconCellList, "", false);
                buildingUpgradeIcons.push_back(
                    std::make_shared<BuildingUpgradeIcon>(cell, camera, multiplier, UpgradeIconWorldOffset));
            }
            if (newJunction && data.buildingCoinIconCellList && uiBase) {
                auto cell = uiBase->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(
                    *panel, *data.buildingCoinIconCellList, "", false);
                auto coin = std::make_shared<BuildingCoinIcon>(cell, camera, multiplier, CoinIconWorldOffset);
                // Leaves a new coin in the finished state of its animation until PlayCoinAnimation
                // restarts it.
                if (coin->uiAnimate) coin->uiAnimate->SetAnimateState(Animate::State::End);
                coins.push_back(coin);
            }
            // The answer comes from the map's own locator list, while the building is then read
            // from the list passed in. Both must describe the same plots, or the pointer taken
            // here could be null although built is true.
            const bool built = DoesLocatorHaveBuilding(j, a);
            MapBuilding* building = built ? plots[static_cast<std::size_t>(a)]->mapBuilding.get() : nullptr;
            if (entry < buildingUpgradeIcons.size()) {
                auto& marker = *buildingUpgradeIcons[entry];
                // Uses the same arguments as DisplayBuildingRadial, so a building with a marker
                // also gets the Upgrade state in its radial. Change the two together.
                if (built && accessor &&
                    accessor->CanUpgradeBuilding(*building->profileBuilding, PurchaseMode::BuyHard, false)) {
                    // The target is set before the marker goes On, because from then on
                    // UpdateIconPositions will place it.
                    marker.SetTargetTransform(building->SelectionNodeMarker());
                    if (marker.selectorData) marker.selectorData->SetCurrentState(Toggle::On);
                } else if (marker.selectorData) {
                    // The old target is left in place. It is not used while the marker is Off, and
                    // it is set again before the marker is next turned On.
                    marker.selectorData->SetCurrentState(Toggle::Off);
                }
            }
            // Coins follow every built plot, whether or not it can be upgraded. The size test
            // covers a junction whose coins were not cloned.
            if (built && static_cast<std::size_t>(a) < coins.size())
                coins[static_cast<std::size_t>(a)]->SetTargetTransform(building->SelectionNodeMarker());
        }
        buildingCoinIconsByJunction.SetItem(j, coins);
    }
}

// Moves the icons to where their targets now appear. Markers are skipped while Off, but coins have
// no such selector and PlayCoinAnimation can start one at any moment, so they are kept in place
// all the time.
void Hud::UpdateIconPositions() {
    for (const auto& marker : buildingUpgradeIcons)
        if (marker->IsEnabled()) marker->UpdatePosition();
    for (const auto& entry : buildingCoinIconsByJunction)
        for (const auto& coin : entry.Value) coin->UpdatePosition();
}

// ---- radials ----

void Hud::DisplayBuildingRadial(const std::shared_ptr<Profile::Building>& profileBuilding, Rarity rarity) {
    // HideBuildingRadial has the same visiting and panel guards, so during a visit neither half
    // runs and no Closed notification is sent for a radial that was not opened.
    if (Visiting() || !panelData || !profileBuilding) return;
    auto& data = *panelData;
    auto* accessor = GameSession();
    const bool demolish = accessor && accessor->CanDemolishBuilding(*profileBuilding);
    if (data.buildingRadialSelectorAnimation) data.buildingRadialSelectorAnimation->SetCurrentState(InOut::In);
    if (data.buildingRadialAnimate) {
        // Opening plays the animation backwards and HideBuildingRadial plays it forwards. Jumping
        // to End first makes the opening independent of where an earlier run stopped.
        data.buildingRadialAnimate->SetAnimateState(Animate::State::End);
        data.buildingRadialAnimate->SetAnimateState(Animate::State::Backward);
    }
    // If the type has no record, the title keeps its previous text, but the rest of the radial
    // still opens.
    std::shared_ptr<DataStorageBuilding> record;
    if (auto* dataManager = DataManager()) dataManager->BuildingMap().TryGetValue(profileBuilding->type, record);
    if (data.buildingRadialTitleText && record)
        data.buildingRadialTitleText->text.SetValue(
            Quorvale::Localisation::LocalisationString(record->LocalisationId()));
    if (data.buildingRadialLevelText)
        data.buildingRadialLevelText->text.SetValue(GetBuildingLevel(profileBuilding.get(), profileBuilding->type));
    if (data.buildingRadialRarity) data.buildingRadialRarity->SetCurrentState(rarity);
    // The same widgets serve one building after another, so each button is set explicitly on every
    // opening. Only demolishing depends on the building; without a session accessor it is
    // disabled.
    PressEnabled(data.moveBuildingButton, true);
    PressEnabled(data.nextLevelInformationButton, true);
    PressEnabled(data.settingsMenuButton, true);
    PressEnabled(data.demolishBuildingButton, demolish);
    SetBuildingRadialInteractable(true);
    // Paired with the Unsubscribe in HideBuildingRadial, which must name the same object and
    // method, or the handler would stay attached after the radial has closed.
    if (data.buildingRadialCanvasGroup)
        data.buildingRadialCanvasGroup->validUiTapAction.Subscribe(this, &Hud::ValidElementTapOccuredOnBuildingRadial);
    if (data.infoUpgradeSelector) {
        const bool upgrade = accessor && accessor->CanUpgradeBuilding(*profileBuilding, PurchaseMode::BuyHard, false);
        data.infoUpgradeSelector->SetCurrentState(upgrade ? selector_states::InfoUpgrade::Upgrade
                                                          : selector_states::InfoUpgrade::Info);
    }
    // Sent last, so that listeners find the radial already filled in and interactive.
    Trigger(NotificationBuildingRadial(panel, NotificationBuildingRadial::RadialMode::Opened, profileBuilding->type));
}

void Hud::HideBuildingRadial() {
    if (Visiting() || !panelData) return;
    auto& data = *panelData;
    // Sent before any widget changes, the reverse of the order used when opening. There is no
    // building to report here, so the type is left empty.
    Trigger(NotificationBuildingRadial(panel, NotificationBuildingRadial::RadialMode::Closed, std::nullopt));
    if (data.buildingRadialSelectorAnimation) data.buildingRadialSelectorAnimation->SetCurrentState(InOut::Out);
    if (data.buildingRadialAnimate) data.buildingRadialAnimate->SetAnimateState(Animate::State::Forward);
    SetBuildingRadialInteractable(false);
    if (data.buildingRadialCanvasGroup)
        data.buildingRadialCanvasGroup->validUiTapAction.Unsubscribe(this,
                                                                     &Hud::ValidElementTapOccuredOnBuildingRadial);
}

void Hud::DisplayDecorationRadial(const std::shared_ptr<Profile::Decoration>& profileDecoration) {
    if (Visiting() || !panelData || !profileDecoration) return;
    auto& data = *panelData;
    if (data.decorationRadialSelectorAnimation) data.decorationRadialSelectorAnimation->SetCurrentState(InOut::In);
    if (data.decorationRadialAnimate) {
        data.decorationRadialAnimate->SetAnimateState(Animate::State::End);
        data.decorationRadialAnimate->SetAnimateState(Animate::State::Backward);
    }
    // The title key is built from the decoration's id: an id of "bench" passes "decorations_bench"
    // to FormatLocalisationKey.
    if (data.decorationRadialTitleText)
        data.decorationRadialTitleText->text.SetValue(Quorvale::Localisation::LocalisationString(
            Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey("decorations_" +
                                                                              profileDecoration->decorationId)));
    // Unlike a building, a decoration can be demolished without asking the session.
    PressEnabled(data.moveDecorationButton, true);
    PressEnabled(data.demolishDecorationButton, true);
    SetDecorationRadialInteractable(true);
    if (data.decorationRadialCanvasGroup)
        data.decorationRadialCanvasGroup->validUiTapAction.Subscribe(this,
                                                                     &Hud::ValidElementTapOccuredOnDecorationRadial);
    Trigger(NotificationDecorationRadial(panel, NotificationDecorationRadial::RadialMode::Opened,
                                         profileDecoration->decorationId));
}

void Hud::HideDecorationRadial() {
    if (Visiting() || !panelData) return;
    auto& data = *panelData;
    Trigger(NotificationDecorationRadial(panel, NotificationDecorationRadial::RadialMode::Closed, std::nullopt));
    if (data.decorationRadialSelectorAnimation) data.decorationRadialSelectorAnimation->SetCurrentState(InOut::Out);
    if (data.decorationRadialAnimate) data.decorationRadialAnimate->SetAnimateState(Animate::State::Forward);
    SetDecorationRadialInteractable(false);
    if (data.decorationRadialCanvasGroup)
        data.decorationRadialCanvasGroup->validUiTapAction.Unsubscribe(this,
                                                                       &Hud::ValidElementTapOccuredOnDecorationRadial);
    // Closing the radial also ends the decoration move mode, which lives in the manager and not in
    // the HUD. A call that returned at the guard above leaves that mode as it was.
    if (Map())
        if (auto* decorations = Map()->AcquiredManager<DecorationManager>()) decorations->inDecorationMoveMode = false;
}

void Hud::ValidElementTapOccuredOnBuildingRadial(bool tapWasOnBuildingRadial,
                                                 const Quorvale::Ui::TouchedObjectInfo& info) {
    // A tap on the production widgets counts as inside, so using them does not dismiss the radial.
    // The handler only raises the event; hiding the radial is left to its listeners.
    if (!tapWasOnBuildingRadial && !CheckProductionValidUiTapOnChild(info)) TappedUiOutsideOfBuildingRadial.Raise();
}

void Hud::ValidElementTapOccuredOnDecorationRadial(bool tapWasOnDecorationRadial,
                                                   const Quorvale::Ui::TouchedObjectInfo&) {
    // Production widgets are not consulted here, so a tap on one of them counts as outside the
    // decoration radial.
    if (!tapWasOnDecorationRadial) TappedUIOutsideOfDecorationRadial.Raise();
}

}  // namespace Fennmoor
