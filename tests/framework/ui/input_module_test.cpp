/*
 * Plays scripted touches and mouse input into a small canvas and compares the ordered list of taps
 * and clicks that comes out, then checks occluders and screen rectangles against exact pixel
 * values. Taps from the input module and clicks from the button go into one list, so a comparison
 * covers their order as well as their presence. The rule that pairs a press with a release is also
 * tested directly, without any input. The occluder tests change groups and images first and query
 * afterwards, because the occluder works from reports of such changes.
 */
#include "engine/ui/widgets.hpp"
#include "framework/ui/Occluder.hpp"
#include "framework/ui/RectTransformExtensions.hpp"
#include "framework/ui/StandaloneInputModuleExtended.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace Quorvale::Ui {
namespace {

using engine::InputScript;
using engine::SceneObject;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using Info = StandaloneInputModuleExtended::TouchedObjectInfo;

class InputModuleTest : public engine::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        module = MakeEventSystem<StandaloneInputModuleExtended>();
        // An entry reads "tap touched / pressable", with "-" where there is none. Touching the
        // label of the button gives "tap Label / Button".
        module->validTapOnUiObjectEvent().Subscribe([this](const Info& info) {
            events.push_back("tap " + (info.HasObject() ? info.touchedObject->name() : std::string("-")) + " / " +
                             (info.IsPressable() ? info.relatedPressableObject->name() : std::string("-")));
        });
        canvas = MakeCanvas("Canvas");
        // A button (x 440..640, y 910..1010) with an icon on its left half and a label on its right.
        button = MakeWidget<Button>("Button", canvas, {200, 100});
        button->sceneObject().AddComponent<Image>();
        // The button is centred at (540, 960), so the icon covers x 440..540 and the label x
        // 540..640. A touch at x 490 hits the icon and one at x 590 the label.
        MakeWidget<Image>("Icon", button, {100, 100}, {-50, 0});
        MakeWidget<Image>("Label", button, {100, 100}, {50, 0});
        // Made right after the button, which makes it child 1 of the canvas; the test of invisible
        // objects fetches it by that index, so the order matters.
        MakeWidget<Image>("Plain", canvas, {100, 100}, {0, 400});      // y 1310..1410
        MakeWidget<Image>("Other", canvas, {100, 100}, {0, -400});     // y 510..610
        button->onClick().Subscribe([this] { events.push_back("click Button"); });
    }

    StandaloneInputModuleExtended* module = nullptr;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    std::vector<std::string> events;
};

// One press and release in screen pixels with the complete list of entries expected from it, in
// order. An empty list means neither a tap nor a click.
struct TapCase {
    const char* name;
    sys::Vector2 down, up;
    std::vector<std::string> events;
};

const TapCase kTapCases[] = {
    {"press on the icon, release on the label: the same button", {490, 960}, {590, 960},
     {"tap Label / Button", "click Button"}},
    {"press and release on the same plain object", {540, 1360}, {545, 1365}, {"tap Plain / -"}},
    {"press on one plain object, release on another", {540, 1360}, {540, 560}, {}},
    {"press on the button, release on a plain object", {490, 960}, {540, 1360}, {}},
    {"press on empty screen, release on the button", {100, 100}, {490, 960}, {}},
};

TEST_F(InputModuleTest, ValidTapsComeBeforeTheToolkitsClick) {
    for (const auto& c : kTapCases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The frame between press and release makes the module see them as two separate steps.
        PlayAll(InputScript().TouchDown(0, c.down.x, c.down.y).Frame().TouchUp(0, c.up.x, c.up.y));
        EXPECT_EQ(events, c.events);
        // The touch list must exist and be empty again after the release, otherwise a press of
        // this case could be paired with the release of the next.
        ASSERT_NE(module->uiInteractionTouches(), nullptr);
        EXPECT_EQ(module->uiInteractionTouches()->Count(), 0);
    }
}

TEST_F(InputModuleTest, MouseTapsAreRecognisedWhenNoTouchIsDown) {
    // The pointer is moved onto the object a frame before the button goes down, and the press and
    // release then stay at that point.
    PlayAll(InputScript().MouseMove(540, 1360).Frame().MouseDown(0, 540, 1360).Frame().MouseUp(0, 540, 1360));
    EXPECT_EQ(events, (std::vector<std::string>{"tap Plain / -"}));
}

TEST_F(InputModuleTest, InvisibleObjectsTakeNoTapAndAreNotUiUnderThePointer) {
    SceneObject& plain = canvas->transform().GetChild(1)->sceneObject();
    plain.SetTag(StandaloneInputModuleExtended::InvisibleUiTag);
    // One frame after this the finger is still down, which is when the two pointer queries are
    // made; the two frames further on cover the release.
    Play(InputScript().TouchDown(4, 540, 1360).Frame().TouchUp(4, 540, 1360));
    Step();
    EXPECT_FALSE(module->IsPointerOverGameObject(4));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(4));
    Step(2);
    EXPECT_TRUE(events.empty());

    // The same finger id on the untagged button does count as UI, so the false answers above come
    // from the tag and not from the id.
    Play(InputScript().TouchDown(4, 540, 960));
    Step();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(4));
}

TEST_F(InputModuleTest, TwoFingersAreTrackedByTheirIds) {
    // Finger 1 presses the plain object, finger 2 the button; they lift in the other order, each
    // where it came down.
    PlayAll(InputScript()
                .TouchDown(1, 540, 1360)
                .Frame()
                .TouchDown(2, 590, 960)
                .Frame()
                .TouchUp(2, 590, 960)
                .Frame()
                .TouchMove(1, 540, 560)
                .Frame()
                .TouchUp(1, 540, 560));
    // Finger 2 lifts on the label it pressed and gives the tap and the click. Finger 1 has slid
    // from Plain (y 1360) to Other (y 560) when it lifts, so it adds nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"tap Label / Button", "click Button"}));
}

TEST(InputModuleRules, SameObjectOrSameButton) {
    // This test has no fixture, so it resets the runtime itself before making objects and again at
    // the end.
    engine::Runtime::Reset();
    engine::Ref<SceneObject> a(SceneObject::Create("A")), b(SceneObject::Create("B")), button(SceneObject::Create("Btn"));
    struct Case {
        const char* name;
        Info down, up;
        bool same;
    } cases[] = {
        {"no object at the press", {{}, {}}, {a, {}}, false},
        {"same object", {a, {}}, {a, {}}, true},
        {"different objects, no button", {a, {}}, {b, {}}, false},
        {"different objects, same button", {a, button}, {b, button}, true},
        {"different objects, button only at the release", {a, {}}, {b, button}, false},
        {"release on nothing below the press's button", {a, button}, {{}, {}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The press comes first and the release second. The same object is enough without a
        // button; different objects need the same button on both sides, and a press on nothing
        // never matches.
        EXPECT_EQ(StandaloneInputModuleExtended::GetHasTouchedAndLiftedOnSameUiObject(c.down, c.up), c.same);
    }
    engine::Runtime::Reset();
}

class OccluderTest : public engine::ui::test::UiTest {};

struct OccluderCase {
    const char* name;
    float groupAlpha;
    bool imageActive;
    const char* shaderProperty;
    float shaderValue;
    bool occludes;
};

const OccluderCase kOccluderCases[] = {
    {"fully shown", 1.0f, true, "", 0.0f, true},
    {"a group at 0.99", 0.99f, true, "", 0.0f, false},
    {"image inactive", 1.0f, false, "", 0.0f, false},
    {"shader alpha at 1", 1.0f, true, "_Alpha", 1.0f, true},
    {"shader alpha below 1", 1.0f, true, "_Alpha", 0.5f, false},
};

TEST_F(OccluderTest, ReportsTheImagesScreenRectangleOnlyWhenFullyShown) {
    for (const auto& c : kOccluderCases) {
        SCOPED_TRACE(c.name);
        // The loop builds a whole scene per case, so the runtime is reset to drop the canvas and
        // occluder of the case before.
        engine::Runtime::Reset();
        Canvas* canvas = MakeCanvas("Canvas", 2.0f);
        auto* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        auto* group = panel->sceneObject().AddComponent<CanvasGroup>();
        // Worked through at scale 2 around the centre (540, 960): the offset of 10 units puts the
        // middle at x 560, and 200 x 100 pixels around it start at (460, 910).
        Image* image = MakeWidget<Image>("Shade", panel, {100, 50}, {10, 0});
        auto* occluder = panel->sceneObject().AddComponent<Occluder>();
        occluder->SetImage(image);
        occluder->SetImageAlphaShaderProperty(c.shaderProperty);
        auto material = std::make_shared<engine::ui::Material>("shade");
        material->SetFloat("_Alpha", c.shaderValue);
        image->SetMaterial(material);
        EXPECT_TRUE(occluder->canvasGroupList().empty());  // no report yet
        group->SetAlpha(c.groupAlpha);
        group->SetInteractable(false);  // a report even when the alpha stays 1
        image->SetEnabled(c.imageActive);

        // Starts with values no case expects, which proves that a negative answer also overwrites
        // the rectangle with zero.
        sys::Rect area{1, 2, 3, 4};
        EXPECT_EQ(occluder->GetOccludedArea(area), c.occludes);
        // At scale 2 the 100 x 50 box centred 10 units right of the centre covers 200 x 100 pixels.
        EXPECT_EQ(area, c.occludes ? sys::Rect(460, 910, 200, 100) : sys::Rect::zero);
    }
}

TEST_F(OccluderTest, CanvasGroupListFollowsTheHierarchy) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* outer = canvas->sceneObject().AddComponent<CanvasGroup>();
    auto* panel = MakeRect("Panel", canvas, {10, 10});
    auto* occluder = panel->sceneObject().AddComponent<Occluder>();
    sys::Rect area;
    EXPECT_FALSE(occluder->GetOccludedArea(area));  // no image
    outer->SetAlpha(0.5f);
    // The change of alpha above has brought the outer group into the list, although it sits on the
    // canvas and not on the occluder's object.
    ASSERT_EQ(occluder->canvasGroupList().size(), 1u);
    auto* own = panel->sceneObject().AddComponent<CanvasGroup>();
    ASSERT_EQ(occluder->canvasGroupList().size(), 2u);
    EXPECT_EQ(occluder->canvasGroupList()[0].get(), own);  // upwards from the object
    // The panel's own group was left as created, so the 0.5 comes from the outer group: alpha is
    // combined up the hierarchy.
    EXPECT_FLOAT_EQ(occluder->Alpha(), 0.5f);
}

// With an image set but no canvas above it there is no screen rectangle to give, so the answer is
// false and not an error.
TEST_F(OccluderTest, ImageWithoutCanvasOccludesNothing) {
    SceneObject* loose = SceneObject::Create("Loose");
    loose->AddComponent<engine::ui::RectTransform>();
    auto* image = loose->AddComponent<Image>();
    auto* occluder = loose->AddComponent<Occluder>();
    occluder->SetImage(image);
    sys::Rect area;
    EXPECT_FALSE(occluder->GetOccludedArea(area));
}

TEST_F(OccluderTest, ScreenRectangleRoundTrips) {
    Canvas* canvas = MakeCanvas("Canvas", 2.0f);
    auto* box = MakeRect("Box", canvas, {10, 10});
    RectTransformExtensions::SetScreenRectangle(*box, canvas, sys::Rect(100, 200, 300, 400));
    // Pixels are divided by the canvas scale of 2: 300 x 400 becomes 150 x 200 units.
    EXPECT_EQ(box->sizeDelta(), (sys::Vector2{150, 200}));
    sys::Rect back = RectTransformExtensions::GetScreenRectangle(*box, canvas);
    // Reading back gives the corner (100, 200) and the opposite one at (100 + 300, 200 + 400),
    // compared with a tolerance because of float arithmetic.
    EXPECT_TRUE(engine::ui::test::Near(back.min(), {100, 200}));
    EXPECT_TRUE(engine::ui::test::Near(back.max(), {400, 600}));
}

}  // namespace
}  // namespace Quorvale::Ui
