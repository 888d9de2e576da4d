#pragma once
// The special offer's controller, hosted by the offer popup and by the store's offers section: it
// fills the offer's nodes, reserves the offer, buys it on the platform, sends the receipt, opens
// the answer's chest and tells its host how the purchase ended. A managed object of the map.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/notifications/INotification.hpp"
#include "game/common/Profile.hpp"
#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class DataStorageOffer;
class UiDataPanelOffers;

class MapManager::MapHud::Offers : public Quorvale::ManagedObject<MapManager> {
public:
    enum class Mode { Chest = 0, NoChest = 1 };

    Offers(std::shared_ptr<Quorvale::IScene> scene, std::shared_ptr<UiDataPanelOffers> data, Panel* host);
    ~Offers() override;

    void Setup(MapHud* mapHud, const Profile::Offer& offer, ReasonForViewingOffer reasonForViewing,
               std::function<void(Mode)> onCompletion);
    void BuyOffer();
    void PurchaseIap(const DataStorageOffer& offer);
    // Updates the timer; true once, when the offer has just run out.
    bool Refresh();
    void OnShutdown() override;
    // Hands a host's controller back to the map that made it, when the host closes.
    static void Release(MapHud* owner, std::shared_ptr<Offers>& offers);

    ReasonForViewingOffer reason = ReasonForViewingOffer::Popup;
    MapHud* hud = nullptr;
    Panel* OwnerPanel = nullptr;
    std::shared_ptr<UiDataPanelOffers> OffersPanelData;
    Profile::Offer currentOffer;
    std::function<void(Mode)> completionAction;

private:
    std::shared_ptr<DataStorageOffer> Row() const;
    void BusyScreen(bool shown);

    class Listener : public Quorvale::NotificationManagement::INotificationListener {};
    Listener listener;
    std::shared_ptr<Quorvale::IScene> scene;
    sys::SubscriptionId buySubscription = 0;
    bool ranOut = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
