/*
 * Shows an event popup that fades in, accepts touches, and fades out before it unloads. Setup
 * starts the fade and subscribes the close button, and Close plays the same fade backward. The
 * closing flag links the two, and the alive token keeps late callbacks off a destroyed panel.
 */
#include "game/hud/events/EventFtuePanel.hpp"

#include "game/hud/panels/PanelAnimation.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

Hud::EventFtuePanel::EventFtuePanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    EventPanelData = GetPanelData<UiDataPanelEventFtue>();
}

void Hud::EventFtuePanel::Setup(MapHud* owner, std::function<void(std::string)>, bool fromTower) {
    Panel::Setup(owner);
    isFromTower = fromTower;
    auto& d = *EventPanelData;
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    if (d.titleText) d.titleText->text.SetValue(std::string());
    std::weak_ptr<bool> live = alive;
    panels_detail::PlayThen(d.panelFade, Animate::State::Forward, [this, live]() {
        // Without the closing test, a popup closed during its fade-in could become touchable again
        // while it fades out.
        if (live.lock() && !closing && EventPanelData->rootCanvasGroup) EventPanelData->rootCanvasGroup->interactable.SetValue(true);
    });
    if (d.closeButton) d.closeButton->pressedAction.Subscribe([this, live]() {
        if (live.lock()) Close();
    });
}

void Hud::EventFtuePanel::Close() {
    if (closing) return;
    closing = true;
    // Taken before the base Close, so the tower step does not depend on what that call leaves in
    // hud.
    MapHud* owner = hud;
    Panel::Close();
    if (isFromTower && owner) owner->OpenTowerMenu(nullptr);
    auto& d = *EventPanelData;
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<bool> live = alive;
    panels_detail::PlayThen(d.panelFade, Animate::State::Backward, [this, live]() {
        if (live.lock()) Unload(MapHudHideMode::Quick, false);
    });
}

// HasStoreRoute answers false for this panel, so callers must ask it first.
void Hud::EventFtuePanel::OpenStore(Section) { throw sys::NotImplementedException(); }

}  // namespace Fennmoor
