/*
 * Runs the popup from its opening animation to its unload. Setup creates the offer's controller
 * through the map and gives it a completion that closes the popup; Refresh, the close button and
 * that completion all end in Close. Close acts once, releases the controller, plays the animation
 * backwards and only then unloads and runs the stored continuation.
 */
#include "game/hud/store/OffersPanel.hpp"

#include <utility>

#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/store/Offers.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Popup = Hud::OffersPanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

Popup::OffersPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    OffersPanelPopupData = GetPanelData<UiDataPanelOffersPopup>();
}

Popup::~OffersPanel() = default;

void Popup::Setup(MapHud* owner, const Profile::Offer& currentOffer, std::function<void()> completion) {
    Panel::Setup(owner);
    auto& d = *OffersPanelPopupData;
    std::weak_ptr<bool> live = alive;
    if (MapManager* map = hud->Map()) {
        offers = map->CreateManagedObject<Offers>(Scene, d.offersPanel, this);
        offers->Setup(hud, currentOffer, ReasonForViewingOffer::Popup, [this, live](Offers::Mode) {
            if (live.lock()) Close();
        });
    }
    completionAction = std::move(completion);
    if (d.closeButton)
        d.closeButton->pressedAction.Subscribe([this, live]() {
            if (live.lock()) Close();
        });
    // Input is blocked until the opening animation ends; a Close before then drops the blocker
    // itself.
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    panels_detail::PlayThen(d.rootAnimate, Animate::State::Forward, [this, live]() {
        if (live.lock()) inputBlocker.reset();
    });
}

void Popup::Refresh() {
    if (!closing && offers && offers->Refresh()) Close();
}

void Popup::OpenStore(Section) { throw sys::NotImplementedException(); }

void Popup::Close() {
    if (closing) return;
    closing = true;
    inputBlocker.reset();
    MapHud* owner = hud;
    // Keeps the popup alive to the end of this call, whichever references are dropped on the way.
    auto self = Self();
    Panel::Close();
    Offers::Release(owner, offers);
    auto& d = *OffersPanelPopupData;
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<bool> live = alive;
    panels_detail::PlayThen(d.rootAnimate, Animate::State::Backward, [this, live, owner]() {
        if (!live.lock()) return;
        // Taken out before Unload, which may free the popup and its members with it.
        auto continuation = std::move(completionAction);
        Unload(MapHudHideMode::Quick, false);
        if (owner) owner->SetInteractable(true);
        if (continuation) continuation();
    });
}

}  // namespace Fennmoor
