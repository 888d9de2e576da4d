// Transform populators: widgets blended towards their node's screen position and rotation by
// the node's weight, scaled by distance through a camera, and reported to the node as instances.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/camera/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/ui/RectTransformExtensions.hpp"
#include "framework/ui/populators/UiTransformPopulators.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"
#include "tests/support/near.hpp"

using namespace Quorvale::Ui;
using Quorvale::Execution::UpdateType;

namespace {

// The base rules on a plain transform: world position as screen position, a 10 x 10 square
// around it as the screen rectangle.
class PlainTransformPopulator final : public engine::ComponentT<PlainTransformPopulator, UiBaseTransformPopulator> {
public:
    // The square is centred on the position: at (100, 50, 0) it is x 95, y 45, 10 wide and 10
    // high.
    sys::Rect CurrentScreenRectangle() const override {
        const sys::Vector3 p = transform().position();
        return sys::Rect{p.x - 5, p.y - 5, 10, 10};
    }
    // Does nothing, so this widget can be moved by its position only.
    void SetCurrentScreenRectangle(const sys::Rect&) override {}
    using UiBaseTransformPopulator::RefreshTransform;
    // Declaring this overload hides the base's overload with an argument, so the using line above
    // is needed for the call to compile.
    void RefreshTransform() override { RefreshTransform(true); }
};

// Gives each test one transform node, "target", and makes widgets that register with it. Every
// widget gets the same id, so a test that reads an instance back by "badge" should have one such
// widget alive at a time, or destroy the old one first.
class UiTransformPopulators : public populator_test::PopulatorTest {
protected:
    void SetUp() override {
        PopulatorTest::SetUp();
        Load(R"({"mapEntryList":[{"key":"Quorvale.Ui.UiDataStorageNodeTransform","value":[{"identifier":"target"}]}]})");
        // The node comes from the map just loaded, so the lookup has to follow Load.
        target = Find<UiDataStorageNodeTransform>("target");
    }
    // A widget reported as "badge", on a new object at (100, 50, 0) or on the given one.
    template <class T = PlainTransformPopulator>
    T* Widget(engine::SceneObject* object = nullptr) {
        // An object passed in keeps its own place and layout. Only a new one is put at (100, 50,
        // 0), the starting point behind the expected numbers in the tests below.
        if (!object) {
            object = engine::SceneObject::Create("Widget");
            object->transform().SetPosition({100, 50, 0});
        }
        // The node and the id are both set before the first frame is stepped, so set-up already
        // sees them.
        auto* populator = object->AddComponent<T>();
        populator->Register(target);
        populator->id = "badge";
        return populator;
    }
    // Shared by all widgets of a test: weights and slot values set for one widget still hold for
    // the next unless they are changed or unset.
    std::shared_ptr<UiDataStorageNodeTransform> target;
};

// Position and rotation are the expected results, not the inputs; the slot's values are the same
// in each case.
struct WeightCase {
    const char* name;
    float weight;
    sys::Vector3 position;
    float rotation;
};

TEST_F(UiTransformPopulators, TheWeightBlendsTheWidgetsOwnPlaceWithTheSlots) {
    // The widget starts at (100, 50, 0) with no rotation and the slot says (200, 150, 10) and 90
    // degrees. At 0.5 that gives 100 + 0.5 * 100 = 150, 50 + 0.5 * 100 = 100, 0 + 0.5 * 10 = 5 and
    // 45 degrees. Without clamping, weight 3 would land at x = 400 and weight -1 at x = 0.
    const WeightCase cases[] = {
        {"weight 0 stays in place", 0.0f, {100, 50, 0}, 0.0f},
        {"weight 0.5 sits halfway", 0.5f, {150, 100, 5}, 45.0f},
        {"weight 1 follows the slot", 1.0f, {200, 150, 10}, 90.0f},
        {"weights above 1 act as 1", 3.0f, {200, 150, 10}, 90.0f},
        {"weights below 0 act as 0", -1.0f, {100, 50, 0}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new widget per case, so each blend starts from the same own place and not from where
        // the last case ended.
        auto* widget = Widget();
        target->screenPositionWeight = c.weight;
        target->screenPosition.SetValue({200, 150, 10});
        target->rotation.SetValue(90.0f);
        Step();
        EXPECT_TRUE(test_support::Near(widget->transform().position(), c.position, 1e-4f));
        EXPECT_NEAR(widget->CurrentRotation(), c.rotation, 1e-3f);
        // The node is told where the widget ended up after the blend, which differs from the
        // slot's value for weights under 1.
        EXPECT_TRUE(test_support::Near(target->GetInstancePosition("badge"), c.position, 1e-4f));
        engine::DestroyImmediate(&widget->sceneObject());
        // The node outlives the widget, so its slots are cleared and the next case's widget is
        // created with nothing assigned.
        target->screenPosition.Unset();
        target->rotation.Unset();
    }
    EXPECT_TRUE(reports.empty());
}

// A flat widget laid out by its rect transform: the move must outlast the next geometry read,
// which places the widget from its anchored position.
TEST_F(UiTransformPopulators, AFlatWidgetStaysWhereTheBlendPutsIt) {
    const struct {
        const char* name;
        float weight;
        // Equals the weight after clamping, so weight 3 has share 1.
        float share;  // of the way from its own place to the slot's
    } cases[] = {
        {"weight 0 stays in place", 0.0f, 0.0f},
        {"weight 0.5 sits halfway", 0.5f, 0.5f},
        {"weight 1 follows the slot", 1.0f, 1.0f},
        {"weights above 1 act as 1", 3.0f, 1.0f},
    };
    auto* root = engine::SceneObject::Create("Canvas");
    root->AddComponent<engine::ui::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = engine::SceneObject::Create("Button");
        object->transform().SetParent(&root->transform(), false);
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({40, 20});
        rect->SetAnchoredPosition({30, 10});
        // Read after the size and anchored position are set and before the populator exists, so it
        // is the widget's own place from which the blend starts.
        const sys::Vector3 own = object->transform().position();
        const sys::Vector3 slot = own + sys::Vector3{200, -100, 0};
        auto* widget = Widget<UiTransformPopulator>(object);
        widget->canvas = engine::Ref<engine::ui::Canvas>(canvas);
        target->screenPositionWeight = c.weight;
        target->screenPosition.SetValue(slot);
        // The second frame starts from a widget that has already been moved. Were the blend to
        // take that place as its start, weight 0.5 would reach 0.5 + 0.5 * 0.5 = 0.75 of the way
        // instead of staying at half.
        Step(2);
        const sys::Vector3 wanted = own + (slot - own) * c.share;
        (void)rect->GetWorldCorners();  // a geometry read, as layout and ray casts make
        EXPECT_TRUE(test_support::Near(object->transform().position(), wanted, 1e-3f));
        EXPECT_TRUE(test_support::Near(target->GetInstancePosition("badge"), wanted, 1e-3f));
        const sys::Rect shown = target->GetInstanceRectangle("badge");
        // The rectangle is checked by its centre, which must have moved with the widget.
        EXPECT_NEAR(shown.center().x, wanted.x, 1e-3f);
        EXPECT_NEAR(shown.center().y, wanted.y, 1e-3f);
        // Only the button goes; the canvas serves all the cases.
        engine::DestroyImmediate(object);
        target->screenPosition.Unset();
    }
    EXPECT_TRUE(reports.empty());
}

// A widget already on its slot is left alone on later frames: it must still come back when its
// parent moves, and must not creep while nothing changes. Without an id it is not reported.
TEST_F(UiTransformPopulators, AFlatWidgetOnItsSlotFollowsItsParentsMovesAndOtherwiseStaysPut) {
    auto* root = engine::SceneObject::Create("Canvas");
    root->AddComponent<engine::ui::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    // At a scale of 0.37, converting between screen and anchored positions is not exact in floats,
    // the kind of rounding that could add up over many frames.
    canvas->SetScaleFactor(0.37f);
    auto* panel = engine::SceneObject::Create("Panel");
    panel->transform().SetParent(&root->transform(), false);
    auto* panelRect = panel->AddComponent<engine::ui::RectTransform>();
    auto* object = engine::SceneObject::Create("Icon");
    object->transform().SetParent(&panel->transform(), false);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({40, 20});
    auto* widget = Widget<UiTransformPopulator>(object);
    widget->canvas = engine::Ref<engine::ui::Canvas>(canvas);
    // Widget has set the id to "badge"; it is cleared before the first frame, so no instance is
    // reported under it.
    widget->id.clear();
    // At full weight the widget's own place plays no part, so the expected position is the slot
    // before and after the parent moves.
    target->screenPositionWeight = 1.0f;
    const sys::Vector3 slot{321.5f, 654.25f, 0.0f};
    target->screenPosition.SetValue(slot);
    Step(2);
    EXPECT_TRUE(test_support::Near(object->transform().position(), slot, 1e-3f));

    // Moving the parent carries the icon off its slot although neither the slot nor the icon's own
    // anchored position was touched. One frame must bring it back.
    panelRect->SetAnchoredPosition({15.0f, -7.0f});
    Step();
    EXPECT_TRUE(test_support::Near(object->transform().position(), slot, 1e-3f));

    const sys::Vector2 settled = rect->anchoredPosition();
    Step(50);
    // Compared exactly, not within a tolerance: rewriting the position with even a tiny rounding
    // difference during the 50 frames would fail here.
    EXPECT_EQ(rect->anchoredPosition().x, settled.x);
    EXPECT_EQ(rect->anchoredPosition().y, settled.y);
    std::string reported;
    // With an empty id the node must have no enabled instance to offer, although the widget has
    // been moving all along.
    EXPECT_FALSE(target->TryGetEnabledInstance(reported));
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiTransformPopulators, IgnoringMovementOrRotationKeepsTheWidgetButStillReportsIt) {
    auto* still = Widget();
    still->ignoreMovement = true;
    // The weight is left at its initial value. The second widget below reaches (300, 300, 0) under
    // it, so here it is ignoreMovement that holds the widget back, not the weight.
    target->screenPosition.SetValue({300, 300, 0});
    target->rotation.SetValue(30.0f);
    Step();
    EXPECT_TRUE(test_support::Near(still->transform().position(), (sys::Vector3{100, 50, 0}), 1e-4f));
    EXPECT_TRUE(target->GetInstanceEnabled("badge"));
    EXPECT_TRUE(test_support::Near(target->GetInstancePosition("badge"), (sys::Vector3{100, 50, 0}), 1e-4f));
    // Moved by other code: the next refresh reports the new place.
    still->transform().SetPosition({120, 60, 0});
    Step();
    EXPECT_TRUE(test_support::Near(target->GetInstancePosition("badge"), (sys::Vector3{120, 60, 0}), 1e-4f));
    // The next widget reports under the same id, so this one is removed first.
    engine::DestroyImmediate(&still->sceneObject());

    auto* unturned = Widget();
    unturned->ignoreRotation = true;
    // The slots still hold (300, 300, 0) and 30 degrees, so the new widget must take the position
    // and leave the rotation at 0.
    Step();
    EXPECT_TRUE(test_support::Near(unturned->transform().position(), (sys::Vector3{300, 300, 0}), 1e-4f));
    EXPECT_NEAR(unturned->CurrentRotation(), 0.0f, 1e-3f);
}

TEST_F(UiTransformPopulators, DisablingLeavesADisabledInstanceAndDestroyingRemovesIt) {
    auto* widget = Widget();
    Step();
    // No frame is stepped between this call and the checks: leaving the updates and marking the
    // instance disabled must both happen within the call itself.
    widget->SetEnabled(false);
    EXPECT_FALSE(widget->IsRegisteredForUpdate(UpdateType::Update));
    EXPECT_FALSE(widget->IsRegisteredForUpdate(UpdateType::LateUpdate));
    // The instance stays listed after disabling, with the last position and the 10 unit square;
    // only its enabled flag changes.
    ASSERT_EQ(target->InstanceCount(), 1);
    EXPECT_FALSE(target->GetInstanceEnabled("badge"));
    EXPECT_TRUE(test_support::Near(target->GetInstancePosition("badge"), (sys::Vector3{100, 50, 0}), 1e-4f));
    EXPECT_FLOAT_EQ(target->GetInstanceRectangle("badge").width, 10.0f);

    widget->SetEnabled(true);
    // Enabling again also takes effect at once, without waiting for a refresh.
    EXPECT_TRUE(target->GetInstanceEnabled("badge"));
    engine::DestroyImmediate(&widget->sceneObject());
    // Destroying the widget drops the entry altogether, where disabling kept it.
    EXPECT_EQ(target->InstanceCount(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiTransformPopulators, ALateRefreshRegistersTheAfterFramePhaseToo) {
    auto* late = Widget();
    auto* early = Widget();
    // Cleared before the first frame. The other widget keeps the initial value, which must
    // therefore be on for its LateUpdate check to pass.
    early->lateRefresh = false;
    Step();
    EXPECT_TRUE(late->IsRegisteredForUpdate(UpdateType::LateUpdate));
    EXPECT_FALSE(early->IsRegisteredForUpdate(UpdateType::LateUpdate));
    // Without the late phase the widget must still refresh in the normal update.
    EXPECT_TRUE(early->IsRegisteredForUpdate(UpdateType::Update));
}

TEST_F(UiTransformPopulators, WhileAnimatedTheDefaultsFollowTheWidget) {
    auto* widget = Widget();
    // At weight 0 the widget sits exactly on its default, so its position shows which default is
    // in use.
    target->screenPositionWeight = 0.0f;
    Step();
    // Moved by other code while nothing animates it: pulled back to the default at set-up.
    widget->transform().SetPosition({10, 10, 0});
    Step();
    EXPECT_TRUE(test_support::Near(widget->transform().position(), (sys::Vector3{100, 50, 0}), 1e-4f));

    // The only difference from the first half: the same move to (10, 10, 0) is now taken over as
    // the new default instead of being undone.
    target->StartAnimator();
    widget->transform().SetPosition({10, 10, 0});
    Step();
    EXPECT_TRUE(test_support::Near(widget->transform().position(), (sys::Vector3{10, 10, 0}), 1e-4f));
    // Reads the default itself, since the position alone could also match if the refresh had
    // merely left the widget untouched.
    EXPECT_TRUE(test_support::Near(widget->screenPosition->Default(), (sys::Vector3{10, 10, 0}), 1e-4f));
    target->StopAnimator();
}

// The offset is used as the y part of the node's scaleOffset, and so is the distance to measure. A
// null curve means no mapping, and scale is the expected x and y.
struct ScaleCase {
    const char* name;
    float offset;  // screen pixels
    float multiplier;
    std::shared_ptr<engine::AnimationCurve> curve;
    float scale;
};

TEST_F(UiTransformPopulators, TheScaleCameraScalesByTheDistanceOfTheTarget) {
    auto* cameraObject = engine::SceneObject::Create("ScaleCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // One pixel is one world unit.
    camera->SetOrthographicSize(camera->pixelHeight() / 2.0f);
    target->scaleCamera = engine::Ref<engine::SceneObject>(cameraObject);

    // With distance 4 and multiplier 2 the scale is 1 / 4 * 2 = 0.5. The linear curve from (0, 0)
    // to (1, 10) turns 0.5 into 5, while a curve without keys leaves 0.5 as it is. With both at
    // zero, one over zero times zero is not a number, and 1 is expected in its place.
    const ScaleCase cases[] = {
        {"one over the distance, times the multiplier", 4.0f, 2.0f, nullptr, 0.5f},
        {"a curve without keys is not applied", 4.0f, 2.0f, std::make_shared<engine::AnimationCurve>(), 0.5f},
        {"a curve maps the scale", 4.0f, 2.0f,
         std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 10)), 5.0f},
        {"no distance and no multiplier falls back to 1", 0.0f, 0.0f, nullptr, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = Widget();
        widget->scaleCurve = c.curve;
        target->scaleOffset = {0, c.offset, 0};
        target->scaleMultiplier = c.multiplier;
        target->screenPosition.SetValue({200, 150, 10});
        Step();
        EXPECT_NEAR(widget->transform().localScale().x, c.scale, 1e-3f);
        EXPECT_NEAR(widget->transform().localScale().y, c.scale, 1e-3f);
        // Only x and y are scaled; z must keep its exact value.
        EXPECT_EQ(widget->transform().localScale().z, 1.0f);
        engine::DestroyImmediate(&widget->sceneObject());
    }

    // No distance with a multiplier: an infinite scale, kept.
    auto* widget = Widget();
    target->scaleOffset = {0, 0, 0};
    target->scaleMultiplier = 2.0f;
    Step();
    // Here 1 / 0 * 2 is infinite but still a number, so the fallback to 1 does not apply.
    EXPECT_TRUE(std::isinf(widget->transform().localScale().x));
}

TEST_F(UiTransformPopulators, AFlatWidgetNeedsARectTransformAndCanBePlacedByARectangle) {
    // The new object has no RectTransform, so set-up must fail and leave the populator disabled
    // after one frame.
    auto* bare = Widget<UiTransformPopulator>();
    Step();
    EXPECT_FALSE(bare->WasSetup());
    EXPECT_FALSE(bare->enabled());

    // Under an overlay canvas, whose world units are screen pixels.
    auto* root = engine::SceneObject::Create("Canvas");
    root->AddComponent<engine::ui::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    auto* object = engine::SceneObject::Create("Panel");
    object->transform().SetParent(&root->transform(), false);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({40, 20});
    auto* widget = Widget<UiTransformPopulator>(object);
    widget->canvas = engine::Ref<engine::ui::Canvas>(canvas);
    widget->moveRectangle = true;
    target->screenRectangle.SetValue(sys::Rect{300, 400, 80, 60});
    // A competing position is assigned on purpose of the check below: if it were used, the widget
    // would not end at x = 340.
    target->screenPosition.SetValue({0, 0, 0});
    Step();
    ASSERT_TRUE(widget->WasSetup());
    const sys::Rect shown = target->GetInstanceRectangle("badge");
    EXPECT_NEAR(shown.x, 300, 1e-3f);
    EXPECT_NEAR(shown.y, 400, 1e-3f);
    // The widget was 40 by 20, so the rectangle sets its size as well as its place.
    EXPECT_NEAR(shown.width, 80, 1e-3f);
    EXPECT_NEAR(shown.height, 60, 1e-3f);
    // Placed by its rectangle, not by the position slot.
    EXPECT_NEAR(widget->transform().position().x, 340, 1e-3f);

    // Unassigned, the rectangle's default is the widget's own screen rectangle: it stays put.
    engine::DestroyImmediate(object);
    object = engine::SceneObject::Create("Other");
    object->transform().SetParent(&root->transform(), false);
    rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({40, 20});
    rect->SetAnchoredPosition({30, 10});
    // Measured before the populator is added, so it is the untouched layout that the widget has to
    // keep.
    const sys::Rect before = RectTransformExtensions::GetScreenRectangle(*rect, canvas);
    // The node still holds the rectangle from the first part; left assigned, it would move this
    // widget too. The position slot stays assigned at the origin and must have no effect.
    target->screenRectangle.Unset();
    widget = Widget<UiTransformPopulator>(object);
    widget->canvas = engine::Ref<engine::ui::Canvas>(canvas);
    widget->moveRectangle = true;
    // The second frame checks that the default holds once the widget has been placed from it.
    Step(2);
    const sys::Rect after = RectTransformExtensions::GetScreenRectangle(*rect, canvas);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.width, 40, 1e-3f);
    EXPECT_NEAR(after.height, 20, 1e-3f);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiTransformPopulators, A3dObjectIsPlacedThroughItsCameraAndReportsAZeroRectangle) {
    // No camera is assigned, so this one cannot be set up.
    auto* lost = Widget<Ui3dTransformPopulator>();
    Step();
    EXPECT_FALSE(lost->WasSetup());

    auto* cameraObject = engine::SceneObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* object = engine::SceneObject::Create("Model");
    object->transform().SetPosition({100, 50, 0});
    auto* model = Widget<Ui3dTransformPopulator>(object);
    model->ui3dCamera = engine::Ref<engine::Camera>(camera);
    // The slot is derived from the camera's own projection of the model, so the expected numbers
    // do not depend on the screen size.
    const sys::Vector3 screen = camera->WorldToScreenPoint({100, 50, 0});
    target->screenPosition.SetValue(screen + sys::Vector3{20, 0, 0});
    // Half of the 20 pixel shift, so the reported x must be 10 pixels right of where the model
    // started.
    target->screenPositionWeight = 0.5f;
    Step();
    ASSERT_TRUE(model->WasSetup());
    const sys::Vector3 reported = target->GetInstancePosition("badge");
    // The tolerance is wider than for flat widgets because the position goes from screen to world
    // and back through the camera.
    EXPECT_NEAR(reported.x, screen.x + 10, 1e-2f);
    EXPECT_NEAR(reported.y, screen.y, 1e-2f);
    const sys::Rect rectangle = target->GetInstanceRectangle("badge");
    EXPECT_EQ(rectangle.width, 0.0f);
    EXPECT_EQ(rectangle.height, 0.0f);
}

}  // namespace
