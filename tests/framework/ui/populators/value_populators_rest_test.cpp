// The value populators over the framework's own widgets: progress bars, scroll views, best-fit
// text elements, and text meshes of 3D scenes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/input/input.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_module.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/ui/layout/ProgressBarScaler.hpp"
#include "framework/ui/populators/ScrollRect.hpp"
#include "framework/ui/populators/UiTextPopulators.hpp"
#include "framework/ui/populators/UiValuePopulators.hpp"
#include "framework/ui/text/FontGroup.hpp"
#include "framework/ui/text/TextElement.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"

using namespace Quorvale::Ui;
using engine::ui::test::UiTest;
using Quorvale::Localisation::LocalisationString;

namespace {

// Node set for this file's tests. The constant prefix and suffix on "title" produce the angle
// brackets expected from the text mesh. "pinned" differs from "view" only by
// resetNormalizedPosition, which lets one test compare the two. The label, loading and view nodes
// carry no constants, so a populator bound to them starts from its widget's own values.
const char* const kRestPanel = R"({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeText","value":[
        {"identifier":"title","prefix":{"constantValue":"<","constantValueSet":true},
         "suffix":{"constantValue":">","constantValueSet":true}}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[{"identifier":"label"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeProgress","value":[{"identifier":"loading"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeScrollView","value":[
        {"identifier":"view"},{"identifier":"pinned","resetNormalizedPosition":true}]}]})";

// Read from disk at run time. The fitted sizes expected below (85 and 42) depend on this font's
// metrics, so another font needs new numbers.
constexpr const char* kRestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Shared set-up for widgets that need real input or layout. Input is reached through static calls
// and outlives a test, so it is reset on both sides of each one; a script installed by Play must
// not feed the next test.
class UiValuePopulatorsRest : public populator_test::PopulatorTest {
protected:
    void SetUp() override {
        engine::Input::Reset();
        PopulatorTest::SetUp();
        // The host keeps a pointer to a member of this fixture. The converter wraps a localisation
        // key in square brackets, so "[loc_sign]" in a result shows that the text went through
        // conversion.
        host.converter = &brackets;
        Load(kRestPanel);
    }
    void TearDown() override {
        PopulatorTest::TearDown();
        engine::Input::Reset();
    }
    // Adds the populator and registers the node with it, but assigns no widget. The caller has to
    // set the widget reference before the next Step, because set-up runs there and a populator
    // without its widget is left disabled.
    template <class TPopulator>
    TPopulator* Bind(engine::SceneObject* object, const std::string& node) {
        auto* populator = object->AddComponent<TPopulator>();
        populator->Register(Find<UiDataStorageNode>(node));
        return populator;
    }

    // A 400 x 400 scroll view in the middle of the screen over 1000 units of content pinned at
    // its top (normalised y 1 at the top, 0 at the bottom); it scrolls vertically only.
    ScrollRect* MakeScrollView() {
        // Event system and input module turn the scripted touches from Play into drags on the
        // view; without them the scroll rect would receive no user input.
        auto* events = engine::SceneObject::Create("EventSystem");
        events->AddComponent<engine::ui::EventSystem>();
        events->AddComponent<engine::ui::StandaloneInputModule>();
        auto* canvas = UiTest::MakeCanvas("Canvas");
        auto* view = UiTest::MakeRect("Scroll", canvas, {400, 400});
        view->sceneObject().AddComponent<engine::ui::Image>();
        auto* scroll = view->sceneObject().AddComponent<ScrollRect>();
        // These two switches differ on purpose: the populator takes them as defaults, so a mix-up
        // of the axes shows in the tests.
        scroll->SetHorizontal(false);
        scroll->SetVertical(true);
        scroll->SetContent(UiTest::MakeRect("Content", scroll, {0, 1000}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1}));
        return scroll;
    }
    // Replaces the current input source, so each call starts a new script from its first frame.
    static void Play(engine::InputScript script) {
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(std::move(script)));
    }
    // A drag of 200 units from the view's middle: touch-down, two moves, release.
    static engine::InputScript Drag(float toY) {
        // Three Frame() calls separate four input frames. For toY = 760 the touch goes 960, 860,
        // 760 and is released at 760. Callers run Step(6), which leaves two frames after the
        // release for the populator to react.
        return engine::InputScript().TouchDown(0, 540, 960).Frame().TouchMove(0, 540, (960 + toY) / 2).Frame()
            .TouchMove(0, 540, toY).Frame().TouchUp(0, 540, toY);
    }

    ui_test::BracketConverter brackets;
};

// ---- progress ----

TEST_F(UiValuePopulatorsRest, ProgressGoesToTheBarAndTheFillWhicheverIsSet) {
    // One row per combination of targets. Every row sets bar, and the unconditional read of
    // bar->progress below relies on that; the fill is optional and checked only where it exists.
    struct Case {
        const char* name;
        bool bar, fill, inverted;
        float shown;  // at progress 0.25
    };
    // An inverted populator shows 1 - progress, so 0.25 on the node becomes 0.75 on the widget.
    const Case cases[] = {
        {"bar only", true, false, false, 0.25f},
        {"bar only, inverted", true, false, true, 0.75f},
        {"bar and fill, inverted", true, true, true, 0.75f},
    };
    auto loading = Find<UiDataStorageNodeProgress>("loading");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one node and the previous row left it at 0.25. Going back to 0 makes the
        // later write a real change for this row's widgets.
        loading->SetProgress(0.0f);
        auto* object = engine::SceneObject::Create(c.name);
        auto* populator = Bind<UiProgressPopulator>(object, "loading");
        ProgressBarScaler* bar = nullptr;
        engine::ui::Image* image = nullptr;
        if (c.bar) populator->progressBar = engine::Ref<ProgressBarScaler>(bar = object->AddComponent<ProgressBarScaler>());
        if (c.fill) {
            image = object->AddComponent<engine::ui::Image>();
            image->SetType(engine::ui::ImageType::Filled);
            populator->filledImage = engine::Ref<engine::ui::Image>(image);
        }
        // Set before the first Step, like the widget references, so that set-up and the first
        // refresh already see it.
        populator->inverted = c.inverted;
        Step();
        ASSERT_TRUE(populator->WasSetup());
        loading->SetProgress(0.25f);
        Step();
        EXPECT_FLOAT_EQ(bar->progress, c.shown);
        if (image) {
            EXPECT_FLOAT_EQ(image->fillAmount(), c.shown);
        }
        // Takes this row's populator off the shared node before the next row resets the progress.
        engine::DestroyImmediate(object);
    }
    EXPECT_TRUE(reports.empty());
}

// ---- scroll view ----

TEST_F(UiValuePopulatorsRest, AScrollViewsSwitchesComeFromTheNodeWithTheScrollRectsOwnAsDefaults) {
    ScrollRect* scroll = MakeScrollView();
    // None of the three switches is assigned on "view" yet, so the first refresh has to leave the
    // scroll rect as MakeScrollView configured it: interactable, vertical, not horizontal.
    auto* populator = Bind<UiScrollViewPopulator>(&scroll->sceneObject(), "view");
    populator->scrollRect = engine::Ref<ScrollRect>(scroll);
    Step();
    ASSERT_TRUE(populator->WasSetup());
    EXPECT_TRUE(scroll->Interactable());
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_TRUE(scroll->vertical());

    // Switches flipped by other code are put back from the defaults.
    scroll->SetHorizontal(true);
    // The refresh writes the values remembered from set-up, not the ones the widget holds now. If
    // it read the defaults again each frame, these two changes would stick.
    scroll->SetInteractable(false);
    Step();
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_TRUE(scroll->Interactable());

    auto view = Find<UiDataStorageNodeScrollView>("view");
    // Each slot gets the opposite of its default, so a switch that still followed the default
    // would fail its check.
    view->interactable.SetValue(false);
    view->horizontal.SetValue(true);
    view->vertical.SetValue(false);
    Step();
    EXPECT_FALSE(scroll->Interactable());
    EXPECT_TRUE(scroll->horizontal());
    EXPECT_FALSE(scroll->vertical());
    EXPECT_TRUE(reports.empty());
}

// The populator works as a latch: the scroll rect's event only sets hasStartedScrolling, and the
// next update raises the node's event and clears the flag. The test follows one raise through
// these stages, counting 1 before the update, 2 after it, and still 2 one frame later.
TEST_F(UiValuePopulatorsRest, TheStartOfAScrollReachesTheNodeInTheNextUpdateOnceUntilShutdown) {
    ScrollRect* scroll = MakeScrollView();
    // The populator lives on its own object, so it can be destroyed at the end while the scroll
    // rect stays alive to raise its event again.
    auto* object = engine::SceneObject::Create("Populator");
    auto* populator = Bind<UiScrollViewPopulator>(object, "view");
    populator->scrollRect = engine::Ref<ScrollRect>(scroll);
    // Set-up connects the populator to the scroll rect, so this frame has to pass before the drag.
    Step();
    int started = 0;
    Find<UiDataStorageNodeScrollView>("view")->startedScrolling.Subscribe([&] { ++started; });

    // A user's drag: announced once.
    Play(Drag(760));
    // Covers the four frames of the drag and the later update that passes the event on. Two moves
    // in one drag still count as one start.
    Step(6);
    EXPECT_EQ(started, 1);

    // Raised by the scroll rect, the node hears of it at the populator's update, not at once.
    scroll->startedScrolling().Raise();
    EXPECT_TRUE(populator->hasStartedScrolling);
    EXPECT_EQ(started, 1);
    Step();
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(populator->hasStartedScrolling);
    Step();
    EXPECT_EQ(started, 2);

    // After the populator's shutdown the scroll rect no longer reaches it.
    engine::DestroyImmediate(object);
    // The scroll rect outlives its listener here. A subscription left behind would call into a
    // destroyed component or raise the count to 3.
    scroll->startedScrolling().Raise();
    Step();
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(reports.empty());
}

// Runs the same drags on a pinned and an ordinary scroll view. The ordinary one is the control: it
// shows that the drags are able to move the content, so the zero of the pinned one is the
// populator's doing.
TEST_F(UiValuePopulatorsRest, AResetScrollViewStaysAtTheOriginWhateverTheUserDrags) {
    struct Case {
        const char* node;
        bool atOrigin;
    };
    for (const Case& c : {Case{"pinned", true}, Case{"view", false}}) {
        SCOPED_TRACE(c.node);
        ScrollRect* scroll = MakeScrollView();
        auto* populator = Bind<UiScrollViewPopulator>(&scroll->sceneObject(), c.node);
        populator->scrollRect = engine::Ref<ScrollRect>(scroll);
        Step();
        // The content starts at its top, where normalised y is 1. For "pinned" the first refresh
        // must already have brought it to exactly 0, while "view" must still be somewhere else.
        EXPECT_EQ(scroll->normalizedPosition().y == 0.0f, c.atOrigin) << scroll->normalizedPosition().y;
        // Upwards on the screen, towards the bottom of the content, then back. A drag's frame
        // moves the content; the next refresh puts it back.
        for (float toY : {760.0f, 1160.0f}) {
            Play(Drag(toY));
            // Two more frames than the drag lasts, so a refresh has followed the last move by the
            // time the position is read.
            Step(6);
            if (c.atOrigin) {
                EXPECT_EQ(scroll->normalizedPosition().y, 0.0f) << toY;
            }
        }
        if (!c.atOrigin) {
            // The second drag undoes the first, so the unpinned content has to end away from the
            // bottom.
            EXPECT_GT(scroll->normalizedPosition().y, 0.0f);
        }
        engine::DestroyImmediate(&scroll->sceneObject());
    }
    EXPECT_TRUE(reports.empty());
}

// ---- best-fit text element ----

TEST_F(UiValuePopulatorsRest, ANewTextRefitsATextElementAndAnUnchangedOneLeavesItAlone) {
    auto group = Quorvale::KilnScriptableObject::CreateInstance<FontGroup>();
    // The font's name carries its size, which lets the check on "dejavu80" tell which entry of the
    // group was chosen.
    for (int size : {20, 40, 80}) {
        group->fontsBySize.push_back(engine::ui::Font::Load(kRestFont, size, "dejavu" + std::to_string(size)));
    }
    auto* canvas = UiTest::MakeCanvas("Canvas");
    auto* object = engine::SceneObject::Create("Label");
    // Kept inactive until font, limits, text, group and populator are all in place, so the first
    // activation works on a complete element.
    object->SetActive(false);
    object->transform().SetParent(&canvas->transform(), false);
    object->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({200, 100});
    auto* element = object->AddComponent<TextElement>();
    // Starts on the middle font at size 30; the fit has to change both to reach the values
    // expected below.
    element->SetFont(group->fontsBySize[1]);
    element->SetFontSize(30);
    // The limits 10 and 120 lie outside both expected sizes, so the 200 x 100 rectangle decides
    // the fit and not the clamping.
    element->SetResizeTextMinSize(10);
    element->SetResizeTextMaxSize(120);
    // The qualified call picks the SetText of the base class and not one declared by TextElement.
    element->engine::ui::Text::SetText("OK");
    element->SetBestFitFontGroup(group);
    auto* populator = Bind<UiRawTextPopulator>(object, "label");
    populator->text = engine::Ref<engine::ui::Text>(element);
    object->SetActive(true);
    Step();
    // The authored text fitted at creation: the largest font, one line 100 high.
    ASSERT_EQ(element->text(), "OK");
    ASSERT_EQ(element->fontSize(), 85);

    // The same text again leaves the widget alone: a size put on by hand stays.
    element->SetFontSize(99);
    Step();
    // 99 is not a size the fit yields here, so a refit caused by the unchanged "OK" would be
    // noticed.
    EXPECT_EQ(element->fontSize(), 99);

    // A new text is fitted: two lines of the 80 font up to size 42 in 100.
    auto label = Find<UiDataStorageNodeRawText>("label");
    label->text.SetValue(std::string("Hello world"));
    Step();
    EXPECT_EQ(element->text(), "Hello world");
    EXPECT_EQ(element->font(), "dejavu80");
    // About half of the 85 reached by "OK", because two lines now share the height of 100. The
    // size of 99 set by hand is gone, which proves that the new text triggered a fit.
    EXPECT_EQ(element->fontSize(), 42);
    EXPECT_TRUE(reports.empty());
}

// ---- text mesh ----

TEST_F(UiValuePopulatorsRest, ATextMeshShowsTheFormattedLocalisedTextEveryFrame) {
    auto* object = engine::SceneObject::Create("Sign");
    auto* mesh = object->AddComponent<engine::ui::TextMesh>();
    // Must be set before the first Step: set-up takes the mesh's text as the default localisation
    // key.
    mesh->SetText("loc_sign");
    auto* populator = Bind<Ui3dTextPopulator>(object, "title");
    populator->textMesh = engine::Ref<engine::ui::TextMesh>(mesh);
    Step();
    // Unassigned: the mesh's own text as a key, with the node's prefix and suffix.
    EXPECT_EQ(mesh->text(), "<[loc_sign]>");

    Find<UiDataStorageNodeText>("title")->text.SetValue(LocalisationString("loc_other"));
    Step();
    EXPECT_EQ(mesh->text(), "<[loc_other]>");

    mesh->SetText("stray");
    // The mesh is written again although the node did not change, so a stray text lasts until the
    // next refresh at most.
    Step();
    EXPECT_EQ(mesh->text(), "<[loc_other]>");
    EXPECT_TRUE(reports.empty());
}

// A missing widget or node is a tolerated state: the populator is not set up, disables itself and
// reports no error. Both halves are covered, nodes without widgets in the array and a widget
// without a node in unbound.
TEST_F(UiValuePopulatorsRest, WithoutTheirWidgetTheyStayInert) {
    auto* object = engine::SceneObject::Create("Bare");
    UiPopulator* populators[] = {
        Bind<UiScrollViewPopulator>(object, "view"),
        Bind<Ui3dTextPopulator>(object, "title"),
        Bind<UiProgressPopulator>(object, "loading"),
    };
    // A widget without its node is inert too.
    auto* unbound = object->AddComponent<UiScrollViewPopulator>();
    // The scroll rect is assigned but Register is not called, so the node is the one thing this
    // populator lacks.
    unbound->scrollRect = engine::Ref<ScrollRect>(object->AddComponent<ScrollRect>());
    Step();
    for (auto* populator : populators) {
        // typeid on the dereferenced pointer gives the dynamic type, so a failure names the
        // concrete populator and not UiPopulator.
        EXPECT_FALSE(populator->WasSetup()) << typeid(*populator).name();
        EXPECT_FALSE(populator->enabled());
    }
    EXPECT_FALSE(unbound->WasSetup());
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiValuePopulatorsRest, SceneFilesAuthorTheTextMeshAndTheProgressBar) {
    // "$ref" names an object by its id, and the loader stores the component of the field's type
    // found on that object. "#sign" therefore ends up as the TextMesh on Sign, and "#bar" as the
    // ProgressBarScaler on Bar.
    const char* scene = R"({"format": 1, "objects": [
      {"name": "Sign", "id": "sign", "components": [
        {"type": "Engine.UI.TextMesh", "values": {"text": "loc_sign"}},
        {"type": "Quorvale.Ui.Ui3dTextPopulator", "values": {"textData": "title", "textMesh": {"$ref": "#sign"}}}]},
      {"name": "Bar", "id": "bar", "components": [
        {"type": "Quorvale.Ui.ProgressBarScaler"},
        {"type": "Quorvale.Ui.UiProgressPopulator", "values": {
           "progressData": "loading", "progressBar": {"$ref": "#bar"}, "inverted": true}}]}]})";
    // The roots come back in file order, Sign at 0 and Bar at 1. No frame is run: the test covers
    // what loading fills in, so the node is still an authored id and no node is bound.
    auto roots = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(scene, "signs"));
    auto* sign = roots[0]->GetComponent<Ui3dTextPopulator>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->AuthoredNode(), "title");
    EXPECT_EQ(sign->textMesh.get(), roots[0]->GetComponent<engine::ui::TextMesh>());
    auto* progress = roots[1]->GetComponent<UiProgressPopulator>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->AuthoredNode(), "loading");
    EXPECT_EQ(progress->progressBar.get(), roots[1]->GetComponent<ProgressBarScaler>());
    EXPECT_TRUE(progress->inverted);
}

}  // namespace
