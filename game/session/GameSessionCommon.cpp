/*
 * Carries out the rules operations of a game session. The currency, XP and card operations edit
 * the profile directly, while the larger ones hand the work to a virtual Change step. Both kinds
 * pass their change to RunFrame, which announces it and undoes it on failure. AddMetaCurrency and
 * DeductMetaCurrency sort a currency id into a kind and pick the operation for it. Operations call
 * one another from inside a change, and such inner calls share the undo of the outermost frame. A
 * profile must be set before a change that edits it.
 */
#include "game/session/GameSessionCommon.hpp"

#include "game/data/manager/DataManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/RulesNotifications.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;

// ---- currency kinds -------------------------------------------------------------------------------

bool Common::IsConventionalCurrency(const std::string& currency) {
    // Compares with two constants of Profile and needs no session state, so it is static. XP and
    // city level are currency ids as well, but they fail this test and have branches of their own
    // in AddMetaCurrency.
    return currency == Profile::SoftCurrency || currency == Profile::HardCurrency;
}

bool Common::IsBuildingCurrency(const std::string& currency) const {
    // A missing data manager raises an error instead of answering false, since false would read as
    // "this id is no building card".
    if (!dataManager) throw sys::InvalidOperationException("The game session has no data manager");
    return dataManager->IsBuildingCurrency(currency);
}

bool Common::IsDecorationCurrency(const std::string& currency) const {
    if (!dataManager) throw sys::InvalidOperationException("The game session has no data manager");
    // The stock of a decoration is counted as a currency under the id that keys the decoration
    // map. Presence of the key decides; the amount the player holds plays no part.
    return dataManager->DecorationMap().ContainsKey(currency);
}

Profile& Common::ProfileInUse() const {
    // PlayerProfile follows the visiting flag and does not fall back. A session that is visiting
    // but has no visited profile set throws here, even when the player's own profile is loaded.
    const auto& profile = PlayerProfile();
    if (!profile) throw sys::InvalidOperationException("The game session has no player profile");
    return *profile;
}

Profile& Common::OwnProfile() const {
    // Ignores the visiting flag, so a change made through this reference reaches the player's own
    // profile even while ProfileInUse returns the visited one. RunFrame covers both profiles, so
    // such a change is undone as well.
    if (!originalPlayerProfile) throw sys::InvalidOperationException("The game session has no player profile");
    return *originalPlayerProfile;
}

// ---- currency, experience and city level ------------------------------------------------------------

void Common::AddMetaCurrency(const Ref<GameCommand>& command, const std::string& currencyId, int amount,
                             bool displayCurrencyCount) {
    // The order of the tests matters: the ids known to Profile are settled first, because the
    // building and decoration tests throw when there is no data manager. For SoftCurrency with
    // amount 50 this branch builds one AddCurrencyAction for 50, and the data manager is not
    // asked.
    if (IsConventionalCurrency(currencyId)) {
        auto action = std::make_shared<AddCurrencyAction>();
        action->Command = command;
        action->Type = currencyId;
        action->Amount = amount;
        action->DisplayCurrencyCounting = displayCurrencyCount;
        AddConventionalCurrency(action);
    } else if (currencyId == Profile::XpCurrency) {
        // The XP action carries neither the command nor displayCurrencyCount, and the gain is
        // marked for display whatever the caller passed. The flag has an effect in the
        // conventional branch alone.
        auto action = std::make_shared<AddXpAction>();
        action->Amount = amount;
        action->DisplayExperienceGain = true;
        AddXp(action);
    } else if (currencyId == Profile::CityLevelCurrency) {
        // Thrown before an operation starts, so nothing is announced for this id. When the call
        // comes from inside another change, the exception also ends that outer operation, unless
        // the change catches it.
        throw sys::NotImplementedException("Adding cityLevel currency is not implemented");
    } else if (IsBuildingCurrency(currencyId)) {
        AddCards(std::make_shared<AddCardsAction>(currencyId, amount));
    } else if (IsDecorationCurrency(currencyId)) {
        auto action = std::make_shared<AddDecorationCurrencyAction>();
        action->Id = currencyId;
        action->Amount = amount;
        AddDecorationCurrency(action);
    } else {
        throw sys::InvalidOperationException("Unknown meta currency type: " + currencyId);
    }
}

void Common::DeductMetaCurrency(const Ref<GameCommand>& command, const std::string& currencyId, int amount) {
    // Tests the ids in the same order as AddMetaCurrency, but refuses XP and does not consult the
    // data manager, so picking a branch needs none. A decoration id with amount 2, for example,
    // falls through to the last branch and becomes a DeductCardsAction for 2.
    if (IsConventionalCurrency(currencyId)) {
        auto action = std::make_shared<DeductCurrencyAction>();
        action->Command = command;
        action->Type = currencyId;
        action->Amount = amount;
        DeductConventionalCurrency(action);
    } else if (currencyId == Profile::XpCurrency) {
        throw sys::NotImplementedException("Deducting XP currency is not implemented");
    } else if (currencyId == Profile::CityLevelCurrency) {
        throw sys::NotImplementedException("Deducting cityLevel currency is not implemented");
    } else {
        // Any other id, decoration stock included.
        DeductCards(std::make_shared<DeductCardsAction>(currencyId, amount));
    }
}

void Common::AddConventionalCurrency(const Ref<AddCurrencyAction>& action) {
    // Checked before RunFrame, so a refused action is not announced. Cards are booked through the
    // same Profile call, so without this check a card id could be added here while listeners are
    // told of an AddCurrencyAction instead of an AddCardsAction.
    if (!IsConventionalCurrency(action->Type)) {
        throw sys::ArgumentException("Use the specific action type for adding " + action->Type + " currency");
    }
    // The lambda holds its own Ref to the action, and the profile is looked up when the change
    // runs, not when the operation is called.
    RunFrame(action, [this, action] { ProfileInUse().AddCurrency(action->Type, action->Amount); });
}

void Common::DeductConventionalCurrency(const Ref<DeductCurrencyAction>& action) {
    // As in AddConventionalCurrency, the refusal comes before the frame, so listeners hear nothing
    // of it. DeductCards is the way to take any other id.
    if (!IsConventionalCurrency(action->Type)) {
        throw sys::ArgumentException("Use the specific action type for adding " + action->Type + " currency");
    }
    RunFrame(action, [this, action] { ProfileInUse().RemoveCurrency(action->Type, action->Amount); });
}

void Common::AddXp(const Ref<AddXpAction>& action) {
    RunFrame(action, [this, action] {
        // One reference serves the whole loop, so XP and level are read from the same object that
        // received the XP.
        Profile& profile = ProfileInUse();
        profile.AddXp(action->Amount);
        // By now the XP has been added. If this throws, the frame takes it back, so the caller
        // sees an error and an unchanged total.
        if (!dataManager) throw sys::InvalidOperationException("The game session has no data manager");
        const int maximum = dataManager->MaximumCityLevel();
        // Grants one level per pass, so a large gain announces each level by itself. Example: at
        // level 3 with 500 XP, a maximum of 10 and thresholds of 200, 450 and 900 for levels 4, 5
        // and 6, the loop raises the level to 4, then to 5, and stops because 500 is below 900.
        // The maximum is tested first, so no threshold beyond it is looked up. The loop relies on
        // IncrementCityLevel raising CityLevel; otherwise it would not end.
        for (;;) {
            const int level = profile.CityLevel();
            if (level >= maximum || profile.Xp() < dataManager->GetCityLevelXp(level + 1)) break;
            auto levelUp = std::make_shared<IncrementCityLevelAction>();
            levelUp->level = level + 1;
            IncrementCityLevel(levelUp);
        }
    });
}

void Common::IncrementCityLevel(const Ref<IncrementCityLevelAction>& action) {
    // The value passed on is the level to reach, not a step: AddXp sends 4 for a player at level
    // 3.
    RunFrame(action, [this, action] { ProfileInUse().IncrementCityLevel(action->level); });
}

void Common::AddCards(const Ref<AddCardsAction>& action) {
    // Cards go through the same AddCurrency call as soft and hard currency, keyed by the card id.
    // The separate action type is what lets listeners tell them apart.
    RunFrame(action, [this, action] { ProfileInUse().AddCurrency(action->Id, action->Amount); });
}

void Common::DeductCards(const Ref<DeductCardsAction>& action) {
    RunFrame(action, [this, action] { ProfileInUse().RemoveCurrency(action->Id, action->Amount); });
}

void Common::AddDecorationCurrency(const Ref<AddDecorationCurrencyAction>& action) {
    RunFrame(action, [this, action] { ProfileInUse().AddCurrency(action->Id, action->Amount); });
}

// The decoration purchase runs the frame again on its own action, inside its own change.
void Common::AddDecorationCurrency(const Ref<PurchaseDecorationAction>& action) {
    RunFrame(action, [this, action] { ChangeAddDecorationCurrency(action); });
}

void Common::ExchangeHardCurrency(const Ref<ExchangeHardCurrencyAction>& action) {
    RunFrame(action, [this, action] {
        // Payment comes first, so a payment that throws stops the exchange before anything is
        // credited. If the credit throws, for example because ExchangeType is neither soft nor
        // hard currency, the outer frame gives the payment back. Without that frame the two steps
        // would be separate outermost operations and the payment would stand.
        auto pay = std::make_shared<DeductCurrencyAction>();
        pay->Command = action->Command;
        pay->Type = Profile::HardCurrency;
        pay->Amount = action->HardCost;
        DeductConventionalCurrency(pay);
        auto receive = std::make_shared<AddCurrencyAction>();
        receive->Command = action->Command;
        receive->Type = action->ExchangeType;
        receive->Amount = action->ExchangeAmount;
        receive->DisplayCurrencyCounting = true;
        AddConventionalCurrency(receive);
    });
}

// Cards received from another player go to the player's own profile, also while visiting.
void Common::AddReceivedCards(const Ref<AddCardsAction>& action) {
    RunFrame(action, [this, action] {
        // Triggered before the cards are added. The frame can undo the profile, but not a
        // notification that has already been triggered.
        Trigger(NotificationChestUnlockWaited(CardPackRank::Friend));
        OwnProfile().AddCurrency(action->Id, action->Amount);
    });
}

void Common::AddChestCards(const Profile::CardCounts& cardMap) {
    // Outside a running frame each entry is an outermost operation of its own: if the third of
    // five cards throws, the first two stay added and the last two are not tried. Called from
    // inside another operation's change, a failure takes all of them back.
    for (const auto& entry : cardMap) AddCards(std::make_shared<AddCardsAction>(entry.Key, entry.Value));
}

void Common::AddChallengeAmount(const Ref<AddChallengeAmountAction>& action) {
    auto set = std::make_shared<SetChallengeAction>();
    set->Command = action->Command;
    SetChallenge(set);
}

void Common::ReceivedGiftComplete(const Ref<ReceiveGiftAction>&) {}

// ---- operations whose changes come with their rules ------------------------------------------------------

void Common::AddBuilding(const Ref<AddBuildingAction>& action) {
    // The frame stays fixed here while the step it runs is virtual, so a derived session can
    // replace the change without losing the announcements or the undo. The operations below follow
    // the same pattern.
    RunFrame(action, [this, action] { ChangeAddBuilding(action); });
}

void Common::UpgradeBuilding(const Ref<UpgradeBuildingAction>& action) {
    RunFrame(action, [this, action] { ChangeUpgradeBuilding(action); });
}

void Common::UpgradeInventory(const Ref<UpgradeInventoryAction>& action) {
    RunFrame(action, [this, action] { ChangeUpgradeInventory(action); });
}

void Common::StoreBuilding(const Ref<DemolishBuildingAction>& action) {
    RunFrame(action, [this, action] { ChangeStoreBuilding(action); });
}

void Common::MoveBuilding(const Ref<MoveBuildingAction>& action) {
    RunFrame(action, [this, action] { ChangeMoveBuilding(action); });
}

void Common::StartBuildingProduction(const Ref<StartBuildingProductionAction>& action) {
    RunFrame(action, [this, action] { ChangeStartBuildingProduction(action); });
}

void Common::FinishBuildingProduction(const Ref<FinishBuildingProductionAction>& action) {
    RunFrame(action, [this, action] { ChangeFinishBuildingProduction(action); });
}

void Common::CollectJunction(const Ref<CollectJunctionAction>& action) {
    RunFrame(action, [this, action] { ChangeCollectJunction(action); });
}

void Common::EventCollectJunction(const Ref<EventCollectJunctionAction>& action) {
    RunFrame(action, [this, action] { ChangeEventCollectJunction(action); });
}

void Common::AddDecoration(const Ref<AddDecorationAction>& action) {
    RunFrame(action, [this, action] { ChangeAddDecoration(action); });
}

void Common::MoveDecoration(const Ref<MoveDecorationAction>& action) {
    RunFrame(action, [this, action] { ChangeMoveDecoration(action); });
}

void Common::StoreDecoration(const Ref<DemolishDecorationAction>& action) {
    RunFrame(action, [this, action] { ChangeStoreDecoration(action); });
}

void Common::PurchaseDecoration(const Ref<PurchaseDecorationAction>& action) {
    // AddDecorationCurrency also accepts a PurchaseDecorationAction, so when it runs within this
    // change, listeners hear the same object as Before, Before, After, After. A listener that
    // counts purchases by action type has to allow for that.
    RunFrame(action, [this, action] { ChangePurchaseDecoration(action); });
}

void Common::OpenChest(const Ref<OpenChestAction>& action) {
    RunFrame(action, [this, action] { ChangeOpenChest(action); });
}

void Common::OpenEventChest(const Ref<OpenEventChestAction>& action) {
    RunFrame(action, [this, action] { ChangeOpenEventChest(action); });
}

void Common::AddChest(const Ref<AddChestAction>& action) {
    RunFrame(action, [this, action] { ChangeAddChest(action); });
}

void Common::AddReceivedChest(const Ref<AddChestAction>& action) {
    // Shares its action type with AddChest, so a listener cannot tell the two operations apart by
    // type. The difference lies in the change step that runs.
    RunFrame(action, [this, action] { ChangeAddReceivedChest(action); });
}

// Passes no change, so the operation consists of its announcements. RunFrame accepts missing
// profiles, so it can run before a profile is set.
void Common::NoChestRecieved(const Ref<NoChestReceivedAction>& action) { RunFrame(action, nullptr); }

void Common::PurchaseChest(const Ref<PurchaseChestAction>& action) {
    RunFrame(action, [this, action] { ChangePurchaseChest(action); });
}

void Common::PurchaseChestComplete(const Ref<PurchaseChestCompeteAction>& action) {
    // A separate operation from PurchaseChest, with its own frame. When the two are called one
    // after the other outside any frame, a failure here takes back this step and leaves what
    // PurchaseChest changed.
    RunFrame(action, [this, action] { ChangePurchaseChestComplete(action); });
}

void Common::PurchaseIapOfferComplete(const Ref<PurchaseIapOfferCompleteAction>& action) {
    RunFrame(action, [this, action] { ChangePurchaseIapOfferComplete(action); });
}

void Common::CollectRetentionChest(const Ref<CollectRetentionChestAction>& action) {
    RunFrame(action, [this, action] { ChangeCollectRetentionChest(action); });
}

void Common::AddFriendChest(const Ref<AddFriendChestAction>& action) {
    RunFrame(action, [this, action] { ChangeAddFriendChest(action); });
}

void Common::PurchaseCard(const Ref<PurchaseCardAction>& action) {
    RunFrame(action, [this, action] { ChangePurchaseCard(action); });
}

void Common::AddPurchasedCards(const Ref<AddPurchasedCardsAction>& action) {
    RunFrame(action, [this, action] { ChangeAddPurchasedCards(action); });
}

void Common::RefreshDailyCards(const Ref<RefreshDailyCardsAction>& action) {
    RunFrame(action, [this, action] { ChangeRefreshDailyCards(action); });
}

void Common::Purchase(const Ref<PurchaseAction>& action) {
    RunFrame(action, [this, action] { ChangePurchase(action); });
}

void Common::DeductExchange(const Ref<DeductExchangeAction>& action) {
    RunFrame(action, [this, action] { ChangeDeductExchange(action); });
}

void Common::PurchaseOffer(const Ref<PurchaseOfferAction>& action) {
    RunFrame(action, [this, action] { ChangePurchaseOffer(action); });
}

void Common::OfferReserved(const Ref<OfferReservedAction>& action) { RunFrame(action, nullptr); }

void Common::AddJunction(const Ref<AddJunctionAction>& action) {
    RunFrame(action, [this, action] { ChangeAddJunction(action); });
}

void Common::RepairEventJunction(const Ref<RepairEventJunctionAction>& action) {
    RunFrame(action, [this, action] { ChangeRepairEventJunction(action); });
}

void Common::AddEventCurrency(const Ref<AddEventCurrencyAction>& action) {
    RunFrame(action, [this, action] { ChangeAddEventCurrency(action); });
}

void Common::AddEventCardMap(const Ref<AddEventCardMapAction>& action) {
    RunFrame(action, [this, action] { ChangeAddEventCardMap(action); });
}

void Common::AddEventPrize(const Ref<AddEventPrizeAction>& action) {
    RunFrame(action, [this, action] { ChangeAddEventPrize(action); });
}

void Common::RemovePremiumPrize(const Ref<RemovePremiumPrizeAction>& action) {
    RunFrame(action, [this, action] { ChangeRemovePremiumPrize(action); });
}

void Common::EventGameComplete(const Ref<EventGameCompleteAction>& action) {
    RunFrame(action, [this, action] { ChangeEventGameComplete(action); });
}

void Common::SetChallenge(const Ref<SetChallengeAction>& action) {
    RunFrame(action, [this, action] { ChangeSetChallenge(action); });
}

void Common::SetEventChallenge(const Ref<SetEventChallengeAction>& action) {
    RunFrame(action, [this, action] { ChangeSetEventChallenge(action); });
}

void Common::CompleteChallenge(const Ref<CompleteChallengeAction>& action) {
    RunFrame(action, [this, action] { ChangeCompleteChallenge(action); });
}

void Common::ClaimChallenge(const Ref<ClaimChallengeAction>& action) {
    RunFrame(action, [this, action] { ChangeClaimChallenge(action); });
}

void Common::ClaimAchievement(const Ref<ClaimAchievmentAction>& action) {
    RunFrame(action, [this, action] { ChangeClaimAchievement(action); });
}

void Common::GetLeague(const Ref<GetLeagueAction>& action) {
    RunFrame(action, [this, action] { ChangeGetLeague(action); });
}

// Changes nothing itself, yet as the outermost frame it still opens the undo, because a listener
// may send a command from inside the announcement and the operations of that command then nest in
// this frame.
void Common::GameStart(const Ref<JunctionGameStartAction>& action) { RunFrame(action, nullptr); }

void Common::GameComplete(const Ref<GameCompleteAction>& action) {
    RunFrame(action, [this, action] { ChangeGameComplete(action); });
}

void Common::NameCity(const Ref<NameCityAction>& action) {
    RunFrame(action, [this, action] { ChangeNameCity(action); });
}

}  // namespace Fennmoor
