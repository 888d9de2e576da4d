// The widgets kept in step with the clock every frame: the event building's marker, the events
// unlock level, the next junction's marker, the daily chest and the special offer; and the
// event's messages on request.
#include <algorithm>
#include <string>

#include "engine/lang/errors.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/manager/MotdController.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/hud/MapHud.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapLocators.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;

namespace {
// Shared by the event, next junction and gift markers, so a change here moves all three.
const sys::Vector3 kScaleOffset{0.0f, 8.0f, 0.0f};

// Expands the short key to the full localisation key before wrapping it, so callers pass only the
// short form.
Quorvale::Localisation::LocalisationString CaptionKey(const std::string& shortKey) {
    return Quorvale::Localisation::LocalisationString(
        Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(shortKey));
}
}  // namespace

// Keeps the height of the tallest single mesh, not of the whole stack: heights of 3, 7.5 and 5
// give 7.5. It starts again from 0, so a building without meshes leaves the marker at its anchor.
// RefreshEventBuildingInfoDisplay adds this height to the anchor's position.
void Hud::OnEventBuildingLoaded(MapEventBuilding& eventBuilding) {
    eventInfoYPosition = 0.0f;
    for (auto* renderer : eventBuilding.sceneObject().GetComponentsInChildren<engine::ui::MeshRenderer>(true))
        eventInfoYPosition = std::max(eventInfoYPosition, renderer->bounds().size().y);
}

// Places the marker first and only then decides what it says, so it follows the camera even while
// the event is not on show. Without a session now is 0, which falls before a positive start time.
void Hud::RefreshEventBuildingInfoDisplay(EventBuildingLocator* locator) {
    MapCamera* camera = Map() ? Map()->Camera() : nullptr;
    if (!panelData || camera == nullptr || locator == nullptr) return;
    auto& data = *panelData;
    auto* ui = UiManager();
    if (data.eventInfoTransform) {
        // A locator without its own anchor for the marker falls back to its own transform.
        const engine::Transform& anchor =
            locator->uiLocationTransform ? *locator->uiLocationTransform : locator->transform();
        sys::Vector3 world = anchor.position();
        world.y += eventInfoYPosition;
        data.eventInfoTransform->screenPosition.SetValue(camera->TransformPosition(world));
        data.eventInfoTransform->scaleOffset = kScaleOffset;
        data.eventInfoTransform->scaleMultiplier = ui && ui->HighResolution() ? 2.0f : 1.0f;
    }
    const auto profile = PlayerProfile();
    auto* dataManager = DataManager();
    auto* session = Session();
    const int now = session ? static_cast<int>(session->CurrentTime()) : 0;
    // The unlock level is looked up only once the event's data has arrived.
    const bool shown = profile && profile->EventData && dataManager && dataManager->EventMetaDataLoaded() &&
                       profile->CityLevel() >= dataManager->UnlockLevels().Item("Events");
    auto timerShown = [&](bool on) {
        if (data.eventInfoTimerSelector) data.eventInfoTimerSelector->SetCurrentStateString(on ? "On" : "Off");
    };
    if (!shown) {
        timerShown(false);
        if (data.eventInfoStartEndText)
            data.eventInfoStartEndText->text.SetValue(CaptionKey("motd_event_coming_soon_headline"));
        // An alpha of 0 makes the image invisible without touching its sprite.
        if (data.eventInfoSecondImage) data.eventInfoSecondImage->colour.SetValue(sys::Color{0.0f, 0.0f, 0.0f, 0.0f});
        return;
    }
    const auto& event = *profile->EventData;
    if (data.eventInfoSecondImage)
        data.eventInfoSecondImage->imageReference.SetValue(SpriteName(GetTowerSpriteParameters("icon")));
    if (data.eventInfoMainImage)
        data.eventInfoMainImage->imageReference.SetValue(SpriteName(GetTowerSpriteParameters("topright")));
    // The start belongs to the running event and the end does not. With a start of 100 and an end
    // of 200, 99 shows the starting caption, 100 to 199 the ending one, and 200 keeps event_ended.
    const char* caption = "event_ended";
    if (now < event.startTime) {
        caption = "motd_event_starts_in";
        if (data.eventInfoTimer) data.eventInfoTimer->SetEndTime(event.startTime);
    } else if (now < event.endTime) {
        caption = "motd_event_ends_in";
        if (data.eventInfoTimer) data.eventInfoTimer->SetEndTime(event.endTime);
        // Reached on every refresh while the event runs, not just once at its start.
        ActivateEventJunctionRing();
    }
    if (data.eventInfoStartEndText) data.eventInfoStartEndText->text.SetValue(CaptionKey(caption));
    if (data.eventInfoTimer) {
        // TimeRemaining takes no time of its own, so the timer is given now first. The display is
        // hidden once nothing remains.
        data.eventInfoTimer->UpdateTimer(now);
        timerShown(data.eventInfoTimer->TimeRemaining() > 0);
    }
}

// Levels are stored from 0 and shown from 1. With an eventUnlockLevel of 4 the text reads 5, a
// stored city level of 3 sets the selector On, and 4 sets it Off; On therefore means still locked.
void Hud::RefreshEventUnlock() {
    if (!panelData) return;
    auto* dataManager = DataManager();
    const auto& globals = dataManager ? dataManager->Globals() : nullptr;
    const auto profile = PlayerProfile();
    if (!globals || !profile) return;
    if (panelData->eventBuildingUnlockLevel)
        panelData->eventBuildingUnlockLevel->text.SetValue(
            Quorvale::Localisation::LocalisationString(std::to_string(globals->eventUnlockLevel + 1)));
    if (panelData->eventBuildingUnlocked)
        panelData->eventBuildingUnlocked->SetCurrentState(
            profile->CityLevel() < globals->eventUnlockLevel ? Toggle::On : Toggle::Off);
}

void Hud::RefreshNextJunctionUnlockLevelButton() {
    MapCamera* camera = Map() ? Map()->Camera() : nullptr;
    if (!panelData || camera == nullptr) return;
    auto& data = *panelData;
    const auto profile = PlayerProfile();
    // The number of junctions the profile holds serves as the index of the next one: with 3 held,
    // index 3 is the fourth locator. This relies on locators and junction data being in unlock
    // order. No profile or list gives index 0.
    const int next = profile && profile->JunctionList ? static_cast<int>(profile->JunctionList->size()) : 0;
    const auto& locators = Map()->JunctionLocatorList();
    // Every placed junction is already held, so there is no next one to mark and the locator
    // access below would run past the end.
    if (next >= static_cast<int>(locators.size())) {
        if (data.nextLevelJunctionSelector) data.nextLevelJunctionSelector->SetCurrentState(Toggle::Off);
        return;
    }
    if (data.nextLevelJunctionSelector) data.nextLevelJunctionSelector->SetCurrentState(Toggle::On);
    // The data list is checked separately because its length may differ from that of the locators;
    // past its end the text stays as it was.
    auto* dataManager = DataManager();
    if (data.nextLevelJunctionUnlocksText && dataManager &&
        next < static_cast<int>(dataManager->JunctionList().Count()))
        data.nextLevelJunctionUnlocksText->text.SetValue(Quorvale::Localisation::LocalisationString(
            std::to_string(dataManager->JunctionList()[next]->cityLevel + 1)));
    if (data.nextLevelJunctionUnlocksTransform && locators[next]) {
        auto* ui = UiManager();
        data.nextLevelJunctionUnlocksTransform->screenPosition.SetValue(
            camera->TransformPosition(locators[next]->transform().position()));
        data.nextLevelJunctionUnlocksTransform->scaleOffset = kScaleOffset;
        data.nextLevelJunctionUnlocksTransform->scaleMultiplier = ui && ui->HighResolution() ? 2.0f : 1.0f;
    }
}

// Switches between the available chest and the countdown to it. A profile without a chest record
// counts as last collected at 0, so only the cooldown decides.
void Hud::RefreshRetentionChestSelector() {
    if (!panelData) return;
    const auto profile = PlayerProfile();
    auto* dataManager = DataManager();
    const auto& globals = dataManager ? dataManager->Globals() : nullptr;
    auto* session = Session();
    if (!profile || !globals || !session) return;
    const int lastCollected = profile->RetentionChestCards ? profile->RetentionChestCards->lastCollected : 0;
    // Added in 64 bits so the sum cannot overflow an int.
    const std::int64_t ready = static_cast<std::int64_t>(lastCollected) + globals->freeChestCooldown;
    const std::int64_t now = session->CurrentTime();
    // The comparison is strict: collected at 1000 with a cooldown of 500, the chest still counts
    // down at 1500 and is available from 1501.
    if (ready < now) {
        if (panelData->retentionChestAvailbleSelector)
            panelData->retentionChestAvailbleSelector->SetCurrentState(Toggle::On);
        return;
    }
    if (panelData->retentionChestAvailbleSelector)
        panelData->retentionChestAvailbleSelector->SetCurrentState(Toggle::Off);
    if (panelData->retentionChestTimer) {
        panelData->retentionChestTimer->SetEndTime(static_cast<int>(ready));
        panelData->retentionChestTimer->UpdateTimer(static_cast<int>(now));
    }
}

// Can only switch the offer off; while an offer is running the selector keeps the state it has.
void Hud::RefreshOffers() {
    if (!panelData || !panelData->offersSelector) return;
    auto* session = Session();
    if (!CurrentOfferEndTime()) {
        panelData->offersSelector->SetCurrentState(Toggle::Off);
        return;
    }
    // A true result from UpdateTimer takes the offer down in this same call, without waiting for
    // CurrentOfferEndTime to become empty.
    if (panelData->offerTimer && session &&
        panelData->offerTimer->UpdateTimer(static_cast<int>(session->CurrentTime())))
        panelData->offersSelector->SetCurrentState(Toggle::Off);
}

void Hud::RefreshGiftButton() {
    if (!visitPanelData || !visitPanelData->giftTransform || Map() == nullptr || Map()->Camera() == nullptr) return;
    // A town without plots has nowhere to put the gift: the button stays where the panel put it.
    const auto& junctions = Map()->JunctionLocatorList();
    // One existing plot in one existing junction is enough to go on. An empty junction list also
    // makes none_of true, so it returns here as well.
    if (std::none_of(junctions.begin(), junctions.end(), [](const auto& junction) {
            return junction && std::any_of(junction->buildingLocators.begin(), junction->buildingLocators.end(),
                                           [](const auto& plot) { return static_cast<bool>(plot); });
        }))
        return;
    auto& gift = *visitPanelData->giftTransform;
    auto* ui = UiManager();
    gift.screenPosition.SetValue(Map()->GetGiftScreenPosition());
    gift.scaleOffset = kScaleOffset;
    gift.scaleMultiplier = ui && ui->HighResolution() ? 2.0f : 1.0f;
}

// Does nothing when the message is not found or is null. The message is marked unseen before
// OpenMotd gets it.
void Hud::DisplayEventComingSoon() {
    auto* dataManager = DataManager();
    auto* motd = dataManager ? dataManager->MotdController() : nullptr;
    MotdController::Message message;
    if (motd == nullptr || !motd->TryGetMessage("event_coming_soon", message) || !message) return;
    MotdController::MarkUnseen(*message);
    OpenMotd({message}, nullptr);
}

void Hud::DisplayEventStarting() {
    auto* dataManager = DataManager();
    auto* motd = dataManager ? dataManager->MotdController() : nullptr;
    auto* session = Session();
    const auto profile = PlayerProfile();
    MotdController::Message message;
    std::optional<MotdController::LiveEvent> live;
    // Stays empty when the profile has no event data; the message lookup below still runs and is
    // handed the empty value.
    if (profile && profile->EventData)
        live = MotdController::LiveEvent{profile->EventData->eventId, profile->EventData->startTime,
                                         profile->EventData->endTime};
    const auto eventId = session ? session->EventId() : std::nullopt;
    // The order matters: session and eventId are tested before they are dereferenced as arguments.
    // If a test fails or no message is found, the coming-soon message is tried instead.
    if (motd && session && eventId && motd->TryGetEventMessage(session->CurrentTime(), *eventId, live, message) &&
        message) {
        MotdController::MarkUnseen(*message);
        OpenMotd({message}, nullptr);
        return;
    }
    DisplayEventComingSoon();
}

// Throws when the panel or its transform is missing, unlike the refresh methods, which return
// quietly, so callers need the HUD panel to be set up.
sys::Vector3 Hud::GetBuildMenuScreenPosition() const {
    if (!panelData || !panelData->collectionTransform) throw sys::NullReferenceException();
    return panelData->collectionTransform->FirstInstancePosition();
}

void Hud::OfferEventJunctionRepair(int endTime, std::function<void(bool)> completion) {
    OpenPopupSpend(
        ReasonsForPurchasing::EventCoolDown, SpendPanelMode::Default, 0, 0, endTime, 0, 0, "popups_repair_confirm",
        "popups_repair_title", "popups_repair_body",
        [completion](SpendPanelResult result) {
            // Reduces the popup's result to a bool: Success gives true and every other result
            // false. An empty completion is allowed and is simply not called.
            if (completion) completion(result == SpendPanelResult::Success);
        },
        nullptr, 0, "", "");
}

}  // namespace Fennmoor
