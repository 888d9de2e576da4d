#pragma once
// The offer popup the map's on-arrival chain opens for a new offer: it hosts the offer's
// controller, closes by its button, when the offer runs out or after a completed purchase, and
// runs the chain's continuation once it has faded out.
#include <functional>
#include <memory>

#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class UiDataPanelOffersPopup;

class MapManager::MapHud::OffersPanel : public MapManager::MapHud::Panel {
public:
    OffersPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);
    ~OffersPanel() override;

    using Panel::Setup;
    void Setup(MapHud* owner, const Profile::Offer& currentOffer, std::function<void()> completion);
    void Refresh() override;
    void Close() override;
    void OpenStore(Section section) override;
    // OpenStore is not implemented: an add-currency press passes over the popup to the HUD.
    bool HasStoreRoute() const override { return false; }
    bool Closing() const noexcept { return closing; }

    std::shared_ptr<UiDataPanelOffersPopup> OffersPanelPopupData;
    std::shared_ptr<Offers> offers;
    std::function<void()> completionAction;

private:
    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
