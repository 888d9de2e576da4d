// The event guide panel, the HUD states and the panel tips of the event onboarding sheet.

#include "engine/core/services/application.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/RecordSupport.hpp"
#include "game/map/MapManager.hpp"
#include "game/meta/EventFtueManager.hpp"
#include "game/meta/GuidedFlowSupport.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

namespace {

using AnimateState = Quorvale::Ui::UiDataStorageNodeAnimate::State;

void Animate(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeAnimate>& node, AnimateState state) {
    if (node) node->SetAnimateState(state);
}

}  // namespace

std::string EventFtueManager::StateSpeechKey(const std::string& panelText) {
    return Records::FormatLocalisationKey("eventonboarding_event" + panelText);
}

std::string EventFtueManager::TipSpeechKey(const std::string& panelText) {
    return Records::FormatLocalisationKey("eventonboarding_" + panelText);
}

EventFtueManager::Panel::Panel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Quorvale::Ui::UiManager::Panel(std::move(uiScene), uiData),
      eventOnboardingData(uiData ? GetPanelData<UiDataPanelEventOnboarding>() : nullptr) {}

void EventFtueManager::Panel::Show(PanelMode mode, const std::string& text, const std::string& character, bool pause,
                                   const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform, bool showArrow) {
    const auto& data = eventOnboardingData;
    if (data) {
        Animate(data->fadeAnimate, AnimateState::Forward);
        if (data->panelSelector) data->panelSelector->SetCurrentState(mode);
        if (data->panelText) data->panelText->text.SetValue(Quorvale::Localisation::LocalisationString(text));
        Animate(data->arrowAnimate, AnimateState::Forward);
        auto* map = eventManager ? eventManager->MapManager() : nullptr;
        const auto eventId = map ? map->CurrentEventId() : std::nullopt;
        if (data->eventNameText)
            data->eventNameText->text.SetValue(Quorvale::Localisation::LocalisationString(
                Records::FormatLocalisationKey("eventlocalisation_" + eventId.value_or("") + "_event_title")));
        Fennmoor::DataManager* manager = eventManager ? eventManager->Data() : nullptr;
        if (!character.empty() && data->characterImage && manager) {
            auto* ui = dynamic_cast<GameUiManager*>(eventManager->Ui());
            auto parameters = DataManager::GetDefaultAssetParameters();
            parameters.SetItem("Category", "ui");
            parameters.SetItem("AssetType", "sprite");
            parameters.SetItem("Resolution", ui && ui->HighResolution() ? "hd" : "sd");
            parameters.SetItem("ObjectType", "character");
            parameters.SetItem("Character", character);
            data->characterImage->imageReference.SetValue(manager->GetAssetName(parameters));
        }
        if (data->wholeScreenButton) {
            data->wholeScreenButton->pressEnabled.SetValue(true);
            // One registration however often it is shown, so one press moves one state.
            if (!pressRegistered) data->wholeScreenButton->pressedAction.Subscribe([this] { WholeScreenButtonAction(); });
            pressRegistered = true;
        }
    }
    if (pause) {
        engine::Time::SetTimeScale(0.0);
        paused = true;
    }
    if (mode == PanelMode::Tip && transform && data) GuidedFlowSupport::PlaceTip(*data, *transform, showArrow);
}

void EventFtueManager::Panel::WholeScreenButtonAction() {
    const auto& data = eventOnboardingData;
    if (data && data->wholeScreenButton) {
        data->wholeScreenButton->pressEnabled.SetValue(false);
        data->wholeScreenButton->ClearPressedActionList();
    }
    pressRegistered = false;
    if (!eventManager) return;
    EventFtueManager* manager = eventManager;
    manager->Guarded("The event guide panel's press", [manager] { manager->MoveToNextState(); });
}

void EventFtueManager::Panel::Hide() {
    if (eventOnboardingData) Animate(eventOnboardingData->fadeAnimate, AnimateState::Backward);
    if (paused) {
        engine::Time::SetTimeScale(1.0);
        paused = false;
    }
}

void EventFtueManager::Panel::SetArrowPosition(float x, float y, float z, float rotation, float offset) {
    if (eventOnboardingData && eventOnboardingData->arrowTransform)
        GuidedFlowSupport::PlaceArrow(*eventOnboardingData->arrowTransform, x, y, z, rotation, offset);
}

void EventFtueManager::PointArrowAt(const sys::Vector3& target, float rotation, float offset) {
    if (panel) panel->SetArrowPosition(target.x, target.y, target.z, rotation, offset);
}

void EventFtueManager::ProcessPanelState(const DataStorageEventOnboarding::State& row) {
    if (!row.analyticsEventForPreviousStep.empty())
        Trigger(NotificationEventOnboardingStepCompleted(row.analyticsEventForPreviousStep, {}));
    if (row.panelMode != PanelMode::None && panel)
        panel->Show(row.panelMode, StateSpeechKey(row.panelText), row.panelCharacter, false, nullptr, true);
    if (row.pointAtJunction == -1 || !mapManager) return;
    const sys::Vector3 target = row.pointAtBuilding == -1
                                    ? mapManager->GetJunctionScreenPosition(row.pointAtJunction, true)
                                    : mapManager->GetBuildingScreenPosition(row.pointAtJunction, row.pointAtBuilding, false);
    PointArrowAt(target, row.arrowRotation, 0.1f);
}

// ---- HUD states ----

std::shared_ptr<UiDataStorageNodeEventOnboarding> EventFtueManager::FindEventOnboardingNode(const Quorvale::Ui::UiDataStorage& storage) {
    return GuidedFlowSupport::FindNode<UiDataStorageNodeEventOnboarding>(storage);
}

void EventFtueManager::RefreshHudState() {
    if (mapHudEventOnboardingData) {
        const auto* row = FindStateRow();
        if (!row)
            throw sys::InvalidOperationException("There is no data defined in the onboarding meta-data for state: " +
                                                 StateName(CurrentState()));
        if (mapHudEventOnboardingData->onboardingSelector) mapHudEventOnboardingData->onboardingSelector->SetCurrentState(row->hudState);
    }
    if (gameHudEventOnboardingData && gameHudEventOnboardingData->miniGameSelector)
        if (const auto* row = FindStateRow()) gameHudEventOnboardingData->miniGameSelector->SetCurrentState(row->miniGameSelectorState);
}

void EventFtueManager::ResetMiniGameOnboardingUiData() {
    if (gameHudEventOnboardingData && gameHudEventOnboardingData->miniGameSelector && FindStateRow())
        gameHudEventOnboardingData->miniGameSelector->SetCurrentState(OnboardingMiniGameState::Normal);
}

// ---- panel tips ----

void EventFtueManager::CheckPanelTip(const UiPanel& uiPanel, const std::string& identifier, MiniGameAutoStage stage) {
    Fennmoor::DataManager* data = Data();
    if (!data || !data->EventOnboardingMetaDataStorage() || !data->EventOnboarding()) return;
    GuidedFlowSupport::CheckPanelTip(*this, data->EventOnboarding()->tipList, uiPanel, identifier, stage);
}

void EventFtueManager::TipPanelClosed(const std::string& identifier) { GuidedFlowSupport::TipPanelClosed(*this, identifier); }

void EventFtueManager::StartTip(const UiPanel& uiPanel, const DataStorageEventOnboarding::Tip& tipRow) {
    StartManagerRoutine([](EventFtueManager* self, UiPanel tipPanel, DataStorageEventOnboarding::Tip row) -> engine::Routine {
        // Ready once the scene-transition routine has set the new scene up.
        while (self->SceneTransitionRunning()) co_await engine::NextFrame{};
        {
            auto block = self->BlockInput();
            if (row.delay > 0.0f) co_await engine::WaitForSecondsRealtime{row.delay};
        }
        const auto transform = GuidedFlowSupport::FindTipTransform(tipPanel, row);
        if (self->panel) self->panel->Show(row.panelMode, TipSpeechKey(row.panelText), row.panelCharacter, row.pauseGame, nullptr, true);
        if (!row.analyticsEventForPreviousStep.empty())
            self->Trigger(NotificationEventOnboardingStepCompleted(row.analyticsEventForPreviousStep, {}));
        if (transform) {
            co_await engine::NextFrame{};
            GuidedFlowSupport::PointAtTipTransform(*self, *transform, row);
        }
        if (tipPanel && !row.disableCanvasIdentifier.empty())
            for (const auto& group : tipPanel->FindDataStorageNodeList<Quorvale::Ui::UiDataStorageNodeCanvasGroup>(row.disableCanvasIdentifier))
                if (group) group->interactable.SetValue(group->customIdentifier == row.disableCanvasExcludeCustomIdentifer);
        GuidedFlowSupport::SubscribeTipDismiss(*self, tipPanel, row);
    }(this, uiPanel, tipRow));
}

}  // namespace Fennmoor
