/*
 * Plays scripted key, mouse and touch events into an input state frame by frame and checks what
 * its queries answer. The InputDevicesTest cases queue a script with Play and then step it with
 * Next, so what an assertion sees depends on how many Next calls came before it. The later tests
 * cover key names, the process-wide Input facade and the PointerOverUi hook. Those last two touch
 * state shared by the whole process, so their tests put it back before they end.
 */
#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Googletest builds a new fixture for each test, so no held key, touch or clock value carries over
// from one to the next.
class InputDevicesTest : public ::testing::Test {
protected:
    void Play(InputScript script) { input.SetSource(std::make_shared<ScriptedInput>(std::move(script))); }
    // The clock moves on after the frame begins, so frames run at 0.0, 0.1, 0.2 and so on. Events
    // written after the script's nth Frame() are visible after n + 1 calls.
    void Next() {
        input.BeginFrame(time);
        time += 0.1;
    }
    InputState input;
    double time = 0.0;
};

TEST_F(InputDevicesTest, KeyEdgesLastOneFrameAndHoldLastsUntilRelease) {
    Play(InputScript().KeyDown(KeyCode::Escape).Frame().Frame().KeyUp(KeyCode::Escape).Frame());
    struct Want { bool held, down, up; };
    // One row per Next: the press, the hold, the release, then a quiet frame in which the up edge
    // must be gone.
    const Want frames[] = {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (const auto& w : frames) {
        Next();
        EXPECT_EQ(input.GetKey(KeyCode::Escape), w.held);
        EXPECT_EQ(input.GetKeyDown(KeyCode::Escape), w.down);
        EXPECT_EQ(input.GetKeyUp(KeyCode::Escape), w.up);
        EXPECT_FALSE(input.GetKey(KeyCode::Space));
    }
}

TEST_F(InputDevicesTest, KeyPressedAndReleasedInOneFrameShowsBothEdges) {
    // No Frame() separates the two events. The release ends the hold but must not erase the down
    // edge, or a quick press would be lost to code that polls once a frame.
    Play(InputScript().KeyDown(KeyCode::Space).KeyUp(KeyCode::Space));
    Next();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST_F(InputDevicesTest, RepeatedKeyDownWhileHeldIsNoNewEdge) {
    Play(InputScript().KeyDown(KeyCode::A).Frame().KeyDown(KeyCode::A));
    Next();
    // The first Next takes the real edge; only this second frame carries the repeat.
    Next();
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
}

TEST_F(InputDevicesTest, UnknownKeyCodesAreNeverHeld) {
    // One code is far too large and one is negative. The negative one is checked only through
    // AnyKey, which must ignore both.
    Play(InputScript().KeyDown(static_cast<KeyCode>(100000)).KeyDown(static_cast<KeyCode>(-3)));
    Next();
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(100000)));
    EXPECT_FALSE(input.AnyKey());
}

TEST_F(InputDevicesTest, MouseButtonsAndPosition) {
    Play(InputScript().MouseMove(10, 20).Frame().MouseDown(1, 30, 40).Frame().Frame().MouseUp(1, 31, 41));
    Next();
    EXPECT_TRUE(input.MousePresent());
    EXPECT_EQ(input.MousePosition().x, 10.0f);
    EXPECT_EQ(input.MousePosition().y, 20.0f);
    EXPECT_EQ(input.MousePosition().z, 0.0f);
    Next();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    Next();
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    Next();
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    // The release carries its own position, so the pointer goes from 30 to 31 without a MouseMove.
    EXPECT_EQ(input.MousePosition().x, 31.0f);
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_EQ(input.TouchCount(), 0);  // simulation is off
}

TEST_F(InputDevicesTest, LeftMouseButtonActsAsATouchWhenSimulationIsOn) {
    input.SetSimulateTouchesWithMouse(true);
    Play(InputScript().MouseDown(0, 100, 100).Frame().MouseMove(120, 90).Frame().MouseUp(0, 120, 90)
             .Frame().MouseDown(1, 5, 5));
    Next();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, InputState::MouseFingerId);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Next();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the previous frame: 120 - 100 = 20 and 90 - 100 = -10.
    EXPECT_EQ(input.GetTouch(0).deltaPosition.x, 20.0f);
    EXPECT_EQ(input.GetTouch(0).deltaPosition.y, -10.0f);
    Next();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Next();  // the right button is no touch
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
}

TEST_F(InputDevicesTest, MouseDoesNotJoinARealTouch) {
    input.SetSimulateTouchesWithMouse(true);
    // Finger 4 never lifts here, so the count has to stay 1 while the mouse button goes down and
    // up.
    Play(InputScript().TouchDown(4, 1, 1).Frame().MouseDown(0, 50, 50).Frame().MouseUp(0, 50, 50));
    Next();
    Next();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    Next();
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST_F(InputDevicesTest, SwitchingSimulationOffCancelsTheMouseTouch) {
    input.SetSimulateTouchesWithMouse(true);
    Play(InputScript().MouseDown(0, 10, 10).Frame());
    Next();
    // Switched between frames. The touch is not dropped silently: the next frame shows it as
    // Canceled, and the one after that has no touch.
    input.SetSimulateTouchesWithMouse(false);
    Next();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    Next();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputDevicesTest, AxesFromKeysAndMouse) {
    Play(InputScript().MouseMove(100, 100).Frame().MouseMove(130, 80).KeyDown(KeyCode::D)
             .KeyDown(KeyCode::DownArrow));
    Next();
    Next();
    // The first frame only sets the starting point. The pointer then travels 130 - 100 = 30 and 80
    // - 100 = -20, and the axes give a tenth of that.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1.0f);
    EXPECT_THROW(input.GetAxis("Jump"), sys::ArgumentException);
}

TEST(KeyCodeNames, NamesOfTheKeys) {
    EXPECT_EQ(KeyCodeName(KeyCode::Escape), "Escape");
    EXPECT_EQ(KeyCodeName(KeyCode::R), "R");
    EXPECT_EQ(KeyCodeName(KeyCode::Alpha7), "Alpha7");
    EXPECT_EQ(KeyCodeName(KeyCode::LeftArrow), "LeftArrow");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(1)), "None");
}

TEST(InputProcessWide, TheStaticFacadeReadsOneSharedState) {
    // Clears whatever an earlier test left in the shared state; the Reset at the end does the same
    // for later tests.
    Input::Reset();
    Input::SetSource(std::make_shared<ScriptedInput>(InputScript().TouchDown(2, 3, 4).KeyDown(KeyCode::Return)));
    Input::BeginFrame(0.0);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::TouchPressureSupported());
    Input::Reset();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Says yes for a single pointer id, so a test can tell that the id really reaches the installed
// object.
class FixedUi final : public IPointerOverUi {
public:
    explicit FixedUi(int overId) : overId_(overId) {}
    bool IsPointerOverUi(int pointerId) override { return pointerId == overId_; }

private:
    int overId_;
};

// Fails on every query, to show that the facade contains the exception.
class BrokenUi final : public IPointerOverUi {
public:
    bool IsPointerOverUi(int) override { throw sys::NullReferenceException(); }
};

TEST(PointerOverUiTest, DefaultSaysNoAndAnInstalledTestAnswers) {
    EXPECT_FALSE(PointerOverUi::IsPointerOverUi(0));
    auto previous = PointerOverUi::Install(std::make_shared<FixedUi>(3));
    EXPECT_TRUE(PointerOverUi::IsPointerOverUi(3));
    EXPECT_FALSE(PointerOverUi::IsPointerOverUi(0));
    // Installing null brings back an answer of no, and Installed() still returns an object rather
    // than null.
    PointerOverUi::Install(nullptr);
    EXPECT_FALSE(PointerOverUi::IsPointerOverUi(3));
    EXPECT_NE(PointerOverUi::Installed(), nullptr);
    PointerOverUi::Install(previous);
}

TEST(PointerOverUiTest, ATestThatThrowsIsLoggedAndSaysNo) {
    ScopedLogCapture log;
    auto previous = PointerOverUi::Install(std::make_shared<BrokenUi>());
    EXPECT_FALSE(PointerOverUi::IsPointerOverUi(1));
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
    PointerOverUi::Install(previous);
}

}  // namespace
}  // namespace engine
