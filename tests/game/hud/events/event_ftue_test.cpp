// The event introduction popup: opened from the tower's button it reopens the tower (which asks
// for its leaderboards again) as it closes; opened from the map it only returns to the HUD.
#include <gtest/gtest.h>

#include "tests/game/hud/events/events_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Intro = Hud::EventFtuePanel;

class EventFtuePopupTest : public EventsTest {
protected:
    void TearDown() override {
        // The list is read again after each close, since closing an introduction that came from
        // the tower opens the tower in turn. Four rounds bound the loop.
        for (int i = 0; i < 4 && !hud->panelList.empty(); ++i) {
            hud->panelList.back()->Close();
            Settle();
        }
        EventsTest::TearDown();
    }
};

TEST_F(EventFtuePopupTest, FromTheTowerItReopensTheTowerWhichAsksAgain) {
    EventListener listener;
    int closed = 0;
    map->Listen<NotificationTowerMenuClosed>(
        &listener, std::function<void(const NotificationTowerMenuClosed&)>([&](const auto&) { ++closed; }));
    hud->OpenTowerMenu(nullptr);
    Loaded();
    auto tower = Open<Hud::TowerMenuPanel>();
    ASSERT_TRUE(tower);
    // Lets the tower run for twenty frames before its button is pressed.
    Run(20);
    tower->TowerPanelData->eventFtueButton->OnPressed();
    Loaded();
    Settle();
    // The tower gives way to the introduction and does not stay open beneath it.
    EXPECT_FALSE(Open<Hud::TowerMenuPanel>());
    auto intro = Open<Intro>();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->isFromTower);
    EXPECT_TRUE(intro->EventPanelData->rootCanvasGroup->interactable.Value()) << "after the fade-in";
    // The first opening of the tower may have asked already, so the count is taken here and the
    // reopened tower must add exactly one.
    const auto asked = Requests<Common::GetGlobalLeagueCommand>().size();
    intro->EventPanelData->closeButton->OnPressed();
    // Touches are shut off within the press itself, before another frame runs.
    EXPECT_FALSE(intro->EventPanelData->rootCanvasGroup->interactable.Value());
    Loaded();
    Settle();
    EXPECT_FALSE(Open<Intro>());
    EXPECT_TRUE(Open<Hud::TowerMenuPanel>());
    EXPECT_EQ(Requests<Common::GetGlobalLeagueCommand>().size(), asked + 1);
    map->StopListener(&listener);
    EXPECT_EQ(closed, 0) << "only the close button raises it";
}

TEST_F(EventFtuePopupTest, FromTheMapItOnlyReturnsToTheHud) {
    // The false says that the popup does not come from the tower, so no tower follows its close.
    hud->OpenEventFtuePopup(false, nullptr);
    Loaded();
    auto intro = Open<Intro>();
    ASSERT_TRUE(intro);
    // Read between Loaded and Settle: the panel exists by now, but its fade has not finished.
    // After Settle this check would come too late.
    EXPECT_FALSE(intro->EventPanelData->rootCanvasGroup->interactable.Value()) << "touches wait for the fade-in";
    Settle();
    intro->EventPanelData->closeButton->OnPressed();
    Settle();
    EXPECT_TRUE(hud->panelList.empty());
    EXPECT_FALSE(hud->HudHidden());
}

}  // namespace
}  // namespace Fennmoor::HudTests
