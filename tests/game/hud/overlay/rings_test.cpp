// The junction rings over the HUD fixture's town (two junctions; the bakery and the mill on
// junction 0, junction 1 empty): state and piggy bank by capacity and production, the per-frame
// session queries, the fill's smoothing, the event ring's cooldown and the coin drops.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/map/MapBuilding.hpp"
#include "game/map/MapLocators.hpp"
#include "tests/game/hud/hud_fixture.hpp"
#include "tests/support/error_capture.hpp"

namespace Fennmoor::HudTests {
namespace {

using RingState = selector_states::JunctionState;
using Piggy = selector_states::PiggyAnimation;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

class RingsTest : public HudTest {
protected:
    template <class T>
    std::shared_ptr<T> Ring(int junction, const std::shared_ptr<T>& templateNode) {
        // Finds the ring's own copy of a template node from panelData. A junction without a ring
        // makes at() throw std::out_of_range.
        return hud_detail::InCell(*hud->junctionList.at(static_cast<std::size_t>(junction))->cell, templateNode);
    }
    RingState State(int junction) { return Ring(junction, hud->panelData->junctionRingSelector)->CurrentState(); }
    Piggy PiggyState(int junction) { return Ring(junction, hud->panelData->piggyAnimationSelector)->CurrentState(); }
    // One HUD refresh with the session's answers for the junction.
    void Answer(int junction, int capacity, int produced) {
        // This only stores the answers; the rings take them over at the next arrival or refresh.
        session->capacity[junction] = capacity;
        session->produced[junction] = produced;
    }
};

// The ring's state and the piggy bank are separate columns because they follow different rules and
// can disagree.
struct RingCase {
    const char* name;
    int junction;
    int capacity;
    int produced;
    RingState state;
    Piggy piggy;
};
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class RingTable : public RingsTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingTable, StateAndPiggyFollowBuildingsAndProduction) {
    const RingCase& c = GetParam();
    // Both junctions get zeros first, so the one not under test has known answers too; the case's
    // numbers then overwrite its own junction.
    Answer(0, 0, 0);
    Answer(1, 0, 0);
    Answer(c.junction, c.capacity, c.produced);
    Arrive();
    hud->Refresh();
    EXPECT_EQ(State(c.junction), c.state);
    EXPECT_EQ(PiggyState(c.junction), c.piggy);
    // The label shows the produced amount whatever the state is, so a ring that is Off can still
    // read "50".
    EXPECT_EQ(Ring(c.junction, hud->panelData->junctionCurrencyText)->text.Value(), std::to_string(c.produced));
}

// An empty junction is Off even at 50 of 50, yet its piggy bank counts as full. 199 of 200 is not
// rounded up to full, and with a capacity of 0 the 30 produced do not make junction 0 full. It
// shows two buildings, the bakery and the mill.
INSTANTIATE_TEST_SUITE_P(
    Rings, RingTable,
    ::testing::Values(RingCase{"NoBuildings", 1, 0, 0, RingState::Off, Piggy::noBuildings},
                      RingCase{"NoBuildingsWhateverTheProduction", 1, 50, 50, RingState::Off, Piggy::junctionFull},
                      RingCase{"Full", 0, 200, 200, RingState::Full, Piggy::junctionFull},
                      RingCase{"NinetyNinePercent", 0, 200, 199, RingState::Active, Piggy::twoBuildings},
                      RingCase{"NoCapacityIsEmpty", 0, 0, 30, RingState::Active, Piggy::twoBuildings}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RingsTest, EachJunctionIsAskedOncePerFrame) {
    Arrive();
    // Reset after the arrival, whose own queries would otherwise be counted in.
    session->capacityQueries = session->producedQueries = 0;
    hud->Refresh();
    // Two rings, the piggy banks and the fills all read the same answers.
    EXPECT_EQ(session->capacityQueries, 2);
    EXPECT_EQ(session->producedQueries, 2);
    hud->Refresh();
    // A second refresh asks again for both junctions, 2 + 2 = 4, so answers are shared within a
    // frame but not kept for the next.
    EXPECT_EQ(session->capacityQueries, 4);
}

TEST_F(RingsTest, ANewRingStartsAtItsFillAndThenSmoothsByFrameTime) {
    Answer(0, 100, 40);
    Arrive();
    // 40 of 100 gives 0.4 at once: a new ring does not climb there from zero.
    EXPECT_FLOAT_EQ(hud->junctionList[0]->progress, 0.4f);
    Step();  // a frame of 0.02 s: every smoothing step below is one such frame
    struct Point {
        int frames;
        float fill;
    };
    // The gap to the target halves every 0.1 s. Five frames of 0.02 s give 0.5; fifty make ten
    // halvings, 1 - 1/1024, or about 0.999.
    for (const Point& p : {Point{5, 0.5f}, Point{50, 0.999f}}) {
        hud->junctionList[0]->progress = 0.0f;
        float fill = 0.0f;
        // Repeated calls stand in for frames: each one moves the stored progress on by the same
        // frame time, and the last return value is the fill compared.
        for (int frame = 0; frame < p.frames; ++frame) fill = hud->SmoothJunctionProduction(0, 100.0f);
        EXPECT_NEAR(fill, p.fill, 0.01f) << p.frames << " frames";
    }
}

TEST_F(RingsTest, EventRingCoolsDownUntilItsEndThenTurnsActive) {
    session->eventActive = true;
    session->speedUpCost = 7;
    town->EventData->gameCooldown = 600;
    town->EventsJunction = std::make_shared<Profile::EventJunction>();
    // 300 of the 600 seconds are left, which gives the progress of 0.5 and the timer's 300 below.
    town->EventsJunction->cooldownEndTime = static_cast<int>(session->now) + 300;
    Arrive();
    auto& data = *hud->panelData;
    hud->Refresh();
    EXPECT_EQ(data.eventJunctionRingSelector->CurrentState(), RingState::Inactive);
    EXPECT_NEAR(data.eventJunctionRingCurrentProgress->Progress(), 0.5f, 1e-6f);
    EXPECT_EQ(data.eventJunctionRepairTimer->TimeRemaining(), 300);
    EXPECT_EQ(data.eventJunctionSpeedUpCost->number, 7.0);
    EXPECT_EQ(data.eventEnabledSelector->CurrentState(), Quorvale::Ui::selector_detail::ToggleState::On);
    // Moves the clock exactly onto the end time, and the ring must be active in that very second.
    session->now += 300;
    hud->Refresh();
    EXPECT_EQ(data.eventJunctionRingSelector->CurrentState(), RingState::Active);
}

TEST_F(RingsTest, NoCooldownIsOverAndGivesNoNaN) {
    session->eventActive = true;
    town->EventData->gameCooldown = 0;
    town->EventsJunction = std::make_shared<Profile::EventJunction>();
    Arrive();
    auto& data = *hud->panelData;
    // The cooldown ends now and has a length of 0, so a plain division would be 0 / 0, which is
    // NaN in floating point.
    town->EventsJunction->cooldownEndTime = static_cast<int>(session->now);
    hud->Refresh();
    EXPECT_FALSE(std::isnan(data.eventJunctionRingCurrentProgress->Progress()));
    EXPECT_EQ(data.eventJunctionRingSelector->CurrentState(), RingState::Active);
    // Before the end time the ring still waits, at the start of its fill.
    town->EventsJunction->cooldownEndTime = static_cast<int>(session->now) + 5;
    hud->Refresh();
    EXPECT_EQ(data.eventJunctionRingCurrentProgress->Progress(), 0.0f);
    // The end time alone decides the state: even with a length of 0 the ring waits until that
    // second is reached.
    EXPECT_EQ(data.eventJunctionRingSelector->CurrentState(), RingState::Inactive);
}

TEST_F(RingsTest, ScreenPositionOfAJunctionWithoutARingNamesIt) {
    Arrive();
    // Compares the exception's type together with its full text, so the message must name both the
    // junction asked for and the parameter.
    EXPECT_EQ(
        test_support::ErrorKindAndText([&] { hud->GetJunctionRingScreenPosition(5); }),
        "System.ArgumentOutOfRangeException: There is no junction ring for junction 5\nParameter name: junctionId");
    // Gives the ring's transform node a known position, which must come back unchanged.
    Ring(1, hud->panelData->junctionRingTransform)->RegisterInstance("centre", true, {3.0f, 4.0f, 0.0f}, {});
    EXPECT_EQ(hud->GetJunctionRingScreenPosition(1), (sys::Vector3{3.0f, 4.0f, 0.0f}));
    hud->panelData->eventJunctionRingTransform->RegisterInstance("centre", true, {9.0f, 1.0f, 0.0f}, {});
    // Id 10 stands for the event ring here, so it must be answered from that ring's own transform
    // and not looked up among the junction rings.
    EXPECT_EQ(hud->GetJunctionRingScreenPosition(10), (sys::Vector3{9.0f, 1.0f, 0.0f}));
}

TEST_F(RingsTest, CoinDropsPlayTheNextBuiltPlotForAnEmptyOrRepeatedOne) {
    Arrive();
    // Models on plots 1 and 2; 0 and 3 stay empty.
    auto& plots = map->JunctionLocatorList()[0]->buildingLocators;
    for (int plot : {1, 2}) {
        auto* model = engine::SceneObject::Create("model")->AddComponent<MapBuilding>();
        model->profileBuilding = (*town->BuildingList)[0];
        // The model gets four quadrant markers, all pointing at its own transform, as the test
        // looks at which coin plays and not where.
        model->buildingQuadrantSelectionNodeMarkers.assign(4, &model->transform());
        plots[static_cast<std::size_t>(plot)]->mapBuilding = model;
    }
    // The refresh follows the placing of the models so that the HUD sees them; the coin icons are
    // read only afterwards.
    hud->Refresh();
    std::vector<std::shared_ptr<Hud::BuildingCoinIcon>> coins;
    ASSERT_TRUE(hud->buildingCoinIconsByJunction.TryGetValue(0, coins));
    // There is one coin for each of the four plots, built or not, so a plot number can serve as
    // the index.
    ASSERT_EQ(coins.size(), 4u);
    struct Stage {
        int plot;
        int played;
    };
    // In order: an empty first plot plays plot 1; plot 1 again moves on to 2; plot 2 again finds
    // nothing built after it and plays itself; an empty last plot plays itself.
    for (const Stage& s : {Stage{0, 1}, Stage{1, 2}, Stage{2, 2}, Stage{3, 3}}) {
        // Puts all coins back to End, so a coin found in Forward afterwards was started by this
        // stage.
        for (auto& coin : coins) coin->uiAnimate->SetAnimateState(Animate::State::End);
        Ring(0, hud->panelData->junctionCoinDropAnimationUpdate)->OnAnimationStage(s.plot);
        for (std::size_t i = 0; i < coins.size(); ++i)
            EXPECT_EQ(coins[i]->uiAnimate->AnimateState() == Animate::State::Forward, static_cast<int>(i) == s.played)
                << "stage " << s.plot << ", coin " << i;
        EXPECT_EQ(hud->lastPlayedCoinIndex, s.played);
    }
}

}  // namespace
}  // namespace Fennmoor::HudTests
