// Chests, daily cards, decorations, store purchases and offers.
#include "framework/core/notifications/BaseNotification.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/economy/DataStorageExchange.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/economy/DataStoragePurchase.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/rules/CommandFields.hpp"
#include "game/session/rules/RulesSupport.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using namespace Rules;

namespace {

// Fills in a currency action that the caller then hands to an operation; nothing is charged here.
// TAction needs Command, Type and Amount members.
template <class TAction>
std::shared_ptr<TAction> Paying(const std::shared_ptr<Common::GameCommand>& command, const std::string& type, int amount) {
    auto action = std::make_shared<TAction>();
    action->Command = command;
    action->Type = type;
    action->Amount = amount;
    return action;
}

}  // namespace

// ---- chests ------------------------------------------------------------------------------------------------

// Instantly: the chest's cards, free once it is ready, else for the hard price of the time left.
// Otherwise the chest starts its timer, within the limit of chests opening at once.
void Common::ChangeOpenChest(const Ref<OpenChestAction>& action) {
    const auto& command = CommandOf(*action);
    Profile& profile = ProfileInUse();
    if (command.instant) {
        // The price is looked up by index, so it must be read before RemoveChest takes the chest
        // out; afterwards the index may name a different chest or none.
        const int price = GetChestUnlockCost(command.index);
        const auto chest = profile.RemoveChest(command.index);
        const auto rank = Data().CardPackMap()[chest->packId]->rank;
        // A chest without a card map is still removed and reported, but gives no cards.
        if (chest->cardMap) AddChestCards(*chest->cardMap);
        // The two cases raise different notifications, and just the second one charges. The price
        // worked out above goes unused when the chest is ready.
        if (chest->GetIsReady(Now())) {
            Trigger(NotificationChestUnlockWaited(rank));
        } else {
            Trigger(NotificationChestUnlockBought(rank, price));
            DeductConventionalCurrency(Paying<DeductCurrencyAction>(action->Command, Profile::HardCurrency, price));
        }
        return;
    }
    // The chest about to start is counted in. With a maximum of 2, one chest already opening gives
    // 1 + 1 and passes, while two give 3 and throw.
    if (ChestOpeningCount() + 1 > Data().Globals()->maximumOpenChests) {
        throw sys::InvalidOperationException("More than the maximum number of chests being opened");
    }
    if (!profile.ChestList) throw sys::NullReferenceException();
    auto& chest = *At(*profile.ChestList, command.index, "index");
    // An openTime below 1 means that the timer has not been started. Starting it twice would push
    // the end further away, so that is refused.
    if (chest.openTime >= 1) throw sys::InvalidOperationException("Chest is already opening");
    // openTime holds the moment the chest will be ready, not the moment it was started: at 5000
    // with a duration of 3600 it becomes 8600. The sum is made in 64 bits so that it cannot wrap
    // before it is clamped.
    chest.openTime = ClampToInt(std::int64_t{Now()} + chest.duration);
}

// The entry is taken out of the profile whether or not it holds cards. A missing entry or card map
// adds nothing and raises no error.
void Common::ChangeOpenEventChest(const Ref<OpenEventChestAction>& action) {
    const auto entry = ProfileInUse().RemoveEventCardMap(CommandOf(*action).index);
    if (entry && entry->cardMap) AddChestCards(*entry->cardMap);
}

void Common::ChangeAddChest(const Ref<AddChestAction>& action) { ProfileInUse().AddChest(action->Chest); }

// This differs from ChangeAddChest in the profile it writes to: the player's own one, not the one
// in use.
void Common::ChangeAddReceivedChest(const Ref<AddChestAction>& action) { OwnProfile().AddChest(action->Chest); }

// Just the price is taken here, in the currency the row names. The cards arrive later with the
// response, through ChangePurchaseChestComplete.
void Common::ChangePurchaseChest(const Ref<PurchaseChestAction>& action) {
    const auto& row = *Data().ChestPurchaseMap()[CommandOf(*action).identifier];
    DeductMetaCurrency(action->Command, row.currency, row.cost);
}

// The response decides the contents. Without a response or a card map, the profile is left as it
// is, with no exception.
void Common::ChangePurchaseChestComplete(const Ref<PurchaseChestCompeteAction>& action) {
    if (action->Response && action->Response->cardMap) AddChestCards(*action->Response->cardMap);
}

// As with a purchased chest, this step adds the cards of the response and charges nothing itself.
void Common::ChangePurchaseIapOfferComplete(const Ref<PurchaseIapOfferCompleteAction>& action) {
    if (action->Response && action->Response->cardMap) AddChestCards(*action->Response->cardMap);
}

void Common::ChangeCollectRetentionChest(const Ref<CollectRetentionChestAction>&) {
    Profile& profile = ProfileInUse();
    // The record must exist, since the collect time is written to it below. The check comes first,
    // so a missing record raises no notification.
    if (!profile.RetentionChestCards) throw sys::NullReferenceException();
    Trigger(NotificationChestUnlockWaited(CardPackRank::Retention));
    if (profile.RetentionChestCards->cardMap) AddChestCards(*profile.RetentionChestCards->cardMap);
    // The time is stamped even when there was no card map, so an empty chest counts as collected
    // too.
    profile.RetentionChestCards->lastCollected = Now();
}

void Common::ChangeAddFriendChest(const Ref<AddFriendChestAction>&) { Trigger(NotificationChestUnlockWaited(CardPackRank::Friend)); }

// ---- daily cards -------------------------------------------------------------------------------------------

void Common::ChangePurchaseCard(const Ref<PurchaseCardAction>& action) {
    const std::string card = CommandOf(*action).identifier;
    const int amount = CommandOf(*action).amount;
    // The soft price is fixed before anything changes, so neither the top-up nor the raised daily
    // tally can alter what is charged below.
    const int price = GetCardPurchaseCost(card, amount);
    TopUp(action->Command, [&](PurchaseMode mode) { return CanPurchaseCard(card, amount, mode); },
          [&] { return GetCardPurchaseHardCost(card, amount); },
          "Cannot purchase: " + std::to_string(amount) + ": " + card + ": cards. Call CanPurchaseCard() first");
    Trigger(NotificationCardBought(Data().BuildingMap()[card]->cardRarity));
    DeductConventionalCurrency(Paying<DeductCurrencyAction>(action->Command, Profile::SoftCurrency, price));
    // The cards and the daily tally are left to this operation, so this method does not touch
    // DailyCards itself.
    AddPurchasedCards(std::make_shared<AddPurchasedCardsAction>(card, amount));
}

void Common::ChangeAddPurchasedCards(const Ref<AddPurchasedCardsAction>& action) {
    AddCards(std::make_shared<AddCardsAction>(action->Id, action->Amount));
    const auto& daily = ProfileInUse().DailyCards;
    if (!daily || !daily->cardMap) throw sys::NullReferenceException();
    // A card not yet in the tally starts from 0. Buying 3 stores 3, and buying 2 more stores 5.
    // The sum is clamped, so it cannot overflow.
    int bought = 0;
    daily->cardMap->TryGetValue(action->Id, bought);
    daily->cardMap->SetItem(action->Id, ClampToInt(std::int64_t{bought} + action->Amount));
}

void Common::ChangeRefreshDailyCards(const Ref<RefreshDailyCardsAction>& action) {
    // Unlike the chest and offer completions, a missing response is an error here, because there
    // would be nothing to replace the daily cards with.
    if (!action->Response) throw sys::NullReferenceException();
    ProfileInUse().UpdateDailyCards(action->Response->dailyCards);
}

// ---- decorations -------------------------------------------------------------------------------------------

// From stock for free; else placed first and then charged, so the price counts the new one.
void Common::ChangeAddDecoration(const Ref<AddDecorationAction>& action) {
    const auto& command = CommandOf(*action);
    Profile& profile = ProfileInUse();
    // The stock is read before anything is placed, and it alone decides between the free path and
    // the paid one.
    const int stock = GetAmountOfDecoration(command.decorationId);
    auto decoration = std::make_shared<Profile::Decoration>();
    decoration->x = command.x;
    decoration->y = command.y;
    decoration->r = 0;
    decoration->decorationId = command.decorationId;
    if (stock > 0) {
        action->profileDecoration = decoration;
        // Stock is held as a currency whose name is the decoration's id, so taking one piece from
        // stock means removing 1 of that currency.
        profile.RemoveCurrency(command.decorationId, 1);
        profile.AddDecoration(decoration);
        return;
    }
    profile.AddDecoration(decoration);
    DeductConventionalCurrency(Paying<DeductCurrencyAction>(action->Command, Profile::SoftCurrency,
                                                            GetDecorationPurchaseCost(command.decorationId)));
}

void Common::ChangeMoveDecoration(const Ref<MoveDecorationAction>& action) {
    const auto& command = CommandOf(*action);
    Profile& profile = ProfileInUse();
    // The command's own fields find the decoration, while its nested decoration supplies the new
    // values. If either is missing, the method throws before anything is moved.
    const auto decoration = profile.GetDecoration(command.x, command.y);
    if (!decoration || !command.decoration) throw sys::NullReferenceException();
    profile.MoveDecoration(decoration, command.decoration->x, command.decoration->y, command.decoration->r);
}

void Common::ChangeStoreDecoration(const Ref<DemolishDecorationAction>& action) {
    Profile& profile = ProfileInUse();
    for (const auto& coordinate : CommandOf(*action).decorations) {
        const auto decoration = profile.GetDecoration(coordinate.x, coordinate.z);
        // A position without a decoration ends the loop with an exception, so the command must
        // name occupied positions.
        if (!decoration) throw sys::NullReferenceException();
        profile.RemoveDecoration(decoration);
    }
}

// One decoration's price at the current counts, whatever the amount bought; a soft purchase
// exchanges hard currency only when the soft held falls short.
void Common::ChangePurchaseDecoration(const Ref<PurchaseDecorationAction>& action) {
    const std::string id = CommandOf(*action).decorationId;
    const std::string type = GetDecorationType(id);
    // These figures are taken before any currency moves, so the exchange below cannot change the
    // price charged after it. The value in soft is what the amount in hard buys.
    const int hard = GetDecorationHardCost(id);
    const int soft = GetHardCurrencyExchangeAmount(hard);
    const int price = GetDecorationPurchaseCost(id);
    if (Data().DecorationMap()[id]->costType == Profile::SoftCurrency) {
        // Holding exactly the price is enough: 500 against a price of 500 makes no exchange. On
        // this soft path the purchase notification is raised just when an exchange took place, and
        // it reports the hard amount.
        if (ProfileInUse().GetCurrency(Profile::SoftCurrency) < price) {
            auto exchange = std::make_shared<ExchangeHardCurrencyAction>();
            exchange->Command = action->Command;
            exchange->ExchangeType = Profile::SoftCurrency;
            exchange->ExchangeAmount = soft;
            exchange->HardCost = hard;
            ExchangeHardCurrency(exchange);
            Trigger(Quorvale::NotificationDecorationPurchased(id, type, hard, 0));
        }
        // The whole soft price is charged in either case; the exchange does no more than raise the
        // balance first.
        DeductConventionalCurrency(Paying<DeductCurrencyAction>(action->Command, Profile::SoftCurrency, price));
    } else {
        // A costType other than the soft currency ends up here and is charged in hard currency.
        DeductConventionalCurrency(Paying<DeductCurrencyAction>(action->Command, Profile::HardCurrency, price));
        Trigger(Quorvale::NotificationDecorationPurchased(id, type, price, 0));
    }
    // The stock grows after payment, so an exception from the charge leaves it unchanged.
    AddDecorationCurrency(action);
}

// Adds the full amount bought under the decoration's id, the same currency that
// ChangeAddDecoration draws from when it places a piece.
void Common::ChangeAddDecorationCurrency(const Ref<PurchaseDecorationAction>& action) {
    ProfileInUse().AddCurrency(CommandOf(*action).decorationId, CommandOf(*action).amount);
}

// ---- store ---------------------------------------------------------------------------------------------------

void Common::ChangePurchase(const Ref<PurchaseAction>& action) {
    // This grants the items of the row and charges nothing. The identifier comes from the
    // command's Id().
    const auto row = Data().PurchaseMap()[CommandOf(*action).Id()];
    for (const auto& item : row->itemList) AddMetaCurrency(action->Command, item.currencyId, item.amount, true);
}

// The reverse of ChangePurchase: it takes the cost of the row, and what is received in exchange is
// not granted here.
void Common::ChangeDeductExchange(const Ref<DeductExchangeAction>& action) {
    const auto row = Data().ExchangeMap()[CommandOf(*action).Id()];
    DeductMetaCurrency(action->Command, row->costCurrencyId, row->costAmount);
}

void Common::ChangePurchaseOffer(const Ref<PurchaseOfferAction>& action) {
    const auto offer = Data().OfferMap()[CommandOf(*action).offerId];
    // An offer without a cost currency skips the charge and goes straight to its rewards.
    if (!offer->costCurrency.empty()) DeductMetaCurrency(action->Command, offer->costCurrency, offer->costAmount);
    for (const auto& item : offer->rewardItemList) AddMetaCurrency(action->Command, item.itemId, item.quantity, true);
    // The offer leaves the profile last, after the charge and the rewards, so an exception in
    // either of them leaves it in place.
    ProfileInUse().RemoveOffer(offer->id);
}

}  // namespace Fennmoor
