// Production icons and the production panel slot over the HUD fixture's town, driven by taps: the
// end second, collect or select, re-targeting, reopening after a close and cancelling a load;
// and the radials' taps and upgrade markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/overlay/ProductionPanel.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Toggle = Quorvale::Ui::selector_detail::ToggleState;

class ProductionTest : public HudTest {
protected:
    // Gives the first building of the type, or null when the town has none. Most callers use the
    // result unchecked, so the type has to exist in the fixture's town.
    std::shared_ptr<Profile::Building> Building(const std::string& type) {
        for (const auto& b : *town->BuildingList)
            if (b->type == type) return b;
        return nullptr;
    }
    // Replaces the building's whole production list with a single slot. The end time is an
    // absolute session time, and a call before Arrive lets the arrival create the icon.
    void Produce(const std::string& type, const std::string& resource, int endTime) {
        auto list = std::make_shared<Profile::Building::ProductionList>();
        list->push_back(std::make_shared<Profile::Building::ProductionSlot>(resource, endTime));
        Building(type)->SetProductions(list);
    }
    // The map's recorded calls, in order. The cast is to a reference, so a map of another type
    // throws std::bad_cast instead of giving null.
    std::vector<std::string>& Calls() { return dynamic_cast<HudMap&>(*map).calls; }
    // Runs frames until the panel exists, so it moves the HUD forward and is more than a query.
    bool PanelOpen() {
        return Frames([&] { return hud->productionPanel != nullptr; });
    }
};

TEST_F(ProductionTest, IconCollectsOnlyAfterTheEndSecondAndOtherwiseSelects) {
    // The production ends at the current second, which puts the first press exactly on the
    // boundary.
    const int end = static_cast<int>(session->now);
    Produce("bakery", "bread", end);
    Arrive();
    ASSERT_EQ(hud->productionIconMap.Count(), 1);
    const auto icon = hud->productionIconMap.Item(Building("bakery"));
    // The node in panelData is the template; the press has to go to the copy inside this icon's
    // cell.
    auto button = hud_detail::InCell(*icon->cell, hud->panelData->productionButton);
    hud->RefreshProductionIcons();
    EXPECT_EQ(icon->activeToggle->CurrentState(), Toggle::On);  // the end second itself still runs
    button->pressedAction.Raise();
    session->now = end + 1;
    hud->RefreshProductionIcons();
    EXPECT_EQ(icon->activeToggle->CurrentState(), Toggle::Off);
    button->pressedAction.Raise();
    // The first press, in the end second, selects the building; the second, one second later,
    // collects. Comparing the full list also shows that neither press did both.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"touched bakery", "finish bakery"}));
}

TEST_F(ProductionTest, IconsComeAndGoWithProductions) {
    Produce("bakery", "bread", static_cast<int>(session->now) + 60);
    Arrive();
    EXPECT_EQ(hud->productionIconMap.Count(), 1);
    // Icons are keyed by building, so a second one for the bakery is refused.
    EXPECT_THROW(hud->AddProductionIcon(Building("bakery"), "bread"), sys::ArgumentException);
    hud->AddProductionIcon(Building("mill"), "flour");
    // Bakery and mill make two nodes, so the refused icon above left no cell behind in the list.
    EXPECT_EQ(hud->panelData->productionList->nodeList.Count(), 2);
    hud->RemoveProductionIcon(Building("mill"));
    EXPECT_THROW(hud->RemoveProductionIcon(Building("mill")), sys::KeyNotFoundException);
    // Closing must empty both the map and the node list, as they are two records of the same
    // icons.
    hud->OnClose();
    EXPECT_EQ(hud->productionIconMap.Count(), 0);
    EXPECT_EQ(hud->panelData->productionList->nodeList.Count(), 0);
}

TEST_F(ProductionTest, OpenPanelRetargetsWithoutANewLoad) {
    Arrive();
    hud->OpenProduction(Building("bakery"));
    ASSERT_TRUE(PanelOpen());
    const auto first = hud->productionPanel;
    hud->OpenProduction(Building("mill"));
    EXPECT_EQ(hud->productionPanel, first);
    EXPECT_EQ(hud->productionPanelBuilding, Building("mill"));
    // No pending handle shows that the open panel was pointed at the mill without starting another
    // load.
    EXPECT_TRUE(hud->panelHandleList.empty());
}

TEST_F(ProductionTest, ASelectionDuringTheCloseReopensForIt) {
    Arrive();
    hud->OpenProduction(Building("bakery"));
    ASSERT_TRUE(PanelOpen());
    const auto first = hud->productionPanel;
    hud->CloseProduction();
    // The close may still be running or may have finished within the call; both are accepted, so
    // the test does not depend on the animation's length.
    EXPECT_TRUE(hud->ProductionPanelClosing() || hud->productionPanel != first);
    hud->OpenProduction(Building("mill"));
    // Waiting for just any panel could stop at the one that is closing, so the wait asks for a
    // different one.
    ASSERT_TRUE(Frames([&] { return hud->productionPanel && hud->productionPanel != first; }));
    EXPECT_EQ(hud->productionPanelBuilding, Building("mill"));
    EXPECT_FALSE(hud->ProductionPanelClosing());
}

TEST_F(ProductionTest, ADeselectionDuringTheLoadCancelsIt) {
    Arrive();
    hud->OpenProduction(Building("bakery"));
    // A load that finishes inside the call leaves nothing to cancel, and the case cannot be
    // tested.
    if (hud->productionPanel) GTEST_SKIP() << "the panel loaded within the call";
    hud->CloseProduction();
    // Gives a load that was not cancelled the time to deliver its panel, which the checks below
    // would then find.
    Settle();
    EXPECT_EQ(hud->productionPanel, nullptr);
    EXPECT_EQ(hud->productionPanelHandle, nullptr);
}

TEST_F(ProductionTest, PanelSlotCollectsAtOnceWhenEndedElseGoesThroughTheSpendPopup) {
    Produce("bakery", "bread", static_cast<int>(session->now) + 30);
    Arrive();
    hud->OpenProduction(Building("bakery"));
    ASSERT_TRUE(PanelOpen());
    auto& data = *hud->productionPanel->ProductionPanelData;
    EXPECT_EQ(data.slotToggle->CurrentState(), Toggle::On);
    data.slotButton->pressedAction.Raise();
    EXPECT_TRUE(hud->productionPanel->showingSpendDialog);
    // Until the spend is confirmed, the map must not be told to finish anything.
    EXPECT_TRUE(Calls().empty());
    ASSERT_TRUE(Frames([&] { return hud->popupSpendPanel != nullptr; }));
    // Closing the popup without spending has to reset the panel's flag as well, which is checked
    // once the HUD has settled.
    hud->ClosePopupSpend();
    Settle();
    EXPECT_FALSE(hud->productionPanel->showingSpendDialog);
    // Lands exactly on the end second. The panel's slot already collects there, whereas the icon
    // over the building still selects. No frame runs before the press, so the press itself must
    // judge the time.
    session->now += 30;
    data.slotButton->pressedAction.Raise();
    EXPECT_EQ(Calls(), std::vector<std::string>{"finish bakery"});
}

TEST_F(ProductionTest, ACostOfZeroShowsTheBypassWithoutPrefix) {
    Produce("bakery", "bread", static_cast<int>(session->now) + 30);
    Arrive();
    hud->OpenProduction(Building("bakery"));
    ASSERT_TRUE(PanelOpen());
    auto& cost = *hud->productionPanel->ProductionPanelData->slotCost;
    // The content's slot cost has no prefix of its own: that is what comes back.
    ASSERT_FALSE(cost.prefix.Assigned());
    // The costs go 4, 0, 2 to cover entering and leaving the bypass. The panel picks up a new cost
    // at its refresh.
    session->finishCost = 4;
    hud->productionPanel->Refresh();
    EXPECT_FALSE(cost.bypass);
    EXPECT_EQ(cost.number, 4.0);
    session->finishCost = 0;
    hud->productionPanel->Refresh();
    EXPECT_TRUE(cost.bypass);
    EXPECT_EQ(cost.prefix.Value(), "");
    session->finishCost = 2;
    hud->productionPanel->Refresh();
    EXPECT_FALSE(cost.bypass);
    // The prefix is unassigned again, so the bypass must restore what it found and not leave its
    // own prefix on a paid cost.
    EXPECT_FALSE(cost.prefix.Assigned());
}

TEST_F(ProductionTest, ALockedResourceIsGreyAndItsPopupNamesTheLevelAfterTheMinimum) {
    Arrive();
    auto record = initialiser->dataManager->BuildingMap().Item("mill");
    if (record->resourceList.empty()) GTEST_SKIP() << "the sample's mill has no resources";
    hud->OpenProduction(Building("mill"));
    ASSERT_TRUE(PanelOpen());
    auto& panel = *hud->productionPanel;
    auto& data = *panel.ProductionPanelData;
    const auto& resource = record->resourceList.front();
    // Asks the session for the rule instead of fixing an answer, so the check holds whether the
    // sample's first resource is locked or not.
    const bool unlocked = session->IsProductionUnlocked(*Building("mill"), resource.id);
    ASSERT_GT(data.resourceList->nodeList.Count(), 0);
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
    // Takes only the first node, which belongs to the first resource in the record. A node that is
    // not a cell casts to null and stops at the assertion below.
    for (const auto& node : data.resourceList->nodeList) {
        cell = std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeCell>(node);
        break;
    }
    ASSERT_TRUE(cell);
    auto image = hud_detail::InCell(*cell, data.resourceImage);
    // A material is assigned for a locked resource only; an unlocked one must have none, or it
    // would be grey too.
    EXPECT_EQ(image->material.Assigned(), !unlocked);
    panel.DisplayPopup(Building("mill"), resource.id, Hud::ProductionPanel::Slot::One, nullptr);
    // Stored levels are one below the shown ones, so a minimum of 2 would be displayed as 3.
    EXPECT_EQ(data.popupLevel->number, resource.minimumBuildingLevel + 1.0);
    EXPECT_TRUE(panel.PopupOpen());
    EXPECT_TRUE(panel.BlockerEnabled());
    panel.ClosePopup();
    EXPECT_FALSE(panel.BlockerEnabled());
}

TEST_F(ProductionTest, OutsideTapsDeselectUnlessOnTheProductionStrip) {
    Arrive();
    int outside = 0;
    hud->TappedUiOutsideOfBuildingRadial.Subscribe([&] { ++outside; });
    hud->DisplayBuildingRadial(Building("bakery"), Rarity::Common);
    Quorvale::Ui::TouchedObjectInfo tap;
    // The first argument tells whether the tap hit the production strip: true is swallowed, false
    // is passed on as a tap outside.
    hud->panelData->buildingRadialCanvasGroup->validUiTapAction.Raise(true, tap);
    EXPECT_EQ(outside, 0);
    hud->panelData->buildingRadialCanvasGroup->validUiTapAction.Raise(false, tap);
    EXPECT_EQ(outside, 1);
    hud->HideBuildingRadial();
    // Once the radial is hidden, the same tap must no longer count, so the number stays at 1.
    hud->panelData->buildingRadialCanvasGroup->validUiTapAction.Raise(false, tap);
    EXPECT_EQ(outside, 1);
}

}  // namespace
}  // namespace Fennmoor::HudTests
