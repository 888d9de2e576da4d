/*
 * Builds small canvases in code, plays scripted touches and mouse input through an event system,
 * and checks which objects are hit, in what order, and which handlers then run. A cast lists
 * graphics front first; an event then rises from the hit object to the nearest one that handles
 * it. Points are screen pixels with y upwards, and an unshifted widget directly on a canvas is
 * centred at 540, 960. Tests that cast or play input make the event system before their canvases.
 * Those on normalised scrolling, group notices and vertical layout make none and call the
 * components directly.
 */
#include "engine/core/services/exception_report.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/widgets.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/near.hpp"

#include <stdexcept>

namespace engine::ui::test {
namespace {

using EventSystemTest = UiTest;

// Records the pointer events that reach its object.
class Recorder final : public ComponentT<Recorder>,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    Recorder() = default;
    Recorder(const Recorder&) = default;
    // The log is borrowed, not owned. Note writes through it without a null check, so a recorder
    // that is to receive events needs a log that outlives them.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Note("exit", d); }
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }

private:
    // Puts event, object name and pointer id into one string, as in "down Button #3", so comparing
    // the whole log checks order, receiver and pointer together.
    void Note(const char* what, const PointerEventData& d) {
        log_->push_back(std::string(what) + " " + name() + " #" + std::to_string(d.pointerId));
    }
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(EventSystemTest, RaycastAllSortsFrontFirstAndSkipsWhatCannotBeHit) {
    MakeEventSystem();
    // The last argument orders the canvases: everything on Front (5) comes before everything on
    // Back (0). Within a canvas, sibling order decides.
    Canvas* back = MakeCanvas("Back", 1.0f, 0);
    Canvas* front = MakeCanvas("Front", 1.0f, 5);
    MakeWidget<Image>("Floor", back, {400, 400});
    MakeWidget<Image>("Wall", back, {200, 200});  // later sibling: drawn above Floor
    MakeWidget<Image>("Popup", front, {100, 100});
    Image* glass = MakeWidget<Image>("Glass", front, {100, 100});
    glass->SetRaycastTarget(false);
    // Centred at 840, 1260 and 50 wide, so none of the points cast below touches it.
    MakeWidget<Image>("Far", front, {50, 50}, {300, 300});

    // Glass is the frontmost graphic here, but it is no ray cast target: it is left out and does
    // not hide Popup behind it.
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Popup", "Wall", "Floor"}));
    // At x 690 the cast is past Popup (490..590) and Wall (440..640) but still inside Floor
    // (340..740).
    EXPECT_EQ(HitNames({540 + 150, 960}), (std::vector<std::string>{"Floor"}));
    EXPECT_TRUE(HitNames({10, 10}).empty());

    auto* group = back->sceneObject().AddComponent<CanvasGroup>();
    // The group sits on the canvas object and so covers Floor and Wall; Popup, on the other
    // canvas, is untouched.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Popup"}));
    // A group that ignores its parents takes ray casts again below a blocking one.
    auto* inner = back->transform().GetChild(1)->sceneObject().AddComponent<CanvasGroup>();
    // Child 1 is Wall, so Wall alone returns. Floor still answers to the group on the canvas.
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Popup", "Wall"}));

    front->sceneObject().SetActive(false);
    EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"Wall"}));
}

TEST_F(EventSystemTest, TapOnALabelClicksTheButtonAboveIt) {
    std::vector<std::string> log;
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeWidget<Button>("Button", canvas, {200, 100});
    button->sceneObject().AddComponent<Image>();
    button->sceneObject().AddComponent<Recorder>(&log);
    MakeWidget<Text>("Label", button, {100, 40});
    int clicks = 0;
    button->onClick().Subscribe([&] { ++clicks; });

    // The finger shifts by 5 and 2 pixels but stays on the label (490..590 by 940..980), so press
    // and release lead to the same button. Lifting it ends the hover, which is why the log closes
    // with an exit.
    PlayAll(InputScript().TouchDown(3, 540, 960).Frame().TouchUp(3, 545, 962));
    EXPECT_EQ(clicks, 1);
    // The label is hit; down, up and click go to the first object above it that handles them.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Button #3", "down Button #3", "up Button #3", "click Button #3",
                                             "exit Button #3"}));
}

// One tap and the clicks it should give; interactable is set on the canvas's group, not on the
// button.
struct TapCase {
    const char* name;
    sys::Vector2 down, up;
    bool interactable;
    int clicks;
};

// The button covers x 440..640 and y 910..1010, so 560, 970 is still on it while 900, 1500 meets
// just the background.
const TapCase kTapCases[] = {
    {"press and release on the button", {540, 960}, {560, 970}, true, 1},
    {"release outside the button", {540, 960}, {900, 1500}, true, 0},
    {"press outside, release on the button", {900, 1500}, {540, 960}, true, 0},
    {"a group that is not interactable", {540, 960}, {540, 960}, false, 0},
};

TEST_F(EventSystemTest, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    for (const auto& c : kTapCases) {
        SCOPED_TRACE(c.name);
        // Each row builds its own event system and canvas, so runtime and input are reset first;
        // otherwise the objects and touches of one row could affect the next.
        Runtime::Reset();
        Input::Reset();
        MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        // Fills the screen behind the button, so a press or release outside the button still lands
        // on a graphic instead of on nothing. It is made first to stay behind.
        MakeWidget<Image>("Background", canvas, {1080, 1920});
        auto* button = MakeWidget<Button>("Button", canvas, {200, 100});
        // The image gives the button an area to hit; a rect without a graphic is passed over by
        // casts.
        button->sceneObject().AddComponent<Image>();
        canvas->sceneObject().AddComponent<CanvasGroup>()->SetInteractable(c.interactable);
        int clicks = 0;
        button->onClick().Subscribe([&] { ++clicks; });
        PlayAll(InputScript().TouchDown(0, c.down.x, c.down.y).Frame().TouchUp(0, c.up.x, c.up.y));
        EXPECT_EQ(clicks, c.clicks);
        // A finished tap must not leave the button pressed or highlighted, wherever it was
        // released. A group that is not interactable disables it from above.
        EXPECT_EQ(button->currentSelectionState(), c.interactable ? SelectionState::Normal : SelectionState::Disabled);
    }
}

TEST_F(EventSystemTest, PointerOverIsKeptPerPointerId) {
    StandaloneInputModule* module = MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    MakeWidget<Image>("Left", canvas, {100, 100}, {-300, 0});
    MakeWidget<Image>("Right", canvas, {100, 100}, {300, 0});

    // Left spans x 190..290 and Right 790..890. Play leaves the frames to the Step calls below, so
    // the state can be read between them: both fingers down, finger 1 moved to Right, both lifted.
    Play(InputScript().TouchDown(1, 240, 960).TouchDown(2, 5, 5).Frame().TouchMove(1, 840, 960).Frame().TouchUp(1, 840, 960)
             .TouchUp(2, 5, 5));
    Step();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(1));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(2));  // down on empty screen
    EXPECT_EQ(module->GetLastPointerEventData(1)->pointerEnter->name(), "Left");
    Step();
    EXPECT_EQ(module->GetLastPointerEventData(1)->pointerEnter->name(), "Right");
    // One step for the release and one after it. By then the data of pointer 1 is gone, so the
    // lookup gives null and must not be followed as it is above.
    Step(2);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(1));
    EXPECT_EQ(module->GetLastPointerEventData(1), nullptr);
}

TEST_F(EventSystemTest, MouseDrivesTheSameEvents) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* toggle = MakeWidget<Toggle>("Toggle", canvas, {100, 100});
    toggle->sceneObject().AddComponent<Image>();
    auto* check = MakeWidget<Image>("Check", toggle, {50, 50});
    toggle->SetGraphic(check);
    std::vector<bool> values;
    toggle->onValueChanged().Subscribe([&](bool on) { values.push_back(on); });
    // Handing over the graphic already applies the off state; no frame has run yet.
    EXPECT_EQ(check->canvasRendererAlpha(), 0.0f);

    // Check covers the middle of the toggle and is its child, so it lies in front at this point;
    // the click still has to reach the toggle.
    PlayAll(InputScript().MouseMove(540, 960).Frame().MouseDown(0, 540, 960).Frame().MouseUp(0, 540, 960));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->canvasRendererAlpha(), 1.0f);
    // Unlike a lifted finger, the mouse stays where it is after the button is released, so it is
    // still over the toggle, which is highlighted rather than normal.
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(StandaloneInputModule::kMouseLeftId));
    EXPECT_EQ(toggle->currentSelectionState(), SelectionState::Highlighted);
    PlayAll(InputScript().MouseDown(0, 540, 960).Frame().MouseUp(0, 540, 960));
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerAlongItsLength) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* slider = MakeWidget<Slider>("Slider", canvas, {400, 40});  // x 340..740
    slider->sceneObject().AddComponent<Image>();
    // Has no size of its own, so how much of the slider it fills depends on its anchors alone.
    RectTransform* fill = MakeRect("Fill", slider, {0, 0});
    slider->SetFillRect(fill);
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().Subscribe([&](float v) { values.push_back(v); });

    // The value is (x - 340) / 400 * 10, then rounded: 440 gives 2.5 and so 2, 640 gives 7.5 and
    // so 8. At 2000 the finger is far off the slider, yet the drag still belongs to it and the
    // value stops at the maximum.
    PlayAll(InputScript().TouchDown(0, 440, 960).Frame().TouchMove(0, 640, 960).Frame().TouchMove(0, 2000, 960).Frame()
                .TouchUp(0, 2000, 960));
    EXPECT_EQ(values, (std::vector<float>{2.0f, 8.0f, 10.0f}));  // 2.5 rounds to even
    // The right anchor is the value's share of the range: 10 of 10 here, 5 of 10 after SetValue,
    // which moves the fill without a frame in between.
    EXPECT_EQ(fill->anchorMax(), (sys::Vector2{1.0f, 1.0f}));
    slider->SetValue(5.0f);
    EXPECT_EQ(fill->anchorMax(), (sys::Vector2{0.5f, 1.0f}));
}

TEST_F(EventSystemTest, DraggingAScrollRectMovesItsContentAndCancelsTheClick) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scroll = MakeWidget<ScrollRect>("Scroll", canvas, {400, 400});  // y 760..1160
    scroll->sceneObject().AddComponent<Image>();
    scroll->SetHorizontal(false);
    RectTransform* content = MakeRect("Content", scroll, {400, 1000}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    // The anchors stretch across the view, so a width delta of 0 means exactly as wide as the
    // view. Anchors and pivot are at the top, so the anchored y tells how far the content is
    // scrolled: 0 at the top, 1000 - 400 = 600 at the end.
    content->SetSizeDelta({0, 1000});
    scroll->SetContent(content);
    auto* button = MakeWidget<Button>("Row", content, {400, 100}, {0, -50});
    button->sceneObject().AddComponent<Image>();
    int clicks = 0;
    button->onClick().Subscribe([&] { ++clicks; });
    std::vector<std::string> moves;
    scroll->onValueChanged().Subscribe([&](sys::Vector2 p) { moves.push_back(std::to_string(p.y)); });

    // Rows sit at the top: the press is on the row; drag up by 150, then far beyond the end.
    PlayAll(InputScript().TouchDown(0, 540, 1100).Frame().TouchMove(0, 540, 1180).Frame().TouchMove(0, 560, 1250).Frame()
                .TouchUp(0, 560, 1250));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->dragging());
    // The whole way from the press counts, 1250 - 1100 = 150, including the part before the drag
    // began. The 20 pixels sideways are dropped because horizontal scrolling is off.
    EXPECT_TRUE(Near(content->anchoredPosition(), sys::Vector2{0, 150}));
    // Dragging 1200 further up from 150 would give 1350, far more than the 600 there is to scroll.
    PlayAll(InputScript().TouchDown(0, 540, 800).Frame().TouchMove(0, 540, 2000).Frame().TouchUp(0, 540, 2000));
    EXPECT_TRUE(Near(content->anchoredPosition(), sys::Vector2{0, 600}));  // clamped at the end
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-5f);
    // Checks just that notices came, not how many or with which values.
    ASSERT_FALSE(moves.empty());
}

TEST_F(EventSystemTest, SettingTheNormalisedPositionMovesTheContentAtOnce) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scroll = MakeWidget<ScrollRect>("Scroll", canvas, {400, 400});
    RectTransform* content = MakeRect("Content", scroll, {400, 1000}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    content->SetSizeDelta({0, 1000});
    scroll->SetContent(content);
    std::vector<float> moves;
    scroll->onValueChanged().Subscribe([&](sys::Vector2 p) { moves.push_back(p.y); });

    // Vertically 600 to spare: 1 is the top, 0 the bottom; the content fits across, so x stays.
    scroll->SetNormalizedPosition({0.7f, 0.25f});
    // A position of 0.25 leaves three quarters of the way scrolled: (1 - 0.25) * 600 = 450. No
    // frame is stepped before reading it.
    EXPECT_TRUE(Near(content->anchoredPosition(), sys::Vector2{0, 450}));
    // The 0.7 asked for across reads back as 0, since there is nothing to scroll that way.
    EXPECT_TRUE(Near(scroll->normalizedPosition(), sys::Vector2{0, 0.25f}));
    scroll->SetNormalizedPosition({0.7f, 0.25f});
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_TRUE(Near(content->anchoredPosition(), sys::Vector2{0, 0}));
    ASSERT_EQ(moves.size(), 2u);  // not for the repeated value
    EXPECT_NEAR(moves[0], 0.25f, 1e-5f);
    EXPECT_NEAR(moves[1], 1.0f, 1e-5f);
}

// Records each processing step, then runs the standard one.
class CountingModule final : public ComponentT<CountingModule, StandaloneInputModule> {
public:
    CountingModule() = default;
    // Copies the base part alone, so a copy starts counting at 0 again.
    CountingModule(const CountingModule& other) : ComponentT(other) {}
    // Must hand on to the standard step: without that call the frames would be counted but no
    // pointer event would be sent.
    void Process() override {
        ++processed;
        StandaloneInputModule::Process();
    }
    int processed = 0;
};

TEST_F(EventSystemTest, InputProcessingCanBeOverridden) {
    auto* module = MakeEventSystem<CountingModule>();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeWidget<Button>("Button", canvas, {200, 100});
    button->sceneObject().AddComponent<Image>();
    int clicks = 0;
    button->onClick().Subscribe([&] { ++clicks; });
    PlayAll(InputScript().TouchDown(0, 540, 960).Frame().TouchUp(0, 540, 960));
    // The script has two frames, press and release, and Process runs three times in all.
    EXPECT_EQ(module->processed, 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AThrowingHandlerIsReportedAndTheOthersStillRun) {
    std::vector<std::string> reports;
    // Takes the reports for as long as it is in scope. It writes to the vector above, which is
    // declared first and so outlives it.
    ScopedExceptionSink sink([&](const std::string& context, std::exception_ptr, const Object*) { reports.push_back(context); });
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeWidget<Button>("Button", canvas, {200, 100});
    button->sceneObject().AddComponent<Image>();
    std::vector<std::string> log;
    button->sceneObject().AddComponent<Recorder>(&log);
    // The exception leaves the button's own click handling, while the recorder sits on the same
    // object and must still get its click.
    button->onClick().Subscribe([] { throw std::runtime_error("broken handler"); });
    PlayAll(InputScript().TouchDown(0, 540, 960).Frame().TouchUp(0, 540, 960));
    EXPECT_EQ(reports, (std::vector<std::string>{"Button (UI event)"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "click Button #0"), log.end());
}

// Counts the canvas-group notices its object receives.
class GroupWatcher final : public ComponentT<GroupWatcher>, public ICanvasGroupChangedHandler {
public:
    GroupWatcher() = default;
    GroupWatcher(const GroupWatcher&) = default;
    void OnCanvasGroupChanged() override { ++notices; }
    int notices = 0;
};

TEST_F(EventSystemTest, CanvasGroupChangesReachDescendantsOnly) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {100, 100});
    RectTransform* inside = MakeRect("Inside", panel, {10, 10});
    inside->sceneObject().SetActive(false);  // inactive objects are told too
    auto* below = inside->sceneObject().AddComponent<GroupWatcher>();
    auto* beside = MakeRect("Beside", canvas, {10, 10})->sceneObject().AddComponent<GroupWatcher>();
    // Added after both watchers on purpose: the new group itself sends the first notice, which a
    // watcher added later would miss.
    auto* group = panel->sceneObject().AddComponent<CanvasGroup>();
    int afterEnable = below->notices;
    EXPECT_EQ(afterEnable, 1);
    group->SetAlpha(0.5f);
    group->SetAlpha(0.5f);  // no change, no notice
    group->SetInteractable(false);
    // One notice from adding the group, one from the first alpha change and one from interactable;
    // the repeated alpha adds none.
    EXPECT_EQ(below->notices, 3);
    EXPECT_EQ(beside->notices, 0);
    // Inside has no group of its own, so the 0.5 comes from Panel. Once that group is disabled it
    // no longer counts and the result is 1 again.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inside->sceneObject()), 0.5f);
    group->SetEnabled(false);
    EXPECT_EQ(below->notices, 4);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inside->sceneObject()), 1.0f);
}

TEST_F(EventSystemTest, VerticalLayoutStacksChildrenFromTheTop) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* list = MakeRect("List", canvas, {300, 500}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1});  // top left at centre
    auto* layout = list->sceneObject().AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom. The list's top left corner is at 540, 960 and it is 300 wide, so
    // children run from x 550 to 830 and start at y 940.
    layout->padding = RectOffset{10, 10, 20, 0};
    layout->spacing = 5.0f;
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    // Otherwise the spare height would be shared out: the inner box is 480 high and the children
    // with their spacing need 40 + 5 + 60 = 105.
    layout->childForceExpandHeight = false;
    RectTransform* first = MakeRect("First", list, {50, 40});
    RectTransform* second = MakeRect("Second", list, {50, 40});
    second->sceneObject().AddComponent<LayoutElement>()->preferredHeight = 60.0f;
    RectTransform* skipped = MakeRect("Skipped", list, {50, 40});
    skipped->sceneObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    layout->SetLayout();

    // Inner box: x 10..290 from the list's left, y from 20 below its top.
    auto a = first->GetWorldCorners(), b = second->GetWorldCorners();
    // First has no preferred height and keeps its own 40, from 940 to 900. Second starts 5 lower
    // at 895 and takes its preferred 60 rather than its own 40, ending at 835.
    EXPECT_TRUE(test_support::Near(a[1], sys::Vector3{550, 940, 0}));   // top left
    EXPECT_TRUE(test_support::Near(a[3], sys::Vector3{830, 900, 0}));   // bottom right
    EXPECT_TRUE(test_support::Near(b[1], sys::Vector3{550, 895, 0}));
    EXPECT_TRUE(test_support::Near(b[3], sys::Vector3{830, 835, 0}));
    // An ignored child keeps the centred anchors it was made with.
    EXPECT_EQ(skipped->anchorMin(), (sys::Vector2{0.5f, 0.5f}));
}

// An overlay canvas keeps what its walk found between casts; every kind of change to its objects
// must show in the next cast as it would in a fresh walk.
TEST_F(EventSystemTest, CastsAfterChangesSeeTheCanvasAsItIsNow) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {600, 200});
    Image* left = MakeWidget<Image>("Left", panel, {100, 100}, {-200, 0});
    Image* right = MakeWidget<Image>("Right", panel, {100, 100}, {200, 0});
    RectTransform* bare = MakeRect("Bare", canvas, {100, 100}, {0, 400});
    const sys::Vector2 atLeft{340, 960}, atRight{740, 960}, atBare{540, 1360};
    using Names = std::vector<std::string>;

    // These first casts matter: they let the canvas store its walk, so that each later change has
    // something outdated to expose.
    EXPECT_EQ(HitNames(atLeft), (Names{"Left"}));
    EXPECT_EQ(HitNames(atRight), (Names{"Right"}));
    EXPECT_TRUE(HitNames(atBare).empty());

    // Left now spans 340..440, so the point lies exactly on its left edge, which still counts as a
    // hit.
    left->rectTransform()->SetAnchoredPosition({-150, 0});  // still over the point, moved right
    EXPECT_EQ(HitNames(atLeft), (Names{"Left"}));
    left->rectTransform()->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(HitNames(atLeft).empty());

    panel->SetAnchoredPosition({-400, 0});  // the parent moves its children along
    // Right moved from 740 to 340 without being changed itself, so a change to a parent must also
    // refresh what is kept for its children.
    EXPECT_EQ(HitNames(atLeft), (Names{"Right"}));
    panel->SetAnchoredPosition({0, 0});
    EXPECT_EQ(HitNames(atRight), (Names{"Right"}));

    // At 10 wide it spans 735..745 and misses 780; at 100 it reaches 790. The scale of 0.1 below
    // shrinks it to the same span without touching its size.
    right->rectTransform()->SetSizeDelta({10, 10});
    EXPECT_TRUE(HitNames({740 + 40, 960}).empty());
    right->rectTransform()->SetSizeDelta({100, 100});
    EXPECT_EQ(HitNames({740 + 40, 960}), (Names{"Right"}));

    right->transform().SetLocalScale({0.1f, 0.1f, 1.0f});
    EXPECT_TRUE(HitNames({740 + 40, 960}).empty());
    right->transform().SetLocalScale({1.0f, 1.0f, 1.0f});

    right->sceneObject().SetActive(false);
    EXPECT_TRUE(HitNames(atRight).empty());
    right->sceneObject().SetActive(true);
    // Right itself stays active here; being below an inactive parent is enough to drop it.
    panel->sceneObject().SetActive(false);
    EXPECT_TRUE(HitNames(atRight).empty());
    panel->sceneObject().SetActive(true);
    EXPECT_EQ(HitNames(atRight), (Names{"Right"}));

    // Two overlapping: the later sibling is in front, and stays so after the order changes.
    left->rectTransform()->SetAnchoredPosition({200, 0});
    EXPECT_EQ(HitNames(atRight), (Names{"Right", "Left"}));
    right->transform().SetSiblingIndex(0);
    EXPECT_EQ(HitNames(atRight), (Names{"Left", "Right"}));

    bare->sceneObject().AddComponent<Image>();
    EXPECT_EQ(HitNames(atBare), (Names{"Bare"}));
    // Passing false keeps the local values instead of the place on screen. The position is then
    // zeroed to put Right squarely over Bare, where a child comes in front of its parent.
    right->transform().SetParent(&bare->transform(), false);
    right->rectTransform()->SetAnchoredPosition({0, 0});
    EXPECT_EQ(HitNames(atBare), (Names{"Right", "Bare"}));
    EXPECT_EQ(HitNames(atRight), (Names{"Left"}));
    // Two kinds of removal: a whole object, then just the image of an object that lives on.
    // Neither may leave an entry behind.
    DestroyImmediate(&right->sceneObject());
    DestroyImmediate(bare->sceneObject().GetComponent<Image>());
    EXPECT_TRUE(HitNames(atBare).empty());

    // A canvas of its own below the panel takes its graphics out of this canvas's casts.
    Image* inner = MakeWidget<Image>("Inner", panel, {100, 100}, {-200, 0});
    EXPECT_EQ(HitNames(atLeft), (Names{"Inner"}));
    inner->sceneObject().AddComponent<Canvas>();
    EXPECT_TRUE(HitNames(atLeft).empty());

    canvas->SetScaleFactor(2.0f);  // everything twice as large about the screen's middle
    // A frame runs between the new scale and the cast, unlike after the changes above. Left, 200
    // from the middle, is then 400 from it.
    Step();
    EXPECT_EQ(HitNames({540 + 400, 960}), (Names{"Left"}));
}

}  // namespace
}  // namespace engine::ui::test
