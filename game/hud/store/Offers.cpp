/*
 * Shows one special offer from its data row and carries its purchase through a chain of callbacks.
 * The buy button leads to BuyOffer, whose reservation answer leads to PurchaseIap, whose receipt
 * goes to the session in a command; the end of that command confirms the platform purchase and
 * calls the host's completion. The busy screen goes up in BuyOffer and later steps take it down.
 * Handlers hold a weak copy of alive, which OnShutdown resets, so a late answer can tell whether
 * the controller is still in use. Setup must run first, since it stores the hud and offer the rest
 * reads.
 */
#include "game/hud/store/Offers.hpp"

#include <map>
#include <utility>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "framework/session/SessionResponseOperation.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/hud/store/Purchasing.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Controller = Hud::Offers;
using Common = GameSessionManager::GameSessionCommon;
using Content = selector_states::Offers;
using Quorvale::Localisation::LocalisationHelper;

Controller::Offers(std::shared_ptr<Quorvale::IScene> uiScene, std::shared_ptr<UiDataPanelOffers> data, Panel* host)
    : OwnerPanel(host), OffersPanelData(std::move(data)), scene(std::move(uiScene)) {}

Controller::~Offers() = default;

// Looks the row up anew on each call instead of keeping it. Null means no hud, no data manager or
// no row under the offer's id.
std::shared_ptr<DataStorageOffer> Controller::Row() const {
    auto* data = hud ? hud->DataManager() : nullptr;
    std::shared_ptr<DataStorageOffer> row;
    if (data) data->OfferMap().TryGetValue(currentOffer.offerId, row);
    return row;
}

void Controller::BusyScreen(bool shown) { hud_store::SetBusyScreen(hud ? hud->UiManager() : nullptr, shown); }

void Controller::Setup(MapHud* mapHud, const Profile::Offer& offer, ReasonForViewingOffer reasonForViewing,
                       std::function<void(Mode)> onCompletion) {
    // The fields are stored before the row is looked up, because Row reads both hud and
    // currentOffer.
    currentOffer = offer;
    completionAction = std::move(onCompletion);
    hud = mapHud;
    reason = reasonForViewing;
    auto row = Row();
    if (!row || !OffersPanelData) {
        // On this early return nothing is drawn and the buy button is not subscribed, but the
        // offer, hud and completion stay stored.
        Quorvale::DebugLogging::LogError(Hud::LogCategory, "The offer " + offer.offerId + " has no data row");
        return;
    }
    auto& d = *OffersPanelData;
    // hud needs no check here: Row returns a row only when hud is set.
    auto* data = hud->DataManager();
    auto* iap = hud_store::PurchasingOf(Initialiser());
    if (d.offerContentsText)
        d.offerContentsText->text.SetValue(Quorvale::Localisation::LocalisationString(
            LocalisationHelper::FormatLocalisationKey("store", "offer_contents_" + offer.offerId)));
    if (d.offerPriceText) d.offerPriceText->text.SetValue(hud_store::PriceText(iap, data, row->iap));
    // The timer takes an absolute end: an offer dated 1000 with a duration of 600 ends at 1600.
    if (d.offerTimerText) d.offerTimerText->SetEndTime(offer.offerDate + row->duration);
    // Every present content but the last carries a plus after it.
    std::uint32_t contents = 0;
    std::uint32_t plus = 0;
    // The bits already in contents go into plus before the new one is added. For gems and then a
    // chest, the first call leaves plus at zero and contents at Gems; the second makes plus Gems
    // and contents Gems with Chest. The order of the calls below therefore decides which content
    // counts as last.
    auto present = [&](Content bit) {
        plus |= contents;
        contents |= static_cast<std::uint32_t>(bit);
    };
    if (row->RewardHard() > 0) {
        if (d.gemsRewardText) d.gemsRewardText->SetNumber(row->RewardHard());
        present(Content::Gems);
    }
    if (row->RewardSoft() > 0) {
        if (d.coinsRewardText) d.coinsRewardText->SetNumber(row->RewardSoft());
        present(Content::Coins);
    }
    if (!row->rewardCardPack.empty()) present(Content::Chest);
    // Several decoration items still count as one content, so the list is reduced to a single flag
    // before present is called.
    bool decoration = false;
    for (const auto& item : row->rewardItemList)
        decoration = decoration || (data && data->IsDecorationCurrency(item.itemId));
    if (decoration) present(Content::Decoration);
    if (d.offersSelector) {
        // Clearing first removes what an earlier Setup left; an offer with none of these contents
        // then stays cleared.
        d.offersSelector->ClearState();
        if (contents) d.offersSelector->SetState(static_cast<Content>(contents));
    }
    if (d.offersPlusSelector) {
        // A single content leaves plus at zero, so this selector stays cleared for it.
        d.offersPlusSelector->ClearState();
        if (plus) d.offersPlusSelector->SetState(static_cast<Content>(plus));
    }
    // buySubscription is nonzero once subscribed, so a second Setup does not attach a second
    // handler and one press does not start two purchases. While purchasing is missing or
    // unavailable the button gets no handler here.
    if (iap && !iap->Unavailable() && d.buyButton && !buySubscription) {
        std::weak_ptr<bool> live = alive;
        buySubscription = d.buyButton->pressedAction.Subscribe([this, live]() {
            if (live.lock()) BuyOffer();
        });
    }
}

void Controller::BuyOffer() {
    auto row = Row();
    auto* session = hud ? hud->Session() : nullptr;
    MapManager* map = hud ? hud->Map() : nullptr;
    // An empty iap leaves nothing to ask the platform for, so the offer is not even reserved.
    // These checks come before the busy screen, which no callback would take down after an early
    // return.
    if (!row || row->iap.empty() || !session || !map) return;
    BusyScreen(true);
    std::weak_ptr<bool> live = alive;
    // Both handlers are in place before ReserveOffer is called at the end, so an answer that comes
    // during that call is not missed. They share one listener, which is what either outcome stops.
    map->Listen<Common::OfferReservedAction>(
        &listener, std::function<void(const Common::OfferReservedAction&)>(
                       [this, live, map](const Common::OfferReservedAction& a) {
                           // Only the After notice moves the purchase on; the same action in
                           // another mode leaves the listener waiting.
                           if (!live.lock() || a.mode != Common::ActionNotification::Mode::After) return;
                           // Stopping may drop this handler: go on through a copy.
                           Controller* self = this;
                           map->StopListener(&self->listener);
                           if (auto offer = self->Row()) self->PurchaseIap(*offer);
                       }));
    // A failed reservation gives the screen back; its error stays the session's to show.
    map->Listen<NotificationReserveOfferFailed>(&listener,
                                                std::function<void(const NotificationReserveOfferFailed&)>(
                                                    [this, live, map](const NotificationReserveOfferFailed&) {
                                                        if (!live.lock()) return;
                                                        Controller* self = this;
                                                        map->StopListener(&self->listener);
                                                        self->BusyScreen(false);
                                                    }));
    session->ReserveOffer(currentOffer.offerId);
}

// Asks the platform for the product and leaves the rest to the callbacks given to PurchaseProduct.
// When the product can't be bought, the busy screen raised by BuyOffer is lowered at once.
void Controller::PurchaseIap(const DataStorageOffer& offer) {
    auto* iap = hud_store::PurchasingOf(Initialiser());
    if (!hud_store::CanPurchase(iap, offer.iap)) {
        BusyScreen(false);
        return;
    }
    std::weak_ptr<bool> live = alive;
    // The receipt callback carries its own copy of the id, since the row passed by reference may
    // be gone when it runs.
    const std::string offerId = offer.id;
    auto ended = [this, live]() {
        if (live.lock()) BusyScreen(false);
    };
    iap->PurchaseProduct(
        offer.iap, hud_store::PurchaseOperation(
                       [this, live, iap, offerId](const auto& receipt) {
                           auto* session = live.lock() ? hud->Session() : nullptr;
                           if (!session || !receipt) return BusyScreen(false);
                           auto command = session->CreateCommand<Common::PurchaseIapOfferCommand>();
                           command->offerId = offerId;
                           command->receipt = receipt->payload;
                           // Shared by the response and completion handlers below: the first
                           // changes it to Chest after opening one, the second reports it. An
                           // answer without a chest leaves it at NoChest.
                           auto mode = std::make_shared<Mode>(Mode::NoChest);
                           // The chest's opening may close the host: what the purchase owes the
                           // player and the platform store goes on without it.
                           MapHud* owner = hud;
                           // Holding the panel data keeps the timer readable for the notification
                           // after the controller has let go of it.
                           auto data = OffersPanelData;
                           // Worked out now, so that the completion handler need not read reason
                           // from a controller that may be gone.
                           const char* why = reason == ReasonForViewingOffer::Popup ? "Popup" : "Store";
                           auto sent = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
                           sent->responseAction.Subscribe(
                               [owner, mode](const auto& message, const auto& transport, const auto& answer) {
                                   auto chest = std::dynamic_pointer_cast<Common::ChestResponse>(answer);
                                   // An answer of another type, a missing transport or a status
                                   // other than 200 ends here, with no chest opened.
                                   if (!chest || !transport || transport->StatusCodeValue() != 200) return;
                                   std::map<std::string, int> cards;
                                   // A null cardMap still opens the chest, with an empty set of
                                   // cards.
                                   if (chest->cardMap)
                                       for (const auto& entry : *chest->cardMap) cards[entry.Key] = entry.Value;
                                   owner->OpenOfferChest(std::move(cards), nullptr);
                                   if (auto* commands = owner->Session())
                                       commands->PurchaseIapOfferComplete(message, transport, answer);
                                   *mode = Mode::Chest;
                               });
                           // Until its live check this handler uses only its captured copies, so
                           // lowering the busy screen, the notification and the platform's
                           // confirmation all happen even when the host has closed.
                           sent->completeAction.Subscribe([this, live, owner, data, why, mode, iap, receipt](const auto&,
                                                                                                            const auto&) {
                               hud_store::SetBusyScreen(owner->UiManager(), false);
                               // Without a timer node the notification carries 0 as the time left.
                               const int left = data && data->offerTimerText ? data->offerTimerText->TimeRemaining() : 0;
                               if (MapManager* map = owner->Map()) map->Trigger(NotificationOfferIapSuccess(why, left));
                               // Only once the backend has taken it: a failed command stays pending for the next start.
                               iap->ConfirmPurchase(receipt);
                               if (!live.lock()) return;
                               // The host may release this controller from its completion.
                               auto done = completionAction;
                               if (done) done(*mode);
                           });
                           // On an error this handler only gives the screen back: it neither
                           // confirms the receipt nor reports to the host.
                           sent->errorHandler.Subscribe([this, live](const auto&, const auto&) {
                               if (live.lock()) BusyScreen(false);
                               return false;
                           });
                           // Sent last, once the three handlers are attached, so that none can
                           // miss its event.
                           session->SendMessageReceiveResponse<Common::PurchaseIapOfferCommand::Answer>(command, sent);
                       },
                       ended));
}

// Takes the host's pointer by reference and empties it, so a second call finds nothing and
// returns. The map is told first, while the pointer still names the object; without an owner or
// map only the reference is dropped.
void Controller::Release(MapHud* owner, std::shared_ptr<Offers>& offers) {
    if (!offers) return;
    if (MapManager* map = owner ? owner->Map() : nullptr) map->ReleaseManagedObject(offers.get());
    offers.reset();
}

bool Controller::Refresh() {
    auto* session = hud ? hud->Session() : nullptr;
    // ranOut keeps the first true from UpdateTimer: later calls stop here and return false, so a
    // host that closes on true is told once. A missing session or timer also gives false.
    if (ranOut || !session || !OffersPanelData || !OffersPanelData->offerTimerText) return false;
    ranOut = OffersPanelData->offerTimerText->UpdateTimer(static_cast<int>(session->CurrentTime()));
    return ranOut;
}

void Controller::OnShutdown() {
    // Expires the weak copies held by the handlers before anything else is taken apart.
    alive.reset();
    // The button belongs to the panel data, which others may still hold, so its handler has to be
    // removed by hand.
    if (buySubscription && OffersPanelData && OffersPanelData->buyButton)
        OffersPanelData->buyButton->pressedAction.Unsubscribe(buySubscription);
    // Zero means not subscribed, which is what Setup tests.
    buySubscription = 0;
    if (MapManager* map = Manager()) map->StopListener(&listener);
    ManagedObject::OnShutdown();
}

}  // namespace Fennmoor
