// The event guide panel, the HUD states and the panel tips of the event onboarding sheet.
#include <cmath>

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
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

namespace {

using AnimateState = Quorvale::Ui::UiDataStorageNodeAnimate::State;

// A null node is skipped, so a scene that lacks one of the animated nodes still shows the rest of
// the panel.
void Animate(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeAnimate>& node, AnimateState state) {
    if (node) node->SetAnimateState(state);
}

}  // namespace

// The text is joined straight onto "event" with no separator, unlike a tip's key: a panelText of
// "3" gives "eventonboarding_event3" here and "eventonboarding_3" from TipSpeechKey, each before
// formatting. The two families of sheet rows therefore need differently shaped keys.
std::string EventFtueManager::StateSpeechKey(const std::string& panelText) {
    return Records::FormatLocalisationKey("eventonboarding_event" + panelText);
}

std::string EventFtueManager::TipSpeechKey(const std::string& panelText) {
    return Records::FormatLocalisationKey("eventonboarding_" + panelText);
}

// Without uiData the node data stays null. Show, Hide, SetArrowPosition and the press handler each
// check for that, so such a panel can still pause and resume the game.
EventFtueManager::Panel::Panel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Quorvale::Ui::UiManager::Panel(std::move(uiScene), uiData),
      eventOnboardingData(uiData ? GetPanelData<UiDataPanelEventOnboarding>() : nullptr) {}

// Fills whichever nodes the scene has, then applies the pause and the tip placement. It may be
// called again without a Hide in between: the texts are overwritten and the button keeps its
// single registration.
void EventFtueManager::Panel::Show(PanelMode mode, const std::string& text, const std::string& character, bool pause,
                                   const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform, bool showArrow) {
    const auto& data = eventOnboardingData;
    if (data) {
        Animate(data->fadeAnimate, AnimateState::Forward);
        if (data->panelSelector) data->panelSelector->SetCurrentState(mode);
        if (data->panelText) data->panelText->text.SetValue(Quorvale::Localisation::LocalisationString(text));
        Animate(data->arrowAnimate, AnimateState::Forward);
        auto* map = eventManager ? eventManager->MapManager() : nullptr;
        // With no map or no current event the id is taken as empty, so the title key becomes
        // "eventlocalisation__event_title" before formatting.
        const auto eventId = map ? map->CurrentEventId() : std::nullopt;
        if (data->eventNameText)
            data->eventNameText->text.SetValue(Quorvale::Localisation::LocalisationString(
                Records::FormatLocalisationKey("eventlocalisation_" + eventId.value_or("") + "_event_title")));
        Fennmoor::DataManager* manager = eventManager ? eventManager->Data() : nullptr;
        // A row without a character leaves the image from the previous show in place. A non-null
        // manager also proves that eventManager is set, which the next line relies on.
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
            // The last press turned the button off, so each show has to turn it on again.
            data->wholeScreenButton->pressEnabled.SetValue(true);
            // One registration however often it is shown, so one press moves one state.
            if (!pressRegistered) data->wholeScreenButton->pressedAction.Subscribe([this] { WholeScreenButtonAction(); });
            pressRegistered = true;
        }
    }
    // A show without pause does not resume a game that an earlier show paused; that is left to
    // Hide. The pause works even when the panel has no node data.
    if (pause) {
        engine::Time::SetTimeScale(0.0);
        paused = true;
    }
    if (mode == PanelMode::Tip && transform && data) {
        const sys::Rect rectangle = transform->FirstInstanceRectangle();
        // The quadrant comes from the rectangle's x and y, not its centre. On a 1920 by 1080
        // screen, x 1200 and y 300 give bottom true (300 < 540) and left false (1200 is not below
        // 960).
        const bool bottom = rectangle.y < engine::Device::ScreenHeight() * 0.5f;
        const bool left = rectangle.x < engine::Device::ScreenWidth() * 0.5f;
        if (data->tipTransform) data->tipTransform->screenRectangle.SetValue(rectangle);
        if (data->quadrantSelector)
            data->quadrantSelector->SetCurrentState(Quorvale::Ui::UiDataStorageNodeSelectorQuadrant::GetQuadrant(bottom, left));
        if (data->tipArrowSelector) {
            using Toggle = Quorvale::Ui::selector_detail::ToggleState;
            data->tipArrowSelector->SetCurrentState(showArrow ? Toggle::On : Toggle::Off);
        }
    }
}

// Disarms the button before the flow moves, so a second press cannot skip a state. An exception
// from the move is logged by Guarded and does not escape into the button's callback.
void EventFtueManager::Panel::WholeScreenButtonAction() {
    const auto& data = eventOnboardingData;
    if (data && data->wholeScreenButton) {
        data->wholeScreenButton->pressEnabled.SetValue(false);
        data->wholeScreenButton->ClearPressedActionList();
    }
    // Must be cleared before MoveToNextState, which may show the panel again within the same call.
    // With the flag still set, that Show would not subscribe and the button would do nothing.
    pressRegistered = false;
    if (!eventManager) return;
    EventFtueManager* manager = eventManager;
    manager->Guarded("The event guide panel's press", [manager] { manager->MoveToNextState(); });
}

void EventFtueManager::Panel::Hide() {
    if (eventOnboardingData) Animate(eventOnboardingData->fadeAnimate, AnimateState::Backward);
    // Time is resumed only if this panel stopped it, so a repeated Hide, or one after an unpaused
    // show, leaves the time scale alone.
    if (paused) {
        engine::Time::SetTimeScale(1.0);
        paused = false;
    }
}

void EventFtueManager::Panel::SetArrowPosition(float x, float y, float z, float rotation, float offset) {
    if (!eventOnboardingData || !eventOnboardingData->arrowTransform) return;
    constexpr float degrees = 3.14159265358979323846f / 180.0f;
    // The offset is a fraction of the screen's height. With height 1000, offset 0.1 and rotation
    // 90 the distance is 100, the shift is (-100, 0) and the arrow's own rotation becomes 180;
    // with rotation 0 the shift is (0, 100).
    const float distance = static_cast<float>(engine::Device::ScreenHeight()) * offset;
    const float angle = rotation * degrees;
    // (0, distance, 0) turned by the rotation about the screen's normal.
    const sys::Vector3 shift{-std::sin(angle) * distance, std::cos(angle) * distance, 0.0f};
    eventOnboardingData->arrowTransform->rotation.SetValue(rotation + 90.0f);
    eventOnboardingData->arrowTransform->screenPosition.SetValue(sys::Vector3{x + shift.x, y + shift.y, z + shift.z});
}

void EventFtueManager::PointArrowAt(const sys::Vector3& target, float rotation, float offset) {
    if (panel) panel->SetArrowPosition(target.x, target.y, target.z, rotation, offset);
}

void EventFtueManager::ProcessPanelState(const DataStorageEventOnboarding::State& row) {
    // The step is reported on entering the state that follows it, so the event name sits in the
    // successor's row.
    if (!row.analyticsEventForPreviousStep.empty())
        Trigger(NotificationEventOnboardingStepCompleted(row.analyticsEventForPreviousStep, {}));
    // A state's speech never pauses the game. Mode None leaves the panel as it is rather than
    // hiding it.
    if (row.panelMode != PanelMode::None && panel)
        panel->Show(row.panelMode, StateSpeechKey(row.panelText), row.panelCharacter, false, nullptr, true);
    // A value of -1 means unset. Junction 4 with building -1 points at the junction itself,
    // junction 4 with building 2 points at that building, and junction -1 leaves the arrow where
    // it was.
    if (row.pointAtJunction == -1 || !mapManager) return;
    const sys::Vector3 target = row.pointAtBuilding == -1
                                    ? mapManager->GetJunctionScreenPosition(row.pointAtJunction, true)
                                    : mapManager->GetBuildingScreenPosition(row.pointAtJunction, row.pointAtBuilding, false);
    PointArrowAt(target, row.arrowRotation, 0.1f);
}

// ---- HUD states ----

std::shared_ptr<UiDataStorageNodeEventOnboarding> EventFtueManager::FindEventOnboardingNode(const Quorvale::Ui::UiDataStorage& storage) {
    // The node is found by its type, and the first match in the asset's order wins. Null means
    // there is no asset or no such node.
    auto asset = storage.UiAsset();
    if (!asset) return nullptr;
    for (const auto& node : asset->UiDataStorage())
        if (auto onboarding = std::dynamic_pointer_cast<UiDataStorageNodeEventOnboarding>(node)) return onboarding;
    return nullptr;
}

void EventFtueManager::RefreshHudState() {
    if (mapHudEventOnboardingData) {
        // With a map HUD a missing row is an error, and the throw also skips the game HUD below.
        // With only a game HUD a missing row just leaves its selector unchanged.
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
    // Only the selector is reset; the stored state stays, so the next RefreshHudState brings back
    // the row's value.
    if (gameHudEventOnboardingData && gameHudEventOnboardingData->miniGameSelector && FindStateRow())
        gameHudEventOnboardingData->miniGameSelector->SetCurrentState(OnboardingMiniGameState::Normal);
}

// ---- panel tips ----

void EventFtueManager::CheckPanelTip(const UiPanel& uiPanel, const std::string& identifier, MiniGameAutoStage stage) {
    Fennmoor::DataManager* data = Data();
    if (!data || !data->EventOnboardingMetaDataStorage() || !data->EventOnboarding()) return;
    const GuidedState state = CurrentState();
    // The first fitting row that is not the tip last shown wins. If rows A and B both fit, the
    // first call shows A, and the next skips A and shows B.
    for (const auto& row : data->EventOnboarding()->tipList) {
        if (row.state != state || row.uiScreen != identifier || row.miniGameFtueState != stage) continue;
        if (currentTip && *currentTip == row) continue;
        // Recorded before the routine starts, so a repeated check does not start the same row
        // again while its tip is still waiting to appear.
        currentTip = row;
        tipPanelSet.insert(identifier);
        HidePanel();
        StartTip(uiPanel, row);
        return;
    }
}

void EventFtueManager::TipPanelClosed(const std::string& identifier) {
    // A screen that has no tip is ignored, so closing it does not hide a speech that belongs to
    // something else. With tips on two screens, the panel stays until both have closed.
    if (tipPanelSet.erase(identifier) == 0) return;
    if (tipPanelSet.empty()) HidePanel();
}

void EventFtueManager::StartTip(const UiPanel& uiPanel, const DataStorageEventOnboarding::Tip& tipRow) {
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // copies of its parameters while captures would die with the temporary lambda. The copied row
    // and panel pointer thus stay valid across the waits.
    StartManagerRoutine([](EventFtueManager* self, UiPanel tipPanel, DataStorageEventOnboarding::Tip row) -> engine::Routine {
        // Ready once the scene-transition routine has set the new scene up.
        while (self->SceneTransitionRunning()) co_await engine::NextFrame{};
        {
            // Input is blocked only within this scope, that is during the row's delay, and is
            // released before the tip appears. The delay runs in real time, so a stopped time
            // scale does not hold it up.
            auto block = self->BlockInput();
            if (row.delay > 0.0f) co_await engine::WaitForSecondsRealtime{row.delay};
        }
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> transform;
        if (!row.transformIdentifier.empty() && tipPanel)
            transform = tipPanel->FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeTransform>(row.transformIdentifier,
                                                                                                 row.transformCustomIdentifier);
        if (self->panel) self->panel->Show(row.panelMode, TipSpeechKey(row.panelText), row.panelCharacter, row.pauseGame, nullptr, true);
        if (!row.analyticsEventForPreviousStep.empty())
            self->Trigger(NotificationEventOnboardingStepCompleted(row.analyticsEventForPreviousStep, {}));
        if (transform) {
            co_await engine::NextFrame{};
            // Instances are counted a frame after the tip is shown, so an object that registers in
            // between still counts. Without one there is no position to point at, but the steps
            // below still run.
            if (transform->InstanceCount() == 0) {
                Quorvale::DebugLogging::LogError(LogCategory, "Transform data for: " + row.transformIdentifier + "[" +
                                                                  row.transformCustomIdentifier +
                                                                  "] doesn't have any object registered with it. Check the scene");
            } else {
                self->PointArrowAt(transform->FirstInstancePosition(), row.arrowRotation, row.offset);
            }
        }
        if (tipPanel && !row.disableCanvasIdentifier.empty())
            for (const auto& group : tipPanel->FindDataStorageNodeList<Quorvale::Ui::UiDataStorageNodeCanvasGroup>(row.disableCanvasIdentifier))
                if (group) group->interactable.SetValue(group->customIdentifier == row.disableCanvasExcludeCustomIdentifer);
        if (tipPanel && !row.dismissButtonIdentifier.empty()) {
            if (auto button = tipPanel->FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeButton>(row.dismissButtonIdentifier,
                                                                                                    row.dismissButtonCustomIdentifier)) {
                engine::Ref<EventFtueManager> owner(self);
                // The button's action may outlast both the manager and the panel. A weak pointer
                // keeps the action from holding the panel alive, and a press after either has gone
                // does nothing.
                std::weak_ptr<Quorvale::Ui::UiManager::Panel> weakPanel = tipPanel;
                button->pressedAction.Subscribe([owner, weakPanel] {
                    auto pressedPanel = weakPanel.lock();
                    if (!owner || !pressedPanel) return;
                    owner->Guarded("A tip's dismiss button", [&] {
                        // Closing comes first: the check may insert the same name again for the
                        // next tip, and closing afterwards would remove it. Only rows of stage
                        // None can follow a dismissal.
                        owner->TipPanelClosed(pressedPanel->Name());
                        owner->CheckPanelTip(pressedPanel, pressedPanel->Name(), MiniGameAutoStage::None);
                    });
                });
            }
        }
    }(this, uiPanel, tipRow));
}

}  // namespace Fennmoor
