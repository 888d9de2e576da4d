#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/maths.hpp"
#include "engine/lang/text.hpp"
#include "framework/collections/gestures/InputGestureData.hpp"
#include "framework/collections/gestures/InputSwipeData.hpp"

using Quorvale::InputGesturePlatform;
using Quorvale::InputRotateData;
using Quorvale::InputSwipeData;
using Quorvale::InputTiltData;
using Quorvale::InputZoomData;
using Direction = Quorvale::InputSwipeData::Direction;
using sys::Vector2;
using sys::Vector3;

namespace {

// Installs a screen width and a pointer position for one test and removes them afterwards.
class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputGesturePlatform::SetScreenWidthSource([this] { return screenWidth; });
        InputGesturePlatform::SetPointerPositionSource([this] { return pointer; });
    }
    void TearDown() override {
        InputGesturePlatform::SetScreenWidthSource(nullptr);
        InputGesturePlatform::SetPointerPositionSource(nullptr);
    }
    float screenWidth = 1080.0f;
    Vector3 pointer{0.0f, 0.0f, 0.0f};
};

// A touch slot as the touch manager keeps it.
struct FakeTouch {
    Vector2 Position;
    bool active = true;
    bool IsActive() const { return active; }
};
using Slots = std::vector<std::shared_ptr<FakeTouch>>;

std::shared_ptr<FakeTouch> Touch(float x, float y, bool active = true) {
    return std::make_shared<FakeTouch>(FakeTouch{Vector2(x, y), active});
}

struct Gesture {
    std::shared_ptr<InputTiltData> tilt;
    std::shared_ptr<InputZoomData> zoom;
    std::shared_ptr<InputRotateData> rotate;
    bool Step(int persistent, const Slots& slots) {
        return Quorvale::UpdateTiltZoomRotate(persistent, slots, tilt, zoom, rotate);
    }
};

Vector2 AtAngle(float degrees, float length = 100.0f) {
    const float r = degrees * sys::Mathf::Deg2Rad;
    return Vector2(std::cos(r) * length, std::sin(r) * length);
}

}  // namespace

TEST(GestureSwipe, DirectionFromTheFirstStep) {
    struct Case {
        const char* name;
        float degrees;
        Direction expected;
    };
    const Case cases[] = {
        {"exactly right", 0.0f, Direction::Right},     {"30 up", 30.0f, Direction::Right},
        {"30 down", -30.0f, Direction::Right},         {"60 up", 60.0f, Direction::Up},
        {"straight up", 90.0f, Direction::Up},         {"straight down", -90.0f, Direction::Down},
        {"120 down", -120.0f, Direction::Down},        {"150 up", 150.0f, Direction::Left},
        {"150 down", -150.0f, Direction::Left},        {"exactly left", 180.0f, Direction::Left},
    };
    for (const Case& c : cases) {
        InputSwipeData swipe;
        swipe.touchPositions.Add(Vector2(500.0f, 800.0f));
        swipe.touchPositions.Add(Vector2(500.0f, 800.0f) + AtAngle(c.degrees, 40.0f));
        EXPECT_EQ(swipe.SwipeDirection(), c.expected) << c.name;
    }
}

TEST(GestureSwipe, OnlyTheFirstTwoPointsCountAndAFixedDirectionWins) {
    InputSwipeData swipe;
    EXPECT_EQ(swipe.swipeTimer, 0.0f);
    EXPECT_EQ(swipe.SwipeDirection(), Direction::Unknown);  // no points yet
    swipe.touchPositions.Add(Vector2(0, 0));
    EXPECT_EQ(swipe.SwipeDirection(), Direction::Unknown);  // one point
    swipe.touchPositions.Add(Vector2(0, 30));
    swipe.touchPositions.Add(Vector2(-300, 30));  // later points do not turn it
    EXPECT_EQ(swipe.SwipeDirection(), Direction::Up);

    InputSwipeData fixed(Direction::Down);
    EXPECT_EQ(fixed.touchPositions.Count(), 0);
    EXPECT_EQ(fixed.SwipeDirection(), Direction::Down);
    fixed.touchPositions.Add(Vector2(0, 0));
    fixed.touchPositions.Add(Vector2(50, 0));
    EXPECT_EQ(fixed.SwipeDirection(), Direction::Down);
    EXPECT_EQ(InputSwipeData::SwipeDuration, 0.3f);
    EXPECT_EQ(InputSwipeData::SwipeDistance, 15.0f);
    EXPECT_EQ(sys::ToString(Direction::Left), "Left");
}

TEST_F(GestureTest, MeasuresOfTwoTouches) {
    EXPECT_EQ(InputTiltData::GetTouchTilt(Vector2(0, 100), Vector2(50, 300)), 200.0f);
    const InputZoomData zoom(Vector3(0, 0, 0), Vector3(3, 4, 0));
    EXPECT_EQ(zoom.GetTouchMagnitude(Vector3(1, 1, 0), Vector3(4, 5, 0)), 5.0f);
    EXPECT_NEAR(InputRotateData::GetTouchRotate(Vector2(10, 10), Vector2(20, 20)), 45.0f, 1e-4f);
    EXPECT_NEAR(InputRotateData::GetTouchRotate(Vector2(10, 10), Vector2(10, 0)), -90.0f, 1e-4f);
    EXPECT_EQ(InputRotateData::PanRotationScale(), 6.0f);
    EXPECT_NEAR(InputRotateData::GetTouchPanRotate(Vector2(500, 0), Vector2(580, 900)), 90.0f, 1e-4f);
}

TEST_F(GestureTest, ZoomAccumulatesOverTheGesture) {
    InputZoomData zoom(Vector3(100, 100, 0), Vector3(200, 100, 0));
    EXPECT_EQ(zoom.DeltaZoom(), 0.0f);
    EXPECT_EQ(zoom.LifespanDeltaZoom(), 0.0f);
    EXPECT_EQ(zoom.ZoomCentre(), Vector3(150, 100, 0));

    zoom.UpdateZoom(Vector3(95, 100, 0), Vector3(205, 100, 0), nullptr, nullptr);  // 10 pixels apart
    EXPECT_NEAR(zoom.DeltaZoom(), 10.0f, 1e-4f);
    EXPECT_NEAR(zoom.LifespanDeltaZoom(), 10.0f, 1e-4f);
    zoom.UpdateZoom(Vector3(97, 100, 0), Vector3(203, 100, 0), nullptr, nullptr);  // pinched by 4
    EXPECT_NEAR(zoom.DeltaZoom(), -4.0f, 1e-4f);
    EXPECT_NEAR(zoom.LifespanDeltaZoom(), 6.0f, 1e-4f);
    EXPECT_NEAR(zoom.PreviousZoomValue(), 106.0f, 1e-4f);

    // The single-value form: the centre is the pointer, the value adds to the sum.
    pointer = Vector3(7, 8, 0);
    zoom.UpdateZoom(2.5f, nullptr, nullptr);
    EXPECT_EQ(zoom.DeltaZoom(), 2.5f);
    EXPECT_NEAR(zoom.LifespanDeltaZoom(), 8.5f, 1e-4f);
    EXPECT_EQ(zoom.ZoomCentre(), pointer);
    const InputZoomData direct(3.0f);
    EXPECT_EQ(direct.DeltaZoom(), 3.0f);
    EXPECT_EQ(direct.LifespanDeltaZoom(), 3.0f);
}

TEST_F(GestureTest, TiltFollowsTheMidpointHeight) {
    InputTiltData tilt(Vector2(100, 500), Vector2(300, 700));
    EXPECT_EQ(tilt.DeltaTilt(), 0.0f);
    tilt.UpdateTilt(Vector2(100, 520), Vector2(300, 740), nullptr, nullptr);
    EXPECT_EQ(tilt.DeltaTilt(), 30.0f);
    tilt.UpdateTilt(Vector2(100, 520), Vector2(300, 740), nullptr, nullptr);
    EXPECT_EQ(tilt.DeltaTilt(), 0.0f);  // a change since the previous frame, not since the start
    tilt.UpdateTilt(-4.0f, nullptr, nullptr);
    EXPECT_EQ(tilt.DeltaTilt(), -4.0f);
}

TEST_F(GestureTest, RotationTakesTheLargerOfTurnAndSlide) {
    struct Case {
        const char* name;
        float width;
        Vector2 from1, from2, to1, to2;
        float expected;
    };
    const Case cases[] = {
        // 6 pixels of sideways slide on a 1080-pixel screen is one degree.
        {"slide right", 1080.0f, {400, 500}, {600, 500}, {406, 500}, {606, 500}, 1.0f},
        {"slide left", 1080.0f, {400, 500}, {600, 500}, {388, 500}, {588, 500}, -2.0f},
        {"slide on a narrower screen", 540.0f, {100, 500}, {200, 500}, {106, 500}, {206, 500}, 2.0f},
        // Turning the second finger about the first by 10 degrees (counter-clockwise is positive).
        {"turn", 1080.0f, {0, 0}, AtAngle(20.0f), {0, 0}, AtAngle(30.0f), 10.0f},
        // Across the +-180 direction: a small turn, not one near 360.
        {"turn across 180", 1080.0f, {500, 500}, Vector2(500, 500) + AtAngle(179.0f),
         {500, 500}, Vector2(500, 500) + AtAngle(-179.0f), 2.0f},
        {"turn back across 180", 1080.0f, {500, 500}, Vector2(500, 500) + AtAngle(-178.0f),
         {500, 500}, Vector2(500, 500) + AtAngle(179.0f), -3.0f},
    };
    for (const Case& c : cases) {
        screenWidth = c.width;
        InputRotateData rotate(c.from1, c.from2);
        EXPECT_EQ(rotate.DeltaRotate(), 0.0f) << c.name;
        rotate.UpdateRotate(c.to1, c.to2, nullptr, nullptr);
        EXPECT_NEAR(rotate.DeltaRotate(), c.expected, 2e-3f) << c.name;
    }
}

TEST_F(GestureTest, TurnAgainstSlideAndEqualSizes) {
    // The first finger stays, the second moves: the midpoint slides and the pair turns.
    InputRotateData rotate(Vector2(0, 0), Vector2(1000, 0));
    // Midpoint x 500 -> 500 (slide 0), direction 0 -> 5.71 degrees: the turn wins.
    rotate.UpdateRotate(Vector2(-100, 0), Vector2(1100, 120), nullptr, nullptr);
    EXPECT_NEAR(rotate.DeltaRotate(), std::atan2(120.0f, 1200.0f) * sys::Mathf::Rad2Deg, 1e-3f);

    // Slide 12 px (2 degrees) with a 1-degree turn: the slide wins.
    InputRotateData slide(Vector2(400, 500), Vector2(600, 500));
    const Vector2 turned = Vector2(412, 500) + AtAngle(1.0f, 200.0f);
    slide.UpdateRotate(Vector2(412, 500), turned, nullptr, nullptr);
    const float expectedSlide = ((412.0f + turned.x) * 0.5f - 500.0f) / 6.0f;
    EXPECT_NEAR(slide.DeltaRotate(), expectedSlide, 1e-3f);

    // Equal sizes give the slide: a turn of +90 against a slide of -90.
    screenWidth = 180.0f;  // one pixel per degree
    InputRotateData equal(Vector2(0, 0), Vector2(100, 0));  // direction 0, midpoint x 50
    equal.UpdateRotate(Vector2(-40, 0), Vector2(-40, 100), nullptr, nullptr);  // direction 90, midpoint -40
    EXPECT_EQ(equal.DeltaRotate(), -90.0f);
}

TEST_F(GestureTest, UnknownScreenWidthTurnsTheSlideOff) {
    InputGesturePlatform::SetScreenWidthSource(nullptr);
    EXPECT_EQ(InputRotateData::PanRotationScale(), 0.0f);
    InputRotateData rotate(Vector2(400, 500), Vector2(600, 500));
    rotate.UpdateRotate(Vector2(460, 500), Vector2(660, 500), nullptr, nullptr);
    EXPECT_EQ(rotate.DeltaRotate(), 0.0f);  // no infinity or NaN from a zero width
    rotate.UpdateRotate(Vector2(460, 500), Vector2(460, 700), nullptr, nullptr);
    EXPECT_NEAR(rotate.DeltaRotate(), 90.0f, 1e-3f);  // turning still rotates
}

TEST_F(GestureTest, StepStartsLinksAndEndsTheGesture) {
    Gesture g;
    // One moving touch: nothing runs.
    EXPECT_FALSE(g.Step(1, {Touch(100, 100), nullptr}));
    EXPECT_EQ(g.tilt, nullptr);

    // First frame: three new records, all deltas 0, no links.
    EXPECT_TRUE(g.Step(2, {Touch(100, 100), Touch(200, 100)}));
    ASSERT_NE(g.tilt, nullptr);
    ASSERT_NE(g.zoom, nullptr);
    ASSERT_NE(g.rotate, nullptr);
    EXPECT_EQ(g.tilt->DeltaTilt(), 0.0f);
    EXPECT_EQ(g.zoom->DeltaZoom(), 0.0f);
    EXPECT_EQ(g.rotate->DeltaRotate(), 0.0f);
    EXPECT_EQ(g.tilt->ZoomData(), nullptr);
    EXPECT_EQ(g.zoom->TiltData(), nullptr);
    EXPECT_EQ(g.rotate->TiltData(), nullptr);
    const InputZoomData* firstZoom = g.zoom.get();

    // Second frame: the same records, each linking the other two.
    EXPECT_TRUE(g.Step(2, {Touch(100, 110), Touch(210, 110)}));
    EXPECT_EQ(g.zoom.get(), firstZoom);
    EXPECT_EQ(g.tilt->ZoomData(), g.zoom);
    EXPECT_EQ(g.tilt->RotateData(), g.rotate);
    EXPECT_EQ(g.zoom->TiltData(), g.tilt);
    EXPECT_EQ(g.zoom->RotateData(), g.rotate);
    EXPECT_EQ(g.rotate->TiltData(), g.tilt);
    EXPECT_EQ(g.rotate->ZoomData(), g.zoom);
    EXPECT_NEAR(g.tilt->DeltaTilt(), 10.0f, 1e-4f);
    EXPECT_NEAR(g.zoom->DeltaZoom(), 10.0f, 1e-4f);
    EXPECT_NEAR(g.zoom->LifespanDeltaZoom(), 10.0f, 1e-4f);

    // A listener keeps the tilt record; the gesture ends with one touch left.
    const std::shared_ptr<InputTiltData> kept = g.tilt;
    EXPECT_FALSE(g.Step(1, {Touch(100, 110), Touch(210, 110, false)}));
    EXPECT_EQ(g.tilt, nullptr);
    EXPECT_EQ(g.zoom, nullptr);
    EXPECT_EQ(g.rotate, nullptr);
    EXPECT_EQ(kept->ZoomData(), nullptr);  // the dropped records are gone, not kept alive by links
    EXPECT_NEAR(kept->DeltaTilt(), 10.0f, 1e-4f);

    // A new gesture starts from fresh records: the lifespan sum restarts.
    EXPECT_TRUE(g.Step(2, {Touch(0, 0), Touch(50, 0)}));
    EXPECT_EQ(g.zoom->LifespanDeltaZoom(), 0.0f);
    EXPECT_EQ(g.zoom->TiltData(), nullptr);
}

TEST_F(GestureTest, StepTakesTheFirstTwoActiveSlots) {
    Gesture g;
    // Slot 0 lifted, slot 1 empty: slots 2 and 3 are the pair; slot 4 is ignored.
    const Slots first = {Touch(0, 0, false), nullptr, Touch(100, 100), Touch(200, 100), Touch(900, 900)};
    ASSERT_TRUE(g.Step(3, first));
    EXPECT_EQ(g.zoom->PreviousZoomValue(), 100.0f);
    EXPECT_EQ(g.zoom->ZoomCentre(), Vector3(150, 100, 0));
    EXPECT_EQ(g.tilt->previousTiltValue(), 100.0f);

    // A count that the slots do not bear out gives no gesture.
    EXPECT_FALSE(g.Step(2, {Touch(0, 0), Touch(5, 5, false)}));
    EXPECT_EQ(g.zoom, nullptr);
}
