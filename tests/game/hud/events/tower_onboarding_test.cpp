// The tower under the event onboarding, found through its binding as the map's HUD finds it: the
// prize tab locked at the third tower visit, shown as locked only while nothing guides.
#include <string>
#include <vector>

#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IEventFtueManager.hpp"
#include "tests/game/hud/events/events_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using GuidedTab = selector_states::TowerMenuTab;
using GuidedToggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;

// The event onboarding's answers, set by the test.
class ScriptedEventOnboarding : public engine::ComponentT<ScriptedEventOnboarding, Quorvale::Manager>, public IEventFtueManager {
public:
    // Static because the binding creates the object by its type and the test holds no pointer to
    // it; the values outlive one tower, so each case sets both.
    static inline bool guided = false;
    static inline EventFtueGuidedState state = EventFtueGuidedState::NotUsing;
    bool Guided() override { return guided; }
    EventFtueGuidedState CurrentState() override { return state; }
};

class GuidedTowerTest : public EventsTest {
protected:
    void SetUp() override {
        // Binding comes first: the scene acquires the manager while the base sets up, and a later
        // binding would not be seen.
        Quorvale::ManagerBinding<IEventFtueManager>::Bind<ScriptedEventOnboarding>();
        EventsTest::SetUp();
    }
    void TearDown() override {
        // A failed assertion can leave the case loop with a tower still open; each one is closed
        // and given its frames before the base tears down.
        while (auto tower = Open<Hud::TowerMenuPanel>()) {
            tower->Close();
            Settle();
        }
        EventsTest::TearDown();
        // Last, so that the next fixture starts without the scripted onboarding.
        Quorvale::ManagerBinding<IEventFtueManager>::Unbind();
    }
};

TEST_F(GuidedTowerTest, TheThirdVisitLocksThePrizeTabAndOnlyAnUnguidedTowerShowsTheLock) {
    struct Case {
        const char* name;
        EventFtueGuidedState state;
        bool guided;
        GuidedTab tab;
        GuidedToggle lockShown;
    };
    // In the two third-visit cases only guided differs, so it decides the lock and not the tab.
    const Case cases[] = {
        {"the third visit, guided: on the league, no lock shown", EventFtueGuidedState::ThirdTowerMenu, true, GuidedTab::Leaderboard,
         GuidedToggle::Off},
        {"the third visit's state, unguided: the lock shows", EventFtueGuidedState::ThirdTowerMenu, false, GuidedTab::Leaderboard,
         GuidedToggle::On},
        {"the second visit: the prizes as usual", EventFtueGuidedState::SecondTowerMenu, true, GuidedTab::Prizes, GuidedToggle::Off},
    };
    // Well above the threshold of 50 that the tower tests show, so the score does not stand in the
    // way of the league tab.
    SetScore(100);
    ASSERT_NE(Quorvale::ManagerBinding<IEventFtueManager>::Get(*initialiser), nullptr) << "the scene acquired the onboarding";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEventOnboarding::state = c.state;
        ScriptedEventOnboarding::guided = c.guided;
        hud->OpenTowerMenu(nullptr);
        Loaded();
        auto tower = Open<Hud::TowerMenuPanel>();
        ASSERT_TRUE(tower);
        auto& d = *tower->TowerPanelData;
        EXPECT_EQ(d.tabSelector->CurrentState(), c.tab);
        EXPECT_EQ(d.prizeAwardSelector->CurrentState(), c.lockShown);
        // Open() looks up by type, so the old tower has to be gone before the next case opens its
        // own.
        tower->Close();
        Settle();
    }
}

}  // namespace
}  // namespace Fennmoor::HudTests
