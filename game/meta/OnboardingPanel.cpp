// The guide panel and the panel tips of the onboarding sheet.

#include "engine/core/services/application.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/data/records/RecordSupport.hpp"
#include "game/map/MapManager.hpp"
#include "game/meta/GuidedFlowSupport.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

namespace {

using AnimateState = Quorvale::Ui::UiDataStorageNodeAnimate::State;

// A null node is skipped, so callers can pass optional nodes of the panel data straight in.
void Animate(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeAnimate>& node, AnimateState state) {
    if (node) node->SetAnimateState(state);
}

// Sheet rows hold only the tail of the key: a panelText of "intro" is looked up as
// "futureonboarding_intro", after FormatLocalisationKey has had its say.
std::string SpeechKey(const std::string& panelText) { return Records::FormatLocalisationKey("futureonboarding_" + panelText); }

}  // namespace

// Without uiData there is nothing to look the panel data up in, so OnboardingData stays null.
// Every method of Panel in this document therefore checks it before use.
OnboardingManager::Panel::Panel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Quorvale::Ui::UiManager::Panel(std::move(uiScene), uiData),
      OnboardingData(uiData ? GetPanelData<UiDataPanelOnboarding>() : nullptr) {}

// Fills the panel, arms the whole-screen press and optionally stops time. Only the visual part
// depends on OnboardingData: the sound, pressBehaviour and the pause take effect without it, so a
// Show with pause set needs a later Hide in either case. It may be called again without a Hide in
// between, and the new content then replaces the old. The transform matters only in Tip mode.
void OnboardingManager::Panel::Show(PanelMode mode, const std::string& text, const std::string& character, bool pause,
                                    const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform, bool showArrow,
                                    WholeScreenBehaviour behaviour) {
    if (onboardingManager) onboardingManager->PlayPopupAudio();
    const auto& data = OnboardingData;
    if (data) {
        Animate(data->fadeAnimate, AnimateState::Forward);
        if (data->panelSelector) data->panelSelector->SetCurrentState(mode);
        if (data->panelText) data->panelText->text.SetValue(Quorvale::Localisation::LocalisationString(text));
        Animate(data->arrowAnimate, AnimateState::Forward);
        // With no character given the image keeps the reference it had; it is not cleared here.
        if (!character.empty() && data->characterImage && onboardingManager && onboardingManager->Data()) {
            // The sprite is found by its properties and not by a fixed name: the default
            // parameters are narrowed to an "sd" ui sprite of this character, and the data manager
            // turns them into the asset name.
            auto parameters = DataManager::GetDefaultAssetParameters();
            parameters.SetItem("Category", "ui");
            parameters.SetItem("AssetType", "sprite");
            parameters.SetItem("Resolution", "sd");
            parameters.SetItem("ObjectType", "character");
            parameters.SetItem("Character", character);
            data->characterImage->imageReference.SetValue(onboardingManager->Data()->GetAssetName(parameters));
        }
    }
    pressBehaviour = behaviour;
    // Each Show starts as a flow panel. Tip::Show sets this flag to true after its own call to
    // Show; set before the call, it would be lost here.
    dismissOnPress = false;
    if (data && data->wholeScreenButton) {
        // PressWholeScreen switches the button off after one press, so it has to be switched on
        // again for each Show.
        data->wholeScreenButton->pressEnabled.SetValue(true);
        // Clearing before subscribing keeps a single handler. Two Shows in a row would otherwise
        // leave two, and one press would run PressWholeScreen twice.
        data->wholeScreenButton->ClearPressedActionList();
        data->wholeScreenButton->pressedAction.Subscribe([this] { PressWholeScreen(); });
    }
    if (pause) {
        engine::Time::SetTimeScale(0.0);
        // Remembers that this panel stopped time, so that Hide resumes it only then. A later Show
        // with pause false does not resume: after Show(pause), Show(no pause), Hide, the scale
        // goes back to 1.0 only at the Hide.
        paused = true;
    }
    if (mode == PanelMode::Tip && transform && data) GuidedFlowSupport::PlaceTip(*data, *transform, showArrow);
}

// Undoes Show: fades out, drops the press handler and the behaviour, and resumes time if this
// panel had stopped it. A second Hide in a row finds paused false and leaves the time scale alone.
void OnboardingManager::Panel::Hide() {
    if (OnboardingData) {
        Animate(OnboardingData->fadeAnimate, AnimateState::Backward);
        if (OnboardingData->wholeScreenButton) OnboardingData->wholeScreenButton->ClearPressedActionList();
    }
    pressBehaviour.reset();
    if (paused) {
        engine::Time::SetTimeScale(1.0);
        paused = false;
    }
}

// Handles one press per Show. The button is disabled and its handler dropped before anything else
// happens, so a quick second press can't advance the flow twice.
void OnboardingManager::Panel::PressWholeScreen() {
    if (OnboardingData && OnboardingData->wholeScreenButton) OnboardingData->wholeScreenButton->pressEnabled.SetValue(false);
    // Both values are copied first because the calls below can come back into this panel:
    // DismissTip leads to Hide, which resets pressBehaviour. Working from the members would mean
    // reading state that has already changed.
    const auto behaviour = pressBehaviour;
    const bool tip = dismissOnPress;
    pressBehaviour.reset();
    if (OnboardingData && OnboardingData->wholeScreenButton) OnboardingData->wholeScreenButton->ClearPressedActionList();
    // An empty behaviour means the panel was hidden or already pressed, so there is nothing left
    // to do.
    if (!onboardingManager || !behaviour) return;
    OnboardingManager* manager = onboardingManager;
    manager->Guarded("The guide panel's press", [&] {
        // A contextual tip only goes away: its press never moves the flow.
        if (tip) return manager->DismissTip();
        // This behaviour only closes the building selection; the flow stays in its current state
        // and must be moved on by something else.
        if (*behaviour == WholeScreenBehaviour::DeselectBuilding) {
            if (manager->MapManager()) manager->MapManager()->DeselectBuilding(true, false);
            return;
        }
        manager->MoveToNextState();
    });
}

void OnboardingManager::Panel::SetArrowPosition(float x, float y, float z, float rotation, float offset) {
    if (OnboardingData && OnboardingData->arrowTransform) GuidedFlowSupport::PlaceArrow(*OnboardingData->arrowTransform, x, y, z, rotation, offset);
}

void OnboardingManager::PlayPopupAudio() {
    Trigger(Quorvale::NotificationPlayAudioClip(Quorvale::AudioManagement::AudioClipProperties(PopupClip, 1.0f, false), nullptr, 0.0f));
}

// The target is a screen position taken from the map manager at the moment of the call. The arrow
// does not follow the building afterwards.
void OnboardingManager::PointArrowAt(const sys::Vector3& target, float rotation, float offset) {
    if (panel) panel->SetArrowPosition(target.x, target.y, target.z, rotation, offset);
}

// Applies one row of the flow: reports the step before it, shows the guide panel, then points at
// the map. Each part is optional, and a row without a panel or a map manager still sends its
// analytics event.
void OnboardingManager::ProcessPanelState(const DataStorageOnboarding::State& row) {
    if (!row.analyticsEventForPreviousStep.empty()) Trigger(NotificationOnboardingStepCompleted(row.analyticsEventForPreviousStep, {}));
    // Mode None leaves the panel as it is; it does not hide one that an earlier row opened.
    if (row.panelMode != PanelMode::None && panel) {
        panel->Show(row.panelMode, SpeechKey(row.panelText), row.panelCharacter, row.pauseGame, nullptr, true,
                    WholeScreenBehaviour::NextState);
    }
    if (!mapManager) return;
    // The build menu takes precedence over pointAtJunction. All four locations of junction 0 are
    // switched off, so the player can't open a building there instead of the menu.
    if (row.pointAtBuildMenu) {
        PointArrowAt(mapManager->GetBuildMenuScreenPosition(), row.arrowRotation, 0.1f);
        for (int location = 0; location < 4; ++location) mapManager->EnableBuildingInteraction(0, location, false);
        return;
    }
    // -1 means the row points at nothing on the map, and building interaction is then left
    // unchanged.
    if (row.pointAtJunction == -1) return;
    // With pointAtBuilding at -1 the arrow goes to the junction itself, otherwise to one building
    // in it.
    const sys::Vector3 target = row.pointAtBuilding == -1
                                    ? mapManager->GetJunctionScreenPosition(row.pointAtJunction, true)
                                    : mapManager->GetBuildingScreenPosition(row.pointAtJunction, row.pointAtBuilding, false);
    // Leaves just the target usable. For pointAtJunction 2 and pointAtBuilding 1, location 1 is
    // enabled and 0, 2 and 3 are disabled. With pointAtBuilding at -1 no location matches, so all
    // four are disabled.
    for (int location = 0; location < 4; ++location) {
        mapManager->EnableBuildingInteraction(row.pointAtJunction, location, location == row.pointAtBuilding);
    }
    // Stops a touch elsewhere from closing the radial menus while the row is pointing at a
    // building or junction.
    mapManager->DisableRadialTouchDismiss();
    mapManager->DisableDecorationRadialTouchDismiss();
    PointArrowAt(target, row.arrowRotation, 0.1f);
}

// ---- panel tips ----

void OnboardingManager::CheckPanelTip(const UiPanel& uiPanel, MiniGameAutoStage stage) {
    // The null check comes first because the panel's own name serves as the identifier.
    if (uiPanel) CheckPanelTip(uiPanel, uiPanel->Name(), stage);
}

void OnboardingManager::CheckPanelTip(const UiPanel& uiPanel, const std::string& identifier, MiniGameAutoStage stage) {
    Fennmoor::DataManager* data = Data();
    const auto& flow = data ? data->Onboarding() : nullptr;
    if (!flow) return;
    GuidedFlowSupport::CheckPanelTip(*this, flow->tipList, uiPanel, identifier, stage);
}

void OnboardingManager::TipPanelClosed(const std::string& identifier) { GuidedFlowSupport::TipPanelClosed(*this, identifier); }

// Runs a panel tip as a routine: wait for the manager to be updating, set the selector, wait out
// the delay, show the panel, place the arrow, then restrict what can be used.
void OnboardingManager::StartTip(const UiPanel& uiPanel, const DataStorageOnboarding::Tip& tipRow) {
    // The lambda captures nothing and takes its data as by-value parameters, which live in the
    // routine itself. Captures would belong to the temporary lambda, and references to the
    // caller's row; both could be gone after the first co_await.
    StartManagerRoutine([](OnboardingManager* self, UiPanel tipPanel, DataStorageOnboarding::Tip row) -> engine::Routine {
        while (!self->IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update)) co_await engine::NextFrame{};
        if (self->mapHudOnboardingData && self->mapHudOnboardingData->buttonCanvasGroup) {
            self->mapHudOnboardingData->buttonCanvasGroup->interactable.SetValue(row.buttonsInteractable);
        }
        {
            // Held through the delay only; a stopped routine drops it too.
            auto block = self->BlockInput();
            // The selector is set before the delay, so the screen already shows the wanted state
            // while input is blocked. Both the identifier and the value must be filled in, or the
            // step is left out.
            if (!row.selectorIdentifier.empty() && !row.selectorValue.empty() && tipPanel) {
                if (auto selector = tipPanel->FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeSelector>(row.selectorIdentifier,
                                                                                                          row.selectorCustomIdentifier)) {
                    self->Guarded("A tip's selector", [&] { selector->SetCurrentStateString(row.selectorValue); });
                }
            }
            // A realtime wait, since a panel shown with pause sets the time scale to 0.
            if (row.delay > 0.0f) co_await engine::WaitForSecondsRealtime{row.delay};
        }
        // Looked up after the delay and outside the input block, so nodes that appear during the
        // wait can still be found.
        const auto transform = GuidedFlowSupport::FindTipTransform(tipPanel, row);
        if (row.pointAtBuilding) {
            co_await engine::NextFrame{};
            // Read from the manager after the frame wait, as the map manager may have changed
            // while the routine was suspended.
            if (auto* map = self->mapManager) {
                map->EnableBuildingInteraction(0, 0, true);
                map->EnableBuildingInteraction(0, 1, false);
                map->EnableBuildingInteraction(0, 2, false);
                self->PointArrowAt(map->GetBuildingScreenPosition(0, 0, false), row.arrowRotation, row.offset);
            }
        }
        if (!row.analyticsEventForPreviousStep.empty()) self->Trigger(NotificationOnboardingStepCompleted(row.analyticsEventForPreviousStep, {}));
        if (self->panel) {
            // The transform is passed as null, so Show places nothing itself. The arrow is set by
            // PointArrowAt above for a building, or by PointAtTipTransform one frame later for a
            // node.
            self->panel->Show(row.panelMode, SpeechKey(row.panelText), row.panelCharacter, row.pauseGame, nullptr, true,
                              row.wholeScreenBehaviour);
        }
        self->PlayPopupAudio();
        if (transform) {
            co_await engine::NextFrame{};
            GuidedFlowSupport::PointAtTipTransform(*self, *transform, row);
        }
        // The three calls narrow input to the tip's target: two canvas groups and one scroll view,
        // each with its own exception. An empty identifier in the row turns that call into a
        // no-op.
        self->RefreshTipCanvasGroup(tipPanel, row.disableCanvasIdentifier, row.disableCanvasExcludeCustomIdentifer);
        self->RefreshTipCanvasGroup(tipPanel, row.disableSecondaryCanvasIdentifier, row.disableSecondaryCanvasExcludeCustomIdentifer);
        self->RefreshTipScrollView(tipPanel, row.disableScrollViewIdentifier, row.disableScrollViewExcludeCustomIdentifer);
        GuidedFlowSupport::SubscribeTipDismiss(*self, tipPanel, row);
        if (tipPanel && !row.holdButtonIdentifier.empty()) {
            if (auto hold = tipPanel->FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeButton>(row.holdButtonIdentifier,
                                                                                                  row.holdButtonCustomIdentifier)) {
                hold->holdDuration.SetValue(row.holdButtonDuration);
            }
        }
        if (row.animationHardCurrency && self->mapHudOnboardingData && self->mapHudOnboardingData->currenciesPanel) {
            auto counter = self->mapHudOnboardingData->currenciesPanel->hardCurrencyCountText;
            auto profile = self->PlayerProfile();
            if (counter && profile) {
                // Counts the display from its present start value to the amount in the profile.
                // Only the display changes; the currency itself is not touched.
                counter->SetCountValues(counter->StartValue(), profile->GetCurrency(Profile::HardCurrency));
                if (counter->animateCountDataStorage) counter->animateCountDataStorage->SetAnimateState(AnimateState::Forward);
            }
        }
    }(this, uiPanel, tipRow));
}

namespace {

// Disables every node of the given identifier except the one whose customIdentifier equals
// excluded. That one has its value unset and not forced to true, which also lifts a false left by
// an earlier tip. With nodes "a" and "b" and "a" excluded, "b" becomes false and "a" is unset.
template <class TNode>
void SwitchOff(const OnboardingManager::UiPanel& uiPanel, const std::string& identifier, const std::string& excluded) {
    if (!uiPanel || identifier.empty()) return;
    for (const auto& node : uiPanel->FindDataStorageNodeList<TNode>(identifier)) {
        if (!node) continue;
        if (node->customIdentifier != excluded) node->interactable.SetValue(false);
        else node->interactable.Unset();
    }
}

}  // namespace

void OnboardingManager::RefreshTipCanvasGroup(const UiPanel& uiPanel, const std::string& identifier, const std::string& excluded) {
    SwitchOff<Quorvale::Ui::UiDataStorageNodeCanvasGroup>(uiPanel, identifier, excluded);
}

void OnboardingManager::RefreshTipScrollView(const UiPanel& uiPanel, const std::string& identifier, const std::string& excluded) {
    SwitchOff<Quorvale::Ui::UiDataStorageNodeScrollView>(uiPanel, identifier, excluded);
}

}  // namespace Fennmoor
