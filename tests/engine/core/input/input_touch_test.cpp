/*
 * Checks how touch events become the per-frame touch list: phases, deltas, tap counts, times and
 * order. A table of cases pairs each script with the touches expected in every frame, and one test
 * plays them all. Separate tests cover what the table does not compare, such as deltaTime,
 * rawPosition and pressure, along with tap settings, bad indexes, a failing source and Reset. Time
 * is passed to BeginFrame by hand, so tap windows and durations are exact and need no waiting.
 */
#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// What one touch should look like in one frame.
struct Seen {
    int fingerId;
    TouchPhase phase;
    float x, y;
    // Movement since the previous frame, not since the touch came down.
    float dx, dy;
    // Starts at 1 for a lone touch and grows only when a touch follows a quick tap close in time
    // and place.
    int tapCount;
};

// Uses the same layout as the overload for Seen, so the got and want halves of a failure line up.
// Phases print as their numeric values. A field added to the comparison belongs in both overloads.
std::string Describe(const Touch& t) {
    std::ostringstream s;
    s << "{finger " << t.fingerId << " phase " << static_cast<int>(t.phase) << " at (" << t.position.x
      << ", " << t.position.y << ") delta (" << t.deltaPosition.x << ", " << t.deltaPosition.y
      << ") taps " << t.tapCount << "}";
    return s.str();
}

std::string Describe(const Seen& t) {
    std::ostringstream s;
    s << "{finger " << t.fingerId << " phase " << static_cast<int>(t.phase) << " at (" << t.x << ", "
      << t.y << ") delta (" << t.dx << ", " << t.dy << ") taps " << t.tapCount << "}";
    return s.str();
}

struct TouchCase {
    const char* name;
    InputScript script;
    std::vector<std::vector<Seen>> frames;  // one entry per frame, in touch order
    // Seconds between frames. The cases below all keep this default, so their gaps can be read by
    // counting frames.
    double frameTime = 0.1;
};

using P = TouchPhase;

std::vector<TouchCase> Cases() {
    std::vector<TouchCase> cases;
    // The third, empty frame lies past the end of the script: an ended touch is listed for one
    // frame and then dropped.
    cases.push_back({"tap: Began then Ended, then gone",
                     InputScript().TouchDown(0, 100, 200).Frame().TouchUp(0, 100, 200),
                     {{{0, P::Began, 100, 200, 0, 0, 1}}, {{0, P::Ended, 100, 200, 0, 0, 1}}, {}}});
    // Ended is held back to the next frame, because a touch has just one phase per frame and Began
    // must not be lost.
    cases.push_back({"down and up in one frame still shows both phases",
                     InputScript().TouchDown(0, 10, 20).TouchUp(0, 10, 20),
                     {{{0, P::Began, 10, 20, 0, 0, 1}}, {{0, P::Ended, 10, 20, 0, 0, 1}}, {}}});
    // The lift is in frame 1 (0.1 s) and the second down in frame 3 (0.3 s), a gap of 0.2 s. The
    // small shift of 4 by 2 still counts as the same place.
    cases.push_back({"double tap within the window counts 2",
                     InputScript().TouchDown(0, 100, 100).Frame().TouchUp(0, 100, 100).Idle(1)
                         .Frame().TouchDown(0, 104, 98).Frame().TouchUp(0, 104, 98),
                     {{{0, P::Began, 100, 100, 0, 0, 1}}, {{0, P::Ended, 100, 100, 0, 0, 1}}, {},
                      {{0, P::Began, 104, 98, 0, 0, 2}}, {{0, P::Ended, 104, 98, 0, 0, 2}}}});
    // Lifts at 0.1 s and comes down again in frame 7 at 0.7 s, so 0.6 s apart on the same spot:
    // time alone breaks the chain.
    cases.push_back({"second tap after the window counts 1",
                     InputScript().TouchDown(0, 100, 100).Frame().TouchUp(0, 100, 100).Idle(5)
                         .Frame().TouchDown(0, 100, 100),
                     {{{0, P::Began, 100, 100, 0, 0, 1}}, {{0, P::Ended, 100, 100, 0, 0, 1}}, {}, {}, {},
                      {}, {}, {{0, P::Began, 100, 100, 0, 0, 1}}}});
    // Only 0.1 s apart but 80 units away, so distance alone breaks the chain.
    cases.push_back({"second tap too far away counts 1",
                     InputScript().TouchDown(0, 100, 100).Frame().TouchUp(0, 100, 100)
                         .Frame().TouchDown(0, 180, 100),
                     {{{0, P::Began, 100, 100, 0, 0, 1}}, {{0, P::Ended, 100, 100, 0, 0, 1}},
                      {{0, P::Began, 180, 100, 0, 0, 1}}}});
    // Each tap goes down and up in one script frame, so its Ended appears a frame later. The
    // doubled Frame() leaves room for that frame before the next down.
    cases.push_back({"third quick tap counts 3",
                     InputScript().TouchDown(0, 50, 50).TouchUp(0, 50, 50).Frame().Frame()
                         .TouchDown(0, 50, 50).TouchUp(0, 50, 50).Frame().Frame().TouchDown(0, 50, 50),
                     {{{0, P::Began, 50, 50, 0, 0, 1}}, {{0, P::Ended, 50, 50, 0, 0, 1}},
                      {{0, P::Began, 50, 50, 0, 0, 2}}, {{0, P::Ended, 50, 50, 0, 0, 2}},
                      {{0, P::Began, 50, 50, 0, 0, 3}}}});
    // Down at 0.0 s and up in frame 9 at 0.9 s, with eight Stationary frames between. The next
    // down is only 0.1 s later on the same spot, so it is the length of the press that keeps the
    // count at 1.
    cases.push_back({"a long press is no tap: the next quick touch counts 1",
                     InputScript().TouchDown(0, 50, 50).Idle(8).Frame().TouchUp(0, 50, 50)
                         .Frame().TouchDown(0, 50, 50),
                     {{{0, P::Began, 50, 50, 0, 0, 1}}, {{0, P::Stationary, 50, 50, 0, 0, 1}},
                      {{0, P::Stationary, 50, 50, 0, 0, 1}}, {{0, P::Stationary, 50, 50, 0, 0, 1}},
                      {{0, P::Stationary, 50, 50, 0, 0, 1}}, {{0, P::Stationary, 50, 50, 0, 0, 1}},
                      {{0, P::Stationary, 50, 50, 0, 0, 1}}, {{0, P::Stationary, 50, 50, 0, 0, 1}},
                      {{0, P::Stationary, 50, 50, 0, 0, 1}}, {{0, P::Ended, 50, 50, 0, 0, 1}},
                      {{0, P::Began, 50, 50, 0, 0, 1}}}});
    // Quick enough and in the same place to count as a double tap, had the first touch ended
    // instead of being cancelled.
    cases.push_back({"a cancelled touch is no tap",
                     InputScript().TouchDown(0, 50, 50).Frame().TouchCancel(0, 50, 50)
                         .Frame().TouchDown(0, 50, 50),
                     {{{0, P::Began, 50, 50, 0, 0, 1}}, {{0, P::Canceled, 50, 50, 0, 0, 1}},
                      {{0, P::Began, 50, 50, 0, 0, 1}}}});
    // The last move shares a frame with the lift. The phase is Ended, yet the delta still holds
    // that move: 107 - 110 = -3.
    cases.push_back({"a move gives Moved with its delta, then Stationary",
                     InputScript().TouchDown(3, 100, 100).Frame().TouchMove(3, 110, 105).Frame()
                         .Frame().TouchMove(3, 107, 105).TouchUp(3, 107, 105),
                     {{{3, P::Began, 100, 100, 0, 0, 1}}, {{3, P::Moved, 110, 105, 10, 5, 1}},
                      {{3, P::Stationary, 110, 105, 0, 0, 1}}, {{3, P::Ended, 107, 105, -3, 0, 1}}, {}}});
    // The delta runs from the last frame's position to the final one, (0, 0) to (9, 4), so the
    // stop at (5, 0) is not seen.
    cases.push_back({"several moves in one frame add up to one delta",
                     InputScript().TouchDown(0, 0, 0).Frame().TouchMove(0, 5, 0).TouchMove(0, 9, 4),
                     {{{0, P::Began, 0, 0, 0, 0, 1}}, {{0, P::Moved, 9, 4, 9, 4, 1}}}});
    // Finger 1 slides from index 1 to index 0 once finger 0 is gone. An index is therefore good
    // for one frame only; follow a touch by its fingerId.
    cases.push_back({"two fingers in one frame, the first lifts and the list closes up",
                     InputScript().TouchDown(0, 10, 10).TouchDown(1, 300, 300).Frame().TouchUp(0, 10, 10)
                         .Frame().TouchMove(1, 310, 300),
                     {{{0, P::Began, 10, 10, 0, 0, 1}, {1, P::Began, 300, 300, 0, 0, 1}},
                      {{0, P::Ended, 10, 10, 0, 0, 1}, {1, P::Stationary, 300, 300, 0, 0, 1}},
                      {{1, P::Moved, 310, 300, 10, 0, 1}}}});
    cases.push_back({"events for a finger that never came down are ignored",
                     InputScript().TouchMove(7, 1, 1).TouchUp(7, 1, 1), {{}, {}}});
    // No second Began and no higher tap count: the finger goes on as the same touch with a delta
    // of 10.
    cases.push_back({"a second down of a finger still down moves it",
                     InputScript().TouchDown(0, 10, 10).Frame().TouchDown(0, 20, 10),
                     {{{0, P::Began, 10, 10, 0, 0, 1}}, {{0, P::Moved, 20, 10, 10, 0, 1}}}});
    return cases;
}

TEST(InputTouchSequences, EachFrameShowsTheExpectedTouches) {
    for (auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new state per case, so that a tap in one case cannot raise the count in the next.
        InputState input;
        input.SetSource(std::make_shared<ScriptedInput>(c.script));
        // The expected list sets how many frames are played, so a case can look past the end of
        // its script.
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            input.BeginFrame(static_cast<double>(f) * c.frameTime);
            SCOPED_TRACE("frame " + std::to_string(f));
            const auto& want = c.frames[f];
            // Must stop here on a mismatch, since GetTouch throws for an index outside the list.
            // It also ends the whole test, so later cases do not run.
            ASSERT_EQ(input.TouchCount(), static_cast<int>(want.size()));
            for (std::size_t i = 0; i < want.size(); ++i) {
                const Touch& t = input.GetTouch(static_cast<int>(i));
                const Seen& w = want[i];
                // Exact float comparison works because the scripts use small whole numbers, which
                // floats hold without rounding.
                bool same = t.fingerId == w.fingerId && t.phase == w.phase && t.position.x == w.x &&
                            t.position.y == w.y && t.deltaPosition.x == w.dx &&
                            t.deltaPosition.y == w.dy && t.tapCount == w.tapCount;
                EXPECT_TRUE(same) << "got " << Describe(t) << " want " << Describe(w);
            }
        }
    }
}

TEST(InputTouch, DeltaTimeIsTheTimeSinceTheTouchLastChanged) {
    InputState input;
    input.SetSource(std::make_shared<ScriptedInput>(
        InputScript().TouchDown(0, 0, 0).Frame().Frame().TouchMove(0, 1, 0).Frame()));
    input.BeginFrame(1.0);
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.0f);
    input.BeginFrame(1.25);  // resting
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.25f);
    // The resting frame at 1.25 did not restart the count, so this is 1.5 - 1.0. The move does
    // restart it, which makes the next value 1.75 - 1.5 = 0.25.
    input.BeginFrame(1.5);  // moves: half a second after it came down
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.5f);
    input.BeginFrame(1.75);
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.25f);
}

TEST(InputTouch, RawPositionAndPressureComeFromTheDown) {
    InputState input;
    input.SetSource(std::make_shared<ScriptedInput>(
        InputScript().TouchDown(0, 5, 6, 0.5f).Frame().TouchMove(0, 9, 9)));
    input.BeginFrame(0.0);
    EXPECT_FLOAT_EQ(input.GetTouch(0).pressure, 0.5f);
    input.BeginFrame(0.1);
    // The move to (9, 9) changes position but leaves rawPosition where the finger came down.
    EXPECT_EQ(input.GetTouch(0).rawPosition.x, 5.0f);
    EXPECT_EQ(input.GetTouch(0).rawPosition.y, 6.0f);
    EXPECT_EQ(input.GetTouch(0).position.x, 9.0f);
}

TEST(InputTouch, TapWindowFollowsTheSettings) {
    InputState input;
    input.SetTapSettings({0.2f, 10.0f});
    input.SetSource(std::make_shared<ScriptedInput>(
        InputScript().TouchDown(0, 0, 0).TouchUp(0, 0, 0).Frame().Frame().TouchDown(0, 0, 0)));
    input.BeginFrame(0.0);
    input.BeginFrame(0.1);  // lifts at 0.1
    // The wait counts from the lift, which shows one frame after the down although the script puts
    // both in the same frame.
    input.BeginFrame(0.4);  // 0.3 s later: outside a 0.2 s window
    EXPECT_EQ(input.GetTouch(0).tapCount, 1);
}

TEST(InputTouch, GetTouchOutsideTheListIsAnArgumentRangeError) {
    InputState input;
    // With no source set, a frame can still begin and leaves the list empty, so index 0 is already
    // out of range.
    input.BeginFrame(0.0);
    EXPECT_THROW(input.GetTouch(0), sys::ArgumentOutOfRangeException);
    EXPECT_THROW(input.GetTouch(-1), sys::ArgumentOutOfRangeException);
}

// Hands over one event and then fails, like a device lost halfway through a poll. The event is
// already in the caller's list when the exception leaves.
class ThrowingSource final : public IInputSource {
public:
    void Poll(std::vector<InputEvent>& events) override {
        InputEvent e;
        e.kind = InputEvent::Kind::TouchDown;
        events.push_back(e);
        throw sys::IOException("device gone");
    }
};

TEST(InputTouch, ASourceThatThrowsIsLoggedAndItsEventsSoFarApply) {
    ScopedLogCapture log;
    InputState input;
    input.SetSource(std::make_shared<ThrowingSource>());
    // BeginFrame has to catch the exception itself, log it once and still apply the touch that was
    // delivered before it.
    EXPECT_NO_THROW(input.BeginFrame(0.0));
    EXPECT_EQ(log.Count(LogType::Exception, "device gone"), 1u);
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST(InputTouch, ResetDropsTouchesAndSource) {
    InputState input;
    input.SetSource(std::make_shared<ScriptedInput>(InputScript().TouchDown(0, 1, 1)));
    input.BeginFrame(0.0);
    input.Reset();
    EXPECT_EQ(input.TouchCount(), 0);
    // The source goes too, so a new one has to be set before scripted events arrive again.
    EXPECT_EQ(input.Source(), nullptr);
}

}  // namespace
}  // namespace engine
