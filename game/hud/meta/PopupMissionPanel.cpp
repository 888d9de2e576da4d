/*
 * Shows the player's current mission and, when opened for a finished one, lets its reward be
 * claimed. Setup looks up the mission and its trigger, fills the nodes and blocks input until the
 * opening animation ends. Claim sends the coin flight and the claim through the map as
 * notifications and then calls Close, which plays the animation backwards before unloading the
 * panel. The closing flag, set in Close and not cleared here, makes later calls of both do
 * nothing. Setup tells the map that missions are being interacted with, and Close takes that back
 * after its animation.
 */
#include "game/hud/meta/PopupMissionPanel.hpp"

#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/common/IMissionManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/hud/meta/MetaPanelSupport.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Mission = MapManager::MapHud::PopupMissionPanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;

namespace {

// A missing icon node gives an empty prefix instead of a null access.
std::string IconOf(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeStringValue>& icon) {
    return icon ? icon->value : std::string();
}

}  // namespace

// Tests constantValue, while the needed amount on screen comes from displayValue: a constantValue
// of 1 gives no fraction, 2 or more gives one.
bool Mission::GetShowFractionOfMissionComplete(const DataStorageMissionsTriggers& trigger) {
    return trigger.constantValue > 1;
}

// Null when the HUD, its map or the map's initialiser is missing; Setup then shows a collected
// amount of 0.
IMissionManager* Mission::MissionManager() const {
    auto* initialiser = hud && hud->Map() ? hud->Map()->Initialiser() : nullptr;
    return initialiser ? Quorvale::ManagerBinding<IMissionManager>::Get(*initialiser) : nullptr;
}

// The mission on show comes from the profile's current mission id; completeMissionId and
// nextMissionId are only stored, for Claim to send on.
void Mission::Setup(MapHud* owner, bool missionCompleted, const std::string& completeMissionId,
                    const std::string& nextMissionId) {
    if (owner && owner->Map()) owner->Map()->Trigger(NotificationInteractingWithMissions(true));
    Panel::Setup(owner);
    completed = missionCompleted;
    completeId = completeMissionId;
    nextId = nextMissionId;
    panelData = GetPanelData<UiDataPanelMissionPopup>();
    auto profile = hud->PlayerProfile();
    auto* data = hud->DataManager();
    if (!profile || !data || !panelData) throw sys::NullReferenceException();
    const std::string id = profile->currentMissionId.value_or("");
    std::shared_ptr<DataStorageMissionsTriggers> trigger;
    try {
        // A missing mission fails with the sheet's key-not-found error.
        missionData = data->MissionsMap().Item(id);
        // The search does not stop at a match, so with several triggers for one mission the last
        // row is used.
        for (const auto& row : data->MissionsTriggersList())
            if (row && row->missionId == id) trigger = row;
        if (!missionData || !trigger) throw sys::InvalidOperationException("The mission " + id + " has no trigger");
    } catch (const std::exception& error) {
        // Nothing to show: the popup opens empty, with only its close button.
        Quorvale::DebugLogging::LogError(MapHud::LogCategory, std::string("The mission popup has no mission to show: ") + error.what());
        // Either may have been found before the error, so both are cleared: the fill below is
        // skipped and Claim returns at once on the null missionData.
        missionData = nullptr;
        trigger = nullptr;
    }
    auto& d = *panelData;
    auto self = std::static_pointer_cast<PopupMissionPanel>(Self());
    hud_social::Bind<PopupMissionPanel>(d.closeButton, self, [](PopupMissionPanel& p) { p.Close(); });
    if (missionData && trigger) {
        const bool fraction = GetShowFractionOfMissionComplete(*trigger);
        hud_social::Bind<PopupMissionPanel>(d.collectRewardButton, self, [](PopupMissionPanel& p) { p.Claim(); });
        hud_social::SetKey(d.missionOverview, hud_social::LocKey("missions_" + id + "_dialogue"));
        hud_social::SetKey(d.missionDescription, hud_social::LocKey("missions_" + id + "_objective"));
        if (d.rewardAmount) {
            d.rewardAmount->text.SetValue(std::to_string(missionData->rewardAmount));
            // The reward type picks the icon: building currencies take the card icon, soft and
            // hard their own, and another type leaves the prefix unchanged.
            if (data->IsBuildingCurrency(missionData->rewardType))
                d.rewardAmount->prefix.SetValue(IconOf(d.cardCurrencyIcon));
            else if (missionData->rewardType == "soft")
                d.rewardAmount->prefix.SetValue(IconOf(d.softCurrencyIcon));
            else if (missionData->rewardType == "hard")
                d.rewardAmount->prefix.SetValue(IconOf(d.hardCurrencyIcon));
        }
        auto* missions = MissionManager();
        const int collected = missions ? missions->GetCurrentMissionAmountCollected(id) : 0;
        // The city level is stored from 0 and shown from 1.
        hud_meta::SetNumber(d.missionAmount, collected + (trigger->leftType == EvaluatingVariable::CityLevel ? 1 : 0));
        if (d.missionNeeded && trigger->leftVariant == "soft") d.missionNeeded->prefix.SetValue(IconOf(d.softCurrencyIcon));
        hud_meta::SetNumber(d.missionNeeded, trigger->displayValue);
        hud_social::SetKey(d.missionTypeNeeded, hud_social::LocKey("missionvariables", trigger->leftVariant));
        if (d.fractionSelector) d.fractionSelector->SetCurrentState(fraction ? Toggle::On : Toggle::Off);
        // Holds d by reference, which is valid because paint is called only inside Setup. A
        // missing node or colour leaves that part of the button as it was.
        auto paint = [&d](const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeColourValue>& front,
                          const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeColourValue>& shadow) {
            if (d.claimButtonFront && front) d.claimButtonFront->colour.SetValue(front->value);
            if (d.claimButtonShadow && shadow) d.claimButtonShadow->colour.SetValue(shadow->value);
        };
        if (completed) {
            hud_social::SetKey(d.titleText, hud_social::LocKey("missions_complete_title"));
            // Off goes with the completed mission and On with the unfinished one, so the state
            // reads the other way round from the selector's name.
            if (d.missionCompleteSelector) d.missionCompleteSelector->SetCurrentState(Toggle::Off);
            paint(d.claimButtonFrontColour, d.claimButtonShadowColour);
            if (d.collectRewardButton) d.collectRewardButton->pressEnabled.SetValue(true);
            hud_social::SetKey(d.claimText, hud_social::LocKey("missions_collect"));
        } else {
            hud_social::SetKey(d.titleText, hud_social::LocKey("missions_incomplete_title"));
            if (d.missionCompleteSelector) d.missionCompleteSelector->SetCurrentState(Toggle::On);
            paint(d.claimButtonGreyColour, d.claimButtonGreyColour);
            // Claim does not look at completed itself; this disabled button is what holds the
            // claim back for an unfinished mission.
            if (d.collectRewardButton) d.collectRewardButton->pressEnabled.SetValue(false);
            hud_social::SetKey(d.claimText, hud_social::LocKey("missions_reward"));
            hud->Map()->Trigger(NotificationMissionPopupViewed(id));
        }
    }
    // Also runs for the empty popup. The blocker lives in the panel, so input comes back when the
    // animation ends, when Close resets it, or when the panel is destroyed.
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    std::weak_ptr<PopupMissionPanel> weak = self;
    panels_detail::PlayThen(d.rootAnimate, Animate::State::Forward, [weak]() {
        if (auto p = weak.lock()) p->inputBlocker.reset();
    });
}

void Mission::Claim() {
    if (closing || !hud || !panelData || !missionData) return;
    // Read before Close starts, while the button is still in its place; with no placed instance
    // the coins start from the origin.
    const sys::Vector2 from = hud_meta::StartOf(panelData->acceptbuttonTransform);
    hud->Map()->Trigger(
        NotificationCurrencyAnimateToTarget(missionData->rewardType, from, missionData->rewardAmount, false, nullptr, nullptr));
    hud->Map()->Trigger(NotificationClaimMissionRewardButtonPressed(completeId, nextId));
    Close();
}

void Mission::Close() {
    if (closing || hud == nullptr) return;
    closing = true;
    // Closing may come before the opening animation has ended, so the block is lifted here too;
    // the opening callback then resets an empty pointer, which does nothing.
    inputBlocker.reset();
    Panel::Close();
    if (panelData && panelData->rootCanvasGroup) panelData->rootCanvasGroup->interactable.SetValue(false);
    // The callback can outlive the panel, so it holds the panel weakly and goes through the map
    // reference. The raw owner pointer is used only after map.get() shows the map is still there.
    engine::Ref<MapManager> map(hud->Map());
    MapHud* owner = hud;
    std::weak_ptr<Panel> weak = Self();
    panels_detail::PlayThen(panelData ? panelData->rootAnimate : nullptr, Animate::State::Backward,
                            [weak, map, owner]() {
                                if (auto* m = map.get()) m->Trigger(NotificationInteractingWithMissions(false));
                                if (auto self = weak.lock()) self->Unload(MapHudHideMode::Quick, false);
                                if (map.get()) owner->SetInteractable(true);
                            });
}

}  // namespace Fennmoor
