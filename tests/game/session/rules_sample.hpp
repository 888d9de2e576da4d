/*
 * Gives rules tests a town whose numbers are known and a way to read what the rules did to it.
 * RulesSampleTest hands the session a town, a clock and two manager doubles that it keeps as
 * members, so a test that changes now or the contents of town changes what the rules see next. A
 * test that puts another object into town must pass it to the session as well. WatchedRulesTest
 * then turns announcements into trace lines, and ExpectRefusals compares error text, profile text
 * and trace around each refused call.
 */
#pragma once
// The rules tests' sample: a data set of their own (tests/game/session/fixtures/
// rules_sample_metadata_storage.json) and a small town on it, a rules session with a fixed clock,
// doubles of the achievement and daily-challenge managers, and a trace of the actions and the
// plain notifications the rules raise.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/notifications/BaseNotification.hpp"
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/rules/CommandFields.hpp"
#include "tests/game/session/test_support.hpp"

namespace Fennmoor::SessionTests {

// The sample's clock.
inline constexpr int SampleNow = 1'000'000;

// Declaring EventId() here hides Common's other functions of that name, so the using line is
// needed for callers to reach them on a SampleSession.
class SampleSession : public Common {
public:
    void Close() override {}
    // The base session's form; the rules' own query stays in view.
    std::string EventId() const override { return ""; }
    using Common::EventId;
};

class ChallengeManagerDouble : public IDailyChallengeManager {
public:
    // Points at the fixture's town pointer, not at a profile, so the double follows when a test
    // replaces the town. It has to be set before GetProfileChallenge is called.
    std::shared_ptr<Profile>* profile = nullptr;
    std::vector<std::string> claimed;

    std::shared_ptr<DataStorageChallengeNode> GetChallengeData(const std::string& id) override {
        auto row = std::make_shared<DataStorageChallengeNode>();
        row->challengeId = id;
        row->challengeDifficulty = 2;
        row->reward = 75;
        return row;
    }
    void CollectChallengeReward(const std::string& id) override { claimed.push_back(id); }
    // Finds the entry or appends a fresh one. The pointer returned is the one in the town's list,
    // so progress added to it is progress in the profile. DailyChallenges and its list must exist,
    // as they do in SampleTown.
    std::shared_ptr<Profile::DailyChallenge> GetProfileChallenge(const std::string& id) override {
        auto& list = (*profile)->DailyChallenges->challengeList;
        for (const auto& entry : *list) {
            if (entry->challengeId == id) return entry;
        }
        list->push_back(std::make_shared<Profile::DailyChallenge>(id, 0, false, ""));
        return list->back();
    }
};

// Each claim advances one stage: the stage read before a claim is the one claimed.
class AchievementManagerDouble : public IAchievementManager {
public:
    int stage = 0;
    // Builds a new row on each call from the current stage, so a row fetched before a claim keeps
    // its id afterwards: stage 0 gives builder_1, and the next call after the claim gives
    // builder_2. The type asked for makes no difference.
    std::shared_ptr<DataStorageAchievementNode> GetCurrentAchievementData(AchievementType) override {
        auto row = std::make_shared<DataStorageAchievementNode>();
        row->achievementId = "builder_" + std::to_string(stage + 1);
        row->xpReward = 120;
        row->hardCurrencyReward = 4;
        return row;
    }
    void CollectAchievementReward(AchievementType) override { ++stage; }
};

// Adds the entries in the order written, which matters where a test checks the order of card
// announcements. An empty list gives an empty map, not null.
inline std::shared_ptr<Profile::CardCounts> Cards(std::initializer_list<std::pair<const char*, int>> entries) {
    auto cards = std::make_shared<Profile::CardCounts>();
    for (const auto& [id, count] : entries) cards->Add(id, count);
    return cards;
}

// Seven ints follow the type, so a swapped pair compiles without complaint; times are seconds on
// the sample's clock. collectTime goes through the constructor, the rest is set on the fields.
inline std::shared_ptr<Profile::Building> Placed(const std::string& type, int junction, int plot, int level, int previousLevel,
                                                 int constructionStart, int reserve, int collectTime) {
    auto building = std::make_shared<Profile::Building>(type, junction, plot, collectTime);
    building->level = level;
    building->previousLevel = previousLevel;
    building->constructionStartTime = constructionStart;
    building->reserve = reserve;
    return building;
}

// City level 1 (150 xp) with 100 soft and 10 hard; junctions 0 and 1. On junction 0: a finished
// bakery at level 1 holding 7 coins and a finished mill at level 0 holding 5 (they like each
// other); a tower stored at level 2; two chests (one closed, one with ten minutes left); three
// fountains placed and one in stock; the spring event running with twelve hours of cool-down left.
inline std::shared_ptr<Profile> SampleTown() {
    // All objects are made anew on each call, so two sample towns share nothing and a test may
    // change one freely.
    auto town = std::make_shared<Profile>();
    EmptyCurrencies(*town);
    // Experience and city level are separate entries, and nothing here works one out from the
    // other: whoever changes 150 must check that it still belongs to level 1.
    for (auto [id, amount] : std::initializer_list<std::pair<const char*, int>>{
             {"soft", 100}, {"hard", 10}, {"xp", 150}, {"citylevel", 1}, {"bakery", 5}, {"mill", 3}, {"tower", 6}, {"fountain", 1}}) {
        town->AddCurrency(id, amount);
    }
    town->JunctionList = NewRecordList<Profile::Junction>();
    town->AddJunction(std::make_shared<Profile::Junction>(0));
    town->AddJunction(std::make_shared<Profile::Junction>(1));
    town->BuildingList = NewRecordList<Profile::Building>();
    // The last collection is at the clock itself, so no production has built up yet; it starts to
    // count when a test moves now. At 22 coins a minute, 5 seconds give 110 / 60, rounded down to
    // 1, and the reserve of 7 becomes 8.
    town->AddBuilding(Placed("bakery", 0, 0, 1, 0, SampleNow - 10000, 7, SampleNow));
    town->AddBuilding(Placed("mill", 0, 1, 0, -1, SampleNow - 10000, 5, SampleNow));
    town->InventoryBuildingList = NewRecordList<Profile::InventoryBuilding>();
    auto tower = std::make_shared<Profile::InventoryBuilding>("tower");
    tower->level = 2;
    tower->previousLevel = 2;
    town->InventoryBuildingList->push_back(tower);
    town->ChestList = NewRecordList<Profile::Chest>();
    town->AddChest(std::make_shared<Profile::Chest>(Cards({{"bakery", 2}, {"mill", 1}}), "pack_bronze", 600));
    // Second in the list, so tests reach it as index 1. openTime holds the moment it will be
    // ready, not when opening began: SampleNow + 600 leaves 600 of its 3600 seconds.
    auto opening = std::make_shared<Profile::Chest>(Cards({{"park", 1}}), "pack_gold", 3600);
    opening->openTime = SampleNow + 600;
    town->AddChest(opening);
    town->DailyCards = std::make_shared<Profile::DailyCardPack>();
    // mill is present with a count of 0, which is not the same case as an id the map lacks.
    town->DailyCards->cardMap = Cards({{"bakery", 3}, {"mill", 0}});
    town->RetentionChestCards = std::make_shared<Profile::RetentionCardPack>();
    town->RetentionChestCards->cardMap = Cards({{"park", 2}});
    town->DecorationList = NewRecordList<Profile::Decoration>();
    for (int i = 1; i <= 3; ++i) town->AddDecoration(std::make_shared<Profile::Decoration>(Profile::Coordinate(i, i, true), "fountain"));
    town->EventData = std::make_shared<Profile::Event>();
    town->EventData->serverId = "s1";
    town->EventData->eventId = "spring";
    // With its start 100 seconds back and its end a day ahead the event is live at SampleNow, and
    // stays so for tests that move the clock by a few thousand seconds.
    town->EventData->startTime = SampleNow - 100;
    town->EventData->endTime = SampleNow + 86400;
    town->EventData->gameCooldown = 600;
    town->EventsJunction = std::make_shared<Profile::EventJunction>();
    town->EventsJunction->cooldownEndTime = SampleNow + 43200;
    town->EventCards = std::make_shared<Profile::EventCardPack>();
    town->EventCards->cardMapList = NewRecordList<Profile::EventCardMap>();
    town->PremiumPrizeList = NewRecordList<Profile::EventPremiumPrize>();
    town->DailyChallenges = std::make_shared<Profile::Challenge>(0, NewRecordList<Profile::DailyChallenge>());
    town->OfferList = NewRecordList<Profile::Offer>();
    auto offer = std::make_shared<Profile::Offer>();
    offer->offerId = "starter";
    town->OfferList->push_back(offer);
    return town;
}

class RulesSampleTest : public RulesSceneTest<SampleSession> {
protected:
    RulesSampleTest() : RulesSceneTest("rules_sample_metadata_storage.json") {}

    void SetUp() override {
        RulesSceneTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so its outcome has
        // to be asked for before the session is used.
        if (HasFatalFailure()) return;
        town = SampleTown();
        session->SetOriginalPlayerProfile(town);
        // The clock reads the member at each call; assigning now in a test is enough to move time.
        session->SetClock([this] { return now; });
        challenges.profile = &town;
        session->SetChallengeManager(&challenges);
        session->SetAchievementManager(&achievements);
    }

    // Builds an action whose command has the given fields.
    template <class TAction, class TCommand>
    static std::shared_ptr<TAction> With(std::function<void(TCommand&)> fill) {
        // The command is filled before the action gets it. TCommand cannot be worked out from a
        // lambda passed as a std::function, so callers name both types.
        auto command = std::make_shared<TCommand>();
        fill(*command);
        auto action = std::make_shared<TAction>();
        action->Command = command;
        return action;
    }

    // Announces every action and plain notification the rules raise, with what tells them apart.
    void WatchEverything() {
        using C = Common;
        // Each label begins the trace lines of its action, followed by .Before or .After and then
        // the description, if there is one: Deduct.Before soft 50. A changed label or description
        // changes the lines expected by the tests that compare them.
        Watch<C::AddBuildingAction>("AddBuilding");
        Watch<C::UpgradeBuildingAction>("UpgradeBuilding");
        Watch<C::UpgradeInventoryAction>("UpgradeInventory");
        Watch<C::DemolishBuildingAction>("StoreBuilding", [](const auto& a) { return a.Swap ? "swap" : "store"; });
        Watch<C::MoveBuildingAction>("MoveBuilding");
        Watch<C::StartBuildingProductionAction>("StartProduction");
        Watch<C::FinishBuildingProductionAction>("FinishProduction");
        Watch<C::CollectJunctionAction>("CollectJunction");
        Watch<C::EventCollectJunctionAction>("EventCollectJunction");
        Watch<C::AddEventCurrencyAction>("AddEventCurrency", [](const auto& a) { return a.Id + " " + std::to_string(a.Amount); });
        Watch<C::AddXpAction>("AddXp", [](const auto& a) { return std::to_string(a.Amount) + (a.DisplayExperienceGain ? " shown" : ""); });
        Watch<C::IncrementCityLevelAction>("CityLevel");
        Watch<C::AddCurrencyAction>("Add", [](const auto& a) { return a.Type + " " + std::to_string(a.Amount); });
        Watch<C::DeductCurrencyAction>("Deduct", [](const auto& a) { return a.Type + " " + std::to_string(a.Amount); });
        Watch<C::ExchangeHardCurrencyAction>("Exchange", [](const auto& a) {
            return std::to_string(a.HardCost) + " hard for " + std::to_string(a.ExchangeAmount) + " " + a.ExchangeType;
        });
        Watch<C::AddCardsAction>("AddCards", [](const auto& a) { return a.Id + " " + std::to_string(a.Amount); });
        Watch<C::DeductCardsAction>("DeductCards", [](const auto& a) { return a.Id + " " + std::to_string(a.Amount); });
        Watch<C::AddPurchasedCardsAction>("AddPurchasedCards", [](const auto& a) { return a.Id + " " + std::to_string(a.Amount); });
        Watch<C::AddDecorationCurrencyAction>("AddDecorationCurrency");
        Watch<C::PurchaseDecorationAction>("PurchaseDecoration");
        Watch<C::AddDecorationAction>("AddDecoration");
        Watch<C::OpenChestAction>("OpenChest");
        Watch<C::OpenEventChestAction>("OpenEventChest");
        Watch<C::AddChestAction>("AddChest");
        Watch<C::NoChestReceivedAction>("NoChest");
        Watch<C::PurchaseCardAction>("PurchaseCard");
        Watch<C::PurchaseOfferAction>("PurchaseOffer");
        Watch<C::GameCompleteAction>("GameComplete");
        Watch<C::EventGameCompleteAction>("EventGameComplete");
        Watch<C::AddEventCardMapAction>("AddEventCardMap");
        Watch<C::AddEventPrizeAction>("AddEventPrize");
        Watch<C::RepairEventJunctionAction>("RepairEventJunction");
        Watch<C::ClaimAchievmentAction>("ClaimAchievement");
        Watch<C::ClaimChallengeAction>("ClaimChallenge");
        // Plain notifications have no Before and After: each gives one line, such as
        // ChestUnlockBought Gold 1.
        Watch<NotificationChestUnlockWaited>("ChestUnlockWaited", [](const auto& n) { return sys::EnumToString(n.chestRank); });
        Watch<NotificationChestUnlockBought>("ChestUnlockBought", [](const auto& n) {
            return sys::EnumToString(n.chestRank) + " " + std::to_string(n.hardCost);
        });
        Watch<NotificationCardBought>("CardBought", [](const auto& n) { return sys::EnumToString(n.rarity); });
        Watch<Quorvale::NotificationDecorationPurchased>("DecorationPurchased", [](const auto& n) {
            return n.id + " " + n.type + " " + std::to_string(n.hardCost) + " " + std::to_string(n.softCost);
        });
        Watch<NotificationBuildingMoved>("BuildingMoved", [](const auto& n) { return n.sourceBuildingType + " " + n.tragetBuildingType; });
        Watch<NotificationEventJunctionRepaired>("EventJunctionRepaired", [](const auto& n) { return std::to_string(n.cost); });
        Watch<NotificationChallengeComplete>("ChallengeComplete", [](const auto& n) { return n.difficulty + " " + n.challengId; });
        Watch<NotificationAchievementComplete>("AchievementComplete", [](const auto& n) { return n.id; });
    }

    // The plot must hold a building, since GetBuilding gives null for an empty one. The reference
    // belongs to the town in use at the call, so fetch it again after replacing the town.
    Profile::Building& At(int junction, int plot) { return *profile().GetBuilding(junction, plot); }

    // The error text of a call, or "(no error)".
    static std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }

    // A query's answer as text (true/false, a number, a text), or the text of its error.
    template <class F>
    static std::string Ask(F&& query) {
        try {
            using R = decltype(query());
            // bool comes first because it is also an arithmetic type, and std::to_string(true)
            // would give 1 in place of true.
            if constexpr (std::is_same_v<R, bool>) {
                return query() ? "true" : "false";
            } else if constexpr (std::is_arithmetic_v<R>) {
                return std::to_string(query());
            } else {
                return std::string(query());
            }
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    std::int64_t now = SampleNow;
    std::shared_ptr<Profile> town;
    ChallengeManagerDouble challenges;
    AchievementManagerDouble achievements;
};

// The sample with every announcement traced; refusals checked against their queries.
class WatchedRulesTest : public RulesSampleTest {
protected:
    void SetUp() override {
        RulesSampleTest::SetUp();
        if (HasFatalFailure()) return;
        WatchEverything();
    }

    struct Refusal {
        const char* name;
        std::function<void(Profile&)> arrange;  // on a fresh sample town; may be null
        std::function<bool()> query;            // the eligibility query the operation asks, which must say no; may be null
        std::function<void()> call;
        std::string error;
    };
    // Each operation refuses with its text, announces no After and leaves the profile as it was.
    void ExpectRefusals(const std::vector<Refusal>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            town = SampleTown();
            session->SetOriginalPlayerProfile(town);
            // Runs before the snapshot, so the changes it makes count as the starting state.
            if (c.arrange) c.arrange(*town);
            if (c.query) {
                EXPECT_FALSE(c.query());
            }
            const std::string before = ProfileText(*town);
            // Drops lines left by arrange or query, so that what follows belongs to the call
            // alone.
            TakeTrace();
            EXPECT_EQ(ErrorOf(c.call), c.error);
            // Read through the town pointer held since before the call, so the rules have to
            // restore this same Profile object, not put a new one in its place.
            EXPECT_EQ(ProfileText(*town), before);
            const auto trace = TakeTrace();
            // An empty trace is fine: the call was refused before its frame opened. Otherwise only
            // the last line is looked at, because a finished operation ends with its own After. A
            // sub-action's After in last place fails the check too.
            if (!trace.empty()) {
                EXPECT_EQ(trace.back().find(".After"), std::string::npos) << trace.back();
            }
        }
    }
};

}  // namespace Fennmoor::SessionTests
