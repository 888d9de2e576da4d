/*
 * Checks the performance tests from their static helpers up to a whole run over two scenes. Table
 * tests cover the progress text, font size, frame rate text, log name and grid layout. The grid
 * tests then call PrepareForExecution, OnEndExecution and LoadTestList by hand on a disabled
 * component. The last test leaves the components enabled and lets the driver run frames while
 * FrameTimer moves the shared manual clock, so the frame rates in the logs are exact and can be
 * compared as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/scene/object.hpp"
#include "engine/core/services/log.hpp"
#include "game/devtools/PerformanceTest.hpp"
#include "tests/game/devtools/devtools_fixture.hpp"

namespace {

using Quorvale::Utilities::PerformanceTest::BasePerformanceTest;
using Quorvale::Utilities::PerformanceTest::FrameLimitedPerformanceTest;
using Quorvale::Utilities::PerformanceTest::GridPerformanceTest;
using ViewAxis = GridPerformanceTest::ViewAxis;
using devtools_test::DevToolsTest;

// Moves the manual clock on by a fixed time every frame, as rendering would take it.
class FrameTimer final : public engine::ComponentT<FrameTimer> {
public:
    FrameTimer() = default;
    FrameTimer(const FrameTimer&) = default;
    std::shared_ptr<engine::ManualClock> clock;
    // 20,000 microseconds a frame is 1 / 0.02 = 50 frames a second, the rate the logs of the scene
    // walk must show.
    std::chrono::microseconds perFrame{20'000};
    void Update() override {
        // Without a clock the component does nothing, and frames pass in no measured time.
        if (clock) clock->Advance(perFrame);
    }
};

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order of a directory iterator is unspecified, so the paths are sorted before tests index
// them. A folder that does not exist gives an empty list, where the iterator would throw.
std::vector<std::filesystem::path> Logs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The first entry counts as a fraction of the whole, and the next one divides a single step of the
// entry before it. For {2, 3}, {3, 4} that is 2/3 + (1/3)(3/4) = 0.9167, shown as 91%.
TEST(PerformanceTestProgress, WeightsEachLevelAsAFractionOfTheOneAbove) {
    struct Case {
        std::vector<std::pair<int, int>> entries;
        std::string total;
    };
    const Case cases[] = {
        {{{1, 3}, {2, 4}}, "Total Progress: 50%"},  // 1/3 + (1/3)(2/4)
        {{{0, 3}}, "Total Progress: 0%"},
        {{{2, 3}, {3, 4}}, "Total Progress: 91%"},  // 91.67 truncated
        {{{0, 0}}, "Total Progress: 0%"},           // an empty build divides by nothing
    };
    for (const Case& c : cases) {
        std::vector<BasePerformanceTest::Progress> entries;
        for (auto [current, count] : c.entries)
            entries.push_back({current, count, [current] { return "line " + std::to_string(current); }});
        const std::string text = BasePerformanceTest::ProgressText(entries);
        // The total is the last line of the text. Were there no line break, rfind would give npos,
        // npos + 1 would wrap to 0, and the whole text would be compared.
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.total) << text;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with an entry's own line.
        EXPECT_EQ(text.rfind("line ", 0), 0u) << text;
    }
}

TEST(PerformanceTestProgress, FontSizeGrowsBy13PerFiveHundredPixels) {
    // The division is whole: 2400 / 500 gives 4 and 4 * 13 = 52, while 1080 / 500 gives 2 and 26.
    // The pair 499 and 500 marks the edge of the first step.
    const std::pair<int, int> cases[] = {{2400, 52}, {499, 0}, {500, 13}, {1080, 26}};
    for (auto [width, size] : cases) EXPECT_EQ(BasePerformanceTest::ProgressFontSize(width), size) << width;
}

TEST(PerformanceTestFrameRate, FramesOverSecondsOrFailedForNoTime) {
    struct Case {
        int frames;
        std::int64_t microseconds;
        const char* text;
    };
    // Three frames in 60,000 microseconds are 3 / 0.06 = 50 a second, and one in 3,000 shows the
    // rounding to four decimals. A time of zero must give the word and not a division.
    const Case cases[] = {
        {60, 1'200'000, "50.0000"},
        {60, 1'000'000, "60.0000"},
        {3, 60'000, "50.0000"},
        {1, 3'000, "333.3333"},
        {60, 0, "Failed"},  // a failed measurement, or a frame the clock cannot see
    };
    for (const Case& c : cases) EXPECT_EQ(BasePerformanceTest::FrameRateText(c.frames, c.microseconds), c.text);
}

TEST(PerformanceTestLog, FileNameCarriesTheTestAndTheLocalTime) {
    const std::string name = BasePerformanceTest::LogFileName("grid", 1'600'000'000'000);
    // The 14 is the length of the time stamp and the 4 that of the extension.
    ASSERT_EQ(name.size(), std::string("performance_grid_").size() + 14 + 4) << name;
    EXPECT_EQ(name.rfind("performance_grid_", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".csv");
    // The prefix is 12 + 5 = 17 characters long, so the year starts at index 17. Only the year is
    // compared, since the rest of the stamp depends on the machine's time zone.
    EXPECT_TRUE(name.substr(17, 4) == "2020") << name;  // 13 September 2020 in every time zone
}

TEST(GridPerformanceTestLayout, CameraAndSpacingFollowTheViewAxis) {
    struct Case {
        ViewAxis axis;
        sys::Vector3 offset, angles, spacing, cell;
        float size;
    };
    const sys::Vector3 cellSize{2.0f, 3.0f, 4.0f};
    const sys::Bounds bounds({0, 0, 0}, {10.0f, 20.0f, 30.0f});
    // Spacing drops the component along the view axis. In Cell the arguments are row 1 and column
    // 2: the column goes to x, or to y when looking along X, and the row to the axis that is left.
    // The camera size is half the larger visible extent, so along X it is max(20, 30) / 2 = 15 and
    // along Z max(10, 20) / 2 = 10.
    const Case cases[] = {
        {ViewAxis::X, {7, 0, 0}, {0, -90, 0}, {0, 3, 4}, {0, 2, 1}, 15.0f},
        {ViewAxis::Y, {0, 7, 0}, {90, 0, 0}, {2, 0, 4}, {2, 0, 1}, 15.0f},
        {ViewAxis::Z, {0, 0, 7}, {0, 180, 0}, {2, 3, 0}, {2, 1, 0}, 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridPerformanceTest::CameraOffset(c.axis, 7.0f), c.offset);
        EXPECT_EQ(GridPerformanceTest::CameraEulerAngles(c.axis), c.angles);
        EXPECT_EQ(GridPerformanceTest::Spacing(c.axis, cellSize), c.spacing);
        EXPECT_EQ(GridPerformanceTest::Cell(c.axis, 1, 2), c.cell);
        EXPECT_FLOAT_EQ(GridPerformanceTest::CameraSize(c.axis, bounds), c.size);
    }
    const auto bad = static_cast<ViewAxis>(3);
    // The unary plus turns each lambda into a plain function pointer, which gives all three one
    // type so that the braced list can be looped over.
    for (auto call : {+[](ViewAxis a) { GridPerformanceTest::CameraOffset(a, 1.0f); },
                      +[](ViewAxis a) { GridPerformanceTest::CameraEulerAngles(a); },
                      +[](ViewAxis a) { GridPerformanceTest::Spacing(a, {}); }}) {
        // Caught by hand because the message is checked as well as the type.
        try {
            call(bad);
            ADD_FAILURE() << "an axis outside X, Y, Z was taken";
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Invalid view axis");
        }
    }
}

class GridPerformanceTestRun : public DevToolsTest {
protected:
    // A 2 x 1 x 4 box whose corner sits at the origin: the cell grows from the origin.
    void WriteBox() {
        // One triangle is enough: its corners span 0 to 2 in x, 0 to 1 in y and 0 to 4 in z, the
        // sizes the spacing test counts on.
        WriteContent("templates/box.template.json", R"({"format": 1, "objects": [{"name": "box", "components": [
            {"type": "Engine.MeshFilter", "values": {"mesh": {"triangles": [0, 1, 2],
              "vertices": [{"x": 0, "y": 0, "z": 0}, {"x": 2, "y": 1, "z": 0}, {"x": 2, "y": 0, "z": 4}]}}},
            {"type": "Engine.UI.MeshRenderer"}]}]})");
        // With no mesh or renderer there is nothing to measure, which leads the grid to its
        // default spacing.
        WriteContent("templates/empty.template.json", R"({"format": 1, "objects": [{"name": "empty"}]})");
    }
};

TEST_F(GridPerformanceTestRun, TemplateWithoutRenderersUsesTheDefaultsAndIsCentred) {
    WriteBox();
    auto* test = engine::SceneObject::Create("test")->AddComponent<GridPerformanceTest>();
    // Disabled so that the steps are taken by the calls below and not by frames.
    test->SetEnabled(false);
    // A grid size of 0 asks for the default of 10, hence 10 * 10 = 100 objects.
    test->rootResources = {{"empty", 0}};
    test->PrepareForExecution();
    ASSERT_EQ(test->gridSize, 10);
    ASSERT_EQ(test->resourceObjects.size(), 100u);
    // Rows outer, spacing 5 across the view axis (Y), centred: -22.5 .. 22.5.
    EXPECT_EQ(test->resourceObjects[0]->transform().position(), sys::Vector3(-22.5f, 0.0f, -22.5f));
    EXPECT_EQ(test->resourceObjects[1]->transform().position(), sys::Vector3(-17.5f, 0.0f, -22.5f));
    // Objects are stored row by row, so index 10 is the first column of the second row.
    EXPECT_EQ(test->resourceObjects[10]->transform().position(), sys::Vector3(-22.5f, 0.0f, -17.5f));
    EXPECT_EQ(test->resourceObjects[99]->transform().position(), sys::Vector3(22.5f, 0.0f, 22.5f));
    // False says that no resource is left in the list. The call also drops the objects of the
    // finished grid.
    EXPECT_TRUE(test->OnEndExecution(0) == false);
    EXPECT_TRUE(test->resourceObjects.empty());
}

TEST_F(GridPerformanceTestRun, SpacingComesFromTheRenderersAndTheCameraFramesTheGrid) {
    WriteBox();
    auto* cameraObject = engine::SceneObject::Create("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* test = engine::SceneObject::Create("test")->AddComponent<GridPerformanceTest>();
    test->SetEnabled(false);
    test->performanceCamera = engine::Ref<engine::Camera>(camera);
    test->viewAxis = ViewAxis::Z;
    test->cameraDistance = 50.0f;
    test->rootResources = {{"box", 3}};
    test->PrepareForExecution();
    ASSERT_EQ(test->resourceObjects.size(), 9u);
    // Along Z the cell is (2, 1, 0): columns step x by 2, rows step y by 1, centred on the origin.
    EXPECT_EQ(test->resourceObjects[0]->transform().position(), sys::Vector3(-2.0f, -1.0f, 0.0f));
    // Index 5 in a grid of 3 is row 1, column 2: one column right of the middle, so x is 2, and on
    // the middle row, so y is 0.
    EXPECT_EQ(test->resourceObjects[5]->transform().position(), sys::Vector3(2.0f, 0.0f, 0.0f));
    // The grid spans x -2 .. 4, y -1 .. 2, z 0 .. 4: centre (1, 0.5, 2), size across Z max(6, 3).
    EXPECT_EQ(camera->transform().position(), sys::Vector3(1.0f, 0.5f, 52.0f));
    EXPECT_TRUE(camera->orthographic());
    // Half of the larger extent, 6 / 2.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.0f);
}

TEST_F(GridPerformanceTestRun, MissingTemplateFailsWithItsPathAndTheTestGoesOn) {
    WriteBox();
    auto* test = engine::SceneObject::Create("test")->AddComponent<GridPerformanceTest>();
    test->SetEnabled(false);
    test->rootResources = {{"nowhere", 2}, {"box", 1}};
    try {
        test->PrepareForExecution();
        ADD_FAILURE() << "a missing template was loaded";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot load resource 'nowhere' for performance test.");
    }
    // True means another resource follows. The failed one is passed over like a finished one, so
    // the index moves on to the box.
    EXPECT_TRUE(test->OnEndExecution(0));
    EXPECT_EQ(test->index, 1);
}

TEST_F(GridPerformanceTestRun, TestListResourceReplacesTheSceneList) {
    auto* test = engine::SceneObject::Create("test")->AddComponent<GridPerformanceTest>();
    test->SetEnabled(false);
    test->rootResources = {{"scene_list", 4}};
    test->LoadTestList();
    EXPECT_EQ(test->rootResources.size(), 1u) << "no list file: the scene's list stays";
    // Written between the two calls, so the same component first meets no file and then a list.
    // The size 0 of the second entry is kept as read, as the default is not filled in while
    // loading.
    WriteContent("Resources/_performance_test.json", R"([{"path": "a", "gridSize": 2}, {"path": "b", "gridSize": 0}])");
    test->LoadTestList();
    EXPECT_EQ(test->rootResources, (std::vector<GridPerformanceTest::Resource>{{"a", 2}, {"b", 0}}));
}

// Two build scenes, each with a frame test of three 20 ms frames, then a grid test scene with a
// missing and a present template: the walk loads each next scene and quits after the last.
TEST_F(GridPerformanceTestRun, SceneWalkWritesOneLogPerSceneAndQuitsAfterTheLast) {
    WriteBox();
    settings->Set("device.name", "bench-host");
    settings->Set("device.model", "Model Z");
    engine::QualitySettings::SetNames({"Fastest", "Fantastic"});
    // Copied into both scene builders, which run later, when their scene is loaded. Each scene
    // needs a timer of its own, or its frames would take no time.
    auto timer = [this](engine::Scene scene) {
        scene.CreateObject("timer")->AddComponent<FrameTimer>()->clock = clock;
    };
    engine::SceneCatalog::Register("PerfA", [timer](engine::Scene scene) {
        timer(scene);
        auto* test = scene.CreateObject("test")->AddComponent<FrameLimitedPerformanceTest>();
        test->testName = "frames_a";
        test->renderFrameCount = 3;
    });
    engine::SceneCatalog::Register("PerfB", [timer](engine::Scene scene) {
        timer(scene);
        auto* test = scene.CreateObject("test")->AddComponent<GridPerformanceTest>();
        test->testName = "grid_b";
        test->renderFrameCount = 2;
        // The missing template comes first to show that its failure does not keep the box from
        // being measured.
        test->rootResources = {{"nowhere", 0}, {"box", 2}};
    });
    int sceneEnds = 0, runEnds = 0;
    // These events are reached through static functions and outlast the test, while the handlers
    // refer to local counters, so both must be unsubscribed before the counters go.
    auto sceneId = BasePerformanceTest::onPerformanceTestCompleteForScene().Subscribe(
        [&sceneEnds](engine::Scene) { ++sceneEnds; });
    auto runId = BasePerformanceTest::onPerformanceTestComplete().Subscribe([&runEnds] { ++runEnds; });

    engine::Scenes::LoadSceneAsync(0);
    engine::ScopedLogCapture capture;
    // The limit of 200 frames ends a walk that never asks to quit, which the first check below
    // then reports.
    const int frames = driver.Run(200);
    BasePerformanceTest::onPerformanceTestCompleteForScene().Unsubscribe(sceneId);
    BasePerformanceTest::onPerformanceTestComplete().Unsubscribe(runId);

    EXPECT_LT(frames, 200) << "the walk never quit";
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(sceneEnds, 2);
    EXPECT_EQ(runEnds, 1);
    // SetUp left the rate at -1, so the 60 comes from the run itself.
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    const auto logs = Logs(folder.path() / "data" / "external");
    // One log for each scene. In sorted order the name with frames_a comes before the one with
    // grid_b.
    ASSERT_EQ(logs.size(), 2u);
    const std::string header = "QualitySetting,Fantastic,Target Frame Rate,60,Device Name,bench-host,Device Model,Model Z\n"
                               "Test,Count,FPS\n";
    EXPECT_EQ(logs[0].filename().string().rfind("performance_frames_a_", 0), 0u);
    EXPECT_EQ(ReadText(logs[0]), header + "frames_a,3,50.0000\n");
    // The failed resource still shows the count of its default grid, 10 * 10 = 100. The box has 2
    // * 2 = 4 objects and took two frames in 40 ms, which is 50 a second.
    EXPECT_EQ(ReadText(logs[1]), header + "nowhere,100,Failed\nbox,4,50.0000\n");
    // The streamed text is evaluated only on failure, so front is not called on an empty list. The
    // missing template must not reach the sink, as the run handles it.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
