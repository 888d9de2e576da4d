// The layout and scaling widgets: layout sizes and grid cells that follow a reference rectangle,
// the skewed image's quad, the progress bar that grows from an edge and the camera viewport that
// follows a UI rectangle.
#include "engine/core/camera/camera.hpp"
#include "engine/ui/layout.hpp"
#include "framework/ui/layout/CameraViewportFitter.hpp"
#include "framework/ui/layout/ProgressBarScaler.hpp"
#include "framework/ui/layout/ScaledGridLayoutGroup.hpp"
#include "framework/ui/layout/ScaledLayoutElement.hpp"
#include "framework/ui/layout/SkewImage.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/framework/core/execution/test_support.hpp"

namespace Quorvale::Ui {
namespace {

using engine::SceneObject;
using engine::ui::RectTransform;
using engine::ui::test::Near;
using UiTree = engine::ui::test::UiTest;

// Gives a test its own canvas and a reference rectangle for the widgets to point at; resizing that
// rectangle is how a test changes their scale.
class ScalingWidgetsTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        canvas = UiTree::MakeCanvas("Canvas");
        // The unequal sides tell the Width and Height modes apart, since for one target size they
        // give different scales.
        reference = UiTree::MakeRect("Reference", canvas, {100, 300});
    }
    engine::ui::Canvas* canvas = nullptr;
    RectTransform* reference = nullptr;
};

// The scale is the reference's side divided by targetSize: 100 / 200 = 0.5 by width and 300 / 100
// = 3 by height. Unscaled mode and a missing reference both give 1, so the target size has no
// effect there.
TEST_F(ScalingWidgetsTest, ScaleFollowsTheReferenceRectangle) {
    using Mode = ScaledLayoutElement::Mode;
    struct Case {
        const char* name;
        bool withReference;
        Mode mode;
        float targetSize;
        float scale;
    };
    const Case cases[] = {
        {"unscaled", true, Mode::Unscaled, 200, 1.0f},
        {"width", true, Mode::Width, 200, 0.5f},
        {"height", true, Mode::Height, 100, 3.0f},
        {"no reference", false, Mode::Width, 200, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* element = UiTree::MakeWidget<ScaledLayoutElement>("Element", canvas, {10, 10});
        element->referenceTransform = engine::Ref<RectTransform>(c.withReference ? reference : nullptr);
        element->mode = c.mode;
        element->targetSize = c.targetSize;
        EXPECT_FLOAT_EQ(element->Scale(), c.scale);
        auto* grid = UiTree::MakeWidget<ScaledGridLayoutGroup>("Grid", canvas, {10, 10});
        grid->referenceTransform = element->referenceTransform;
        // The cast carries the mode over by its number, so the two Mode enumerations must give
        // Unscaled, Width and Height the same values. Otherwise the grid would run another mode
        // than the one the trace names.
        grid->mode = static_cast<ScaledGridLayoutGroup::Mode>(c.mode);
        grid->targetSize = c.targetSize;
        EXPECT_FLOAT_EQ(grid->Scale(), c.scale);
    }
}

// One factor serves both axes: with Mode::Width the heights are halved as well, so minHeight 20
// becomes 10 and preferredHeight 60 becomes 30. Axis 0 is horizontal, axis 1 vertical.
TEST_F(ScalingWidgetsTest, ScaledLayoutElementScalesMinimumAndPreferredSizes) {
    auto* element = UiTree::MakeWidget<ScaledLayoutElement>("Element", canvas, {10, 10});
    element->referenceTransform = engine::Ref<RectTransform>(reference);
    element->mode = ScaledLayoutElement::Mode::Width;
    element->targetSize = 200;  // reference 100 wide: half
    element->minWidth = 40;
    element->minHeight = 20;
    element->preferredWidth = 80;
    element->preferredHeight = 60;
    element->flexibleWidth = 2;
    EXPECT_FLOAT_EQ(element->LayoutMinSize(0), 20);
    EXPECT_FLOAT_EQ(element->LayoutMinSize(1), 10);
    EXPECT_FLOAT_EQ(element->LayoutPreferredSize(0), 40);
    EXPECT_FLOAT_EQ(element->LayoutPreferredSize(1), 30);
    // Flexible sizes and unset ones are not scaled.
    EXPECT_FLOAT_EQ(element->LayoutFlexibleSize(0), 2);
    // flexibleHeight was never assigned and reads as -1; scaled, it would be -0.5.
    EXPECT_FLOAT_EQ(element->LayoutFlexibleSize(1), -1);
    // Setting stores the authored value.
    element->preferredHeight = 90;
    // Reading the field gives 90 while the layout sees 45. If the scaled value were stored
    // instead, reading the field and writing it back would halve it again.
    EXPECT_FLOAT_EQ(element->preferredHeight, 90);
    EXPECT_FLOAT_EQ(element->LayoutPreferredSize(1), 45);

    // A layout group sizes the child by the scaled values; the reference growing grows it.
    auto* column = UiTree::MakeWidget<engine::ui::VerticalLayoutGroup>("Column", canvas, {300, 600});
    // The column sets the child's height itself, and with forced expansion off it does not hand
    // out the rest of its 600. The child therefore ends at exactly its scaled preferred height.
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    element->transform().SetParent(&column->transform(), false);
    column->SetLayout();
    EXPECT_FLOAT_EQ(element->GetComponent<RectTransform>()->rect().height, 45);
    // The scale becomes 400 / 200 = 2, so the authored 90 gives 180. This holds only if the next
    // layout works the scale out again instead of keeping the first one.
    reference->SetSizeDelta({400, 300});
    column->SetLayout();
    EXPECT_FLOAT_EQ(element->GetComponent<RectTransform>()->rect().height, 180);
}

TEST_F(ScalingWidgetsTest, ScaledGridSetsItsCellsBeforeEachLayout) {
    auto* grid = UiTree::MakeWidget<ScaledGridLayoutGroup>("Grid", canvas, {500, 400});
    EXPECT_TRUE(Near(grid->unscaledCellSize, {100, 100}));
    grid->referenceTransform = engine::Ref<RectTransform>(reference);
    grid->mode = ScaledGridLayoutGroup::Mode::Height;
    grid->targetSize = 600;  // reference 300 high: half
    grid->unscaledCellSize = {300, 100};
    std::vector<RectTransform*> cells;
    // The cells start at 10 x 10, so the size checked later can come only from the grid.
    for (int i = 0; i < 3; ++i) cells.push_back(UiTree::MakeRect("Cell" + std::to_string(i), grid, {10, 10}));
    grid->SetLayout();
    EXPECT_TRUE(Near(grid->cellSize, {150, 50}));
    // Three 150-wide cells fit the 500 width in one row.
    EXPECT_TRUE(Near(cells[2]->rect().size(), {150, 50}));
    // The third cell's centre lies two cells and a half across, 2 x 150 + 75 = 375, and half a
    // cell below the top, where y runs negative downwards.
    EXPECT_TRUE(Near(cells[2]->anchoredPosition(), {375, -25}));
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 50);

    reference->SetSizeDelta({100, 1200});  // scale 2: two 600-wide cells do not fit: one column
    // This pass alone already refreshes cellSize, before any cell is placed. The order matters
    // because the number of columns follows from the cell width.
    grid->CalculateLayoutInputHorizontal();
    EXPECT_TRUE(Near(grid->cellSize, {600, 200}));
    grid->SetLayout();
    // Even one 600-wide cell exceeds the grid's 500, yet one column remains. The third cell sits
    // below two that are 200 high, its centre at -(400 + 100) = -500, and the three rows need 600.
    EXPECT_TRUE(Near(cells[2]->anchoredPosition(), {300, -500}));
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 600);
}

// The shift is proportional to the angle: 45 moves an edge by the image's full width or height,
// and -22.5 moves it back by half. The second case shows that no tangent is involved, as that
// would shift the edge by about 41 instead of 50.
TEST_F(ScalingWidgetsTest, SkewImageMovesTheQuadsEdges) {
    using Mode = SkewImage::SkewMode;
    struct Case {
        const char* name;
        Mode mode;
        // Just the pair that belongs to the mode counts. The bottom case passes 30 for left and
        // right, and the left case passes 45 for top and bottom, with no effect on the corners.
        float top, bottom, left, right;
        std::array<sys::Vector2, 4> corners;  // bottom left, top left, top right, bottom right
    };
    // A 100 x 50 image around its centre: (-50, -25) .. (50, 25).
    const Case cases[] = {
        {"top 45: the top edge moves right by the full width", Mode::Horizontal, 45, 0, 0, 0,
         {{{-50, -25}, {50, 25}, {150, 25}, {50, -25}}}},
        {"bottom -22.5: the bottom edge moves left by half", Mode::Horizontal, 0, -22.5f, 30, 30,
         {{{-100, -25}, {-50, 25}, {50, 25}, {0, -25}}}},
        {"left 45: the left edge moves up by its height", Mode::Vertical, 45, 45, 45, 0,
         {{{-50, 25}, {-50, 75}, {50, 25}, {50, -25}}}},
        {"right -45", Mode::Vertical, 0, 0, 0, -45, {{{-50, -25}, {-50, 25}, {50, -25}, {50, -75}}}},
        {"another mode leaves the quad", static_cast<Mode>(5), 45, 45, 45, 45,
         {{{-50, -25}, {-50, 25}, {50, 25}, {50, -25}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* image = UiTree::MakeWidget<SkewImage>("Skewed", canvas, {100, 50});
        image->skewingMode = c.mode;
        image->horizontalSkewTopAngle = c.top;
        image->horizontalSkewBottomAngle = c.bottom;
        image->verticalSkewLeftAngle = c.left;
        image->verticalSkewRightAngle = c.right;
        image->RebuildMesh();
        const auto& vertices = image->mesh().vertices();
        // A wrong count has to end the test here, because the loop below indexes four vertices.
        ASSERT_EQ(vertices.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near({vertices[i].position.x, vertices[i].position.y}, c.corners[i])) << i;
        // Two triangles share the diagonal from bottom left to top right. Skewing moves the
        // vertices but leaves this order as it is, in an unknown mode too.
        EXPECT_EQ(image->mesh().indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    }
}

class ProgressBarTest : public ScalingWidgetsTest {
protected:
    // A bar in a 400 x 100 parent, its anchors at x 0.1 (and 0.2 .. 0.7 high), 50 wide.
    ProgressBarScaler* MakeBar(RectTransform::Edge edge, float minimum, float maximum, float progress) {
        // The track is kept in the field so that a test can resize or destroy it. The bar's width
        // comes from its size delta, as both x anchors are equal, and its height from the anchors:
        // (0.7 - 0.2) x 100 = 50.
        parent = UiTree::MakeRect("Track", canvas, {400, 100});
        RectTransform* bar = UiTree::MakeRect("Bar", parent, {50, 0}, {0, 0}, {0.1f, 0.2f}, {0.1f, 0.7f});
        auto* scaler = bar->sceneObject().AddComponent<ProgressBarScaler>();
        scaler->edge = edge;
        scaler->minimumScale = minimum;
        scaler->maximumScale = maximum;
        scaler->progress = progress;
        return scaler;
    }
    RectTransform* parent = nullptr;
};

// The size is minimum + (maximum - minimum) x progress, times the parent's side. Both anchors move
// to the chosen edge, and with the pivot in the middle the position is the inset plus half the
// size: 40 + 100 = 140 for the left half, -(360 + 50) = -410 for the right.
TEST_F(ProgressBarTest, GrowsFromItsEdgeByTheParentsSize) {
    using Edge = RectTransform::Edge;
    struct Case {
        const char* name;
        Edge edge;
        float minimum, maximum, progress;
        float size;                // along the edge's axis
        sys::Vector2 anchor;       // both anchors
        sys::Vector2 position;     // anchored position (pivot in the middle)
    };
    const Case cases[] = {
        // Inset 40 (0.1 x 400) from the left, half the parent's 400.
        {"left, half", Edge::Left, 0, 1, 0.5f, 200, {0, 0.2f}, {140, 0}},
        // The progress is clamped; 0.2 + 0.6 x 1 of the parent.
        {"left, clamped above", Edge::Left, 0.2f, 0.8f, 3.0f, 320, {0, 0.2f}, {200, 0}},
        // Inset 360 ((1 - 0.1) x 400) from the right.
        {"right", Edge::Right, 0, 1, 0.25f, 100, {1, 0.2f}, {-410, 0}},
        // Top: inset 20 (the lower anchor 0.2 x 100) from the top edge.
        {"top", Edge::Top, 0, 1, 0.5f, 50, {0.1f, 1}, {0, -45}},
        // Bottom: inset 30 ((1 - 0.7) x 100) from the bottom edge.
        {"bottom", Edge::Bottom, 0, 1, 1.0f, 100, {0.1f, 0}, {0, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBarScaler* scaler = MakeBar(c.edge, c.minimum, c.maximum, c.progress);
        Step();
        ASSERT_TRUE(scaler->enabled());
        // width and height hold the size the bar had before scaling, so they still read 50 when
        // the bar itself has become 200 wide.
        EXPECT_FLOAT_EQ(scaler->width, 50);
        EXPECT_FLOAT_EQ(scaler->height, 50);
        int axis = c.edge == Edge::Top || c.edge == Edge::Bottom ? 1 : 0;
        RectTransform* bar = scaler->localTransform.get();
        EXPECT_FLOAT_EQ(bar->rect().size()[axis], c.size);
        EXPECT_FLOAT_EQ(bar->anchorMin()[axis], c.anchor[axis]);
        EXPECT_FLOAT_EQ(bar->anchorMax()[axis], c.anchor[axis]);
        EXPECT_FLOAT_EQ(bar->anchoredPosition()[axis], c.position[axis]);
        // The track goes before the next case, so that the next Step does not meet this case's bar
        // again.
        engine::DestroyImmediate(&parent->sceneObject());
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ProgressBarTest, FollowsTheParentEveryFrame) {
    ProgressBarScaler* scaler = MakeBar(RectTransform::Edge::Left, 0, 1, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(scaler->localTransform->rect().width, 200);
    parent->SetSizeDelta({600, 100});
    scaler->progress = 0.25f;
    Step();
    EXPECT_FLOAT_EQ(scaler->localTransform->rect().width, 150);
    // The inset stays the one captured at the start.
    EXPECT_FLOAT_EQ(scaler->left, 40);
    // An inset taken anew from the wider parent would be 0.1 x 600 = 60. The position uses the
    // kept 40 plus half of the new width of 150.
    EXPECT_FLOAT_EQ(scaler->localTransform->anchoredPosition().x, 40 + 75);
}

// The value 4 is none of the four edges. Three steps give three reports, so the failure does not
// switch the scaler off after the first frame.
TEST_F(ProgressBarTest, AnUnknownEdgeFailsEveryFrame) {
    MakeBar(static_cast<RectTransform::Edge>(4), 0, 1, 0.5f);
    Step(3);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("Unsupported edge mode"), std::string::npos) << reports[0];
}

TEST_F(ProgressBarTest, AZeroSizedBarStartsOneWideAndWithoutParentStaysOff) {
    parent = UiTree::MakeRect("Track", canvas, {400, 100});
    RectTransform* flat = UiTree::MakeRect("Flat", parent, {0, 20}, {0, 0}, {0.25f, 0.5f}, {0.25f, 0.5f});
    auto* scaler = flat->sceneObject().AddComponent<ProgressBarScaler>();
    // The minimum and maximum scale keep their defaults, with which full progress covers the
    // parent's whole 400.
    scaler->progress = 1.0f;
    Step();
    EXPECT_TRUE(scaler->enabled());
    EXPECT_FLOAT_EQ(scaler->width, 1);
    EXPECT_FLOAT_EQ(scaler->left, 100);
    EXPECT_FLOAT_EQ(flat->rect().width, 400);

    SceneObject* lone = SceneObject::Create("Lone");
    lone->AddComponent<RectTransform>()->SetSizeDelta({0, 0});
    auto* orphan = lone->AddComponent<ProgressBarScaler>();
    Step(2);
    // Without a parent the scaler turns itself off and reports nothing, yet the zero width has
    // still been replaced by 1.
    EXPECT_FALSE(orphan->enabled());
    EXPECT_FLOAT_EQ(lone->GetComponent<RectTransform>()->rect().width, 1);
    EXPECT_TRUE(reports.empty());
}

// The viewport is in fractions of the screen, counted from the bottom left. The frame's centre is
// at (540 + 270, 960 - 480) = (810, 480), so its left edge is at 540 / 1080 = 0.5 and its bottom
// edge at 0.
TEST_F(ScalingWidgetsTest, CameraViewportFollowsTheRectangleOnScreen) {
    // The default screen is 1080 x 1920; the overlay canvas is in screen pixels.
    RectTransform* frame = UiTree::MakeRect("Frame", canvas, {540, 960}, {270, -480});
    SceneObject* cameraObject = SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* fitter = SceneObject::Create("Fitter")->AddComponent<CameraViewportFitter>();
    fitter->rectTransform = engine::Ref<RectTransform>(frame);
    fitter->canvas = engine::Ref<engine::ui::Canvas>(canvas);
    fitter->targetCamera = engine::Ref<engine::Camera>(camera);
    Step();
    // Reads the camera anew at each call. Exact comparison works because 0 and 0.5 have exact
    // float values.
    auto viewport = [&] {
        const sys::Rect& r = camera->rect();
        return std::array<float, 4>{r.x, r.y, r.width, r.height};
    };
    EXPECT_EQ(viewport(), (std::array<float, 4>{0.5f, 0.0f, 0.5f, 0.5f}));
    // The centre moves to (270, 1440), which puts the left edge at 0 and the bottom edge at 960 /
    // 1920 = 0.5.
    frame->SetAnchoredPosition({-270, 480});
    Step();
    EXPECT_EQ(viewport(), (std::array<float, 4>{0.0f, 0.5f, 0.5f, 0.5f}));

    // Without its camera it switches itself off at its start.
    auto* unset = SceneObject::Create("Unset")->AddComponent<CameraViewportFitter>();
    unset->rectTransform = engine::Ref<RectTransform>(frame);
    unset->canvas = engine::Ref<engine::ui::Canvas>(canvas);
    Step();
    EXPECT_FALSE(unset->enabled());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace Quorvale::Ui
