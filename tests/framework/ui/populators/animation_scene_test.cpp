// Animation populators authored in a panel scene file: node, switch, curve and widget references
// come from the file, and each poses its widget from the node.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/ui/populators/UiAnimatePopulators.hpp"
#include "tests/framework/ui/populators/scene_fixture.hpp"

using namespace Quorvale::Ui;
using State = UiDataStorageNodeAnimate::State;

namespace {

// Curves from 0 at 0 s to 1 at 0.5 s (the node's speed becomes 2 per second).
#define FM_RISE R"("curve": { "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] })"

// One widget for each animated kind, bound to a node by the identifier in animationData. The raw
// string closes around each FM_RISE so that the neighbouring literals join into one JSON text; the
// comma after the curve belongs to the piece that follows. A "$ref" names an object's id, and here
// each object refers to itself, since the widget sits beside its populator.
const std::string kScene = populator_test::PanelScene("animated", R"(
      { "name": "Fade", "id": "fade", "components": [
          { "type": "Engine.UI.RectTransform" },
          { "type": "Engine.UI.Image" },
          { "type": "Engine.UI.CanvasGroup" },
          { "type": "Quorvale.Ui.UiAnimatePopulatorAlpha", "values": { "animationData": "fade", )" FM_RISE R"(,
              "canvasRenderer": { "$ref": "#fade" }, "canvasGroup": { "$ref": "#fade" } } } ] },
      { "name": "Grow", "transform": { "scale": [2, 2, 2] }, "components": [
          { "type": "Quorvale.Ui.UiAnimatePopulatorScale", "values": { "animationData": "grow", )" FM_RISE R"(,
              "allowDisableObjectOnState": true, "disableObjectState": "Backward" } } ] },
      { "name": "Glow", "id": "glow", "components": [
          { "type": "Engine.UI.Image" },
          { "type": "Quorvale.Ui.UiAnimatePopulatorShaderFloatProperty", "values": { "animationData": "glow", )" FM_RISE R"(,
              "maskableGraphic": { "$ref": "#glow" }, "shaderPropertyName": "_Glow" } } ] },
      { "name": "Glow3d", "id": "glow3d", "components": [
          { "type": "Engine.UI.MeshRenderer" },
          { "type": "Quorvale.Ui.Ui3dAnimatePopulatorShaderFloatProperty", "values": { "animationData": "glow3d", )" FM_RISE R"(,
              "meshRenderer": { "$ref": "#glow3d" }, "shaderPropertyName": "_Glow" } } ] },
      { "name": "Slide", "id": "slide", "components": [
          { "type": "Engine.Animation", "values": { "playAutomatically": false, "clip": { "name": "slide", "curves": [
              { "path": "", "type": "Engine.Transform", "propertyName": "localPosition.x",
                "curve": { "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 8 } ] } } ] } } },
          { "type": "Quorvale.Ui.UiAnimatePopulatorSingleClip", "values": { "animationData": "slide",
              "cachedAnimation": { "$ref": "#slide" } } } ] } )");

#undef FM_RISE

// Adds nothing to the fixture but gives these tests a suite name of their own.
class UiAnimateScene : public populator_test::ScenePanelTest {};

TEST_F(UiAnimateScene, AuthoredAnimatePopulatorsPoseTheirWidgetsFromTheirNodes) {
    UiPanel* panel = BuildPanel(kScene);
    ASSERT_NE(panel, nullptr);
    host.deltaTime = 0.0f;  // the nodes move only when the test says so
    // Runs the start steps, so the populators are set up and pose their widgets while the nodes
    // still rest in Start.
    Step();

    struct Case {
        const char* object;
        const char* node;
        // The pose at the node's end (the curve's value 1 at 0.5 s).
        std::function<float(engine::SceneObject&)> pose;
        // The curve's final 1 as the widget shows it: 1 for alpha and shader values, but 2 for
        // "Grow", whose authored scale of 2 is multiplied by it. "Slide" has a clip of its own
        // that ends at 8.
        float atEnd;
    };
    const Case cases[] = {
        // Both the canvas group and the image follow the curve.
        {"Fade", "fade",
         [](engine::SceneObject& o) {
             // The smaller of the two reaches 1 only when both have, so neither can lag behind
             // unnoticed at the end.
             return std::min(o.GetComponent<engine::ui::CanvasGroup>()->alpha(), o.GetComponent<engine::ui::Image>()->color().a);
         },
         1.0f},
        {"Grow", "grow", [](engine::SceneObject& o) { return o.transform().localScale().x; }, 2.0f},
        {"Glow", "glow",
         [](engine::SceneObject& o) { return o.GetComponent<engine::ui::Image>()->material()->GetFloat("_Glow"); }, 1.0f},
        {"Glow3d", "glow3d",
         [](engine::SceneObject& o) { return o.GetComponent<engine::ui::MeshRenderer>()->material()->GetFloat("_Glow"); },
         1.0f},
        {"Slide", "slide", [](engine::SceneObject& o) { return o.transform().localPosition().x; }, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + c.node);
        engine::SceneObject* object = Child(panel, c.object);
        // Looked up by the base class, so one loop serves all kinds; the cast then makes sure that
        // an animation populator was found.
        auto* populator = dynamic_cast<UiAnimatePopulator*>(object->GetComponent<UiPopulator>());
        ASSERT_NE(populator, nullptr);
        ASSERT_TRUE(populator->WasSetup());
        // Shows that the identifier in the file was resolved to the right node before any pose is
        // judged.
        EXPECT_EQ(populator->Node()->identifier, c.node);
        auto node = PanelNode<UiDataStorageNodeAnimate>(panel, c.node);
        // The authored curve or clip gives the length.
        EXPECT_FLOAT_EQ(node->AnimationLength(), 0.5f);
        // Checked before the node moves, so the end value below cannot simply be the widget's
        // authored one.
        EXPECT_FLOAT_EQ(c.pose(*object), 0.0f);
        // No time is set, because End shows the last value whatever the node's time is.
        node->SetAnimateState(State::End);
        Step();
        EXPECT_FLOAT_EQ(c.pose(*object), c.atEnd);
    }

    // The authored switch: off in the authored state, on again when the node leaves it.
    engine::SceneObject* grow = Child(panel, "Grow");
    auto growNode = PanelNode<UiDataStorageNodeAnimate>(panel, "grow");
    // The loop left this node in End, so going to Backward is a real change; from Start it would
    // count as inconsequential.
    growNode->SetAnimateState(State::Backward);
    // With a delta time of 0 the node does not play on during this frame and is still in Backward
    // at the check.
    Step();
    EXPECT_FALSE(grow->activeSelf());
    // Any state other than the authored "Backward" would do here; what matters is that the node
    // leaves it.
    growNode->SetAnimateState(State::Start);
    Step();
    EXPECT_TRUE(grow->activeSelf());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
