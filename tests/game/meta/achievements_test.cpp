// The achievements: which game event moves which achievement, the stages and their fractions,
// and the claim through the rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/junction/JunctionNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "tests/game/meta/meta_managers_fixture.hpp"

namespace Fennmoor::MetaTests {
namespace {

using Type = AchievementType;
using Rank = DataStorageCardPack::Rank;
using Mode = Common::ActionNotification::Mode;

// Each test fires events at the scene's achievement manager through Raise or Announce and then
// reads the amounts back from the profile. SetUp patches the achievement data and enters the map
// before it takes the manager from the scene, because scene is dereferenced there and has to
// exist. The session gets the same manager, so commands sent through it and the direct checks work
// on one object.
class AchievementsTest : public MetaManagersTest {
protected:
    void SetUp() override {
        MetaManagersTest::SetUp();
        PatchAchievements();
        EnterMap();
        session().SetAchievementManager(scene->achievements);
    }
    AchievementManager& achievements() { return *scene->achievements; }
    int Amount(Type type) { return achievements().GetProfileAchievement(type)->amount; }
    // Returns only the types that have moved, so a table row lists just its expected changes and a
    // stray move shows up as an extra entry. Collector is left out because its amount follows the
    // building cards held, not the events raised here.
    std::map<Type, int> Amounts() {
        std::map<Type, int> out;
        // Walks the enum by casting 0 to TypeCount - 1, which relies on the enumerators running
        // from 0 without gaps.
        for (int value = 0; value < AchievementManager::TypeCount; ++value) {
            const auto type = static_cast<Type>(value);
            if (type != Type::Collector && Amount(type) != 0) out[type] = Amount(type);
        }
        return out;
    }
    // The table's cases share one profile, so the amounts go back to 0 before each one. Currencies
    // are not touched here.
    void Reset() {
        for (int value = 0; value < AchievementManager::TypeCount; ++value) achievements().SetAchievementAmount(static_cast<Type>(value), 0);
    }
    // Builds the parameters of an ended event game. The end state decides the result: Victory
    // moves TicketBooth and PerfectHost, TrafficJam moves TicketBooth alone.
    static AnalyticsParameters EndState(GameState state) {
        AnalyticsParameters parameters;
        parameters.Add("End_State", state);
        return parameters;
    }
};

TEST_F(AchievementsTest, EachEventMovesItsAchievements) {
    struct Case {
        const char* name;
        bool guided;
        std::function<void(AchievementsTest&)> raise;
        // The complete expected result, not a subset: an empty map means that none of the types in
        // Amounts may move.
        std::map<Type, int> change;
    };
    // Row order matters for "fair": the first-game row has to come before the one that adds that
    // currency, since Reset does not take it away. In the onboarding rows game starts and target
    // scores count nothing, while upgrades and city levels still count.
    const Case cases[] = {
        {"placed building upgraded", false, [](auto& t) { t.Announce(Common::UpgradeBuildingAction{}); }, {{Type::Builder, 1}}},
        {"stored building upgraded", false, [](auto& t) { t.Announce(Common::UpgradeInventoryAction{}); }, {{Type::Builder, 1}}},
        {"an upgrade announced before", false, [](auto& t) { t.Announce(Common::UpgradeBuildingAction{}, Mode::Before); }, {}},
        {"city level", false, [](auto& t) { t.Announce(Common::IncrementCityLevelAction{}); }, {{Type::Fennmoor, 1}}},
        {"game started", false, [](auto& t) { t.Raise(NotificationGamePlayStarted()); }, {{Type::PowerPlayer, 1}}},
        {"first game of a new event", false, [](auto& t) { t.Raise(NotificationEventGamePlayStarted("fair")); },
         {{Type::PowerPlayer, 1}, {Type::Festivals, 1}}},
        {"a later game of the event", false,
         [](auto& t) {
             // Holding some of the event's currency is what makes this a later game, so Festivals
             // stays still and only PowerPlayer moves.
             t.profile().AddCurrency("fair", 10);
             t.Raise(NotificationEventGamePlayStarted("fair"));
         },
         {{Type::PowerPlayer, 1}}},
        {"event game won", false, [](auto& t) { t.Raise(NotificationEventGamePlayEnded(EndState(GameState::Victory))); },
         {{Type::TicketBooth, 1}, {Type::PerfectHost, 1}}},
        {"event game lost", false, [](auto& t) { t.Raise(NotificationEventGamePlayEnded(EndState(GameState::TrafficJam))); },
         {{Type::TicketBooth, 1}}},
        {"event prize", false, [](auto& t) { t.Raise(Quorvale::NotificationEventPrizeEarned("p", "gold", 3)); }, {{Type::PrizeWinner, 1}}},
        {"target score", false, [](auto& t) { t.Raise(NotificationTargetScoreReached(true)); }, {{Type::Flawless, 1}}},
        {"target score not for achievements", false, [](auto& t) { t.Raise(NotificationTargetScoreReached(false)); }, {}},
        {"Friend chest waited", false, [](auto& t) { t.Raise(NotificationChestUnlockWaited(Rank::Friend)); },
         {{Type::LockSmith, 1}, {Type::Social, 1}}},
        {"Gold chest bought", false, [](auto& t) { t.Raise(NotificationChestUnlockBought(Rank::Gold, 9)); }, {{Type::LockSmith, 1}}},
        {"challenge", false, [](auto& t) { t.Raise(NotificationChallengeComplete("1", "c")); }, {{Type::Challenger, 1}}},
        {"common card", false, [](auto& t) { t.Raise(NotificationCardBought(Rarity::Common)); }, {{Type::Wholesale, 1}}},
        {"rare card", false, [](auto& t) { t.Raise(NotificationCardBought(Rarity::Rare)); }, {{Type::BulkBuy, 1}}},
        {"epic card", false, [](auto& t) { t.Raise(NotificationCardBought(Rarity::Epic)); }, {{Type::BigSpender, 1}}},
        {"rack-up", false, [](auto& t) { t.Raise(NotificationRackupScreenConfirmed(true, true, false, 0, 340)); }, {{Type::BigMoney, 340}}},
        {"onboarding: game started", true, [](auto& t) { t.Raise(NotificationGamePlayStarted()); }, {}},
        {"onboarding: event game started", true, [](auto& t) { t.Raise(NotificationEventGamePlayStarted("fair")); }, {}},
        {"onboarding: target score", true, [](auto& t) { t.Raise(NotificationTargetScoreReached(true)); }, {}},
        {"onboarding: upgrade", true, [](auto& t) { t.Announce(Common::UpgradeBuildingAction{}); }, {{Type::Builder, 1}}},
        {"onboarding: city level", true, [](auto& t) { t.Announce(Common::IncrementCityLevelAction{}); }, {{Type::Fennmoor, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The onboarding state is stored before the event is raised, so the event is judged under
        // it. Guided rows run in the middle of onboarding, the others after it.
        Store(c.guided ? State::UpgradeBuilding : State::Done);
        c.raise(*this);
        EXPECT_EQ(Amounts(), c.change);
    }
}

TEST_F(AchievementsTest, VisitingCountsIntoTheOwnProfile) {
    auto friendProfile = std::make_shared<Profile>();
    friendProfile->Reset(*scene->data->OnboardingGlobals());
    session().SetVisitedPlayerProfile(friendProfile);
    session().SetVisiting(true);
    Raise(NotificationChestUnlockWaited(Rank::Friend));
    // Visiting covers only the event itself and ends before the amounts are read.
    session().SetVisiting(false);
    EXPECT_EQ(Amount(Type::Social), 1);
    std::shared_ptr<Profile::Achievement> visited;
    // Passes when the friend has no "social" entry or has one still at 0. The lookup comes first,
    // so visited is read only if it was found.
    EXPECT_TRUE(!friendProfile->AchievementMap().TryGetValue("social", visited) || visited->amount == 0);
}

TEST_F(AchievementsTest, StagesFractionsAndCompletion) {
    // The entry is the live record: values written to it below are seen by the manager's next call
    // without a setter.
    auto entry = achievements().GetProfileAchievement(Type::Builder);
    entry->amount = 7;
    // The number of claimed stages also picks the current one, so 1 selects "builder1", the second
    // stage.
    entry->claimed = 1;
    // 7 / 20 = 0.35, which fits a goal of 20 for this stage. The 25 set further down is past it,
    // so the stage becomes collectable.
    EXPECT_FLOAT_EQ(achievements().GetAchievementCurrentStageCompleteFraction(Type::Builder), 0.35f);
    EXPECT_FALSE(achievements().IsCurrentAchievementStageComplete(Type::Builder));
    EXPECT_FALSE(achievements().IsAnAchievementReadyToCollect());
    EXPECT_EQ(achievements().GetCurrentAchievementData(Type::Builder)->achievementId, "builder1");
    entry->amount = 25;
    EXPECT_TRUE(achievements().IsAnAchievementReadyToCollect());
    // With 3 claimed the type is complete, and the current data stays on the last stage,
    // "builder2", instead of running past the end.
    entry->claimed = 3;
    EXPECT_TRUE(achievements().IsAchievementTypeComplete(Type::Builder));
    EXPECT_EQ(achievements().GetCurrentAchievementData(Type::Builder)->achievementId, "builder2");
    EXPECT_FALSE(achievements().IsAnAchievementReadyToCollect()) << "a complete type waits for nothing";
    // 3 is a valid finished state, but 5 is beyond the stages and counts as an error, not as
    // complete.
    entry->claimed = 5;
    // Caught by hand because the message is checked too. ADD_FAILURE is reached only if the call
    // returns normally.
    try {
        achievements().IsAchievementTypeComplete(Type::Builder);
        ADD_FAILURE() << "no error";
    } catch (const sys::ArgumentOutOfRangeException& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Cannot find meta for achievement: Builder at level 5"));
    }
}

// Collector counts kinds of card, not copies: two bakery cards give 1.
TEST_F(AchievementsTest, CollectorCountsTheBuildingCardsHeld) {
    profile().AddCurrency("bakery", 2);
    achievements().RefreshInfo();
    EXPECT_EQ(Amount(Type::Collector), 1);
    Common::AddCardsAction cards("mill", 1);
    // The card is put into the profile before the announcement, because the amount is taken from
    // what is held. It goes from 1 to 2 with no RefreshInfo call in between.
    profile().AddCurrency("mill", 1);
    Announce(cards);
    EXPECT_EQ(Amount(Type::Collector), 2);
}

TEST_F(AchievementsTest, TheClaimCollectsTheStageAndPaysIt) {
    std::vector<std::string> events;
    // Listens before the claim is sent, and stores each event as its name, a space and its "Type"
    // parameter.
    Hear<NotificationSendCustomAnalyticsEvent>([&](const NotificationSendCustomAnalyticsEvent& n) {
        events.push_back(n.eventName() + " " + n.parameters().Item("Type").Get<std::string>());
    });
    achievements().SetAchievementAmount(Type::PowerPlayer, 1);
    // Read before the claim, so the check below measures the payment of 1 and not the starting
    // balance.
    const int hard = profile().GetCurrency(Profile::HardCurrency);
    auto command = session().CreateCommand<Common::ClaimAchievementCommand>();
    // The key and the enum value are both filled in and have to name the same type.
    command->achievementType = IAchievementManager::GetAchievementTypeKey(Type::PowerPlayer);
    command->type = Type::PowerPlayer;
    session().SendMessage(command);
    auto entry = achievements().GetProfileAchievement(Type::PowerPlayer);
    EXPECT_EQ(entry->claimed, 1);
    EXPECT_EQ(entry->amount, 1) << "progress carries on from the same total";
    EXPECT_EQ(profile().GetCurrency(Profile::HardCurrency), hard + 1);
    EXPECT_THAT(events, ::testing::Contains("Achievment_Collected PowerPlayer"));
}

}  // namespace
}  // namespace Fennmoor::MetaTests
