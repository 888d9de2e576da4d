/*
 * Setup starts the opening animation, binds the close button and fills in the texts for the
 * requested state, all in one pass, as Refresh does nothing. Close plays the same animation
 * backward and leaves the unloading to FinishClosing, which the start-of-playback event reaches.
 * The closing and finished flags make each of these two steps happen once.
 */
#include "game/hud/rewards/PopupNextJunction.hpp"

#include <string>

#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Text = Quorvale::Localisation::LocalisationString;

Hud::PopupNextJunction::PopupNextJunction(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    NextJunctionPanelData = GetPanelData<UiDataPanelPopUpNextJunction>();
}

// The completion callback is left unnamed and is not called by this popup.
void Hud::PopupNextJunction::Setup(MapHud* owner, PanelState panelState, std::function<void()>) {
    Panel::Setup(owner);
    state = panelState;
    auto& d = *NextJunctionPanelData;
    if (d.rootAnimate) d.rootAnimate->SetAnimateState(Animate::State::Forward);
    std::weak_ptr<bool> live = alive;
    if (d.closeButton) d.closeButton->pressedAction.Subscribe([this, live]() {
        if (live.lock()) Close();
    });
    auto* data = hud->DataManager();
    if (!data) throw sys::NullReferenceException();
    int shown = 0;
    const char* title = nullptr;
    const char* body = nullptr;
    if (state == PanelState::NextJunction) {
        auto profile = hud->PlayerProfile();
        // The number of junctions already unlocked doubles as the index of the next one. With 2
        // unlocked, record 2, the third, is read; if its cityLevel is 7 the popup shows 8. A
        // missing profile or list counts as 0 and selects the first record.
        const int unlocked = profile && profile->JunctionList ? static_cast<int>(profile->JunctionList->size()) : 0;
        const auto& junctions = data->JunctionList();
        // The opener shows the button only while a junction is left; a missing record is a fault of the data.
        if (unlocked < 0 || unlocked >= junctions.Count())
            throw sys::ArgumentOutOfRangeException("junction", "There is no junction record " + std::to_string(unlocked) +
                                                                   " after the profile's junctions");
        shown = junctions[unlocked]->cityLevel + 1;
        title = "popups_intersection_unlock_title";
        body = "popups_intersection_unlock_message";
    } else if (state == PanelState::EventUnlock) {
        shown = data->Globals()->eventUnlockLevel + 1;
        title = "popups_event_intersection_unlock_title";
        body = "popups_event_intersection_unlock_message";
    } else {
        // In any other state the texts keep what the scene gave them; the animation and the close
        // button are already set up by now.
        return;
    }
    if (d.levelUnlockText) d.levelUnlockText->text.SetValue(Text(std::to_string(shown)));
    if (d.bodyText) d.bodyText->text.SetValue(Text(Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(body)));
    if (d.titleText) d.titleText->text.SetValue(Text(Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(title)));
}

void Hud::PopupNextJunction::OpenStore(Section) { throw sys::NotImplementedException(); }

void Hud::PopupNextJunction::Close() {
    if (closing) return;
    closing = true;
    Panel::Close();
    auto animate = NextJunctionPanelData->rootAnimate;
    // Without an animation that has moved off its start there is nothing to run backward, so the
    // panel is unloaded at once instead of waiting for the event.
    if (!animate || animate->AnimationLength() <= 0.0f || animate->NormalizedPlaybackTime() <= 0.0f) {
        FinishClosing();
        return;
    }
    auto once = std::make_shared<sys::SubscriptionId>();
    std::weak_ptr<Animate> weak = animate;
    // The handler may fire after the panel is gone, so it checks this token before using the
    // captured this.
    std::weak_ptr<bool> live = alive;
    *once = animate->reachedStartOfPlaybackEvent.Subscribe([this, live, weak, once]() {
        if (auto node = weak.lock()) node->reachedStartOfPlaybackEvent.Unsubscribe(*once);
        if (live.lock()) FinishClosing();
    });
    animate->SetAnimateState(Animate::State::Backward);
}

void Hud::PopupNextJunction::FinishClosing() {
    if (finished) return;
    finished = true;
    Unload(MapHudHideMode::Quick, false);
}

}  // namespace Fennmoor
