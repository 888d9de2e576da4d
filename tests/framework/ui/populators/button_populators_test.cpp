// Button populators driven end to end: scripted touches, mouse and keys go through the engine's
// input and the framework's input module into the event system, frames of 1/16 s come from the
// headless driver (so hold and swipe times fall on whole frames), and the node's events are
// traced with the frame they arrive in.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/ui/widgets.hpp"
#include "framework/ui/StandaloneInputModuleExtended.hpp"
#include "framework/ui/populators/UiButtonPopulator.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"

using namespace Quorvale::Ui;
using engine::InputEvent;
using engine::KeyCode;
using Kind = engine::InputEvent::Kind;
using BackButtonMode = UiDataStorageNodeButton::BackButtonMode;
using UiTest = engine::ui::test::UiTest;

namespace {

// 1/16 is a power of two, so sums of frame times stay exact in binary floating point. A hold of
// 0.5 s is then exactly 8 frames, and a hold or swipe limit can't slip a frame through rounding.
constexpr double kFrame = 1.0 / 16.0;

// The button node "ok" and the draggable "drag"; both accept any number of presses per frame.
const char* const kButtonAsset = R"({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeButton","value":[{"identifier":"ok","singleTouch":false}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeDraggableButton","value":[{"identifier":"drag","singleTouch":false}]}]})";

// One input event in a numbered frame (frames count from 1 after Play).
struct At {
    // Matched against Play's own count, which restarts at 1 with each call, and not against frames
    // run before it.
    int frame;
    InputEvent event;
};

// Fills mouse events as well as touches: MouseDown and MouseUp below pass their own kind with id
// 0.
InputEvent Touch(Kind kind, int finger, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.id = finger;
    e.position = {x, y};
    return e;
}
// The finger defaults to 0, so a case with one finger can leave it out. The multi-touch cases pass
// 1 for the second finger, and its Down and Up must carry the same id to be read as one touch.
At Down(int frame, float x, float y, int finger = 0) { return {frame, Touch(Kind::TouchDown, finger, x, y)}; }
At Move(int frame, float x, float y, int finger = 0) { return {frame, Touch(Kind::TouchMove, finger, x, y)}; }
At Up(int frame, float x, float y, int finger = 0) { return {frame, Touch(Kind::TouchUp, finger, x, y)}; }
At MouseDown(int frame, float x, float y) { return {frame, Touch(Kind::MouseDown, 0, x, y)}; }
At MouseUp(int frame, float x, float y) { return {frame, Touch(Kind::MouseUp, 0, x, y)}; }
// Escape is the key the back-button cases press; the kind alone decides between its down and its
// up.
At Key(int frame, Kind kind) {
    InputEvent e;
    e.kind = kind;
    e.key = KeyCode::Escape;
    return {frame, e};
}
At BackDown(int frame) { return Key(frame, Kind::KeyDown); }
At BackUp(int frame) { return Key(frame, Kind::KeyUp); }

class ButtonPopulators : public populator_test::PopulatorTest {
protected:
    // Also called by Fresh, so every pointer and counter the tests use is set again here. The
    // nodes must be looked up after Load, and the event system needs the extended input module
    // beside it for scripted input to reach the widgets.
    void SetUp() override {
        PopulatorTest::SetUp();
        engine::Input::Reset();
        Load(kButtonAsset);
        ok = Find<UiDataStorageNodeButton>("ok");
        drag = Find<UiDataStorageNodeDraggableButton>("drag");
        auto* events = engine::SceneObject::Create("EventSystem");
        events->AddComponent<engine::ui::EventSystem>();
        events->AddComponent<StandaloneInputModuleExtended>();
        canvas = UiTest::MakeCanvas("Canvas");
        // Frame times on whole sixteenths of a second, so time differences are exact.
        driver.Step(kFrame - engine::Time::time());
        // The step above is a real frame and may leave entries behind. Clearing here and
        // restarting the count lets a test see just what it causes itself.
        trace.clear();
        reports.clear();
        frame = 0;
    }
    // A fresh runtime and nodes for the next case of a table.
    void Fresh() {
        // gtest has already run SetUp before the test body, so the first case of a table tears
        // that state down too. Afterwards ok, drag and canvas are new objects: Trace and NewButton
        // must be called again, and pointers from the case before must not be used.
        TearDown();
        SetUp();
    }
    void TearDown() override {
        PopulatorTest::TearDown();
        engine::Input::Reset();
    }

    // A 200 x 100 button (x 440..640, y 910..1010 at the centre of the screen) with an image as
    // its target graphic, and its populator bound to the node. Started at the next frame.
    template <class T = UiButtonPopulator>
    T* NewButton(std::shared_ptr<UiDataStorageNodeButton> node, engine::ui::Canvas* parent = nullptr,
                 const std::string& name = "Button") {
        // Without a parent the button goes on the fixture's canvas. The returned populator belongs
        // to the widget's scene object, so the raw pointer is good until the next TearDown.
        auto* widget = UiTest::MakeWidget<engine::ui::Button>(name, parent ? parent : canvas, {200, 100});
        auto* image = widget->sceneObject().AddComponent<engine::ui::Image>();
        widget->SetTargetGraphic(image);
        auto* populator = widget->sceneObject().AddComponent<T>();
        // Both the widget and the node are handed over before the first frame. The populator sets
        // itself up in that frame, which is why callers run Frame() once before they play input.
        populator->SetButtonComponent(widget);
        populator->Register(std::move(node));
        return populator;
    }

    // Traces the node's events as "<frame> <event>"; the events with data add the position.
    void Trace(UiDataStorageNodeButton& node) {
        // Subscribes to the node and not to the populator, so it can be called before NewButton.
        // The callbacks read the frame counter when they run: an entry gives the frame in which
        // the node was told, which for a hold is later than the frame of the press.
        node.pressedDownAction.Subscribe([this] { Note("down"); });
        node.pressedUpAction.Subscribe([this] { Note("up"); });
        node.pressedAction.Subscribe([this] { Note("click"); });
        node.heldAction.Subscribe([this] { Note("held"); });
    }
    // For a press in the first played frame this gives "1 down", the form the expected traces are
    // written in.
    void Note(const std::string& what) { trace.push_back(std::to_string(frame) + " " + what); }

    // Plays the events frame by frame, for `frames` frames (at least to the last event).
    void Play(const std::vector<At>& events, int frames = 0) {
        // The whole script is built before any frame runs. For Down(1), Up(3) and 4 frames it
        // holds the press, an empty frame, the release and another empty frame.
        engine::InputScript script;
        // A count smaller than the last event's frame is raised to it, so no event is cut off. A
        // larger count adds idle frames, which the hold cases need for events that come without
        // input.
        for (const At& at : events) frames = std::max(frames, at.frame);
        for (int f = 1; f <= frames; ++f) {
            // Opened for idle frames too; otherwise later events would move forward and arrive too
            // early. Events of one frame keep the order of the list, so a down and up in the same
            // frame must be listed in that order.
            script.Frame();
            for (const At& at : events)
                if (at.frame == f) script.Add(at.event);
        }
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(std::move(script)));
        // Back to 0 so that the first Frame() below is number 1, like the script's first frame.
        // The trace is not cleared: a test that plays twice sees both plays in it, with numbers
        // that start over.
        frame = 0;
        for (int f = 1; f <= frames; ++f) Frame();
    }
    // The counters go up before the step, so callbacks run inside the step note the frame that is
    // in progress. Stepping the driver directly would leave the trace numbers behind.
    void Frame() {
        ++frame;
        ++host.frame;
        driver.Step(kFrame);
    }

    // Shared with the asset and the populators. Fresh replaces it, so a test must pass the current
    // pointer to Trace and NewButton.
    std::shared_ptr<UiDataStorageNodeButton> ok;
    std::shared_ptr<UiDataStorageNodeDraggableButton> drag;
    engine::ui::Canvas* canvas = nullptr;
    int frame = 0;
    std::vector<std::string> trace;
};

using Strings = std::vector<std::string>;

// One row of the press table: how the button is prepared, what is played and the exact trace
// expected. An event that is missing, extra or a frame off fails the row.
struct PressCase {
    const char* name;
    // Runs after the populator is bound but before its start step, so values written here are in
    // place when it sets itself up.
    std::function<void(UiButtonPopulator&, UiDataStorageNodeButton&)> setUp;
    std::vector<At> input;
    // Kept beyond the last input where something could still happen later, such as a hold that
    // must not come.
    int frames;
    Strings trace;
};

const auto kPlain = [](UiButtonPopulator&, UiDataStorageNodeButton&) {};
// 0.5 s is 8 frames: a press in frame 1 is held in frame 9, while a release in frame 8 comes after
// 7 frames (0.4375 s) and still clicks.
const auto kHoldHalfSecond = [](UiButtonPopulator&, UiDataStorageNodeButton& node) { node.holdDuration.SetValue(0.5f); };
const auto kNoSwipeClicks = [](UiButtonPopulator& p, UiDataStorageNodeButton&) { p.preventAccidentalSwipeTouch = true; };
// Set on the populator, while the hold time above is set on the node: the two kinds of switch live
// in different places.
const auto kSecondFingerCancels = [](UiButtonPopulator& p, UiDataStorageNodeButton&) {
    p.multiTouchCancelsButtonInteraction = true;
};

// The swipe rows bracket the limits without fixing them: 30 pixels in 2 frames (0.125 s) is a
// swipe, the same distance in 5 frames (0.3125 s) is a click, and 5 pixels in one frame is a
// click. The second finger lands at 100,100, outside the button, so a cancel depends on the finger
// being down and not on what it touches.
const PressCase kPressCases[] = {
    {"a quick mouse tap in one frame: down, up, then the click", kPlain,
     {MouseDown(1, 540, 960), MouseUp(1, 540, 960)}, 2, {"1 down", "1 up", "1 click"}},
    {"a touch: down in its frame, up and click at the release", kPlain,
     {Down(1, 540, 960), Up(3, 540, 960)}, 4, {"1 down", "3 up", "3 click"}},
    {"a release beside the button: up, no click", kPlain,
     {Down(1, 540, 960), Up(2, 900, 300)}, 3, {"1 down", "2 up"}},
    {"held past the node's hold time: held once, eight frames after the press; no click", kHoldHalfSecond,
     {Down(1, 540, 960), Up(14, 540, 960)}, 16, {"1 down", "9 held", "14 up"}},
    {"released before the hold time: a click, no hold", kHoldHalfSecond,
     {Down(1, 540, 960), Up(8, 540, 960)}, 12, {"1 down", "8 up", "8 click"}},
    {"a hold time of 0 on the node never holds",
     [](UiButtonPopulator& p, UiDataStorageNodeButton& node) {
         // If the authored time were used, a hold would arrive in frame 9. The node's 0 is an
         // assigned value and wins over it, so the release 19 frames after the press still clicks.
         p.holdDownDuration = 0.5f;
         node.holdDuration.SetValue(0.0f);
     },
     {Down(1, 540, 960), Up(20, 540, 960)}, 20, {"1 down", "20 up", "20 click"}},
    {"no slot and no authored hold time: never holds", kPlain,
     {Down(1, 540, 960), Up(20, 540, 960)}, 20, {"1 down", "20 up", "20 click"}},
    {"no slot: the authored hold time holds",
     [](UiButtonPopulator& p, UiDataStorageNodeButton&) { p.holdDownDuration = 0.25f; },
     {Down(1, 540, 960), Up(10, 540, 960)}, 10, {"1 down", "5 held", "10 up"}},
    {"a swipe of 30 pixels ending 0.125 s after the press: no click", kNoSwipeClicks,
     {Down(1, 500, 960), Up(3, 530, 960)}, 4, {"1 down", "3 up"}},
    {"the same swipe ending 0.3125 s after the press: a click", kNoSwipeClicks,
     {Down(1, 500, 960), Up(6, 530, 960)}, 7, {"1 down", "6 up", "6 click"}},
    {"a quick release 5 pixels away is no swipe", kNoSwipeClicks,
     {Down(1, 500, 960), Up(2, 505, 960)}, 3, {"1 down", "2 up", "2 click"}},
    {"without the swipe guard the quick swipe clicks", kPlain,
     {Down(1, 500, 960), Up(3, 530, 960)}, 4, {"1 down", "3 up", "3 click"}},
    {"a second finger cancels the press until every finger is up; the next press works", kSecondFingerCancels,
     {Down(1, 540, 960), Down(2, 100, 100, 1), Up(3, 540, 960), Up(4, 100, 100, 1), Down(6, 540, 960),
      Up(7, 540, 960)},
     8, {"1 down", "6 down", "7 up", "7 click"}},
    {"without the multi-touch switch a second finger changes nothing", kPlain,
     {Down(1, 540, 960), Down(2, 100, 100, 1), Up(3, 540, 960), Up(4, 100, 100, 1)}, 5,
     {"1 down", "3 up", "3 click"}},
    {"a press cancelled by a second finger does not turn into a hold",
     [](UiButtonPopulator& p, UiDataStorageNodeButton& node) {
         // The second finger comes in frame 2 and the hold would be due in frame 9. Playing 14
         // frames leaves room for it to show; the cancelled press gives neither a hold nor an up.
         p.multiTouchCancelsButtonInteraction = true;
         node.holdDuration.SetValue(0.5f);
     },
     {Down(1, 540, 960), Down(2, 100, 100, 1), Up(3, 540, 960), Up(4, 100, 100, 1)}, 14, {"1 down"}},
};

TEST_F(ButtonPopulators, PressesHoldsSwipesAndSecondFingersReachTheNodeAsTimed) {
    for (const PressCase& c : kPressCases) {
        SCOPED_TRACE(c.name);
        // Keeps rows independent: a hold time or switch set for one row would otherwise stay on
        // the node for the next.
        Fresh();
        Trace(*ok);
        UiButtonPopulator* populator = NewButton(ok);
        c.setUp(*populator, *ok);
        Frame();  // the start step
        ASSERT_TRUE(populator->WasSetup());
        // Anything noted in the start step is dropped, so the comparison covers the played input
        // alone.
        trace.clear();
        Play(c.input, c.frames);
        EXPECT_EQ(trace, c.trace);
        // The streamed message is evaluated only when the check fails, so front() isn't called on
        // an empty list.
        EXPECT_TRUE(reports.empty()) << reports.front();
    }
}

TEST_F(ButtonPopulators, TheNodeGetsTheEventsDataAfterTheInputModuleHasDroppedIt) {
    NewButton(ok);
    Frame();
    std::vector<std::string> seen;
    // The callback reads the pointer while it runs and stores text, so the test does not depend on
    // how long the data lives afterwards. Coordinates are cut to whole numbers to keep the
    // expected strings short.
    auto record = [&](const char* what, const PointerEventData* data) {
        seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(data->position.x)) + "," +
                       std::to_string(static_cast<int>(data->pressPosition.x)));
    };
    ok->pressedDownActionWithData.Subscribe([&](const PointerEventData* d) { record("down", d); });
    ok->pressedUpActionWithData.Subscribe([&](const PointerEventData* d) { record("up", d); });
    // The release frame's data is gone from the module by the after-frame phase.
    Play({Down(1, 500, 960), Move(2, 520, 960), Up(3, 530, 960)}, 4);
    // At the press both values are 500. At the release the position has moved on to 530 while the
    // press position is still 500, which shows that each event arrives with the data of its own
    // moment.
    EXPECT_EQ(seen, (Strings{"down 500,500", "up 530,500"}));
}

TEST_F(ButtonPopulators, TheButtonFollowsTheNodesSwitchAndColour) {
    struct Case {
        const char* name;
        bool authoredInteractable;
        // An empty optional leaves the node's slot unassigned, which is different from writing
        // false: the authored value then stays in force.
        std::optional<bool> pressEnabled;
        std::optional<sys::Color> colour;
        bool imageTarget;
        bool interactable;
        sys::Color shown;
    };
    const sys::Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    const Case cases[] = {
        {"unassigned slots keep the authored switch and colour", false, {}, {}, true, false, blue},
        {"the node switches the button off and colours its image", true, false, red, true, false, red},
        {"the node switches an authored-off button on", false, true, {}, true, true, blue},
        {"a target graphic that is no image is never coloured", true, {}, red, false, true, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto* widget = UiTest::MakeWidget<engine::ui::Button>("Button", canvas, {200, 100});
        widget->SetInteractable(c.authoredInteractable);
        // The cast gives both branches the common type Graphic*, since Image* and Text* do not
        // convert to each other.
        engine::ui::Graphic* graphic = c.imageTarget ? static_cast<engine::ui::Graphic*>(
                                                           widget->sceneObject().AddComponent<engine::ui::Image>())
                                                     : widget->sceneObject().AddComponent<engine::ui::Text>();
        // Set before the start frame, so blue is the authored colour the populator finds and falls
        // back to.
        graphic->SetColor(blue);
        widget->SetTargetGraphic(graphic);
        auto* populator = widget->sceneObject().AddComponent<UiButtonPopulator>();
        populator->SetButtonComponent(widget);
        populator->Register(ok);
        Frame();
        // The colour value is made only when the target graphic is an image. This is why red
        // written to the node in the last row leaves the text blue.
        EXPECT_EQ(populator->colourValue.has_value(), c.imageTarget);
        // Written after the start: shown at the next refresh.
        if (c.pressEnabled) ok->pressEnabled.SetValue(*c.pressEnabled);
        if (c.colour) ok->colour.SetValue(*c.colour);
        Frame();
        EXPECT_EQ(widget->interactable(), c.interactable);
        EXPECT_EQ(graphic->color(), c.shown);
    }
}

TEST_F(ButtonPopulators, EventsQueuedWhileTheButtonIsOffAreDropped) {
    Trace(*ok);
    NewButton(ok);
    Frame();
    ok->pressEnabled.SetValue(false);
    // The press and release are real input on a button that has just been switched off on the
    // node. Three frames give the queue time to be handled, and nothing may come out.
    Play({Down(1, 540, 960), Up(2, 540, 960)}, 3);
    EXPECT_TRUE(trace.empty());
    ok->pressEnabled.SetValue(true);
    // The trace holds one press, not two: events dropped in the first play are not delivered late
    // when the button comes on again.
    Play({Down(1, 540, 960), Up(2, 540, 960)}, 3);
    EXPECT_EQ(trace, (Strings{"1 down", "2 up", "2 click"}));
}

// Leaner than PressCase: the mode is the sole setting, and each row is played for 4 frames, one
// more than its latest event needs.
struct BackCase {
    const char* name;
    BackButtonMode mode;
    std::vector<At> input;
    Strings trace;
};

// Each mode is tried with the back key, and Back and BackOnly also with a touch. The two differ
// there: Back takes the touch as well, BackOnly gives an empty trace for it.
const BackCase kBackCases[] = {
    {"the back key presses a back button: down, then up and click at its release", BackButtonMode::Back,
     {BackDown(1), BackUp(3)}, {"1 down", "3 up", "3 click"}},
    {"down and up in one frame", BackButtonMode::Back, {BackDown(1), BackUp(1)}, {"1 down", "1 up", "1 click"}},
    {"a back button still takes pointer presses", BackButtonMode::Back, {Down(1, 540, 960), Up(2, 540, 960)},
     {"1 down", "2 up", "2 click"}},
    {"back only: the back key presses it", BackButtonMode::BackOnly, {BackDown(1), BackUp(2)},
     {"1 down", "2 up", "2 click"}},
    {"back only: pointer presses are ignored", BackButtonMode::BackOnly, {Down(1, 540, 960), Up(2, 540, 960)}, {}},
    {"no back mode: the back key does nothing", BackButtonMode::None, {BackDown(1), BackUp(2)}, {}},
};

TEST_F(ButtonPopulators, TheBackKeyPressesButtonsMarkedForIt) {
    for (const BackCase& c : kBackCases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Trace(*ok);
        // Set on the new node that Fresh has just looked up, before the populator's start step.
        ok->backButtonMode = c.mode;
        NewButton(ok);
        Frame();
        Play(c.input, 4);
        EXPECT_EQ(trace, c.trace);
    }
}

// Records the pointer-downs its object receives.
class DownRecorder : public engine::ComponentT<DownRecorder>, public engine::ui::IPointerDownHandler {
public:
    // Counts the presses offered to the object, so a test can tell that something was hit as well
    // as that the button was not.
    int downs = 0;
    void OnPointerDown(engine::ui::PointerEventData&) override { ++downs; }
};

TEST_F(ButtonPopulators, ABackButtonCoveredByAnotherPanelIsNotPressed) {
    Trace(*ok);
    ok->backButtonMode = BackButtonMode::Back;
    UiButtonPopulator* populator = NewButton(ok);
    // Another panel in front, with a wide bar across the button's centre.
    engine::ui::Canvas* front = UiTest::MakeCanvas("Front", 1.0f, 10);
    // At the centre of the screen the bar spans y 950..970 and the button y 910..1010. Most of the
    // button stays uncovered, so the outcome depends on its centre point and not on how much of it
    // shows.
    auto* bar = UiTest::MakeWidget<engine::ui::Image>("Bar", front, {1000, 20});
    auto* recorder = bar->sceneObject().AddComponent<DownRecorder>();
    Frame();
    Play({BackDown(1), BackUp(2)}, 3);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(recorder->downs, 2);  // the test ran at the key's down and at its up
    EXPECT_FALSE(populator->Accessible());

    // With the bar inactive the same key script presses the same button, so the empty trace above
    // came from the cover and not from the set-up.
    bar->sceneObject().SetActive(false);
    Play({BackDown(1), BackUp(2)}, 3);
    EXPECT_EQ(trace, (Strings{"1 down", "2 up", "2 click"}));
}

TEST_F(ButtonPopulators, DisablingDropsTheQueueAndEnablingRefreshesAndFeedsBackAtOnce) {
    Trace(*ok);
    UiButtonPopulator* populator = NewButton(ok);
    Frame();
    engine::ui::PointerEventData data;
    data.position = {540, 960};

    // Calls the handler directly, without the input module, so the press sits in the populator's
    // queue when it is disabled. Since enabling feeds back at once, a kept event would show at the
    // enable call or in the frame after it.
    populator->OnPointerDown(data);
    populator->SetEnabled(false);
    populator->SetEnabled(true);
    Frame();
    EXPECT_TRUE(trace.empty());

    // A change made while off shows at the enable call itself, before the next frame.
    populator->SetEnabled(false);
    ok->pressEnabled.SetValue(false);
    // A disabled populator does not refresh: the node already says off, yet the widget remains
    // interactable through this frame.
    Frame();
    EXPECT_TRUE(populator->ButtonComponent()->interactable());
    populator->SetEnabled(true);
    EXPECT_FALSE(populator->ButtonComponent()->interactable());

    // And a press queued while off is fed back by it.
    ok->pressEnabled.SetValue(true);
    // Needed to bring the widget back on before the last part; with the button off the queued
    // press would be dropped.
    Frame();
    populator->SetEnabled(false);
    // The order matters: a press queued before disabling is lost, as in the first part, while one
    // queued after it waits for the enable call.
    populator->OnPointerDown(data);
    populator->SetEnabled(true);
    // No frame runs between the enable call and this check, so the entry must carry the current
    // number: 4, after the four Frame() calls above.
    EXPECT_EQ(trace, (Strings{std::to_string(frame) + " down"}));
}

TEST_F(ButtonPopulators, APressCutShortByDisablingNeverHolds) {
    Trace(*ok);
    ok->holdDuration.SetValue(0.5f);
    UiButtonPopulator* populator = NewButton(ok);
    Frame();
    // The press has been held for one frame when the populator goes off, well short of the 8
    // frames its hold needs.
    Play({Down(1, 540, 960)}, 2);
    populator->SetEnabled(false);
    // The finger lifts while the populator is disabled, and 12 frames pass, more than the whole
    // hold time. A press remembered across the gap would count as held at the next enable.
    Play({Up(1, 540, 960)}, 12);
    populator->SetEnabled(true);
    // An empty script still runs 12 frames, enough for a hold that starts counting afresh to show
    // as well.
    Play({}, 12);
    EXPECT_EQ(trace, (Strings{"1 down"}));
}

TEST_F(ButtonPopulators, AButtonWhoseNodeWasUnboundTakesInputWithoutCalls) {
    Trace(*drag);
    auto* populator = NewButton<UiButtonDraggablePopulator>(drag);
    drag->backButtonMode = BackButtonMode::Back;
    Frame();
    // Unbinds after the start, when the populator has already set itself up with the node. The
    // script then walks through a press, a drag, a release and the back key, so each of these
    // paths meets a populator without a node.
    populator->Register(nullptr);
    Play({Down(1, 500, 960), Move(2, 530, 960), Up(3, 530, 960), BackDown(4), BackUp(5)}, 6);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(ButtonPopulators, AnUnknownClickStateIsAnArgumentRangeError) {
    UiButtonPopulator* populator = NewButton(ok);
    Frame();
    // The cast puts a value into the queue that Feedback has no case for.
    populator->clickStates.Add(static_cast<UiButtonPopulator::ClickState>(7));
    try {
        // Called directly and not through a frame, so the exception reaches the test. During a
        // frame errors end up in reports, as in the last test.
        populator->Feedback();
        FAIL() << "no error";
    } catch (const sys::ArgumentOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "We do not know how to handle the passed element: 7");
    }
}

TEST_F(ButtonPopulators, DragsReachTheNodeOncePerFrameWithTheLatestData) {
    Trace(*drag);
    std::vector<std::string> drags;
    drag->dragAction.Subscribe([&](const PointerEventData* d) {
        drags.push_back(std::to_string(frame) + " " + std::to_string(static_cast<int>(d->position.x)));
    });
    auto* populator = NewButton<UiButtonDraggablePopulator>(drag);
    Frame();

    // Two drag reports before one refresh: one call, with the second.
    engine::ui::PointerEventData first, second;
    first.position = {450, 960};
    second.position = {460, 960};
    // Both calls fall between two refreshes, so the second replaces the first. The start step was
    // frame 1, hence "2 460".
    populator->OnDrag(first);
    populator->OnDrag(second);
    Frame();
    EXPECT_EQ(drags, (Strings{"2 460"}));
    drags.clear();

    // Through the input module: a drag begins past 10 pixels; a report reaches the node at the
    // next refresh. The drag began on the button itself, so the release still clicks.
    Play({Down(1, 500, 960), Move(2, 505, 960), Move(3, 520, 960), Move(4, 560, 960), Up(5, 560, 960)}, 6);
    // The move to 505 is just 5 pixels and starts nothing. The move to 520 in frame 3 arrives in
    // frame 4 with its own position, although the finger is at 560 by then; 560 follows in frame
    // 5.
    EXPECT_EQ(drags, (Strings{"4 520", "5 560"}));
    EXPECT_EQ(trace, (Strings{"1 down", "5 up", "5 click"}));

    // A button switched off forwards no drag, and a later refresh does not replay it.
    drags.clear();
    // The drag is waiting when the node switches the button off. The refresh in the next frame
    // must discard it, or it would come out in the frame after the button is on again.
    populator->OnDrag(first);
    drag->pressEnabled.SetValue(false);
    Frame();
    drag->pressEnabled.SetValue(true);
    Frame();
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(ButtonPopulators, ADraggableBoundToAPlainButtonFailsAtItsFirstDrag) {
    // Register takes the base button node, so this pairing compiles and sets up without an error;
    // the node's real type matters only when a drag has to be forwarded.
    auto* populator = NewButton<UiButtonDraggablePopulator>(ok);
    Frame();
    ASSERT_TRUE(populator->WasSetup());
    EXPECT_TRUE(reports.empty());
    engine::ui::PointerEventData data;
    populator->OnDrag(data);
    Frame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0],
              "System.InvalidCastException: Unable to cast object of type 'Quorvale.Ui.UiDataStorageNodeButton' to "
              "type 'Quorvale.Ui.UiDataStorageNodeDraggableButton'.");
    // The failed drag is not kept for another try: a further refresh adds no second report.
    Frame();
    EXPECT_EQ(reports.size(), 1u);  // only a drag makes the cast
}

}  // namespace
