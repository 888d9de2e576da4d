// Tap routing on the map by target and state: buildings (with pressure touches), plots of locked
// and unlocked junctions, move mode, quick build with and without the guided onboarding, and the
// dismissal switch that keeps a selection.
#include <gtest/gtest.h>

#include "framework/core/touch/TouchableObject.hpp"
#include "game/map/BuildingHighlightAccessor.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapLocators.hpp"
#include "tests/game/map/map_session_fixture.hpp"

namespace Fennmoor::MapSessionTests {
namespace {

// The action and its expectations are separate so that the test body can do the same preparation
// for each row. Both receive the base fixture; a check that needs plotTaps casts it down.
struct TapCase {
    std::string name;
    std::function<void(MapSessionTest&)> tap;
    std::function<void(MapSessionTest&)> check;
};

// Lets GoogleTest print a failing row by its name instead of by the bytes of its function objects.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class MapTapsTest : public MapSessionTest, public ::testing::WithParamInterface<TapCase> {
public:
    // Calls the building's touch handler directly with an empty hit, so no ray or screen position
    // is involved in the routing.
    static void Lift(MapBuilding& building) {
        building.OnTouched(Quorvale::TouchableBehaviourData(nullptr, engine::RaycastHit{}, false));
    }
    // Starts at 0 for each row, because GoogleTest builds a new fixture object per test.
    int plotTaps = 0;
};

TEST_P(MapTapsTest, RoutesTheTap) {
    LoadTown();
    map->Listen<NotificationBuildingPlotTapped>(
        &ear, std::function<void(const NotificationBuildingPlotTapped&)>([this](const NotificationBuildingPlotTapped&) { ++plotTaps; }));
    // Loading the town may already have called the HUD. Clearing here leaves only what the tap
    // causes.
    hud->calls.clear();
    // A failed assertion inside the tap ends only that function, so the check still runs and may
    // report follow-on failures.
    GetParam().tap(*this);
    GetParam().check(*this);
}

// The rows rely on the sample town: a bakery of level 1 on plot 0 of junction 0, junctions 0 and 1
// unlocked, and plots 2 and 3 of junction 1 free. A change to that sample can break several rows
// at once.
std::vector<TapCase> TapCases() {
    return {
        {"a pressure touch opens the info panel and the lift's tap is ignored",
         [](MapSessionTest& t) {
             t.map->pressed = {t.ModelAt(0, 0)};
             t.map->Trigger(Quorvale::NotificationSinglePressureTouch(
                 nullptr, Quorvale::NotificationSinglePressureTouch::PressureMode::Exceeded, true, 1.0f));
             // The press and the lift belong to one touch, so the lift that follows must not
             // select the building whose panel has just opened.
             MapTapsTest::Lift(*t.ModelAt(0, 0));
         },
         [](MapSessionTest& t) {
             EXPECT_TRUE(t.hud->Called("OpenInfoPanel bakery"));
             EXPECT_EQ(t.map->SelectedBuilding(), nullptr);
             EXPECT_FALSE(t.hud->Called("DisplayBuildingRadial bakery"));
         }},
        {"a tap selects a building: radial, production panel and one highlight",
         [](MapSessionTest& t) { MapTapsTest::Lift(*t.ModelAt(0, 0)); },
         [](MapSessionTest& t) {
             EXPECT_EQ(t.map->SelectedBuilding(), t.ModelAt(0, 0));
             EXPECT_TRUE(t.hud->Called("DisplayBuildingRadial bakery"));
             EXPECT_TRUE(t.hud->Called("OpenProduction bakery"));
             EXPECT_EQ(t.map->BuildingSelectionList().size(), 1u);
         }},
        {"tapping the selected building again does not deselect it",
         [](MapSessionTest& t) {
             MapTapsTest::Lift(*t.ModelAt(0, 0));
             // Drops the calls of the first tap, so the check sees only what the second one did.
             t.hud->calls.clear();
             MapTapsTest::Lift(*t.ModelAt(0, 0));
         },
         [](MapSessionTest& t) {
             EXPECT_EQ(t.map->SelectedBuilding(), t.ModelAt(0, 0));
             EXPECT_FALSE(t.hud->Called("HideBuildingRadial"));
             EXPECT_FALSE(t.hud->Called("CloseProduction"));
         }},
        {"a free plot of a locked junction opens nothing but is announced",
         [](MapSessionTest& t) { t.map->OnBuildingLocatorTouched(&t.Plot(2, 0)); },
         [](MapSessionTest& t) {
             // The profile holds two junctions, so id 2 fails the test 2 < 2 and counts as locked.
             // The notification still goes out, as plotTaps shows.
             EXPECT_FALSE(t.hud->Called("OpenBuildMenu"));
             EXPECT_FALSE(t.map->fromMap);
             // The cast holds because these rows are run only by MapTapsTest.
             EXPECT_EQ(static_cast<MapTapsTest&>(t).plotTaps, 1);
         }},
        {"a free plot of an unlocked junction opens the build menu from the map",
         [](MapSessionTest& t) { t.map->OnBuildingLocatorTouched(&t.Plot(1, 2)); },
         [](MapSessionTest& t) {
             EXPECT_TRUE(t.hud->Called("OpenBuildMenu"));
             EXPECT_TRUE(t.map->fromMap);
             EXPECT_EQ(static_cast<MapTapsTest&>(t).plotTaps, 1);
         }},
        {"in move mode a building under construction does nothing and a free plot takes the building",
         [](MapSessionTest& t) {
             t.map->AddBuilding(t.Plot(1, 1), "tower");  // from the inventory: rebuilding
             // The move button acts on the selected building, so the bakery has to be tapped
             // first.
             MapTapsTest::Lift(*t.ModelAt(0, 0));
             t.map->BuildingMoveButtonPressedListener();
             ASSERT_EQ(t.map->BuildingToMove(), t.ModelAt(0, 0));
             MapTapsTest::Lift(*t.ModelAt(1, 1));
             // Checked between the two taps, since the second one takes the bakery away from this
             // plot and would hide an early move.
             EXPECT_EQ(t.town->GetBuilding(0, 0)->type, "bakery");
             t.map->OnBuildingLocatorTouched(&t.Plot(1, 2));
         },
         [](MapSessionTest& t) {
             // A move has to empty the old plot as well as fill the new one, and then leave move
             // mode; otherwise the bakery would stand twice or the next tap would move it again.
             EXPECT_FALSE(t.town->GetBuilding(0, 0));
             ASSERT_TRUE(t.town->GetBuilding(1, 2));
             EXPECT_EQ(t.town->GetBuilding(1, 2)->type, "bakery");
             EXPECT_EQ(t.map->BuildingToMove(), nullptr);
         }},
        {"while guided, quick build offers only plot 0 of junction 0",
         [](MapSessionTest& t) {
             // Set before the selection starts, because the offered plots are chosen there.
             t.map->guided = true;
             t.map->QuickBuildSelect("park", nullptr);
         },
         [](MapSessionTest& t) {
             // One entry against two in the unguided row below: the second unlocked junction is
             // left out.
             ASSERT_EQ(t.map->BuildingSelectionList().size(), 1u);
             const auto& highlight = *t.map->BuildingSelectionList()[0];
             EXPECT_EQ(highlight.junctionId, 0);
             std::vector<bool> shown;
             for (const auto& piece : highlight.highlights) shown.push_back(piece->activeSelf());
             // The position in the list is the plot's number, so only plot 0 may be lit.
             EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false}));
         }},
        {"a quick build on a highlighted plot builds there and shows the HUD again",
         [](MapSessionTest& t) {
             t.map->QuickBuildSelect("park", nullptr);
             // Protects the index used next. Entry 0 belongs to junction 0 and entry 1 to junction
             // 1, so touching highlight 3 of entry 1 should build at junction 1, plot 3.
             ASSERT_EQ(t.map->BuildingSelectionList().size(), 2u);
             t.map->OnBuildingHighlightTouched(t.map->BuildingSelectionList()[1].get(), 3);
         },
         [](MapSessionTest& t) {
             ASSERT_TRUE(t.town->GetBuilding(1, 3));
             EXPECT_EQ(t.town->GetBuilding(1, 3)->type, "park");
             EXPECT_FALSE(t.map->QuickBuildId());
             EXPECT_TRUE(t.map->BuildingSelectionList().empty());
             EXPECT_TRUE(t.hud->Called("ShowHud Quick"));
         }},
        {"with the dismissal switch a tap outside keeps the selection but cancels a pending quick build",
         [](MapSessionTest& t) {
             MapTapsTest::Lift(*t.ModelAt(0, 0));
             t.map->DisableRadialTouchDismiss();
             // Started on top of the selection, so that one outside tap meets both and the check
             // can tell which of them it ended.
             t.map->QuickBuildSelect("park", nullptr);
             t.hud->calls.clear();
             t.map->Trigger(Quorvale::NotificationSingleTouchAndLift(nullptr, false));
         },
         [](MapSessionTest& t) {
             EXPECT_EQ(t.map->SelectedBuilding(), t.ModelAt(0, 0));
             EXPECT_FALSE(t.map->QuickBuildId());
             EXPECT_TRUE(t.hud->Called("ShowHud Quick"));
             EXPECT_FALSE(t.hud->Called("HideBuildingRadial"));
         }},
        {"an unaffordable upgrade from the build menu asks the spend popup with its soft cost",
         [](MapSessionTest& t) {
             // Adding the negated balance brings it to exactly 0, whatever the sample town and
             // SetUp put in.
             t.town->AddCurrency("soft", -t.town->GetCurrency("soft"));
             // Opening the menu is what hands the HUD the completion called on the next line.
             t.map->OpenCollectionMenu();
             t.hud->buildMenuCompletion("bakery", MapManager::BuildMenuCompletionMode::Upgrade);
             ASSERT_TRUE(t.hud->spendCompletion);
             // The popup is still unanswered here, so nothing may have been upgraded yet.
             EXPECT_EQ(t.town->GetBuilding(0, 0)->level, 1);
             // The money has to be there before Success is reported: 1000 covers the cost of 400,
             // and the upgrade to level 2 can go through.
             t.town->AddCurrency("soft", 1000);
             t.hud->spendCompletion(MapManager::SpendPanelResult::Success);
         },
         [](MapSessionTest& t) {
             EXPECT_TRUE(t.hud->Called("OpenPopupSpend Upgrading 400 bakery"));
             EXPECT_EQ(t.town->GetBuilding(0, 0)->level, 2);
             ASSERT_NE(t.Event("Building_Upgraded_From_Build_Menu"), nullptr);
         }},
        {"the info panel's completion with another building's id is refused",
         [](MapSessionTest& t) {
             t.map->OpenBuildingInfoPanel(*t.ModelAt(0, 0));
             ASSERT_TRUE(t.hud->infoCompletion);
             // The panel was opened for the bakery, so an answer naming the mill must throw and,
             // as the check shows, leave the bakery at level 1.
             EXPECT_THROW(t.hud->infoCompletion("mill", MapManager::BuildMenuCompletionMode::Default), sys::InvalidOperationException);
         },
         [](MapSessionTest& t) { EXPECT_EQ(t.town->GetBuilding(0, 0)->level, 1); }},
    };
}

INSTANTIATE_TEST_SUITE_P(ByTargetAndState, MapTapsTest, ::testing::ValuesIn(TapCases()), [](const auto& info) {
    std::string name;
    // Test names may not hold spaces or punctuation, so "building: radial" becomes
    // "building__radial". Two rows that differ only in such characters would clash. The cast keeps
    // isalnum defined for negative char values.
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace Fennmoor::MapSessionTests
