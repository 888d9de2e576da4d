// Junctions, events, challenges, achievements, league rows and game results, on the sample town.
#include "tests/game/session/rules_sample.hpp"

namespace Fennmoor::SessionTests {
namespace {

using C = Common;

class ResultRules : public WatchedRulesTest {
protected:
    // Builds the action as it stands once the server has answered. Without a chest Response stays
    // null, as for an answer with no body; the status is set separately so that the two can
    // disagree, as in the server error case that still carries a chest.
    std::shared_ptr<C::GameCompleteAction> Completed(int status, bool withChest) {
        auto action = std::make_shared<C::GameCompleteAction>();
        action->StatusCode = status;
        if (withChest) action->Response = std::make_shared<C::ChestResponse>(Profile::Chest(Cards({{"mill", 1}}), "pack_bronze", 900));
        return action;
    }
};

// The sample town holds two chests, so 2 means nothing was added and 3 means the answer's chest
// was. A successful status without a body is treated like 204, while 500 announces neither outcome
// and ignores the chest it carries.
TEST_F(ResultRules, AGameResultAddsItsChestOrAnnouncesThatThereIsNone) {
    struct Case {
        const char* name;
        int status;
        bool withChest;
        std::vector<std::string> trace;
        std::size_t chests;
    } cases[] = {
        {"no content", 204, false, {"GameComplete.Before", "NoChest.Before", "NoChest.After", "GameComplete.After"}, 2},
        {"a chest", 200, true, {"GameComplete.Before", "AddChest.Before", "AddChest.After", "GameComplete.After"}, 3},
        {"success without a body", 200, false, {"GameComplete.Before", "NoChest.Before", "NoChest.After", "GameComplete.After"}, 2},
        {"a server error", 500, true, {"GameComplete.Before", "GameComplete.After"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own town, since the chest added by the second case would otherwise
        // raise the count for those after it.
        town = SampleTown();
        session->SetOriginalPlayerProfile(town);
        auto action = Completed(c.status, c.withChest);
        session->GameComplete(action);
        EXPECT_EQ(TakeTrace(), c.trace);
        ASSERT_EQ(town->ChestList->size(), c.chests);
        if (c.chests == 3) {
            // Compares pointers: the list holds the very object the response carried, not a copy.
            EXPECT_EQ(town->ChestList->back(), action->Response);
        }
    }
}

// A failed event game still starts the cool-down, at the clock plus the event's gameCooldown of
// 600, replacing the twelve hours the sample starts with. Cards and prize depend on the successful
// answer.
TEST_F(ResultRules, AnEventGameStartsTheCoolDownAndKeepsItsCardsAndPrize) {
    auto failed = std::make_shared<C::EventGameCompleteAction>();
    failed->StatusCode = 500;
    session->EventGameComplete(failed);
    EXPECT_EQ(town->EventsJunction->cooldownEndTime, SampleNow + 600);
    EXPECT_TRUE(town->EventCards->cardMapList->empty());
    TakeTrace();

    // The clock moves on so that the second cool-down differs from the first: 5000 + 600 gives
    // SampleNow + 5600.
    now = SampleNow + 5000;
    auto won = std::make_shared<C::EventGameCompleteAction>();
    won->StatusCode = 200;
    won->Response = std::make_shared<C::EventChestResponse>();
    won->Response->cardMap = Cards({{"bakery", 2}});
    won->Response->packId = "pack_gold";
    won->Response->serverEventId = "s1";
    won->Response->eventPrizes = std::make_shared<Profile::EventPremiumPrize>(7, "scooter");
    session->EventGameComplete(won);
    EXPECT_THAT(TakeTrace(), ElementsAre("EventGameComplete.Before", "AddEventCardMap.Before", "AddEventCardMap.After", "AddEventPrize.Before",
                                         "AddEventPrize.After", "EventGameComplete.After"));
    EXPECT_EQ(town->EventsJunction->cooldownEndTime, SampleNow + 5600);
    ASSERT_EQ(town->EventCards->cardMapList->size(), 1u);
    EXPECT_EQ(town->EventCards->cardMapList->front()->packId, "pack_gold");
    // The answer sets no spring; the id matches the event running in the sample town, while packId
    // comes from the answer.
    EXPECT_EQ(town->EventCards->eventId, "spring");
    EXPECT_EQ(town->EventCards->serverEventId, "s1");
    ASSERT_EQ(town->PremiumPrizeList->size(), 1u);
    EXPECT_EQ(town->PremiumPrizeList->front()->prizeId, "scooter");

    auto claim = With<C::RemovePremiumPrizeAction, C::ClaimPremiumPrizeCommand>([](auto& c) { c.id = "scooter"; });
    session->RemovePremiumPrize(claim);
    EXPECT_TRUE(town->PremiumPrizeList->empty());
}

// Event points are the bonus plus the points; the game's coins are not paid out.
TEST_F(ResultRules, EventPointsGoToTheLiveEventsCurrency) {
    // 40 points and a bonus of 6 make one payment of 46. soft stays at the sample's 100 although
    // Amount is set as well.
    auto collected = std::make_shared<C::EventCollectJunctionAction>();
    collected->Amount = 40;
    collected->EventAmount = 40;
    collected->BonusCollected = 6;
    session->EventCollectJunction(collected);
    EXPECT_THAT(TakeTrace(), ElementsAre("EventCollectJunction.Before", "AddEventCurrency.Before spring 46", "AddEventCurrency.After spring 46",
                                         "EventCollectJunction.After"));
    EXPECT_EQ(town->GetCurrency("spring"), 46);
    EXPECT_EQ(town->GetCurrency("soft"), 100);
}

// The sample's cool-down has 43200 seconds left, 12 hours, and at 1.5 an hour that costs 18. The
// town holds 10 + 20 = 30 hard, so 12 remain, too few for the second repair below.
TEST_F(ResultRules, RepairingTheEventJunctionPaysItsCoolDownPrice) {
    town->AddCurrency("hard", 20);
    session->RepairEventJunction(std::make_shared<C::RepairEventJunctionAction>());
    EXPECT_THAT(TakeTrace(), ElementsAre("RepairEventJunction.Before", "Deduct.Before hard 18", "Deduct.After hard 18",
                                         "EventJunctionRepaired 18", "RepairEventJunction.After"));
    EXPECT_EQ(town->EventsJunction->cooldownEndTime, 0);
    EXPECT_EQ(town->GetCurrency("hard"), 12);
    town->EventsJunction->cooldownEndTime = SampleNow + 86400;  // 24 × 1.5 = 36 with 12 held
    EXPECT_EQ(ErrorOf([&] { session->RepairEventJunction(std::make_shared<C::RepairEventJunctionAction>()); }), "Currency has gone negative");
}

TEST_F(ResultRules, ChallengesAreSetCountedAndClaimed) {
    auto set = [&](std::vector<std::string> ids) {
        session->SetChallenge(With<C::SetChallengeAction, C::SetChallengeCommand>([&](auto& c) { c.challengeIds = ids; }));
    };
    set({"pass_vans", "pass_buses"});
    // Moving the clock shows that the second call stamps its own time; it also replaces the
    // earlier list instead of adding to it.
    now = SampleNow + 10;
    set({"pass_bikes"});
    ASSERT_EQ(town->DailyChallenges->challengeList->size(), 1u);
    EXPECT_EQ(town->DailyChallenges->challengeList->front()->challengeId, "pass_bikes");
    EXPECT_EQ(town->DailyChallenges->timeGenerated, SampleNow + 10);

    auto completed = std::make_shared<C::CompleteChallengeAction>();
    completed->Id = "pass_bikes";
    completed->Amount = 4;
    session->CompleteChallenge(completed);
    // Progress adds up: 4 and 4 make 8 on the same entry.
    session->CompleteChallenge(completed);
    EXPECT_EQ(town->DailyChallenges->challengeList->front()->amount, 8);
    TakeTrace();

    // The amount and the difficulty come from the manager double's row (75 and 2), so soft goes
    // from 100 to 175. The notification follows the payment.
    session->ClaimChallenge(With<C::ClaimChallengeAction, C::ClaimChallengeCommand>([](auto& c) { c.challengeId = "pass_bikes"; }));
    EXPECT_THAT(TakeTrace(), ElementsAre("ClaimChallenge.Before", "Add.Before soft 75", "Add.After soft 75", "ChallengeComplete 2 pass_bikes",
                                         "ClaimChallenge.After"));
    EXPECT_THAT(challenges.claimed, ElementsAre("pass_bikes"));
    EXPECT_EQ(town->GetCurrency("soft"), 175);

    session->SetEventChallenge(With<C::SetEventChallengeAction, C::SetEventChallengeCommand>([](auto& c) {
        c.eventId = "spring";
        c.challengeIds = {"event_vans"};
    }));
    ASSERT_TRUE(town->EventDailyChallenges);
    EXPECT_EQ(town->EventDailyChallenges->eventId, "spring");
    EXPECT_EQ(town->EventDailyChallenges->challengeList->front()->challengeId, "event_vans");
}

// Its experience (and the level it reaches) first, then its hard currency, then the notification.
TEST_F(ResultRules, ClaimingAnAchievementPaysTheStageBeingClaimed) {
    // The sample's 150 experience plus 120 makes 270, enough for level 2, and hard goes from 10 to
    // 14. The name builder_1 in the trace shows that the stage's row was read before the manager
    // advanced; read afterwards it would be builder_2.
    session->ClaimAchievement(With<C::ClaimAchievmentAction, C::ClaimAchievementCommand>([](auto& c) { c.type = AchievementType::Builder; }));
    EXPECT_THAT(TakeTrace(), ElementsAre("ClaimAchievement.Before", "AddXp.Before 120 shown", "CityLevel.Before 2", "CityLevel.After 2",
                                         "AddXp.After 120 shown", "Add.Before hard 4", "Add.After hard 4", "AchievementComplete builder_1",
                                         "ClaimAchievement.After"));
    EXPECT_EQ(achievements.stage, 1);
    EXPECT_EQ(town->GetCurrency("hard"), 14);
}

TEST_F(ResultRules, LeagueRowsJunctionsAndTheTownsName) {
    // The rows are there from the start, so the null list after status 500 shows that the status
    // decides and not the presence of a body. With 200 the session keeps the same list object.
    auto league = std::make_shared<C::GetLeagueAction>();
    league->StatusCode = 500;
    league->Response = std::make_shared<LeaguePlayerSummaryResponse>();
    league->Response->leagueSummary = NewRecordList<Profile::LeaguePlayer>();
    league->Response->leagueSummary->push_back(std::make_shared<Profile::LeaguePlayer>("Ada", 90, 3));
    session->GetLeague(league);
    EXPECT_FALSE(session->leaguePlayersList());
    league->StatusCode = 200;
    session->GetLeague(league);
    EXPECT_EQ(session->leaguePlayersList(), league->Response->leagueSummary);

    // The sample already has junction 1, so it is taken out first; otherwise JunctionUnlocked(1)
    // would be true without AddJunction doing anything.
    town->RemoveJunction(town->JunctionMap()[1]);
    session->AddJunction(With<C::AddJunctionAction, C::AddJunctionCommand>([](auto& c) { c.id = 1; }));
    EXPECT_TRUE(session->JunctionUnlocked(1));
    session->NameCity(With<C::NameCityAction, C::NameCityCommand>([](auto& c) { c.cityName = "Reedby"; }));
    EXPECT_EQ(town->cityName, "Reedby");
}

}  // namespace
}  // namespace Fennmoor::SessionTests
