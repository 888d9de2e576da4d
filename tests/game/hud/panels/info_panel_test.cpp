// The building information panel over the sample town: the level a type shows when it is placed,
// stored or never owned, the vehicle teaser and list, the hourly rate's integer arithmetic, the
// affinities (classes expanded, each building once, ticked by the junction's buildings) and where
// the upgrade and the close buttons lead.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Info = Hud::InfoPanel;
using Mode = Hud::BuildMenuCompletionMode;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Affordability = selector_states::Affordability;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;

// Opens the information panel for single building types and reads its nodes directly, with two
// callbacks noting how it ended. A test sets levels, rates or balances, calls OpenPanel, then
// compares selectors, texts and lists or raises a button. A confirm that goes through adds to
// chosen, and the close button adds to quits; both keep counting across panels within a test.
// Panels close over several frames, so a test that opens another one first waits until none is
// active.
class InfoPanelTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto& buildings = initialiser->dataManager->BuildingMap();
        // Level 0 brings a car and a van; level 1 adds a bus and keeps the van.
        for (const char* id : {"bakery", "mill", "park"}) {
            auto& levels = buildings[id]->levelList;
            // Gives the three types exactly two levels, however many the sample has.
            levels.resize(2);
            levels[0].allowVehiclesWeighted = {{"car", 1}, {"van", 1}};
            // The van is in both levels, so the bus and the taxi are what level 1 adds.
            levels[1].allowVehiclesWeighted = {{"van", 1}, {"bus", 1}, {"taxi", 1}};
        }
    }
    // Closes over a copy of the list and runs the frames out before the base class goes on, as the
    // panels' callbacks point into this fixture.
    void TearDown() override {
        if (hud) {
            for (const auto& open : std::vector<std::shared_ptr<Hud::Panel>>(hud->panelList)) open->Close();
            Frames([&] { return hud->ActivePanelCount() == 0; });
        }
        HudTest::TearDown();
    }
    // Arrives only once, so it can be called for panel after panel. Null comes back if the panel
    // never opened, so the caller asserts it.
    std::shared_ptr<Info> OpenPanel(const std::string& id, Mode mode = Mode::Default) {
        if (!hud) Arrive();
        hud->OpenInfoPanel(
            id, mode, nullptr,
            [this](std::string chosenId, Mode chosenMode) {
                // Keeps the id and the mode's number in one string, so the bakery confirmed for an
                // upgrade reads "bakery 2".
                chosen.push_back(chosenId + " " + std::to_string(static_cast<int>(chosenMode)));
            },
            [this] { ++quits; });
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<Info>() != nullptr; }));
        return Open<Info>();
    }
    // Nodes of another kind are skipped and the list's order is kept, so results can be compared
    // as sequences.
    static std::vector<std::shared_ptr<Cell>> Cells(const Quorvale::Ui::UiDataStorageNodeList& list) {
        std::vector<std::shared_ptr<Cell>> cells;
        for (const auto& node : list.nodeList)
            if (auto cell = std::dynamic_pointer_cast<Cell>(node)) cells.push_back(cell);
        return cells;
    }
    // Identifies the cells by customIdentifier, which holds a vehicle id in one list and a
    // building id in the other.
    static std::vector<std::string> Ids(const Quorvale::Ui::UiDataStorageNodeList& list) {
        std::vector<std::string> ids;
        for (const auto& cell : Cells(list)) ids.push_back(cell->customIdentifier);
        return ids;
    }
    // Grows over all panels of a test; a test that compares it per case clears it first.
    std::vector<std::string> chosen;
    int quits = 0;
};

// The teaser's selector, its text, its image and the vehicle list must agree on one level. For the
// bakery at level 1 the van is left out, since level 0 already had it.
TEST_F(InfoPanelTest, TheLevelShownDecidesTheTeaserAndTheVehicleList) {
    struct Case {
        const char* id;
        const char* teaser;  // null: no teaser
        std::vector<std::string> cars;
    };
    // park: never owned, level 0, its whole level teased and no list; mill: placed at level 0, no
    // teaser and level 0's vehicles; bakery: placed at level 1, what level 1 added.
    const std::vector<Case> cases = {
        {"park", "loc_infopanel_advert_build", {}},
        {"mill", nullptr, {"car", "van"}},
        {"bakery", "loc_infopanel_advert_upgrade", {"bus", "taxi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto panel = OpenPanel(c.id);
        ASSERT_TRUE(panel && panel->InfoPanelData);
        const auto& data = *panel->InfoPanelData;
        EXPECT_EQ(data.advertSelector->CurrentState(), c.teaser ? Toggle::On : Toggle::Off);
        // The text is compared only when a teaser is expected; without one, the selector being off
        // is what counts.
        if (c.teaser) {
            EXPECT_EQ(data.advertUnlock->text.Value().Key(), c.teaser);
        }
        EXPECT_EQ(Ids(*data.carList), c.cars);
        EXPECT_EQ(data.advertVehicleImageReference->imageReference.Assigned(), c.teaser != nullptr);
        // The expected label comes from the HUD's own function, given whatever building the map
        // finds, so the panel is held to the same level as the HUD.
        EXPECT_EQ(data.levelText->text.Value().Key(), hud->GetBuildingLevel(map->FindBuilding(c.id).get(), c.id));
        panel->Close();
        ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    }
}

TEST_F(InfoPanelTest, HourlyRatesTruncateToWholeCoins) {
    Arrive();
    auto& data = *initialiser->dataManager;
    // Half an hour per cycle; a rate is multiplied by these seconds and divided by 3,600.
    data.Globals()->rateCycleSeconds = 1800;
    // The rates belong to the type's class, whose level list is separate from the one cut to two
    // levels in SetUp, so index 2 is still there.
    auto& levels = data.BuildingTypeClassMap()["bakery"]->levelList;
    levels[1].productionRate = 7;   // 12,600 / 3,600 = 3.5: 3 an hour
    levels[2].productionRate = 13;  // 6.5: 6, a gain of 3
    auto panel = OpenPanel("bakery");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->InfoPanelData->hourlyRateText->text.Value(), "3");
    // The gain for the next level: 13 x 1,800 / 3,600 gives 6 after truncation, less the 3 of the
    // current level.
    EXPECT_EQ(panel->InfoPanelData->hourlyRateUpgradeText->text.Value(), "3");
    EXPECT_EQ(panel->InfoPanelData->capacityUpgradeText->text.Value(), "100");
    // -7 x 1,800 / 3,600 is -3.5; rounding down would give -4.
    EXPECT_EQ(panel->ProductionRatePerHour(-7), -3) << "toward zero";
}

TEST_F(InfoPanelTest, AtTheClassesLastLevelNothingAsksForTheNextOne) {
    // The bakery at the Shop class's last level; the park never owned in a class of one level.
    for (const char* id : {"bakery", "park"}) {
        SCOPED_TRACE(id);
        // The map is needed on the next line, before OpenPanel would have arrived by itself.
        if (!hud) Arrive();
        map->FindBuilding("bakery")->level = initialiser->dataManager->BuildingTypeClassMap()["bakery"]->MaximumLevel();
        // Plenty of coins, so that the Unable state below can only come from the missing level and
        // not from the price.
        SetBalance("soft", 100000);
        auto panel = OpenPanel(id, Mode::Upgrade);
        ASSERT_TRUE(panel);
        const auto& data = *panel->InfoPanelData;
        EXPECT_TRUE(data.hourlyRateText->text.Assigned());
        // Checks that nothing was assigned, which is different from an empty or zero gain being
        // shown.
        EXPECT_FALSE(data.hourlyRateUpgradeText->text.Assigned()) << "the gain stays as the scene has it";
        EXPECT_FALSE(data.capacityUpgradeText->text.Assigned());
        // Unable means there is no next level; a level that costs too much gives Unaffordable
        // instead.
        EXPECT_EQ(data.upgradeAffordabilitySelector->CurrentState(), Affordability::Unable);
        EXPECT_EQ(data.levelText->text.Value().Key(), hud->GetBuildingLevel(map->FindBuilding(id).get(), id));
        // No upgrade to hand on, and no spend popup for one.
        data.confirmButton->pressedAction.Raise();
        // Gives a popup or a closing time to show itself, since the checks below are about nothing
        // happening.
        Settle();
        EXPECT_TRUE(chosen.empty());
        EXPECT_EQ(hud->popupSpendPanel, nullptr);
        EXPECT_EQ(Open<Info>(), panel);
        panel->Close();
        ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    }
}

TEST_F(InfoPanelTest, AnAffinityClassListsEachBuildingOnceTickedWhenOnTheJunction) {
    auto& buildings = initialiser->dataManager->BuildingMap();
    // "food" is the bakery's class and now the tower's; the bakery is also named directly.
    buildings["tower"]->affinityClass = "food";
    // The class gives the bakery and the tower; the two names after it are repeats and add no
    // cells.
    buildings["mill"]->affinityList = {"food", "bakery", "tower"};
    auto panel = OpenPanel("mill");
    ASSERT_TRUE(panel);
    const auto& data = *panel->InfoPanelData;
    EXPECT_EQ(Ids(*data.affinityList), (std::vector<std::string>{"bakery", "tower"}));
    std::vector<Toggle> ticks;
    // The tick is looked up in each cell through the pattern node, in the same order as the ids
    // above.
    for (const auto& cell : Cells(*data.affinityList))
        ticks.push_back(cell->FindNode<Quorvale::Ui::UiDataStorageNodeSelectorToggle>(data.affinityTicked.get())
                            ->CurrentState());
    EXPECT_EQ(ticks, (std::vector<Toggle>{Toggle::On, Toggle::Off})) << "the bakery shares the mill's junction";
}

// Three endings: closing the spend popup returns to the panel, a failure closes the panel without
// handing anything on, and a success closes it and hands the type on.
TEST_F(InfoPanelTest, AShortConfirmOffersTheSpendPopupWhoseOutcomeDecides) {
    struct Case {
        Hud::SpendPanelResult result;
        bool panelStays;
        std::vector<std::string> chosen;
    };
    const std::vector<Case> cases = {
        {Hud::SpendPanelResult::Closed, true, {}},
        {Hud::SpendPanelResult::Failure, false, {}},
        {Hud::SpendPanelResult::Success, false, {"bakery 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // The cases share this record, so it starts empty for each.
        chosen.clear();
        SetBalance("soft", 100);  // the bakery's next level costs 400
        auto panel = OpenPanel("bakery", Mode::Upgrade);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->InfoPanelData->upgradeAffordabilitySelector->CurrentState(), Affordability::Unaffordable);
        panel->InfoPanelData->confirmButton->pressedAction.Raise();
        ASSERT_TRUE(Frames([&] { return hud->popupSpendPanel != nullptr; }));
        // The popup is given the full price of 400, not the 300 that are missing.
        EXPECT_EQ(hud->popupSpendPanel->exchangeAmount, 400);
        // Holds on to the popup, as the HUD's own pointer becomes null while it closes.
        auto spend = hud->popupSpendPanel;
        // Hands the popup its own completion, which is how the outcome gets back to the
        // information panel.
        spend->Close(c.result, std::nullopt, spend->completion, nullptr);
        Frames([&] { return hud->popupSpendPanel == nullptr && hud->panelClosingList.empty(); });
        EXPECT_EQ(Open<Info>() == panel, c.panelStays);
        EXPECT_EQ(chosen, c.chosen);
        // None of the three outcomes may count as the player closing the panel.
        EXPECT_EQ(quits, 0);
        for (const auto& open : std::vector<std::shared_ptr<Hud::Panel>>(hud->panelList)) open->Close();
        ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    }
}

TEST_F(InfoPanelTest, AnAffordableConfirmHandsTheTypeOnAndOnlyTheCloseButtonQuits) {
    SetBalance("soft", 1000);
    auto panel = OpenPanel("bakery", Mode::Upgrade);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->InfoPanelData->building3dSelector->CurrentState(), Toggle::On) << "once the swipe ended";
    panel->InfoPanelData->confirmButton->pressedAction.Raise();
    // A second press while the panel is closing must not hand the type on again.
    panel->InfoPanelData->confirmButton->pressedAction.Raise();
    EXPECT_EQ(chosen, std::vector<std::string>{"bakery 2"});
    // The 3D building is switched off at once on confirming, before the closing frames run.
    EXPECT_EQ(panel->InfoPanelData->building3dSelector->CurrentState(), Toggle::Off);
    ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    EXPECT_EQ(quits, 0);

    // Closing every popup (before a level-up) is no quit; the close button is.
    panel = OpenPanel("bakery");
    hud->CloseAllPanels();
    ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    EXPECT_EQ(quits, 0);
    panel = OpenPanel("bakery");
    panel->InfoPanelData->closeButton->pressedAction.Raise();
    // The quit is reported at the press itself, before the panel has finished closing.
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    // Still only the confirm of the first panel; the two opened later added nothing.
    EXPECT_TRUE(chosen.size() == 1);
}

}  // namespace
}  // namespace Fennmoor::HudTests
