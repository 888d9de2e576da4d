// Junctions, events, challenges, achievements, league rows, game results and the town's name.
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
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

// Applies the outcomes of games, challenges, achievements and events to the profile in use.
// Handlers with a reward read its data first, mark it collected through the manager, then pay
// through currency or experience actions and raise a notification. Handlers of server answers
// check the status code and the response body before they use them. A session without the needed
// manager is refused with an exception.
IAchievementManager& Achievements(IAchievementManager* manager) {
    if (!manager) throw sys::InvalidOperationException("The game session has no achievement manager");
    return *manager;
}

IDailyChallengeManager& Challenges(IDailyChallengeManager* manager) {
    if (!manager) throw sys::InvalidOperationException("The game session has no daily-challenge manager");
    return *manager;
}

// Builds new records in the order of the ids, with duplicates kept. Both the ordinary and the
// event challenges start from such a list, so setting them carries over no earlier progress.
RecordList<Profile::DailyChallenge> FreshChallenges(const std::vector<std::string>& ids) {
    auto list = NewRecordList<Profile::DailyChallenge>();
    for (const auto& id : ids) list->push_back(std::make_shared<Profile::DailyChallenge>(id, 0, false, ""));
    return list;
}

}  // namespace

// CommandOf throws for an action without a command, so no junction is created in that case.
void Common::ChangeAddJunction(const Ref<AddJunctionAction>& action) {
    ProfileInUse().AddJunction(std::make_shared<Profile::Junction>(CommandOf(*action).id));
}

// The price is taken before the repair; a player who cannot pay it fails after the repair.
void Common::ChangeRepairEventJunction(const Ref<RepairEventJunctionAction>& action) {
    const int price = GetEventJunctionSpeedUpCost();
    ProfileInUse().RepairEventJunction();
    auto pay = std::make_shared<DeductCurrencyAction>();
    pay->Command = action->Command;
    pay->Type = Profile::HardCurrency;
    pay->Amount = price;
    DeductConventionalCurrency(pay);
    Trigger(NotificationEventJunctionRepaired(price));
}

void Common::ChangeAddEventCurrency(const Ref<AddEventCurrencyAction>& action) {
    ProfileInUse().AddCurrency(action->Id, action->Amount);
}

// The cool-down starts whatever the answer's status.
void Common::ChangeEventGameComplete(const Ref<EventGameCompleteAction>& action) {
    Profile& profile = ProfileInUse();
    if (!profile.EventData) throw sys::NullReferenceException();
    // Computed in 64 bits because the current time plus a long cool-down could pass the 32-bit
    // range; the clamp then holds it at the maximum.
    profile.SetEventJunctionTime(ClampToInt(std::int64_t{Now()} + profile.EventData->gameCooldown));
    // A failed or empty answer ends here with the cool-down as its only effect.
    if (action->StatusCode != 200 || !action->Response) return;
    const auto& response = action->Response;
    // Cards and prizes are independent: an answer may bring either, both or neither.
    if (response->cardMap) {
        auto cards = std::make_shared<AddEventCardMapAction>();
        cards->CardMap = std::make_shared<Profile::EventCardMap>();
        cards->CardMap->cardMap = response->cardMap;
        cards->CardMap->packId = response->packId;
        cards->ServerId = response->serverEventId;
        AddEventCardMap(cards);
    }
    if (response->eventPrizes) {
        auto prize = std::make_shared<AddEventPrizeAction>();
        prize->EventPrize = response->eventPrizes;
        AddEventPrize(prize);
    }
}

void Common::ChangeAddEventCardMap(const Ref<AddEventCardMapAction>& action) {
    // Without event data the cards are recorded under an empty event id, and CanAwardEventPrizes
    // does not offer cards with an empty id.
    ProfileInUse().AddEventCardMap(EventId().value_or(""), action->CardMap, action->ServerId);
}

void Common::ChangeAddEventPrize(const Ref<AddEventPrizeAction>& action) { ProfileInUse().AddEventPrize(action->EventPrize); }

void Common::ChangeRemovePremiumPrize(const Ref<RemovePremiumPrizeAction>& action) {
    ProfileInUse().RemovePremiumPrize(CommandOf(*action).id);
}

void Common::ChangeSetChallenge(const Ref<SetChallengeAction>& action) {
    // The set is stamped with the current time, and its challenges begin anew.
    ProfileInUse().SetChallenges(std::make_shared<Profile::Challenge>(Now(), FreshChallenges(CommandOf(*action).challengeIds)));
}

void Common::ChangeSetEventChallenge(const Ref<SetEventChallengeAction>& action) {
    ProfileInUse().SetEventChallenges(std::make_shared<Profile::EventChallenge>(
        CommandOf(*action).eventId, Now(), FreshChallenges(CommandOf(*action).challengeIds)));
}

void Common::ChangeCompleteChallenge(const Ref<CompleteChallengeAction>& action) {
    const auto entry = Challenges(GetChallengeManager()).GetProfileChallenge(action->Id);
    if (!entry) throw sys::NullReferenceException();
    // Progress accumulates: 3 recorded and 2 reported make 5. The sum stops at the 32-bit limit
    // instead of wrapping to a negative amount.
    entry->amount = ClampToInt(std::int64_t{entry->amount} + action->Amount);
}

void Common::ChangeClaimChallenge(const Ref<ClaimChallengeAction>& action) {
    const std::string& id = CommandOf(*action).challengeId;
    auto& challenges = Challenges(GetChallengeManager());
    const auto data = challenges.GetChallengeData(id);
    // An unknown challenge fails here, before the reward is marked as collected or any currency is
    // paid.
    if (!data) throw sys::NullReferenceException();
    challenges.CollectChallengeReward(id);
    auto reward = std::make_shared<AddCurrencyAction>();
    reward->Command = action->Command;
    reward->Type = Profile::SoftCurrency;
    reward->Amount = data->reward;
    reward->DisplayCurrencyCounting = false;
    AddConventionalCurrency(reward);
    Trigger(NotificationChallengeComplete(std::to_string(data->challengeDifficulty), id));
}

// The stage read before the claim is the one being claimed.
void Common::ChangeClaimAchievement(const Ref<ClaimAchievmentAction>& action) {
    const AchievementType type = CommandOf(*action).type;
    auto& achievements = Achievements(GetAchievementManager());
    const auto node = achievements.GetCurrentAchievementData(type);
    // Checked before the collection, so a type with no current stage changes nothing.
    if (!node) throw sys::NullReferenceException();
    achievements.CollectAchievementReward(type);
    auto xp = std::make_shared<AddXpAction>();
    // The payments below use the node read earlier. Asking the manager again after the collection
    // could give the next stage's rewards.
    xp->Amount = node->xpReward;
    xp->DisplayExperienceGain = true;
    AddXp(xp);
    auto hard = std::make_shared<AddCurrencyAction>();
    hard->Command = action->Command;
    hard->Type = Profile::HardCurrency;
    hard->Amount = node->hardCurrencyReward;
    hard->DisplayCurrencyCounting = false;
    AddConventionalCurrency(hard);
    Trigger(NotificationAchievementComplete(node->achievementId));
}

void Common::ChangeGetLeague(const Ref<GetLeagueAction>& action) {
    // With any other status, or without a body, the league rows already held stay as they are.
    if (action->StatusCode == 200 && action->Response) SetLeaguePlayers(action->Response->leagueSummary);
}

void Common::ChangeGameComplete(const Ref<GameCompleteAction>& action) {
    // Two answers mean that no chest was won: status 204, and status 200 without a body. Status
    // 200 with a body adds the chest, and other statuses do nothing, so a failed request is not
    // reported as a game without a chest.
    if (action->StatusCode == 204 || (action->StatusCode == 200 && !action->Response)) {
        NoChestRecieved(std::make_shared<NoChestReceivedAction>());
    } else if (action->StatusCode == 200) {
        auto chest = std::make_shared<AddChestAction>();
        chest->Chest = action->Response;
        AddChest(chest);
    }
}

void Common::ChangeNameCity(const Ref<NameCityAction>& action) { ProfileInUse().cityName = CommandOf(*action).cityName; }

}  // namespace Fennmoor
