// The order of ray-cast hits across canvases of each kind: overlay canvases by sorting order above
// camera canvases, then sorting order, depth within one canvas, distance.
#include "engine/core/camera/camera.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine::ui::test {
namespace {

struct OrderCanvas {
    std::string name;
    bool camera = false;  // camera mode, else overlay
    int sortingOrder = 0;
    float planeDistance = 100.0f;
    std::string parent;  // a nested canvas (with a raycaster of its own) under that canvas
    int widgets = 1;     // "<name>0", "<name>1", ... one above the other
};

struct OrderCase {
    const char* what;
    std::vector<OrderCanvas> canvases;
    std::vector<std::string> hits;  // front first
};
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.what; }

class RaycastOrderTest : public UiTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RaycastOrderTest, HitsComeFrontFirst) {
    MakeEventSystem();
    auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    std::map<std::string, Canvas*> made;
    for (const OrderCanvas& spec : GetParam().canvases) {
        Canvas* canvas = MakeCanvas(spec.name, 1.0f, spec.sortingOrder);
        if (spec.camera) {
            canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
            canvas->SetPlaneDistance(spec.planeDistance);
        }
        if (!spec.parent.empty()) {
            canvas->transform().SetParent(&made.at(spec.parent)->transform(), false);
            auto* rect = canvas->GetComponent<RectTransform>();
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetSizeDelta({300, 300});
        }
        for (int i = 0; i < spec.widgets; ++i) MakeWidget<Image>(spec.name + std::to_string(i), canvas, {200, 200});
        made[spec.name] = canvas;
    }
    Step();
    EXPECT_EQ(HitNames({540, 960}), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(
    CanvasKinds, RaycastOrderTest,
    ::testing::Values(
        OrderCase{"overlay_above_camera_whatever_the_orders",
                  {{"Cam", true, 50}, {"Over", false, -5}},
                  {"Over0", "Cam0"}},
        OrderCase{"overlays_by_sorting_order",
                  {{"Low", false, -1}, {"High", false, 3}, {"Mid", false, 0}},
                  {"High0", "Mid0", "Low0"}},
        OrderCase{"camera_canvases_by_sorting_order_before_distance",
                  {{"Near", true, 1, 20.0f}, {"Far", true, 2, 200.0f}},
                  {"Far0", "Near0"}},
        OrderCase{"camera_canvases_of_one_order_by_distance",
                  {{"Far", true, 0, 200.0f}, {"Near", true, 0, 20.0f}},
                  {"Near0", "Far0"}},
        OrderCase{"depth_within_a_camera_canvas",
                  {{"Cam", true, 0, 100.0f, "", 3}},
                  {"Cam2", "Cam1", "Cam0"}},
        OrderCase{"depth_within_an_overlay_under_a_camera_canvas_of_a_higher_order",
                  {{"Cam", true, 9, 100.0f, "", 2}, {"Over", false, 0, 100.0f, "", 2}},
                  {"Over1", "Over0", "Cam1", "Cam0"}},
        // A nested canvas is cast by its own raycaster under its own order; its root's order
        // ranks it among the other roots only when the nested orders tie.
        OrderCase{"nested_canvas_with_its_own_order",
                  {{"Root", false, 0}, {"Nested", false, 10, 100.0f, "Root"}, {"Other", false, 5}},
                  {"Nested0", "Other0", "Root0"}},
        OrderCase{"nested_canvases_of_one_order_by_their_roots",
                  {{"A", false, 1}, {"InA", false, 4, 100.0f, "A"}, {"B", false, 2}, {"InB", false, 4, 100.0f, "B"}},
                  {"InB0", "InA0", "B0", "A0"}},
        OrderCase{"nested_canvas_in_a_camera_canvas",
                  {{"Cam", true, 0, 50.0f}, {"Inner", true, 7, 100.0f, "Cam"}, {"Over", false, 0}},
                  {"Over0", "Inner0", "Cam0"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace engine::ui::test
