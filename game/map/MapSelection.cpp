// The map's taps: how a tap on a building, a plot, a plot highlight, a decoration or the event
// building is routed; building and decoration selection with their highlights and radials; move
// mode; quick build and the build menu's completion.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene/object.hpp"
#include "engine/lang/enum.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/touch/HapticFeedback.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/core/touch/TouchableObject.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/map/BuildingHighlightAccessor.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor {

namespace {
using Purchase = GameSessionManager::PurchaseMode;
std::string LocKey(const char* key) { return Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(key); }
}  // namespace

MapDecoration* MapManager::SelectedDecoration() const noexcept { return selectedDecoration.get(); }
MapBuilding* MapManager::SelectedBuilding() const noexcept { return selectedBuilding.get(); }
MapBuilding* MapManager::BuildingToMove() const noexcept { return buildingToMove.get(); }

// Without a common initialiser the answer is false, so quick build then offers the plots of all
// the profile's junctions.
bool MapManager::OnboardingGuided() const {
    ICommonInitialiser* common = Common();
    return common && common->OnboardingGuided();
}

void MapManager::PlayClick() {
    Trigger(Quorvale::NotificationPlayAudioClip(Quorvale::AudioManagement::AudioClipProperties("click3", 0.0f, false), nullptr, 0.0f));
}

// ---- taps ----

void MapManager::OnBuildingTouched(MapBuilding* building, bool pressureTouch, bool hadPressureTouch) {
    // Routes a tap on a building. The checks run in order of priority and the first that applies
    // uses up the tap: open decoration radial, move mode, pressure touch, quick build, finished
    // production, then plain selection. Moving a check changes what a tap means in the modes below
    // it. While visiting, building taps do nothing.
    if (building == nullptr || Visiting()) return;
    if (mapHud && mapHud->DecorationRadialInteractable()) {
        DeselectDecoration(false, true);
        return;
    }
    // In move mode the tapped building's plot is the target. The tapped building must itself be
    // movable, since its plot is already taken by it.
    if (buildingToMove) {
        if (pressureTouch) return;
        const auto& accessor = GameSession();
        BuildingLocator* plot = building->profileBuilding ? GetBuildingLocator(*building->profileBuilding) : nullptr;
        if (accessor && building->profileBuilding && plot && accessor->CanMoveBuilding(*building->profileBuilding))
            MoveBuilding(*buildingToMove, *plot);
        return;
    }
    // A pressure touch goes straight to the info panel. It drops both selections first, so no
    // radial is left competing with the panel.
    if (pressureTouch) {
        Quorvale::HapticFeedback::ImpactVibrate(Quorvale::HapticFeedback::ImpactStyle::Medium);
        DeselectBuilding(false, false);
        DeselectDecoration(false, false);
        OpenBuildingInfoPanel(*building);
        return;
    }
    if (hadPressureTouch) return;
    // Quick build ends with this tap even if no plot is found for the building, because the id is
    // reset either way.
    if (quickBuildId && !quickBuildId->empty()) {
        quickBuildShowHud = true;
        if (building->profileBuilding)
            if (BuildingLocator* plot = GetBuildingLocator(*building->profileBuilding)) QuickBuild(*plot);
        quickBuildId.reset();
        return;
    }
    // Finished goods are collected before selection is considered, so such a tap leaves the
    // selected building as it was. BuildingProductionReady has already checked profileBuilding,
    // which makes the dereference below valid.
    if (BuildingProductionReady(*building)) {
        FinishProduction(*building->profileBuilding);
        DeselectDecoration(false, true);
        return;
    }
    // With nothing selected the radial opens at once. Tapping the selected building again keeps it
    // selected and returns early. For a different building the old radial must hide first, and
    // MapHud_BuildingRadialFullyHiddenEvent then opens the radial for the new selection.
    if (!selectedBuilding) {
        OpenBuildingRadialDisplay(*building);
    } else if (selectedBuilding.get() == building) {
        DeselectDecoration(false, true);
        return;
    } else {
        // The reselect flag leaves the production panel open, as OpenProductionMenu below hands it
        // the new building.
        DeselectBuilding(false, true);
    }
    DeselectDecoration(false, true);
    selectedBuilding = building;
    if (building->profileBuilding) ShowBuildingSelectedHighlight(*building->profileBuilding);
    building->PlayAnimation(MapBuildingBase::AnimationType::Selected);
    OpenProductionMenu(*building);
}

void MapManager::OnBuildingLocatorTouched(BuildingLocator* locator) {
    if (locator == nullptr) return;
    // Outside move mode, a tap on a plot while a building is selected just clears the selection,
    // so opening the build menu takes a second tap.
    if (selectedBuilding && !buildingToMove) {
        DeselectBuilding(false, false);
        return;
    }
    if (mapHud && mapHud->DecorationRadialInteractable()) {
        DeselectDecoration(false, true);
        return;
    }
    const JunctionLocator* junction = locator->junctionLocator.get();
    // The id -1 stands for a plot with no junction; the test below checks the pointer before the
    // id is used.
    const int junctionId = junction ? junction->JunctionId() : -1;
    // On an unlocked junction, a plot with no building in the profile opens the build menu, or in
    // move mode receives the building being moved. A locked junction does neither, but the
    // notification at the end is still sent.
    if (junction && JunctionUnlocked(junctionId)) {
        if (!buildingToMove) {
            auto profile = TownProfile();
            if (!profile || !profile->GetBuilding(junctionId, locator->BuildingId())) {
                DeselectBuilding(false, false);
                DeselectDecoration(false, true);
                fromMap = true;
                OpenCollectionMenu();
            }
        } else {
            MoveBuilding(*buildingToMove, *locator);
        }
    }
    Trigger(NotificationBuildingPlotTapped());
}

void MapManager::OnBuildingHighlightTouched(BuildingHighlightAccessor* accessor, int location) {
    const bool quickBuild = quickBuildId && !quickBuildId->empty();
    // Highlights react only in move mode or quick build; the one shown around a plainly selected
    // building ignores taps.
    if (accessor == nullptr || (!buildingToMove && !quickBuild)) return;
    // A highlight object covers a whole junction, so the plot is found from the junction id stored
    // by CopyHighlight together with the tapped location.
    BuildingLocator* plot = GetBuildingLocator(accessor->junctionId, location);
    if (plot == nullptr) return;
    if (!quickBuild) {
        // In move mode an occupied plot is handled as a tap on its building and an empty one as a
        // tap on the plot. Both routes can end in MoveBuilding, each with its own checks.
        if (plot->mapBuilding && plot->mapBuilding->profileBuilding) OnBuildingTouched(plot->mapBuilding.get(), false, false);
        else OnBuildingLocatorTouched(plot);
        return;
    }
    quickBuildShowHud = true;
    QuickBuild(*plot);
    // Reset after QuickBuild, which reads the id and does nothing more than release highlights
    // when there is none.
    quickBuildId.reset();
}

void MapManager::OnProductionIconTouched(const Profile::Building& building) {
    BuildingLocator* plot = GetBuildingLocator(building);
    // A tap on the icon counts as a plain tap on the building, so all the rules of
    // OnBuildingTouched apply, including those for move mode and quick build.
    if (plot && plot->mapBuilding) OnBuildingTouched(plot->mapBuilding.get(), false, false);
}

void MapManager::SingleTouchAndLiftListener(const Quorvale::NotificationSingleTouchAndLift& notification) {
    // A touch that landed on an object or on the UI is left to that target's own handling. The
    // rest are taps on empty ground, which clear both selections.
    if (notification.TouchedObjectOrUi) return;
    DeselectBuilding(false, false);
    DeselectDecoration(false, true);
}

void MapManager::SinglePressureTouchListener(const Quorvale::NotificationSinglePressureTouch& notification) {
    // Other pressure modes are ignored, so the buildings hear of the touch when the pressure is
    // reported as exceeded.
    if (notification.PressureMode != Quorvale::NotificationSinglePressureTouch::PressureMode::Exceeded) return;
    for (MapBuilding* building : PressureTouchedBuildings(notification))
        if (building) building->OnPressureTouched();
}

// Collects the buildings under a pressure touch. With no touch manager, no touch data or no hit
// the list is empty, and the caller's loop simply does nothing.
std::vector<MapBuilding*> MapManager::PressureTouchedBuildings(const Quorvale::NotificationSinglePressureTouch& notification) {
    std::vector<MapBuilding*> found;
    auto* touch = AcquiredManager<Quorvale::TouchManager>();
    if (touch == nullptr || !notification.TouchData || !notification.TouchedObjectOrUi) return found;
    const auto hit = touch->CheckForTouchableObjectHit(notification.TouchData, false);
    if (!hit.TouchedObjects) return found;
    for (const auto& touched : *hit.TouchedObjects)
        if (touched)
            if (auto* building = dynamic_cast<MapBuilding*>(touched->LinkedBehaviour())) found.push_back(building);
    return found;
}

void MapManager::OnDecorationTouched(MapDecoration* decoration) {
    if (decoration == nullptr) return;
    // With a building selected, the first tap on a decoration just clears that selection; a second
    // one selects the decoration.
    if (selectedBuilding) {
        DeselectBuilding(false, false);
        return;
    }
    // While the production panel is closing, the tap is dropped and no decoration radial opens
    // over it.
    if (mapHud && mapHud->ProductionPanelClosing()) return;
    DecorationSelected(*decoration);
}

// ---- building selection ----

void MapManager::DeselectBuilding(bool force, bool reselect) {
    // Clears the selected building along with move mode, highlights, radial and quick build. The
    // looping animation is stopped before the dismiss check, so it ends even when the selection
    // itself is kept.
    if (selectedBuilding) selectedBuilding->StopAnimationIfLooping();
    // Force lifts the block on dismissing and goes on. Without force, a set disableRadialDismiss
    // keeps selection, highlights and radial, and just quick build is cancelled. Callers therefore
    // can't assume that selectedBuilding is null afterwards unless they pass force.
    if (force) disableRadialDismiss = false;
    else if (disableRadialDismiss) {
        CancelQuickBuild();
        return;
    }
    selectedBuilding = nullptr;
    buildingToMove = nullptr;
    ReleaseBuildingHighlights();
    if (mapHud) {
        mapHud->HideBuildingRadial();
        // With reselect the panel stays open for the building that is about to be selected.
        if (!reselect) mapHud->CloseProduction();
    }
    CancelQuickBuild();
}

void MapManager::CancelQuickBuild() {
    // The HUD is brought back only if quick build was on, so DeselectBuilding can call this
    // freely.
    if (!quickBuildId) return;
    if (mapHud) mapHud->ShowHud(MapHudHideMode::Quick);
    quickBuildId.reset();
}

// Looks at the first production slot alone; later slots don't count until they reach the front.
// The comparison is strict: with an end time of 100, production is not ready at 100 but is ready
// at 101.
bool MapManager::BuildingProductionReady(const MapBuilding& building) const {
    if (!building.profileBuilding) return false;
    const auto& slots = building.profileBuilding->Productions();
    return slots && !slots->empty() && slots->front() && slots->front()->endTime < SessionTime();
}

namespace {
// Places an active copy of a highlight template at the junction and tags it with the junction's
// id, which OnBuildingHighlightTouched needs to find the plot. A template without the accessor
// component yields null and its copy is destroyed at once. The caller must register a returned
// accessor and add it to buildingSelectionList, or ReleaseBuildingHighlights won't find it.
BuildingHighlightAccessor* CopyHighlight(engine::SceneObject* source, const JunctionLocator& junction) {
    if (source == nullptr) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(source, junction.transform().position(), junction.transform().rotation());
    copy->SetActive(true);
    auto* accessor = copy->GetComponent<BuildingHighlightAccessor>();
    if (accessor == nullptr) {
        engine::Destroy(copy);
        return nullptr;
    }
    accessor->junctionId = junction.JunctionId();
    return accessor;
}
}  // namespace

void MapManager::ShowBuildingSelectedHighlight(const Profile::Building& building) {
    // The junction id doubles as the index into junctionLocatorList, so it must lie between 0 and
    // size - 1. With 5 locators, ids 0 to 4 pass and 5 returns here, before the click is played.
    if (building.junctionId < 0 || building.junctionId >= static_cast<int>(junctionLocatorList.size())) return;
    auto* accessor = CopyHighlight(SelectionTemplate(BuildingSizeOf(building.type)),
                                   *junctionLocatorList[static_cast<std::size_t>(building.junctionId)]);
    if (accessor != nullptr) {
        // The template shows the junction's plots; all but the building's own are switched off.
        accessor->TurnOffAllBut(building.location);
        RegisterManagedBehaviour(accessor);
        if (auto* touch = AcquiredManager<Quorvale::TouchManager>()) touch->RegisterAsset(accessor);
        buildingSelectionList.emplace_back(accessor);
    }
    PlayClick();
}

// Marks the plots a building can be moved to, with one highlight copy for each junction in the
// town profile. Null junctions and ids outside the locator list are skipped.
void MapManager::ShowBuildingSelectedMovableToHighlights(const Profile::Building& building) {
    auto profile = TownProfile();
    if (!profile || !profile->JunctionList) return;
    for (const auto& junction : *profile->JunctionList) {
        if (!junction || junction->id < 0 || junction->id >= static_cast<int>(junctionLocatorList.size())) continue;
        auto* accessor = CopyHighlight(buildingSelectionMovableToPrefab.get(), *junctionLocatorList[static_cast<std::size_t>(junction->id)]);
        if (accessor == nullptr) continue;
        // The plot the building stands on is no target. In move mode ShowBuildingSelectedHighlight
        // marks that plot instead.
        if (junction->id == building.junctionId) accessor->TurnOffSpecificHighlight(building.location);
        RegisterManagedBehaviour(accessor);
        if (auto* touch = AcquiredManager<Quorvale::TouchManager>()) touch->RegisterAsset(accessor);
        buildingSelectionList.emplace_back(accessor);
    }
}

// Undoes the registrations made when the highlights were shown. Each is taken off the touch
// manager before it is released, so touch handling doesn't keep a pointer to a released object. A
// missing touch manager skips that step, and the release still happens.
void MapManager::ReleaseBuildingHighlights() {
    auto* touch = AcquiredManager<Quorvale::TouchManager>();
    for (const auto& highlight : buildingSelectionList) {
        if (!highlight) continue;
        if (touch) touch->DeregisterAsset(highlight.get());
        ReleaseManagedObject(highlight.get());
    }
    buildingSelectionList.clear();
}

void MapManager::OpenBuildingRadialDisplay(MapBuilding& building) {
    if (!mapHud || !building.profileBuilding) return;
    const auto record = BuildingData(building.profileBuilding->type);
    // A building type with no data record is shown as Common.
    mapHud->DisplayBuildingRadial(building.profileBuilding, record ? record->cardRarity : Rarity::Common);
}

void MapManager::OpenProductionMenu(MapBuilding& building) {
    if (mapHud && building.profileBuilding) mapHud->OpenProduction(building.profileBuilding);
}

void MapManager::MapHud_BuildingRadialFullyHiddenEvent() {
    // Second half of switching between buildings: once the old radial is hidden, the one for the
    // current selection opens. After a plain deselect selectedBuilding is null and nothing opens.
    if (selectedBuilding) OpenBuildingRadialDisplay(*selectedBuilding);
}

void MapManager::BuildingMoveButtonPressedListener() {
    // The reference is copied first because DeselectBuilding clears selectedBuilding. It also
    // clears buildingToMove, which is why move mode is set after that call and not before.
    engine::Ref<MapBuilding> building = selectedBuilding;
    DeselectBuilding(false, false);
    if (!building) return;
    buildingToMove = building;
    const auto& accessor = GameSession();
    if (building->profileBuilding && accessor && accessor->CanMoveBuilding(*building->profileBuilding)) {
        // One highlight marks the building's present plot, and the next call marks the possible
        // targets.
        ShowBuildingSelectedHighlight(*building->profileBuilding);
        ShowBuildingSelectedMovableToHighlights(*building->profileBuilding);
        if (mapHud) mapHud->HideBuildingRadial();
    }
}

void MapManager::BuildingDemolishButtonPressedListener() {
    engine::Ref<MapBuilding> building = selectedBuilding;
    if (!building || !building->profileBuilding || !mapHud) return;
    const auto& accessor = GameSession();
    // A building with anything in production gets a different confirmation mode. Without a game
    // session the count is taken as none.
    const bool producing = accessor && accessor->GetBuildingProductionCount(*building->profileBuilding) > 0;
    engine::Ref<MapManager> self(this);
    mapHud->OpenDestroyBuilding(
        [self, building]() {
            // The player may confirm much later, so both the manager and the building are checked
            // again before demolishing.
            if (self && building) self->DemolishBuilding(building.get());
        },
        producing ? DestroyBuildingMode::Production : DestroyBuildingMode::Default);
}

void MapManager::BuildingInfoButtonPressedListener() {
    engine::Ref<MapBuilding> building = selectedBuilding;
    // Forced, so the selection goes even when dismissing is disabled. The building was copied
    // beforehand, since the member is null after this call.
    DeselectBuilding(true, false);
    if (building) OpenBuildingInfoPanel(*building);
}

void MapManager::OpenBuildingInfoPanel(MapBuilding& building) {
    if (!mapHud || !building.profileBuilding) return;
    // The callback keeps this pointer to the profile's building and not the scene object, so the
    // upgrade doesn't depend on the MapBuilding still existing.
    const auto profileBuilding = building.profileBuilding;
    engine::Ref<MapManager> self(this);
    mapHud->OpenInfoPanel(
        profileBuilding->type, BuildMenuCompletionMode::Default, nullptr,
        [self, profileBuilding](std::string id, BuildMenuCompletionMode) {
            // The panel must hand back the type it was opened with. A different id throws before
            // any analytics event or upgrade.
            if (id != profileBuilding->type) throw sys::InvalidOperationException("Wrong building ID was returned from the Info Panel");
            if (!self) return;
            self->Trigger(NotificationSendCustomAnalyticsEvent("Building_Upgraded_From_Map", self->GetBuildingAnalyticsParameters(id)));
            self->UpgradeBuilding(profileBuilding);
        },
        nullptr);
}

// ---- decoration selection ----

void MapManager::DecorationSelected(MapDecoration& decoration) {
    // Hidden here as well, because DeselectBuilding returns before its own hide when
    // disableRadialDismiss is set.
    if (mapHud) mapHud->HideBuildingRadial();
    DeselectBuilding(false, false);
    if (mapHud) mapHud->AnimateHudOff(MapHudHideMode::Quick);
    // Another selected decoration is put down first, without bringing back the HUD that was just
    // sent off. Tapping the same decoration again skips this and refreshes its radial and
    // highlight.
    if (selectedDecoration && selectedDecoration.get() != &decoration) DeselectDecoration(false, false);
    PlayClick();
    if (mapHud && decoration.profileDecoration) mapHud->DisplayDecorationRadial(decoration.profileDecoration);
    selectedDecoration = &decoration;
    ShowDecorationSelectedHighlight(decoration);
    if (DecorationManager* decorations = Decorations()) {
        // The placement grid is visible while a decoration is selected; DeselectDecoration hides
        // it again.
        for (const auto& cell : decorations->GridList())
            if (cell) cell->SetActive(true);
        decorations->DecorationSelected(decoration);
    }
}

void MapManager::ShowDecorationSelectedHighlight(MapDecoration& decoration) {
    // At most one decoration highlight exists, so the old one is destroyed before anything below
    // can return early.
    if (decorationSelectedHighlight) engine::Destroy(decorationSelectedHighlight.get());
    decorationSelectedHighlight = nullptr;
    DecorationManager* decorations = Decorations();
    const auto record = decorations ? decorations->GetDecorationData(decoration.decorationId) : nullptr;
    // Templates are looked up by grid size as text, so a decoration of size 2 uses the template
    // named "2".
    engine::SceneObject* source = record ? SelectionTemplate(std::to_string(record->gridSize)) : nullptr;
    if (source == nullptr || decoration.transform().childCount() == 0) return;
    engine::Transform* child = decoration.transform().GetChild(0);
    engine::SceneObject* copy = engine::Instantiate(source, child->position(), sys::Quaternion::identity);
    copy->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
    // Parented to the child and not the decoration itself, because the child is what
    // DecorationRotatePressedListener turns, and the highlight has to turn with it.
    copy->transform().SetParent(child, true);
    copy->SetActive(true);
    decorationSelectedHighlight = copy;
}

void MapManager::DeselectDecoration(bool force, bool showHud) {
    // Puts the selected decoration down. The move is handed over and the highlight and grid are
    // removed in any case; the selection and its radial are cleared only if dismissing is allowed.
    if (!selectedDecoration) return;
    MapDecoration& decoration = *selectedDecoration;
    // Rotation lives on the first child, so the yaw is read there; a decoration without children
    // counts as 0.
    const float yaw = decoration.transform().childCount() > 0 ? decoration.transform().GetChild(0)->rotation().eulerAngles().y : 0.0f;
    DecorationManager* decorations = Decorations();
    if (decorations) decorations->MoveDecoration(decoration, std::nullopt, yaw);
    if (showHud && mapHud) mapHud->AnimateHudOn(MapHudHideMode::Quick);
    // Cleared before the check further down, so a forced call gets past it.
    if (force) disableDecorationRadialDismiss = false;
    if (decorationSelectedHighlight) engine::Destroy(decorationSelectedHighlight.get());
    decorationSelectedHighlight = nullptr;
    if (decorations)
        for (const auto& cell : decorations->GridList())
            if (cell) cell->SetActive(false);
    // With dismissing disabled, the decoration stays selected and its radial stays open, though
    // its highlight and the grid are already gone.
    if (disableDecorationRadialDismiss) return;
    Trigger(Quorvale::NotificationDragDecorationOver());
    if (decoration.touchableObject) decoration.touchableObject->ChangeValidTouchPhase(engine::TouchPhase::Ended);
    selectedDecoration = nullptr;
    if (mapHud) mapHud->HideDecorationRadial();
}

void MapManager::DecorationDemolishButtonPressedListener() {
    if (selectedDecoration) DemolishDecoration(*selectedDecoration);
}

void MapManager::DecorationMoveButtonPressedListener() {
    // Raises the move flag on the decoration manager; the confirm listener below lowers it again.
    if (DecorationManager* decorations = Decorations()) decorations->inDecorationMoveMode = true;
}

void MapManager::DecorationConfirmMoveButtonPressedListener() {
    if (DecorationManager* decorations = Decorations()) decorations->inDecorationMoveMode = false;
}

void MapManager::DecorationRotatePressedListener() {
    if (!selectedDecoration || selectedDecoration->transform().childCount() == 0) return;
    engine::Transform* child = selectedDecoration->transform().GetChild(0);
    // Each press adds a quarter turn about the child's own vertical axis, and four bring it back
    // to the start. Nothing is stored yet: after one press from yaw 0, DeselectDecoration reads 90
    // and passes it to MoveDecoration.
    child->SetRotation(child->rotation() * sys::Quaternion::Euler(0.0f, 90.0f, 0.0f));
}

// ---- event building ----

void MapManager::EventBuildingPressed() {
    DeselectDecoration(false, false);
    auto profile = TownProfile();
    // A city level equal to the unlock level is enough. With no profile loaded the level check is
    // skipped and the event info is tried directly.
    if (profile && profile->CityLevel() < EventUnlockLevel()) {
        if (mapHud) mapHud->OpenPopupNextJunction(PanelState::EventUnlock);
        return;
    }
    DisplayEventInfo();
}

void MapManager::DisplayEventInfo() {
    if (Visiting() || !mapHud) return;
    const auto eventId = CurrentEventId();
    // Without an event id or its loaded metadata there is no start time worth comparing, so the
    // coming-soon display is chosen first.
    if (!eventId || eventId->empty() || !EventMetaDataLoaded()) {
        mapHud->DisplayEventComingSoon();
        return;
    }
    auto profile = TownProfile();
    // The start is inclusive: at exactly startTime the tower menu opens. An event without profile
    // data also goes straight to the menu.
    if (profile && profile->EventData && SessionTime() < profile->EventData->startTime) {
        mapHud->DisplayEventStarting();
        return;
    }
    Trigger(NotificationEventMenuPressed());
    mapHud->OpenTowerMenu(nullptr);
}

// ---- build menu and quick build ----

void MapManager::OpenCollectionMenu() {
    if (!mapHud) return;
    // The menu can outlast the map, so its callback holds a checked reference instead of the bare
    // pointer.
    engine::Ref<MapManager> self(this);
    mapHud->OpenBuildMenu([self](std::string id, BuildMenuCompletionMode mode) {
        if (self) self->BuildMenuCompleted(id, mode);
    });
}

// Acts on the player's choice in the build menu. Build moves on to picking a plot, Upgrade pays
// with soft currency or offers the spend popup, and Default upgrades with hard currency.
void MapManager::BuildMenuCompleted(const std::string& id, BuildMenuCompletionMode mode) {
    const auto& accessor = GameSession();
    switch (mode) {
        case BuildMenuCompletionMode::Build:
            QuickBuildSelect(id, nullptr);
            return;
        case BuildMenuCompletionMode::Upgrade: {
            // A placed building of this type is upgraded as such; null means the player has it in
            // the inventory only, and cost, check and upgrade all switch to the inventory
            // versions.
            const auto building = FindBuilding(id);
            const int softCost = !accessor ? 0 : building ? accessor->GetUpgradeBuildingSoftCost(*building) : accessor->GetInstantUpgradeBuildingSoftCost(id);
            const bool affordable = accessor && (building ? accessor->CanUpgradeBuilding(*building, Purchase::UseSoft, false)
                                                          : accessor->CanInstantUpgradeBuilding(id, Purchase::UseSoft, false));
            engine::Ref<MapManager> self(this);
            // Shared by both paths below: run at once when affordable, or after the popup reports
            // success. It captures id and building by value because the popup path runs after this
            // method has returned.
            auto upgrade = [self, id, building]() {
                if (!self) return;
                self->Trigger(NotificationSendCustomAnalyticsEvent("Building_Upgraded_From_Build_Menu", self->GetBuildingAnalyticsParameters(id)));
                if (building) self->UpgradeBuilding(building);
                else self->UpgradeInventoryBuilding(id);
            };
            // If the player can't afford it and there is no HUD to ask through, nothing happens.
            if (affordable) {
                upgrade();
            } else if (mapHud) {
                mapHud->OpenPopupSpend(ReasonsForPurchasing::Upgrading, SpendPanelMode::Default, 0, softCost, 0, 0, 0,
                                       LocKey("infopanel_upgrade_confirm"), LocKey("infopanel_upgrade_exchange_title"),
                                       LocKey("infopanel_upgrade_exchange_body"),
                                       [upgrade](SpendPanelResult result) {
                                           if (result == SpendPanelResult::Success) upgrade();
                                       },
                                       nullptr, 0, "", id);
            }
            return;
        }
        case BuildMenuCompletionMode::Default: {
            // Prefers a placed building that can be upgraded with hard currency and falls back to
            // the inventory when there is none.
            if (const auto building = FindUpgradableBuilding(id, Purchase::UseHard, false)) UpgradeBuilding(building);
            else UpgradeInventoryBuilding(id);
            return;
        }
    }
    // Reached only by a value outside the three cases, since each of them returns.
    throw sys::InvalidOperationException("Unsupported build menu completion mode: " + sys::EnumToString(mode));
}

// Returns the first building of the type in list order. At home the town profile is searched
// first, then the session's original player profile. During a visit the town profile is skipped,
// so a building there can't be mistaken for the player's own.
std::shared_ptr<Profile::Building> MapManager::FindBuilding(const std::string& id) const {
    auto first = [&id](const std::shared_ptr<Profile>& profile) -> std::shared_ptr<Profile::Building> {
        if (!profile || !profile->BuildingList) return nullptr;
        for (const auto& building : *profile->BuildingList)
            if (building && building->type == id) return building;
        return nullptr;
    };
    if (!Visiting())
        if (auto found = first(TownProfile())) return found;
    const auto& session = Session();
    return first(session ? session->OriginalPlayerProfile() : nullptr);
}

std::shared_ptr<Profile::Building> MapManager::FindUpgradableBuilding(const std::string& id, GameSessionManager::PurchaseMode mode,
                                                                      bool ignoreCardCost) const {
    auto profile = TownProfile();
    const auto& accessor = GameSession();
    if (!profile || !profile->BuildingList || !accessor) return nullptr;
    // With several buildings of one type, those that can't be upgraded are passed over: if the
    // first fails the check and the second passes, the second is returned.
    for (const auto& building : *profile->BuildingList)
        if (building && building->type == id && accessor->CanUpgradeBuilding(*building, mode, ignoreCardCost)) return building;
    return nullptr;
}

// Starts quick build: remembers the id and highlights plots to choose from. A tap on a highlight
// or a building then leads to QuickBuild, while CancelQuickBuild drops the id.
void MapManager::QuickBuildSelect(const std::string& id, UiPanel panel) {
    quickBuildId = id;
    Trigger(NotificationStartedQuickBuild(std::move(panel)));
    auto add = [this](const JunctionLocator& junction, bool onlyFirstPlot) {
        auto* accessor = CopyHighlight(buildingSelectionMovableToPrefab.get(), junction);
        if (accessor == nullptr) return;
        if (onlyFirstPlot) accessor->TurnOffAllBut(0);
        RegisterManagedBehaviour(accessor);
        if (auto* touch = AcquiredManager<Quorvale::TouchManager>()) touch->RegisterAsset(accessor);
        buildingSelectionList.emplace_back(accessor);
    };
    // Guided onboarding narrows the choice to plot 0 of the first junction, whatever the profile
    // holds.
    if (OnboardingGuided()) {
        if (!junctionLocatorList.empty()) add(*junctionLocatorList.front(), true);
        return;
    }
    auto profile = TownProfile();
    if (!profile || !profile->JunctionList) return;
    // Junction ids index the locator list here too, so null entries and ids out of range are left
    // out.
    for (const auto& junction : *profile->JunctionList)
        if (junction && junction->id >= 0 && junction->id < static_cast<int>(junctionLocatorList.size()))
            add(*junctionLocatorList[static_cast<std::size_t>(junction->id)], false);
}

void MapManager::QuickBuild(BuildingLocator& locator) {
    // The highlights have done their job once a plot is picked, and they go even if the build
    // below is refused.
    ReleaseBuildingHighlights();
    if (!quickBuildId) return;
    // Copied because both callers reset quickBuildId right after this method returns, while the
    // popup's callback may still need the id.
    const std::string id = *quickBuildId;
    const auto& accessor = GameSession();
    if (!accessor) return;
    // Enough soft currency builds at once. Otherwise the popup opens if the building can be had by
    // buying with hard currency, and if neither holds the tap has no effect.
    if (accessor->CanAddBuilding(id, Purchase::UseSoft)) {
        AddBuilding(locator, id);
        return;
    }
    if (!accessor->CanAddBuilding(id, Purchase::BuyHard) || !mapHud) return;
    engine::Ref<MapManager> self(this);
    engine::Ref<BuildingLocator> plot(&locator);
    mapHud->OpenPopupSpend(ReasonsForPurchasing::Building, SpendPanelMode::Default, 0, accessor->GetAddBuildingSoftCost(id), 0, 0, 0,
                           LocKey("infopanel_build_confirm"), LocKey("infopanel_build_exchange_title"), LocKey("infopanel_build_exchange_body"),
                           [self, plot, id](SpendPanelResult result) {
                               // Builds only on success, and only if both the map and the chosen
                               // plot still exist when the popup closes.
                               if (result == SpendPanelResult::Success && self && plot) self->AddBuilding(*plot, id);
                           },
                           nullptr, 0, "", id);
}

}  // namespace Fennmoor
