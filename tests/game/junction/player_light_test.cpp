// The player's light under scripted taps, the jam timer a tap cancels, and the horns.
#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "tests/game/junction/game_fixture.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

// Drives the light control, the jam timer and the horns together in a small scene, with one game
// step standing for 20 ms. Tap feeds scripted touches to the input and steps through them. The
// control's toggle event then records the new state and stops both timer and horns, so a tap's
// whole effect can be read from toggles, the recorder's log and the two components.
class PlayerLightTest : public GameRulesTest {
protected:
    void SetUp() override {
        GameRulesTest::SetUp();
        // The input source is global and outlives a test, so it is reset here and again in
        // TearDown; a leftover script could otherwise tap in another test.
        engine::Input::Reset();
        MakeTemplates({"compact"});
        Build({1, 1});
        auto* scene = engine::SceneObject::Create("GameScene");
        control = scene->AddComponent<GameTrafficLightControl>();
        timer = scene->AddComponent<LaneFullTimer>();
        horns = scene->AddComponent<LaneFullHornController>();
        for (Quorvale::ManagedBehaviour<CommonManager>* c :
             std::vector<Quorvale::ManagedBehaviour<CommonManager>*>{control, timer, horns})
            initialiser->owner->RegisterManagedBehaviour(c);
        control->FindLights(roots);
        // What the game manager does with a tap.
        control->UserLightStateToggledEvent.Subscribe([this](bool go) {
            toggles.push_back(go);
            timer->DisableTimer();
            horns->EndHonking();
        });
        Step();
    }
    void TearDown() override {
        engine::Input::Reset();
        GameRulesTest::TearDown();
    }
    // Taps with `gap` idle frames after each.
    void Tap(int times, int gap = 5) {
        engine::InputScript script;
        for (int i = 0; i < times; ++i) {
            script.Frame().TouchDown(0, 300.0f, 400.0f);
            script.Frame().TouchUp(0, 300.0f, 400.0f);
            script.Idle(gap);
        }
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(script));
        Step(static_cast<int>(script.FrameCount()));
    }

    GameTrafficLightControl* control = nullptr;
    LaneFullTimer* timer = nullptr;
    LaneFullHornController* horns = nullptr;
    std::vector<bool> toggles;
};

TEST_F(PlayerLightTest, TapsToggleOnlyThePlayersLightAndNumberTheGreens) {
    EXPECT_FALSE(control->IsPlayerLightInGoState());
    EXPECT_TRUE(Light(false)->InGoState());
    Tap(3);
    EXPECT_EQ(toggles, (std::vector<bool>{true, false, true}));
    // Greens carry a running number and reds do not, so the second green is "Green 2" although it
    // is the third toggle.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"Green 1", "Red", "Green 2"}));
    EXPECT_EQ(control->totalTimesLightsSetToGreen, 2);
    EXPECT_TRUE(control->IsPlayerLightInGoState());
    EXPECT_TRUE(Light(false)->InGoState());
    control->IgnoreUserControl(true);
    Tap(1);
    // The ignored tap raises no event: the count stays at the three earlier toggles and the light
    // stays on go.
    EXPECT_EQ(toggles.size(), 3u);
    EXPECT_TRUE(control->IsPlayerLightInGoState());
    // Set by the game, not tapped: no message.
    control->SetBothSetsOfLightsToGo(false);
    EXPECT_FALSE(Light(false)->InGoState());
    EXPECT_EQ(recorder.log.size(), 3u);
}

TEST_F(PlayerLightTest, AJamEndedByATapEndsNothingAndTheNextCountsFromZero) {
    int expired = 0;
    timer->TimerExpiredEvent.Subscribe([&expired] { ++expired; });
    EXPECT_EQ(timer->TimerNormalizedTime(), 0.0f);
    timer->EnableTimer();
    horns->BeginHonking();
    Step(125);
    // 125 steps are 2.5 s, half of the 5 s limit.
    EXPECT_NEAR(timer->TimerNormalizedTime(), 0.5f, 0.005f);
    Step(120);  // 4.9 s
    EXPECT_NEAR(timer->TimerNormalizedTime(), 0.98f, 0.005f);
    // With no idle frames the tap takes two steps, ending at 4.94 s, still short of the limit. The
    // zero below therefore comes from the cancel and not from an expiry.
    Tap(1, 0);
    EXPECT_EQ(expired, 0);
    EXPECT_EQ(timer->TimerNormalizedTime(), 0.0f);
    EXPECT_FALSE(horns->IsHonking());
    timer->EnableTimer();
    // Another 4.9 s. Had the timer resumed from its old count, it would have expired within the
    // first few of these steps.
    Step(245);
    EXPECT_EQ(expired, 0);
    // 251 steps since enabling make 5.02 s, just over the limit.
    Step(6);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(timer->TimerNormalizedTime(), 0.0f);
    // 6 s is longer than a full count, so a timer that restarted itself after expiring would show
    // up as a second expiry.
    Step(300);
    EXPECT_EQ(expired, 1);
}

TEST_F(PlayerLightTest, HornsBeginOnceAndHonkAtTheirIntervalsUntilEnded) {
    // Equal ends turn the random delay into a fixed 1 s, which makes the number of honks
    // predictable.
    horns->honkDelayRange = {1.0f, 1.0f};
    horns->EndHonking();  // not honking: nothing
    horns->BeginHonking();
    horns->BeginHonking();
    // The first honk sounds at once, without a step, and the second BeginHonking adds none.
    EXPECT_EQ(recorder.Count("Sound VehicleHorn"), 1);
    // 51 steps are 1.02 s, enough for one interval and too short for two.
    Step(51);
    EXPECT_EQ(recorder.Count("Sound VehicleHorn"), 2);
    horns->EndHonking();
    Step(200);
    EXPECT_EQ(recorder.Count("Sound VehicleHorn"), 2);
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
