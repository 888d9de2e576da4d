// The rules engine's frame: Before, the change, After; cascades of sub-actions inside the outer
// pair; commands sent from inside an announcement; refused and failed operations leave the
// profile as it was.
#include "tests/game/session/test_support.hpp"

namespace Fennmoor::SessionTests {
namespace {

using ::testing::ElementsAre;

// The town starts with 50 experience, 100 soft and 3 bakery cards. The level steps sit inside the
// AddXpAction pair, and the whole cascade sits inside the AddBuildingAction pair: experience
// first, then soft, then cards.
TEST_F(RulesFrameTest, ANewBuildingAnnouncesItsWholeCascadeInCallOrder) {
    session->buildingXp = 300;  // 350 in all: levels 1, 2 and 3
    session->buildingSoft = 40;
    session->buildingCards = 2;
    auto action = std::make_shared<Common::AddBuildingAction>();
    session->AddBuilding(action);

    EXPECT_THAT(TakeTrace(), ElementsAre("AddBuildingAction.Before", "AddXpAction.Before", "IncrementCityLevelAction.Before 1",
                                         "IncrementCityLevelAction.After 1", "IncrementCityLevelAction.Before 2",
                                         "IncrementCityLevelAction.After 2", "IncrementCityLevelAction.Before 3",
                                         "IncrementCityLevelAction.After 3", "AddXpAction.After", "DeductCurrencyAction.Before",
                                         "DeductCurrencyAction.After", "DeductCardsAction.Before", "DeductCardsAction.After",
                                         "AddBuildingAction.After"));
    EXPECT_EQ(profile().CityLevel(), 3);
    EXPECT_EQ(profile().Xp(), 350);
    EXPECT_EQ(profile().GetCurrency("soft"), 60);
    EXPECT_EQ(profile().GetCurrency("bakery"), 1);
    // The action hands back the building that now stands on the plot, the same object and not a
    // copy.
    EXPECT_EQ(action->profileBuilding, profile().GetBuilding(0, 1));
    EXPECT_EQ(action->mode, Common::ActionNotification::Mode::Invalid);
}

TEST_F(RulesFrameTest, ListenersSeeTheStateBeforeAndAfterTheChangeIncludingSubActions) {
    session->buildingXp = 60;
    session->buildingSoft = 40;
    std::vector<std::string> seen;
    // Reads the profile while the announcement is being made, not afterwards. Only the outer
    // action's lines are kept: rfind with position 0 tests for a prefix.
    onAnnounce = [&](const std::string& line) {
        if (line.rfind("AddBuildingAction", 0) == 0) {
            seen.push_back(line + " soft=" + std::to_string(profile().GetCurrency("soft")) +
                           " level=" + std::to_string(profile().CityLevel()));
        }
    };
    session->AddBuilding(std::make_shared<Common::AddBuildingAction>());
    // 50 + 60 = 110 experience reaches level 1. Before shows the untouched town; After comes once
    // both sub-actions have been applied, so it shows the level and the 100 - 40 = 60 soft
    // together.
    EXPECT_THAT(seen, ElementsAre("AddBuildingAction.Before soft=100 level=0", "AddBuildingAction.After soft=60 level=1"));
}

// The totals are 100, 99 and 10050. A total equal to the threshold counts as reached, one below it
// does not, and a huge gain ends at level 4 instead of looking for a level past the last.
TEST_F(RulesFrameTest, ExperienceStopsAtTheMaximumLevelAndCountsTheExactThreshold) {
    struct Case {
        int xp;
        int level;
    } cases[] = {{50, 1}, {49, 0}, {10000, 4}};  // 50 + 50 is exactly level 1
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xp);
        // Experience and level build up in the profile, so each case needs a new town.
        session->SetOriginalPlayerProfile(Town());
        auto action = std::make_shared<Common::AddXpAction>();
        action->Amount = c.xp;
        session->AddXp(action);
        EXPECT_EQ(profile().CityLevel(), c.level);
    }
}

TEST_F(RulesFrameTest, ACommandSentFromInsideAnAnnouncementRunsItsFrameNestedInTheCurrentOne) {
    onAnnounce = [&](const std::string& line) {
        // Without this guard the gift's own announcements would send another gift, and so on
        // without end.
        if (line != "AddXpAction.Before") return;
        auto gift = session->Common::CreateCommand<GiftCoinsCommand>();
        gift->amount = 7;
        session->SendMessage(gift);
        // Written straight after SendMessage returns: soft is already 100 + 7 and the sender holds
        // the message, so the command is applied and passed on at once, not queued until the outer
        // frame ends.
        Trace().push_back("sent, soft=" + std::to_string(profile().GetCurrency("soft")) + " sender has " +
                          std::to_string(sender.sent.size()));
    };
    auto action = std::make_shared<Common::AddXpAction>();
    action->Amount = 10;
    session->AddXp(action);
    EXPECT_THAT(TakeTrace(), ElementsAre("AddXpAction.Before", "AddCurrencyAction.Before", "AddCurrencyAction.After",
                                         "sender.SendMessage", "sent, soft=107 sender has 1", "AddXpAction.After"));
}

TEST_F(RulesFrameTest, RefusedOperationsRaiseTheirTextAndChangeNothing) {
    // One text serves for all the cases, because each must leave the profile unchanged.
    const std::string before = ProfileText(profile());
    // An empty announced list means the call was refused before its frame opened. A lone Before
    // means the error came from inside the frame, after listeners had been told; no After follows.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string error;
        std::vector<std::string> announced;
    } cases[] = {
        {"add a meta currency as conventional",
         [&] {
             auto action = std::make_shared<Common::AddCurrencyAction>();
             action->Type = "xp";
             session->AddConventionalCurrency(action);
         },
         "Use the specific action type for adding xp currency", {}},
        {"deduct a card id as conventional",
         [&] {
             auto action = std::make_shared<Common::DeductCurrencyAction>();
             action->Type = "bakery";
             session->DeductConventionalCurrency(action);
         },
         "Use the specific action type for adding bakery currency", {}},
        {"more soft than held",
         [&] {
             auto action = std::make_shared<Common::DeductCurrencyAction>();
             action->Type = "soft";
             // One more than the 100 held, the smallest amount that must be refused.
             action->Amount = 101;
             session->DeductConventionalCurrency(action);
         },
         "Currency has gone negative", {"DeductCurrencyAction.Before"}},
        {"city level as meta currency", [&] { session->AddMetaCurrency(nullptr, "citylevel", 1, false); },
         "Adding cityLevel currency is not implemented", {}},
        {"unknown meta currency", [&] { session->AddMetaCurrency(nullptr, "unicorn", 1, false); },
         "Unknown meta currency type: unicorn", {}},
        {"deduct experience", [&] { session->DeductMetaCurrency(nullptr, "xp", 1); },
         "Deducting XP currency is not implemented", {}},
        {"deduct the city level", [&] { session->DeductMetaCurrency(nullptr, "citylevel", 1); },
         "Deducting cityLevel currency is not implemented", {}},
        {"negative card count", [&] { session->AddCards(std::make_shared<Common::AddCardsAction>("bakery", -1)); },
         "Cannot supply negative values to card modification actions", {}},
        {"an action built without its command", [&] { session->UpgradeBuilding(std::make_shared<Common::UpgradeBuildingAction>()); },
         "Argument cannot be null.\nParameter name: Command", {"UpgradeBuildingAction.Before"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = "(no error)";
        try {
            c.call();
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(TakeTrace(), c.announced);
        EXPECT_EQ(ProfileText(profile()), before);
    }
}

// By the time failAfterPaying raises the error, experience, the level and soft have all changed.
// Putting the town back is thus more than skipping the building: the sub-actions' changes have to
// be undone too.
TEST_F(RulesFrameTest, AChangeThatFailsAfterItsSubActionsLeavesTheProfileAsItWas) {
    const std::string before = ProfileText(profile());
    session->buildingXp = 100;
    session->buildingSoft = 40;
    session->failAfterPaying = true;
    auto action = std::make_shared<Common::AddBuildingAction>();
    try {
        session->AddBuilding(action);
        // Reached only when no exception was thrown; FAIL records the failure and returns from the
        // test.
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Not able to add this building");
    }
    // The sub-actions were announced; the outer action's After never was.
    EXPECT_THAT(TakeTrace(), ElementsAre("AddBuildingAction.Before", "AddXpAction.Before", "IncrementCityLevelAction.Before 1",
                                         "IncrementCityLevelAction.After 1", "AddXpAction.After", "DeductCurrencyAction.Before",
                                         "DeductCurrencyAction.After"));
    EXPECT_EQ(ProfileText(profile()), before);
    EXPECT_EQ(profile().GetBuilding(0, 1), nullptr);  // the plot cache was rebuilt from the restored list
}

TEST_F(RulesFrameTest, MetaCurrencyGoesToTheOperationOfItsKind) {
    struct Case {
        const char* id;
        bool add;
        std::string announced;
        std::string currency;
        // The starting balances are 100 soft, 5 hard, 50 experience, 3 bakery cards and no
        // benches, and each case moves 3. Taking 3 cards of 3 is allowed: a balance may reach
        // zero.
        int after;
    } cases[] = {
        {"soft", true, "AddCurrencyAction", "soft", 103},
        {"hard", false, "DeductCurrencyAction", "hard", 2},
        {"xp", true, "AddXpAction", "xp", 53},
        {"bakery", true, "AddCardsAction", "bakery", 6},
        {"bench", true, "AddDecorationCurrencyAction", "bench", 3},
        {"bakery", false, "DeductCardsAction", "bakery", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.add ? " add" : " deduct"));
        session->SetOriginalPlayerProfile(Town());
        if (c.add) session->AddMetaCurrency(nullptr, c.id, 3, false);
        else session->DeductMetaCurrency(nullptr, c.id, 3);
        EXPECT_EQ(TakeTrace(), (std::vector<std::string>{c.announced + ".Before", c.announced + ".After"}));
        EXPECT_EQ(profile().GetCurrency(c.currency), c.after);
    }
}

TEST_F(RulesFrameTest, TheDecorationPurchaseIsAnnouncedTwiceOverOnOneObject) {
    auto action = std::make_shared<Common::PurchaseDecorationAction>();
    action->hard = 2;
    // The modes are read from the one action object during each announcement. Its mode is
    // rewritten as the frames go on, so looking at it after the call would show only the last
    // value.
    std::vector<Common::ActionNotification::Mode> modes;
    onAnnounce = [&](const std::string& line) {
        if (line.rfind("PurchaseDecorationAction", 0) == 0) modes.push_back(action->mode);
    };
    session->PurchaseDecoration(action);
    using Mode = Common::ActionNotification::Mode;
    EXPECT_THAT(modes, ElementsAre(Mode::Before, Mode::Before, Mode::After, Mode::After));
    EXPECT_EQ(profile().GetCurrency("hard"), 3);
    EXPECT_EQ(profile().GetCurrency("bench"), 1);
}

TEST_F(RulesFrameTest, WhileVisitingTheRulesChangeTheVisitedTownButReceivedCardsGoToTheOwnOne) {
    // Both towns come from Town() with the same balances, so any difference below comes from the
    // two calls: 100 + 5 soft in the visited town, 3 + 2 cards at home.
    auto visited = Town();
    session->SetVisitedPlayerProfile(visited);
    session->SetVisiting(true);
    auto coins = std::make_shared<Common::AddCurrencyAction>();
    coins->Type = "soft";
    coins->Amount = 5;
    session->AddConventionalCurrency(coins);
    session->AddReceivedCards(std::make_shared<Common::AddCardsAction>("bakery", 2));
    EXPECT_EQ(visited->GetCurrency("soft"), 105);
    EXPECT_EQ(visited->GetCurrency("bakery"), 3);
    EXPECT_EQ(session->OriginalPlayerProfile()->GetCurrency("soft"), 100);
    EXPECT_EQ(session->OriginalPlayerProfile()->GetCurrency("bakery"), 5);
}

TEST_F(RulesFrameTest, OperationsWithoutAChangeOnlyAnnounce) {
    const std::string before = ProfileText(profile());
    session->NoChestRecieved(std::make_shared<Common::NoChestReceivedAction>());
    EXPECT_THAT(TakeTrace(), ElementsAre("NoChestReceivedAction.Before", "NoChestReceivedAction.After"));
    EXPECT_EQ(ProfileText(profile()), before);
}

TEST_F(RulesFrameTest, ChestCardsAreAddedOneActionPerCardInTheMapsOrder) {
    Profile::CardCounts cards;
    // mill goes in before bakery, against the alphabet, so that a sorted walk over the map would
    // show.
    cards.Add("mill", 1);
    cards.Add("bakery", 2);
    std::vector<std::string> ids;
    Listener counter;
    sessions->Listen<Common::AddCardsAction>(&counter, std::function<void(const Common::AddCardsAction&)>(
                                                            [&](const Common::AddCardsAction& a) {
                                                                // Every action arrives twice, in Before and in
                                                                // After; counting one mode lists each card once.
                                                                if (a.mode == Common::ActionNotification::Mode::After) {
                                                                    ids.push_back(a.Id + "=" + std::to_string(a.Amount));
                                                                }
                                                            }));
    session->AddChestCards(cards);
    // The listener's callback holds ids by reference, so it is taken off before the test's locals
    // go away.
    sessions->StopListener(&counter);
    EXPECT_THAT(ids, ElementsAre("mill=1", "bakery=2"));
    EXPECT_EQ(profile().GetCurrency("bakery"), 5);
}

}  // namespace
}  // namespace Fennmoor::SessionTests
