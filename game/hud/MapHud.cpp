/*
 * Runs the map's HUD from scene load to shutdown. Load picks the visiting or the own-town scene,
 * and the matching set-up stores the panel data that later methods test before they touch a node.
 * Most own-town buttons raise an event for the map to answer, while Refresh pushes session and
 * profile values into the nodes. ShowHud and HideHud move the fade, the root canvas group's input
 * flag and the camera subscriptions together. Callbacks that could outlive the HUD hold a weak
 * pointer to its alive member and do nothing once that has expired.
 */
#include "game/hud/MapHud.hpp"

#include <algorithm>
#include <string>

#include "engine/core/services/prefs.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/platform/social/FacebookSocialPlatform.hpp"
#include "framework/platform/social/SocialManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/hud/overlay/ProductionPanel.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

MapManager::MapHud::MapHud() = default;
// The callbacks test whether their weak pointer still locks, not the flag's value. The pointer
// expires when the member itself is destroyed, right after this body.
MapManager::MapHud::~MapHud() { *alive = false; }

// ---- services ----

ICommonInitialiser* MapManager::MapHud::CommonInitialiser() const {
    // The dynamic_cast runs again only when the map's initialiser differs from the one cast last
    // time. A null owner gives null whatever the cache holds.
    Quorvale::Initialiser* owner = Map() ? Map()->Initialiser() : nullptr;
    if (owner != commonOwner.get()) {
        commonOwner = owner;
        common = dynamic_cast<ICommonInitialiser*>(owner);
    }
    return owner ? common : nullptr;
}

GameUiManager* MapManager::MapHud::UiManager() const {
    // A lookup that finds nothing leaves the cache empty, so the next call asks the map again; the
    // first manager found is kept.
    if (!uiCache && Map()) uiCache = Map()->AcquiredManager<GameUiManager>();
    return uiCache.get();
}

// Tries the framework's manager type first and the game's own second. It throws when both are
// missing, so Load and LoadPanel can call through the result without a null test.
Quorvale::Ui::UiManager* MapManager::MapHud::UiManagerBase() const {
    Quorvale::Ui::UiManager* ui = Map() ? Map()->AcquiredManager<Quorvale::Ui::UiManager>() : nullptr;
    if (ui == nullptr) ui = UiManager();
    if (ui == nullptr) throw sys::NullReferenceException();
    return ui;
}

Fennmoor::DataManager* MapManager::MapHud::DataManager() const {
    // When the initialiser offers the common interface its answer is final, even a null one. The
    // map's own data manager is asked only when that interface is missing.
    if (auto* c = CommonInitialiser()) return c->DataManager();
    return Map() ? Map()->DataManager() : nullptr;
}
std::shared_ptr<Profile> MapManager::MapHud::PlayerProfile() const {
    auto* session = Session();
    return session ? session->PlayerProfile() : nullptr;
}
// Returns a borrowed pointer, null without a common initialiser. Callers test it and fetch it anew
// instead of keeping it.
GameSessionManager::IGameCommandSession* MapManager::MapHud::Session() const {
    auto* c = CommonInitialiser();
    return c ? c->CommandSession().get() : nullptr;
}
GameSessionManager::IGameSessionAccessor* MapManager::MapHud::GameSession() const {
    auto* c = CommonInitialiser();
    return c ? c->GameSession().get() : nullptr;
}
bool MapManager::MapHud::OnboardingGuided() const {
    auto* c = CommonInitialiser();
    // No initialiser counts as not guided.
    return c && c->OnboardingGuided();
}
bool MapManager::MapHud::Visiting() const {
    auto* session = Session();
    // No session counts as being in one's own town, so Load then picks the own-town scene.
    return session && session->Visiting();
}

// ---- life cycle ----

void MapManager::MapHud::OnInitialise(MapManager* owner) {
    ManagedObject::OnInitialise(owner);
    // Empties the popup lists so that a HUD initialised again counts no popup of its earlier run.
    panelList.clear();
    panelRefreshList.clear();
    panelClosingList.clear();
    panelHandleList.clear();
    canUpdateCityLevel = true;
    InitialiseIcons();
}

// Gives back the camera hold and the four camera subscriptions before the base class shuts down,
// so a camera that outlives the HUD is neither left disabled nor calls back into it.
void MapManager::MapHud::OnShutdown() {
    EnableMapCamera();
    UnregisterMapCameraActions();
    ManagedObject::OnShutdown();
}

void MapManager::MapHud::OnClose() {
    // Before the map hands over to a junction game: the rings stop reporting coin drops and the
    // production icons go.
    if (panelData) {
        // Subscription i belongs to ring i. The loop stops at the shorter of the two lists, so a
        // ring without a subscription is passed over.
        for (std::size_t i = 0; i < junctionList.size() && i < coinDropSubscriptions.size(); ++i)
            if (auto coinDrop = hud_detail::InCell(*junctionList[i]->cell, panelData->junctionCoinDropAnimationUpdate))
                coinDrop->AnimationUpdated.Unsubscribe(coinDropSubscriptions[i]);
    }
    // With the ids gone, a second close unsubscribes nothing.
    coinDropSubscriptions.clear();
    RemoveAllProductionIcons();
}

// ---- load and set-up ----

MapManager::MapHud::Handle MapManager::MapHud::Load(const Handle& parentHandle) {
    using PanelPtr = std::shared_ptr<Quorvale::Ui::UiManager::Panel>;
    std::weak_ptr<bool> live = alive;
    // Read once and captured, so the set-up matches the scene asked for even if the session's
    // visiting state changes while the scene loads.
    const bool visiting = Visiting();
    auto operation =
        std::make_shared<Quorvale::DefaultAsynchronousOperation<PanelPtr>>([this, live, visiting](PanelPtr loaded) {
            // The load may end after the HUD is destroyed; the captured this pointer must not be
            // touched then.
            if (!live.lock()) return;
            if (visiting)
                SetUpVisiting(loaded);
            else
                SetUpOwnTown(loaded);
        });
    return UiManagerBase()->Load<Quorvale::Ui::UiManager::Panel>(visiting ? VisitingScene : OwnTownScene, operation,
                                                                 parentHandle, nullptr, false);
}

void MapManager::MapHud::SetUpVisiting(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& loaded) {
    panel = loaded;
    visitPanelData = loaded ? loaded->GetPanelData<UiDataPanelVisitMapHud>() : nullptr;
    // The visiting HUD has no use without its panel data, so the load fails loudly here instead of
    // leaving a half-wired screen.
    if (!visitPanelData) throw sys::NullReferenceException();
    auto& data = *visitPanelData;
    WireVisitingButtons();
    std::weak_ptr<bool> live = alive;
    if (data.fadeAnimate) {
        // Subscribed before the fade is started below, so the end of playback finds its listener
        // in place and turns input on.
        data.fadeAnimate->reachedEndOfPlaybackEvent.Subscribe([this, live]() {
            if (live.lock() && visitPanelData && visitPanelData->rootCanvasGroup)
                visitPanelData->rootCanvasGroup->interactable.SetValue(true);
        });
        data.fadeAnimate->SetAnimateState(Animate::State::Forward);
    }
    // Input stays off while the fade plays.
    if (data.rootCanvasGroup) data.rootCanvasGroup->interactable.SetValue(false);
}

// Builds the own-town HUD in a fixed order: buttons first, then offer, counters, rings, icons and
// chests, then the listeners, and the fade last. Input stays off until the fade ends, which also
// starts the arrival chain.
void MapManager::MapHud::SetUpOwnTown(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& loaded) {
    panel = loaded;
    panelData = loaded ? loaded->GetPanelData<UiDataPanelMapHud>() : nullptr;
    if (!panelData) throw sys::NullReferenceException();
    auto& data = *panelData;
    std::weak_ptr<bool> live = alive;
    WireOwnTownButtons();
    // Wires one button. A button the scene lacks is skipped, and the action runs only while the
    // HUD is alive, which is what lets the actions below capture a bare this.
    auto press = [this, live](const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeButton>& button,
                              std::function<void()> action) {
        if (!button) return;
        button->pressedAction.Subscribe([live, action = std::move(action)]() {
            if (live.lock()) action();
        });
    };
    press(data.settingsMenuButton, [this] { SettingsMenuButtonPressedEvent.Raise(); });
    press(data.shopButton, [this] { ShopButtonPressedEvent.Raise(); });
    press(data.offersButton, [this] { OffersButtonPressedEvent.Raise(); });
    press(data.decorationButton, [this] { DecorationButtonPressedEvent.Raise(); });
    press(data.retentionChestButton, [this] { RetentionChestCollectedEvent.Raise(); });
    // Unlike its neighbours this press calls the map directly and raises no event.
    press(data.buildingsButton, [this] { Map()->OpenCollectionMenu(); });
    press(data.buildingInfoButton, [this] { BuildingInfoButtonPressedEvent.Raise(); });
    press(data.moveBuildingButton, [this] { BuildingMoveButtonPressedEvent.Raise(); });
    press(data.demolishBuildingButton, [this] { BuildingDemolishButtonPressedEvent.Raise(); });
    press(data.nextLevelInformationButton, [this] { NextLevelInformationButtonPressedEvent.Raise(); });
    press(data.moveDecorationButton, [this] { DecorationMoveButtonPressedEvent.Raise(); });
    press(data.demolishDecorationButton, [this] { DecorationDemolishButtonPressedEvent.Raise(); });
    press(data.rotateDecorationButton, [this] { DecorationRotateEvent.Raise(); });
    press(data.confirmDecorationButton, [this] { DecorationConfirmMovePressedEvent.Raise(); });
    press(data.eventInfoButton, [this] { EventInfoPressedEvent.Raise(); });
    press(data.missionButton, [this] { MissionInfoPressedEvent.Raise(); });
    if (auto& currencies = data.currenciesPanel) {
        // The plus buttons go through the open popups first; see OnAddCurrencyPressed.
        press(currencies->addSoftButton, [this] { OnAddCurrencyPressed(Section::SoftCurrency); });
        press(currencies->addHardButton, [this] { OnAddCurrencyPressed(Section::HardCurrency); });
    }
    if (data.buildingRadialAnimate)
        data.buildingRadialAnimate->reachedEndOfPlaybackEvent.Subscribe([this, live]() {
            if (live.lock()) BuildingRadialFullyHiddenEvent.Raise();
        });
    if (data.decorationRadialAnimate)
        data.decorationRadialAnimate->reachedEndOfPlaybackEvent.Subscribe([this, live]() {
            if (live.lock()) DecorationRadialFullyHiddenEvent.Raise();
        });
    using InOut = selector_states::InOutAnimation;
    // Puts both radials into the same starting state. Selector and animation are tested apart,
    // since the scene may lack either one.
    for (const auto& [selector, animate] :
         {std::pair{data.buildingRadialSelectorAnimation, data.buildingRadialAnimate},
          std::pair{data.decorationRadialSelectorAnimation, data.decorationRadialAnimate}}) {
        if (selector) selector->SetCurrentState(InOut::In);
        if (animate) animate->SetAnimateState(Animate::State::End);
    }
    // Empty both without an offer and with an offer that has no data row; the offers button is
    // then switched off and the timer is left as it is.
    const std::optional<int> offerEnd = CurrentOfferEndTime();
    if (data.offersSelector) data.offersSelector->SetCurrentState(offerEnd ? Toggle::On : Toggle::Off);
    if (offerEnd && data.offerTimer) data.offerTimer->SetEndTime(*offerEnd);
    InitialiseCurrencies();
    // Each Populate call comes before the Refresh of the same widgets; keep the pairs in that
    // order.
    PopulateJunctionRings();
    RefreshJunctionRings();
    PopulateProductionIcons();
    RefreshProductionIcons();
    PopulateChests();
    RefreshChests();
    RegisterMetaGameActions();
    RegisterMapCameraActions();
    transformsData = data.transformsPanel;
    if (auto* accessor = GameSession()) {
        // Stores the current progress and level as the values later comparisons can start from.
        const float progress = accessor->CityLevelProgress();
        engine::Preferences::SetFloat(PreviousCityLevelProgressKey, progress);
        engine::Preferences::SetInt(PreviousLevelKey, accessor->CityLevel());
        if (transformsData && transformsData->cityLevelProgressText) {
            // Start and end are the same value, so the text shows the progress at once: with 0.4
            // it counts from 0.4 to 0.4.
            transformsData->cityLevelProgressText->SetCountValues(progress, progress);
            if (auto& count = transformsData->cityLevelProgressText->animateCountDataStorage)
                count->SetAnimateState(Animate::State::Forward);
        }
    }
    SetInteractable(false);
    // Taken before the fade starts, so the interaction is already held through the fade and not
    // just from the chain's first step.
    arrivalInteraction = Map()->PlayerInteraction();
    if (data.fadeAnimate) {
        // The callback has to remove its own subscription, but the id exists only after Subscribe
        // returns. The shared slot is filled then and read when the fade ends. Without the
        // removal, the next fade that ShowHud plays on this node would start the arrival chain
        // again.
        auto once = std::make_shared<sys::SubscriptionId>();
        *once = data.fadeAnimate->reachedEndOfPlaybackEvent.Subscribe([this, live, once]() {
            if (!live.lock()) return;
            if (panelData && panelData->fadeAnimate)
                panelData->fadeAnimate->reachedEndOfPlaybackEvent.Unsubscribe(*once);
            SetInteractable(true);
            StartArrivalChain();
        });
        data.fadeAnimate->SetAnimateState(Animate::State::Forward);
    }
}

std::optional<int> MapManager::MapHud::CurrentOfferEndTime() { return OfferEndTime(PlayerProfile()); }

// Takes the profile as an argument, so a caller that already has it saves the lookup through the
// session.
std::optional<int> MapManager::MapHud::OfferEndTime(const std::shared_ptr<Profile>& profile) {
    auto offer = profile ? profile->CurrentOffer() : nullptr;
    auto* data = DataManager();
    if (!offer || data == nullptr) return std::nullopt;
    std::shared_ptr<DataStorageOffer> row;
    // A missing key and a key with a null row are treated alike.
    if (!data->OfferMap().TryGetValue(offer->offerId, row) || !row) {
        // An offer the data does not know is no offer; said once per offer.
        if (missingOffers.insert(offer->offerId).second)
            Quorvale::DebugLogging::LogError(LogCategory, "The current offer " + offer->offerId + " has no data row");
        return std::nullopt;
    }
    // The end is the offer's start plus the row's duration, in the same unit: a start of 1000 and
    // a duration of 600 give 1600.
    return offer->offerDate + row->duration;
}

// Routes the session's actions to the HUD's handlers. Each listener is registered under this
// object, so calling the method twice would register each of them twice.
void MapManager::MapHud::RegisterSessionActions() {
    Listen<Common::AddCurrencyAction>(this,
                                      std::function<void(const Common::AddCurrencyAction&)>(
                                          [this](const Common::AddCurrencyAction& a) { AddCurrencyOperation(a); }));
    Listen<Common::DeductCurrencyAction>(
        this, std::function<void(const Common::DeductCurrencyAction&)>(
                  [this](const Common::DeductCurrencyAction& a) { DeductCurrencyOperation(a); }));
    Listen<Common::ExchangeHardCurrencyAction>(
        this, std::function<void(const Common::ExchangeHardCurrencyAction&)>(
                  [this](const Common::ExchangeHardCurrencyAction& a) { OnExchangeHardCurrency(a); }));
    Listen<Common::PurchaseCardAction>(this, std::function<void(const Common::PurchaseCardAction&)>(
                                                 [this](const Common::PurchaseCardAction& a) { OnPurchaseCard(a); }));
    Listen<Common::AddXpAction>(this, std::function<void(const Common::AddXpAction&)>(
                                          [this](const Common::AddXpAction& a) { AddXpListener(a); }));
    Listen<Common::OpenChestAction>(this, std::function<void(const Common::OpenChestAction&)>(
                                              [this](const Common::OpenChestAction& a) { OnOpenChestAction(a); }));
    Listen<Common::FinishBuildingProductionAction>(
        this, std::function<void(const Common::FinishBuildingProductionAction&)>(
                  [this](const Common::FinishBuildingProductionAction& a) {
                      // The panel is looked up when the action arrives, not when the listener is
                      // made, because it may open and close many times in between.
                      if (productionPanel) productionPanel->OnFinishBuildingProduction(a);
                  }));
}

// Needs a profile, a mission id that is set and not empty, and a row for that id. An id the sheet
// does not have counts as no mission.
bool MapManager::MapHud::MissionsSystemActive() const {
    const auto profile = PlayerProfile();
    auto* data = DataManager();
    return profile && profile->currentMissionId && !profile->currentMissionId->empty() && data &&
           data->MissionsMap().ContainsKey(*profile->currentMissionId);
}

void MapManager::MapHud::RegisterMetaGameActions() {
    // Returns before either listener is made, and nothing here looks again later in the visit.
    if (OnboardingGuided()) return;
    if (MissionsSystemActive())
        Listen<NotificationMissionComplete>(
            this, std::function<void(const NotificationMissionComplete&)>([this](const NotificationMissionComplete& n) {
                OpenMissionPopup(true, n.completedId, n.nextId);
            }));
    Listen<NotificationRateGameConditionMet>(
        this, std::function<void(const NotificationRateGameConditionMet&)>(
                  [this](const NotificationRateGameConditionMet&) { OpenRateGamePopup(); }));
}

// ---- interactivity, hide modes, camera ----

namespace {
using CanvasGroup = std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCanvasGroup>;
// A value that was never set counts as not interactable; Assigned is asked first so that Value is
// read only when there is one.
bool Assigned(const CanvasGroup& group) {
    return group && group->interactable.Assigned() && group->interactable.Value();
}
void Assign(const CanvasGroup& group, bool value) {
    if (group) group->interactable.SetValue(value);
}
}  // namespace

bool MapManager::MapHud::Interactable() const {
    // Visiting gives false even when own-town panel data is still present.
    return !Visiting() && panelData && Assigned(panelData->rootCanvasGroup);
}
// Acts on the own-town panel alone. The visiting panel's group is switched directly by its set-up,
// ShowHud and HideHud.
void MapManager::MapHud::SetInteractable(bool value) {
    if (panelData) Assign(panelData->rootCanvasGroup, value);
}
bool MapManager::MapHud::BuildingRadialInteractable() const {
    // The radial has a canvas group of its own, so this answer can differ from Interactable.
    return !Visiting() && panelData && Assigned(panelData->buildingRadialCanvasGroup);
}
void MapManager::MapHud::SetBuildingRadialInteractable(bool value) {
    if (panelData) Assign(panelData->buildingRadialCanvasGroup, value);
}
bool MapManager::MapHud::DecorationRadialInteractable() const {
    return !Visiting() && panelData && Assigned(panelData->decorationRadialCanvasGroup);
}
void MapManager::MapHud::SetDecorationRadialInteractable(bool value) {
    if (panelData) Assign(panelData->decorationRadialCanvasGroup, value);
}

// Changes only what is seen: selector, fade and production icons. Input and camera are ShowHud's
// part, so a caller can animate without unlocking either.
void MapManager::MapHud::AnimateHudOn(MapHudHideMode mode) {
    if (!panelData) return;
    if (panelData->mapHudAnimationSelector) panelData->mapHudAnimationSelector->SetCurrentState(mode);
    if (panelData->fadeAnimate) {
        // Takes back the permission AnimateHudOff may have given, so the fade-in runs on an object
        // that stays enabled.
        panelData->fadeAnimate->allowDisableObjectState.Unset();
        panelData->fadeAnimate->SetAnimateState(Animate::State::Forward);
    }
    if (panelData->productionAnimate) panelData->productionAnimate->SetAnimateState(Animate::State::Forward);
}

void MapManager::MapHud::AnimateHudOff(MapHudHideMode mode) {
    if (!panelData) return;
    if (panelData->mapHudAnimationSelector) panelData->mapHudAnimationSelector->SetCurrentState(mode);
    if (panelData->fadeAnimate) {
        // In Selection mode the permission is not given, so a HUD faded for a selection is not
        // allowed to disable its object by this call.
        if (mode != MapHudHideMode::Selection) panelData->fadeAnimate->allowDisableObjectState.SetValue(true);
        panelData->fadeAnimate->SetAnimateState(Animate::State::Backward);
    }
    if (panelData->productionAnimate) panelData->productionAnimate->SetAnimateState(Animate::State::Backward);
}

void MapManager::MapHud::ShowHud(MapHudHideMode mode) {
    // Cleared in all modes, Selection included, whereas HideHud sets it only for the others.
    hudHidden = false;
    if (Visiting()) {
        if (visitPanelData && visitPanelData->fadeAnimate)
            visitPanelData->fadeAnimate->SetAnimateState(Animate::State::Forward);
        if (visitPanelData && visitPanelData->rootCanvasGroup)
            visitPanelData->rootCanvasGroup->interactable.SetValue(true);
        // A visit has no camera subscriptions or menu badges to restore here.
        return;
    }
    AnimateHudOn(mode);
    // A Selection show leaves input and camera subscriptions as they were, since a Selection hide
    // did not touch them either.
    if (mode != MapHudHideMode::Selection) {
        SetInteractable(true);
        RegisterMapCameraActions();
    }
    ShowNotifications();
}

void MapManager::MapHud::HideHud(MapHudHideMode mode) {
    // Stands before the visiting branch so that a hidden visiting HUD is also shown again when a
    // popup fails to load.
    if (mode != MapHudHideMode::Selection) hudHidden = true;
    if (Visiting()) {
        if (visitPanelData && visitPanelData->fadeAnimate) {
            // Jumping to End first makes the backward playback start from the end, even if the
            // fade-in was still under way.
            visitPanelData->fadeAnimate->SetAnimateState(Animate::State::End);
            visitPanelData->fadeAnimate->SetAnimateState(Animate::State::Backward);
        }
        if (visitPanelData && visitPanelData->rootCanvasGroup)
            visitPanelData->rootCanvasGroup->interactable.SetValue(false);
        return;
    }
    AnimateHudOff(mode);
    if (mode != MapHudHideMode::Selection) {
        SetInteractable(false);
        // Camera movement switches input on when it ends, which would unlock a hidden HUD; without
        // the subscriptions it cannot.
        UnregisterMapCameraActions();
    }
}

void MapManager::MapHud::EnableMapCamera() {
    if (!mapCameraDisable) return;
    // The member is emptied before Dispose runs, so anything Dispose sets off already sees the
    // camera as released.
    auto held = std::move(mapCameraDisable);
    mapCameraDisable.reset();
    if (!held->Disposed()) held->Dispose();
}

// Holds at most one handle. Refresh calls this on each occluded frame, and the early return keeps
// holds from piling up. Without a camera the member stays null and the next call tries again.
void MapManager::MapHud::DisableMapCamera() {
    if (mapCameraDisable) return;
    if (MapCamera* camera = Map() ? Map()->Camera() : nullptr) mapCameraDisable = camera->DisableCamera();
}

void MapManager::MapHud::RegisterMapCameraActions() {
    MapCamera* camera = Map() ? Map()->Camera() : nullptr;
    // The flag guards against double subscription, which would make each camera move report twice.
    if (camera == nullptr || cameraActionsRegistered) return;
    camera->onZoom.Subscribe(this, &MapHud::OnCameraZoom);
    camera->onTilt.Subscribe(this, &MapHud::OnCameraTilt);
    camera->onRotate.Subscribe(this, &MapHud::OnCameraRotate);
    camera->onZoomTiltRotateEnded.Subscribe(this, &MapHud::OnCameraZoomTiltRotateEnded);
    // Remembers which camera was subscribed, because the map may have another one, or none, by the
    // time the subscriptions are removed.
    subscribedCamera = camera;
    cameraActionsRegistered = true;
    ShowNotifications();
}

void MapManager::MapHud::UnregisterMapCameraActions() {
    if (!cameraActionsRegistered) return;
    cameraActionsRegistered = false;
    // Null when that camera has gone, in which case there is nothing left to unsubscribe.
    if (MapCamera* camera = subscribedCamera.get()) {
        camera->onZoom.Unsubscribe(this, &MapHud::OnCameraZoom);
        camera->onTilt.Unsubscribe(this, &MapHud::OnCameraTilt);
        camera->onRotate.Unsubscribe(this, &MapHud::OnCameraRotate);
        camera->onZoomTiltRotateEnded.Unsubscribe(this, &MapHud::OnCameraZoomTiltRotateEnded);
    }
    subscribedCamera = nullptr;
}

// A camera move of any kind locks the HUD until OnCameraZoomTiltRotateEnded unlocks it; the amount
// does not matter.
void MapManager::MapHud::OnCameraZoom(float) { SetInteractable(false); }
void MapManager::MapHud::OnCameraTilt(float) { SetInteractable(false); }
void MapManager::MapHud::OnCameraRotate(float) { SetInteractable(false); }
void MapManager::MapHud::OnCameraZoomTiltRotateEnded() { SetInteractable(true); }

std::string MapManager::MapHud::GetLocalisationKey(const std::string& shortKey) {
    // The prefix goes on before formatting: "title" is passed on as "maphud_title".
    return Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey("maphud_" + shortKey);
}

void MapManager::MapHud::PlayPurchaseSound() {
    if (!Map()) return;
    try {
        Map()->Trigger(Quorvale::NotificationPlayAudioClip(
            Quorvale::AudioManagement::AudioClipProperties("purchase1", 0.0f, false), nullptr, 0.0f));
    } catch (const sys::Exception& e) {
        // A sound the data lacks never stops the purchase that played it.
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The purchase sound did not play: ") + e.what());
    }
}

// ---- per-frame refresh ----

void MapManager::MapHud::Refresh() {
    // Comes first so that the refreshes below do not work from values cached in an earlier frame.
    ClearCachedValue();
    if (auto* ui = UiManager()) {
        // The fix scene arrives with the scene's assets; until then there is nothing to switch.
        const bool fixScene = ui->AndroidFixScene() != nullptr && !ui->HasCameraCanvas();
        if (ui->IsScreenOccluded()) {
            // Asked on each occluded frame; after the first, the held handle makes it a no-op, and
            // EnableMapCamera is just as cheap when nothing is held.
            DisableMapCamera();
            if (fixScene) ui->ShowAndroidFixScene(true);
        } else {
            if (fixScene) ui->ShowAndroidFixScene(false);
            EnableMapCamera();
        }
    }
    // Without a session the own-town branch runs with a null profile, so parts that need no
    // profile still refresh.
    auto* session = Session();
    if (session && session->Visiting()) {
        RefreshGiftButton();
        RefreshVisiting(*session);
    }
    else
        RefreshOwnTown(session ? session->PlayerProfile() : nullptr);
}

void MapManager::MapHud::RefreshVisiting(GameSessionManager::IGameCommandSession& session) {
    if (visitPanelData) {
        auto& data = *visitPanelData;
        const auto& profile = session.PlayerProfile();
        const std::string cityName = profile ? profile->cityName : std::string();
        // A non-zero id is a player's town, with the level taken from the session; zero falls back
        // to the custom profile of the data. Levels count from 0 and are shown from 1, so a friend
        // level of 4 reads "5" and a missing custom profile reads "1".
        if (session.VisitedPlayerId() != 0) {
            if (data.cityLevelText) data.cityLevelText->text.SetValue(std::to_string(session.FriendLevel() + 1));
            if (data.facebookSelector) data.facebookSelector->SetCurrentState(selector_states::FacebookImage::hasImage);
        } else {
            auto* dataManager = DataManager();
            const auto& custom = dataManager ? dataManager->customProfile() : nullptr;
            if (data.cityLevelText)
                data.cityLevelText->text.SetValue(std::to_string((custom ? custom->townLevel : 0) + 1));
            if (data.facebookSelector) data.facebookSelector->SetCurrentState(selector_states::FacebookImage::noImage);
        }
        if (data.cityNameText) data.cityNameText->text.SetValue(cityName);
        if (data.playerName) data.playerName->text.SetValue(session.FriendName());
    }
    RefreshPanels();
}

void MapManager::MapHud::RefreshOwnTown(const std::shared_ptr<Profile>& profile) {
    // Before the panel has loaded, popups are the only thing to refresh.
    if (!panelData) {
        RefreshPanels();
        return;
    }
    RefreshNotificationIcons();
    RefreshJunctionRings();
    RefreshProductionIcons();
    RefreshPanels();
    auto& data = *panelData;
    if (profile) {
        // While the flag is off the old number stays on screen. Otherwise the level, counted from
        // 0, is shown from 1: level 0 reads "1".
        if (canUpdateCityLevel && data.cityLevelText)
            data.cityLevelText->text.SetValue(std::to_string(profile->CityLevel() + 1));
        if (data.cityNameText) data.cityNameText->text.SetValue(profile->cityName);
    }
    if (data.decorationRadialSelectorConfirm) {
        if (!decorationsCache) decorationsCache = Map()->AcquiredManager<DecorationManager>();
        DecorationManager* decorations = decorationsCache.get();
        // Off only while a decoration is being moved; a missing decoration manager gives On.
        data.decorationRadialSelectorConfirm->SetCurrentState(
            decorations && decorations->inDecorationMoveMode ? Toggle::Off : Toggle::On);
    }
    UpdateChests();
    RefreshRetentionChestSelector();
    RefreshOffers();
    if (Map()) RefreshBuildingUpgradeDisplay(Map()->JunctionLocatorList());
    UpdateIconPositions();
    RefreshNextJunctionUnlockLevelButton();
    if (Map()) RefreshEventBuildingInfoDisplay(Map()->EventPlot());
    if (data.eventInfoSelector) data.eventInfoSelector->SetCurrentState(Toggle::On);
    // Asked once, so the strip's text and its toggle agree within the frame.
    const bool missions = MissionStripActive();
    if (missions) RefreshMissionInformation();
    RefreshEventUnlock();
    if (data.missionsToggle) data.missionsToggle->SetCurrentState(missions ? Toggle::On : Toggle::Off);
}

// ---- panel lists ----

void MapManager::MapHud::RemoveHandle(const Handle& handle) {
    // A handle that is not listed is ignored, null included, since LoadPanel lists no null handle.
    auto at = std::find(panelHandleList.begin(), panelHandleList.end(), handle);
    if (at != panelHandleList.end()) panelHandleList.erase(at);
}

void MapManager::MapHud::OnPanelLoadFailed(const Handle& handle) {
    // Must come before the count at the end, or the failed load would still count as an active
    // panel and the HUD would stay hidden.
    RemoveHandle(handle);
    // A popup of the on-arrival chain that never came: the chain goes on with its next step.
    if (arrivalContinuation) {
        // While the opener is still running it has not handed over its handle, so there is nothing
        // to compare with. The failure is only noted, and the chain is not advanced from inside
        // the opener.
        if (arrivalOpening)
            arrivalLoadFailed = true;
        else if (handle && handle == arrivalHandle) {
            // Runs a copy, because the step may replace or clear the member while it is executing.
            auto next = arrivalContinuation;
            next();
        }
    }
    // The opener hid the HUD for a popup that never came: nothing else will show it again.
    if (hudHidden && ActivePanelCount() == 0) ShowHud(MapHudHideMode::Quick);
}

int MapManager::MapHud::ActivePanelCount() const noexcept {
    // Adds loading, open and closing popups: one loading and two open give 3. A popup that is in
    // both the open and the closing list counts twice, so use the sum to tell none from some.
    return static_cast<int>(panelHandleList.size() + panelList.size() + panelClosingList.size());
}

void MapManager::MapHud::RefreshPanels() {
    // Works on a copy, because a popup's Refresh may open or close popups and so change panelList
    // in the middle of the loop. The copy also keeps each popup alive until its turn is over.
    panelRefreshList = panelList;
    for (const auto& open : panelRefreshList) {
        // Looked up anew for each popup, so one that began to close earlier in this same loop is
        // skipped too.
        if (!panelClosingList.empty() &&
            std::find(panelClosingList.begin(), panelClosingList.end(), open) != panelClosingList.end())
            continue;
        open->Refresh();
    }
    panelRefreshList.clear();
}

void MapManager::MapHud::CloseAllPanels() {
    // Cancelling runs the cancel action of LoadPanel, which erases the handle from
    // panelHandleList; looping over that list itself would break the iterators.
    const auto pending = panelHandleList;
    for (const auto& handle : pending)
        if (handle) handle->Cancel();
    // Copied only after the cancels, so it holds what is open at that point; Close may then change
    // panelList freely.
    const auto open = panelList;
    for (const auto& popup : open) popup->Close();
}

void MapManager::MapHud::OnAddCurrencyPressed(Section section) {
    // The topmost open popup that answers a store request takes it; without one the store opens
    // directly, so a press never raises.
    for (auto it = panelList.rbegin(); it != panelList.rend(); ++it) {
        if ((*it)->HasStoreRoute()) {
            (*it)->OpenStore(section);
            return;
        }
    }
    // A press has nobody waiting for the purchase, hence the null completion.
    OpenStore(nullptr, section);
}

}  // namespace Fennmoor
