// The touch manager's frame: scripted touch sequences and the notifications each frame raises, in
// order; the slot records; the UI side; gestures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "framework/collections/types/TypeHelper.hpp"
#include "tests/framework/core/touch/test_support.hpp"

namespace Quorvale::testing {
namespace {

using ::testing::ElementsAre;
using Frames = std::vector<std::vector<std::string>>;

struct SequenceCase {
    const char* name;
    std::function<void(engine::InputScript&)> script;
    Frames expected;
    bool overUi = false;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& c) { return out << c.name; }

const std::vector<std::string> kRestingSingle = {"TouchingScreen", "Continues:0", "SingleTouchContinues",
                                                 "MultiTouchContinues:1"};

class TouchSequenceTest : public TouchTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(TouchSequenceTest, RaisesTheFramesNotificationsInOrder) {
    const SequenceCase& c = GetParam();
    pointerTest->over = c.overUi;
    engine::InputScript script;
    c.script(script);
    const Frames frames = Play(script);
    ASSERT_TRUE(reports.empty()) << reports.front();
    ASSERT_EQ(frames.size(), c.expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], c.expected[i]) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchSequenceTest,
    ::testing::Values(
        SequenceCase{"Tap",
                     [](engine::InputScript& s) { s.Frame().TouchDown(0, 300, 400).Idle(1).Frame().TouchUp(0, 300, 400).Idle(1); },
                     {{"TouchingScreen", "Begin:0", "FirstTouchBegun"},
                      kRestingSingle,
                      {"TouchedLifted:1", "End:0", "NoTouches:0.00", "SingleTouchAndLift"},
                      {"NoTouches:0.02"}}},
        // Exactly the threshold away still counts as a tap; the move is no swipe (5 px first step).
        SequenceCase{"MoveOfFivePixelsIsStillATap",
                     [](engine::InputScript& s) {
                         s.Frame().TouchDown(0, 300, 400).Frame().TouchMove(0, 303, 404).Frame().TouchUp(0, 303, 404);
                     },
                     {{"TouchingScreen", "Begin:0", "FirstTouchBegun"},
                      kRestingSingle,
                      {"TouchedLifted:1", "End:0", "NoTouches:0.00", "SingleTouchAndLift"}}},
        SequenceCase{"MoveOfSixPixelsIsNoTap",
                     [](engine::InputScript& s) {
                         s.Frame().TouchDown(0, 300, 400).Frame().TouchMove(0, 306, 400).Frame().TouchUp(0, 306, 400);
                     },
                     {{"TouchingScreen", "Begin:0", "FirstTouchBegun"},
                      kRestingSingle,
                      {"TouchedLifted:1", "End:0", "NoTouches:0.00"}}},
        SequenceCase{"QuickFlickIsASwipe",
                     [](engine::InputScript& s) {
                         s.Frame().TouchDown(0, 300, 400).Frame().TouchMove(0, 330, 400).Frame().TouchMove(0, 400, 400);
                         s.Frame().TouchUp(0, 400, 400);
                     },
                     {{"TouchingScreen", "Begin:0", "FirstTouchBegun"},
                      kRestingSingle,
                      kRestingSingle,
                      {"TouchedLifted:1", "End:0", "NoTouches:0.00", "Swipe:Right"}}},
        SequenceCase{"UpwardFlick",
                     [](engine::InputScript& s) {
                         s.Frame().TouchDown(0, 300, 400).Frame().TouchMove(0, 300, 440).Frame().TouchUp(0, 300, 500);
                     },
                     {{"TouchingScreen", "Begin:0", "FirstTouchBegun"},
                      kRestingSingle,
                      {"TouchedLifted:1", "End:0", "NoTouches:0.00", "Swipe:Up"}}},
        // Only the first step counts: 15 px is not more than the swipe distance.
        SequenceCase{"FlickWhoseFirstStepIsShortIsNoSwipe",
                     [](engine::InputScript& s) {
                         s.Frame().TouchDown(0, 300, 400).Frame().TouchMove(0, 315, 400).Frame().TouchMove(0, 500, 400);
                         s.Frame().TouchUp(0, 500, 400);
                     },
                     {{"TouchingScreen", "Begin:0", "FirstTouchBegun"},
                      kRestingSingle,
                      kRestingSingle,
                      {"TouchedLifted:1", "End:0", "NoTouches:0.00"}}},
        SequenceCase{"SlowFlickIsNoSwipe",
                     [](engine::InputScript& s) {
                         s.Frame().TouchDown(0, 300, 400).Idle(15).Frame().TouchMove(0, 400, 400).Frame().TouchUp(0, 500, 400);
                     },
                     [] {
                         Frames f{{"TouchingScreen", "Begin:0", "FirstTouchBegun"}};
                         for (int i = 0; i < 16; ++i) f.push_back(kRestingSingle);
                         f.push_back({"TouchedLifted:1", "End:0", "NoTouches:0.00"});
                         return f;
                     }()},
        SequenceCase{"TwoFingersInOneFrame",
                     [](engine::InputScript& s) {
                         s.Frame().TouchDown(0, 300, 400).TouchDown(1, 400, 400).Idle(1);
                         s.Frame().TouchMove(1, 410, 400);
                         s.Frame().TouchUp(0, 300, 400).TouchUp(1, 410, 400);
                     },
                     {{"TouchingScreen", "Begin:0", "Begin:1", "AdditionalTouchBegun:2"},
                      {"TouchingScreen", "Continues:0", "Continues:1", "MultiTouchContinues:2", "Tilt:0.00", "Zoom:0.00",
                       "Rotate:0.00"},
                      // spreading by 10 px, the direction between the fingers unchanged; the
                      // midpoint moves 5 px to the right: 5 / (1080 / 2 / 90) = 0.83 degrees
                      {"TouchingScreen", "Continues:0", "Continues:1", "MultiTouchContinues:2", "Tilt:0.00", "Zoom:10.00",
                       "Rotate:0.83"},
                      {"TouchedLifted:2", "End:0", "End:1", "NoTouches:0.00"}}},
        SequenceCase{"TapOverTheUi",
                     [](engine::InputScript& s) { s.Frame().TouchDown(0, 300, 400).Idle(1).Frame().TouchUp(0, 300, 400); },
                     {{"FirstTouchBegunOverUi", "TouchingScreen"},
                      {"SingleTouchContinuesOverUi", "TouchingScreen", "Continues:0"},
                      {"TouchedLifted:1", "End:0", "NoTouches:0.00", "SingleUiTouchAndLift"}},
                     true},
        SequenceCase{"SecondFingerOverTheUi",
                     [](engine::InputScript& s) {
                         s.Frame().TouchDown(0, 300, 400).Frame().TouchDown(1, 500, 400).Frame().TouchUp(0, 300, 400).TouchUp(1, 500, 400);
                     },
                     {{"FirstTouchBegunOverUi", "TouchingScreen"},
                      {"TouchingScreen", "Continues:0", "Begin:1", "AdditionalTouchBegun:2"},
                      {"TouchedLifted:2", "End:0", "End:1", "NoTouches:0.00"}},
                     true}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_F(TouchTest, ATouchThatSlidesOffTheUiJoinsTheWorldSide) {
    pointerTest->over = true;
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(
        engine::InputScript().Frame().TouchDown(0, 300, 400).Frame().TouchMove(0, 320, 400).Frame().TouchMove(0, 340, 400)));
    EXPECT_THAT(StepRecorded(), ElementsAre("FirstTouchBegunOverUi", "TouchingScreen"));
    EXPECT_TRUE(touch->touches()[0]->HasAlwaysBeenOverUi);
    pointerTest->over = false;
    EXPECT_THAT(StepRecorded(), ElementsAre("TouchingScreen", "Continues:0", "SingleTouchContinues", "MultiTouchContinues:1"));
    const auto& record = *touch->touches()[0];
    EXPECT_FALSE(record.HasAlwaysBeenOverUi);
    EXPECT_TRUE(record.DidBeginOverUi);
    EXPECT_FALSE(record.IsOverUi);
    // Back over the UI: it has not always been, so the world side goes on.
    pointerTest->over = true;
    EXPECT_THAT(StepRecorded(), ElementsAre("TouchingScreen", "Continues:0", "SingleTouchContinues", "MultiTouchContinues:1"));
    EXPECT_FALSE(touch->touches()[0]->HasAlwaysBeenOverUi);
    EXPECT_TRUE(touch->touches()[0]->IsOverUi);
}

TEST_F(TouchTest, AUiTouchLiftedWhereTheUiNoLongerAnswersStillCountsAsOverIt) {
    pointerTest->over = true;
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(
        engine::InputScript().Frame().TouchDown(0, 300, 400).Frame().TouchUp(0, 300, 400)));
    StepRecorded();
    pointerTest->over = false;
    EXPECT_THAT(StepRecorded(), ElementsAre("TouchedLifted:1", "End:0", "NoTouches:0.00", "SingleUiTouchAndLift"));
    EXPECT_TRUE(touch->touches()[0]->IsOverUi);
}

TEST_F(TouchTest, ABlockingInputHandlerMakesEveryTouchOverTheUi) {
    blocker->blocked = true;
    const Frames frames = Play(engine::InputScript()
                                   .Frame().TouchDown(0, 300, 400)
                                   .Frame().TouchMove(0, 350, 400)
                                   .Frame().TouchUp(0, 350, 400));
    EXPECT_THAT(frames, ElementsAre(ElementsAre("FirstTouchBegunOverUi", "TouchingScreen"),
                                    ElementsAre("SingleTouchContinuesOverUi", "TouchingScreen", "Continues:0"),
                                    // moved: no UI tap
                                    ElementsAre("TouchedLifted:1", "End:0", "NoTouches:0.00")));
    EXPECT_FALSE(touch->validSingleTapObjectAndLift());
}

TEST_F(TouchTest, WhenTheFirstFingerLiftsTheSecondContinuesInTheFirstSlot) {
    const Frames frames = Play(engine::InputScript()
                                   .Frame().TouchDown(0, 100, 100).TouchDown(1, 600, 900)
                                   .Frame().TouchUp(0, 100, 100)
                                   .Frame()
                                   .Frame().TouchUp(1, 600, 900));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_THAT(frames[1], ElementsAre("TouchedLifted:2", "End:0", "TouchingScreen", "Continues:1", "MultiTouchContinues:2"));
    // The list closed up: finger 1 is now in slot 0, in the record that finger 0 began.
    EXPECT_THAT(frames[2], ElementsAre("TouchingScreen", "Continues:1", "SingleTouchContinues", "MultiTouchContinues:1"));
    EXPECT_THAT(frames[3], ElementsAre("TouchedLifted:1", "End:1", "NoTouches:0.00"));
}

TEST_F(TouchTest, TheClosingUpRecordKeepsItsStartAndFlags) {
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(engine::InputScript()
                                                                         .Frame().TouchDown(0, 100, 100).TouchDown(1, 600, 900)
                                                                         .Frame().TouchUp(0, 100, 100)
                                                                         .Frame()));
    StepRecorded();
    const std::shared_ptr<TouchData> slot0 = touch->touches()[0];
    const std::shared_ptr<TouchData> slot1 = touch->touches()[1];
    ASSERT_TRUE(slot0 && slot1);
    StepRecorded();
    StepRecorded();
    EXPECT_EQ(touch->touches()[0], slot0);
    EXPECT_EQ(touch->touches()[1], nullptr);
    EXPECT_EQ(slot0->FingerId, 1);
    EXPECT_EQ(slot0->Position, sys::Vector2(600, 900));
    EXPECT_EQ(slot0->startPosition, sys::Vector2(100, 100));
    EXPECT_EQ(slot0->DeltaPosition, sys::Vector2(500, 800));
    EXPECT_EQ(slot0->DeltaPositionFromTouchStart(), sys::Vector2(500, 800));
    EXPECT_TRUE(slot0->HasBeenIntentionallyMovedDuringLifespan);
    EXPECT_EQ(touch->touchesCount(), 1);
    EXPECT_EQ(touch->activeTouchesCount(), 1);
}

// The lifted touch's record is still in slot 0 when the next finger comes down in the frame after:
// the new touch must not inherit its start point, its moved mark or its over-UI history.
TEST_F(TouchTest, ATouchComingDownRightAfterALiftGetsAFreshRecord) {
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(engine::InputScript()
                                                                         .Frame().TouchDown(0, 100, 100)
                                                                         .Frame().TouchMove(0, 200, 100)
                                                                         .Frame().TouchUp(0, 200, 100)
                                                                         .Frame().TouchDown(1, 600, 900)
                                                                         .Frame().TouchUp(1, 600, 900)));
    StepRecorded();
    StepRecorded();
    StepRecorded();
    const std::shared_ptr<TouchData> lifted = touch->touches()[0];
    pointerTest->over = true;
    EXPECT_THAT(StepRecorded(), ElementsAre("FirstTouchBegunOverUi", "TouchingScreen"));
    const auto& record = *touch->touches()[0];
    EXPECT_NE(touch->touches()[0], lifted);
    EXPECT_EQ(record.startPosition, sys::Vector2(600, 900));
    EXPECT_FALSE(record.HasBeenIntentionallyMovedDuringLifespan);
    EXPECT_TRUE(record.HasAlwaysBeenOverUi);
    EXPECT_THAT(StepRecorded(), ElementsAre("TouchedLifted:1", "End:1", "NoTouches:0.00", "SingleUiTouchAndLift"));
}

TEST_F(TouchTest, ATwelfthTouchIsIgnored) {
    engine::InputScript script;
    script.Frame();
    for (int finger = 0; finger < 12; ++finger) script.TouchDown(finger, 50.0f * finger, 100);
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(script));
    StepRecorded();
    ASSERT_EQ(engine::Input::TouchCount(), 12);
    EXPECT_EQ(touch->touchesCount(), 11);
    EXPECT_EQ(touch->activeTouchesCount(), 11);
    EXPECT_EQ(touch->touches()[10]->FingerId, 10);
    EXPECT_THAT(recorder.log, ::testing::Contains("AdditionalTouchBegun:11"));
}

TEST_F(TouchTest, InactivityCountsUnscaledTimeFromTheFirstFrameWithoutTouches) {
    engine::Time::SetTimeScale(0.5);
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(
        engine::InputScript().Frame().TouchDown(0, 300, 400).Frame().TouchUp(0, 300, 400)));
    StepRecorded();
    EXPECT_THAT(StepRecorded(), ::testing::Contains("NoTouches:0.00"));
    EXPECT_THAT(StepRecorded(), ElementsAre("NoTouches:0.02"));
    EXPECT_THAT(StepRecorded(0.05), ElementsAre("NoTouches:0.04"));
    EXPECT_THAT(StepRecorded(), ElementsAre("NoTouches:0.09"));
    engine::Time::SetTimeScale(1.0);
}

TEST_F(TouchTest, ATwoFingerGestureStartsAfreshAfterEachEnd) {
    const Frames frames = Play(engine::InputScript()
                                   .Frame().TouchDown(0, 300, 400).TouchDown(1, 400, 400)
                                   .Frame().TouchMove(1, 420, 400)
                                   .Frame().TouchMove(1, 440, 400)
                                   .Frame().TouchUp(1, 440, 400)
                                   .Frame().TouchDown(1, 400, 400)
                                   .Frame().TouchMove(1, 410, 400));
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_THAT(frames[1], ::testing::Contains("Zoom:0.00"));
    EXPECT_THAT(frames[2], ::testing::Contains("Zoom:20.00"));
    // one finger lifted: the gesture ended
    EXPECT_THAT(frames[3], ::testing::Not(::testing::Contains(::testing::StartsWith("Zoom"))));
    EXPECT_THAT(frames[4], ::testing::Not(::testing::Contains(::testing::StartsWith("Zoom"))));
    // the new gesture's first frame: fresh records
    EXPECT_THAT(frames[5], ::testing::Contains("Zoom:0.00"));
    ASSERT_TRUE(touch->zoomData());
    EXPECT_FLOAT_EQ(touch->zoomData()->LifespanDeltaZoom(), 0.0f);
    EXPECT_EQ(touch->zoomData()->TiltData(), nullptr);
}

TEST_F(TouchTest, GestureRecordsLinkEachOtherFromTheSecondFrame) {
    Play(engine::InputScript()
             .Frame().TouchDown(0, 300, 400).TouchDown(1, 400, 400)
             .Frame()
             .Frame().TouchMove(1, 410, 420));
    ASSERT_TRUE(touch->tiltData() && touch->zoomData() && touch->rotateData());
    EXPECT_EQ(touch->tiltData()->ZoomData(), touch->zoomData());
    EXPECT_EQ(touch->zoomData()->RotateData(), touch->rotateData());
    EXPECT_EQ(touch->rotateData()->TiltData(), touch->tiltData());
    EXPECT_FLOAT_EQ(touch->tiltData()->DeltaTilt(), 10.0f);
}

TEST_F(TouchTest, TouchRecordsCopyTheEnginesValues) {
    engine::InputEvent down;
    down.kind = engine::InputEvent::Kind::TouchDown;
    down.id = 3;
    down.position = {10, 20};
    down.pressure = 0.5f;
    down.radius = 4.0f;
    down.type = engine::TouchType::Stylus;
    down.altitudeAngle = 0.25f;
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(
        engine::InputScript().Frame().Add(down).Frame().TouchMove(3, 13, 24)));
    StepRecorded();
    const auto& record = *touch->touches()[0];
    EXPECT_EQ(record.FingerId, 3);
    EXPECT_EQ(record.PointerId, 3);
    EXPECT_EQ(record.Phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(record.Pressure, 0.5f);
    EXPECT_FLOAT_EQ(record.Radius, 4.0f);
    EXPECT_EQ(record.TypeOfTouch, engine::TouchType::Stylus);
    EXPECT_FLOAT_EQ(record.AltitudeAngle, 0.25f);
    EXPECT_EQ(record.DeltaPosition, sys::Vector2(0, 0));
    EXPECT_TRUE(record.isInitialised);
    StepRecorded();
    EXPECT_EQ(record.Phase, engine::TouchPhase::Moved);
    EXPECT_EQ(record.DeltaPosition, sys::Vector2(3, 4));
    EXPECT_FLOAT_EQ(record.previousPressure, 0.5f);
    EXPECT_FALSE(record.HasBeenIntentionallyMovedDuringLifespan);  // exactly 5 px
    EXPECT_FALSE(record.WasPressureExceeded(0.1f));
    EXPECT_FALSE(record.WasPressureReleased(0.1f));

    Quorvale::TypeHelper::serialisableDebugString = true;
    const std::string text = record.ToString();
    Quorvale::TypeHelper::serialisableDebugString = false;
    EXPECT_THAT(text, ::testing::StartsWith("[TouchData: "));
    EXPECT_THAT(text, ::testing::HasSubstr("FingerId=3"));
}

}  // namespace
}  // namespace Quorvale::testing

namespace Quorvale::testing {
namespace {

TEST_F(TouchTest, AManagerShutDownByTheNextSceneReadsNoMoreTouches) {
    RegisterScene("WithoutTouch", [](ScriptedInitialiser&) {});
    engine::Ref<TouchManager> manager(touch);
    engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(
        engine::InputScript().Frame().TouchDown(0, 300, 400).Idle(30)));
    StepRecorded();
    ChangeScene("WithoutTouch");
    Step(3);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(manager.get(), nullptr);
}

}  // namespace
}  // namespace Quorvale::testing
