/*
 * Measures how fast a scene renders and logs the result, one test after another. Starting a test
 * opens the log with its heading rows and launches the Measure coroutine, which prepares a test,
 * times a fixed number of frames and asks OnEndExecution whether to go round again. The grid test
 * plugs into those hooks to load a resource, fill a square with copies and aim the camera, with
 * index as the shared position in its list. When a scene has no more tests, the next build scene
 * is loaded or the application quits.
 */
#include "game/devtools/PerformanceTest.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/content/content.hpp"
#include "engine/core/input/input.hpp"
#include "engine/core/scene/mesh_filter.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/gui.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/services/quality.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/text.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/core/application/AndroidHelper.hpp"
#include "framework/io/files/File.hpp"
#include "game/devtools/DevToolsSetup.hpp"

namespace Quorvale::Utilities::PerformanceTest {

namespace {

void LogError(const std::string& message) { engine::Logger::Log(engine::LogType::Error, kLogCategory, message); }

// Rethrows the stored exception to get at its type. The pointer must not be null, which holds when
// it comes from std::current_exception inside a catch block.
std::string ExceptionText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace

// ---- BasePerformanceTest ----

sys::Event<>& BasePerformanceTest::onPerformanceTestComplete() {
    // A function-local static is built on the first call, so the event exists whenever a handler
    // subscribes, and is shared by all test instances.
    static sys::Event<> event;
    return event;
}

sys::Event<engine::Scene>& BasePerformanceTest::onPerformanceTestCompleteForScene() {
    static sys::Event<engine::Scene> event;
    return event;
}

std::string BasePerformanceTest::LogFileName(const std::string& name, std::int64_t unixTimeMilliseconds) {
    // Whole seconds only: 1999 ms counts as 1 s. Two runs of the same test name within one second
    // therefore get the same file name.
    std::time_t seconds = static_cast<std::time_t>(unixTimeMilliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return "performance_" + name + "_" + stamp + ".csv";
}

// The integer division comes first, so the size moves in steps of 13: a width of 1920 gives 3 x 13
// = 39, and one below 500 gives 0.
int BasePerformanceTest::ProgressFontSize(int screenWidth) { return (screenWidth / 500) * 13; }

std::string BasePerformanceTest::ProgressText(const std::vector<Progress>& entries) {
    std::string text;
    double fraction = 0.0;
    double weight = 1.0;
    for (const Progress& entry : entries) {
        text += entry.text() + "\n";
        if (entry.numItems > 0) {
            // Each entry subdivides one item of the entry before it, so order matters. Scene 1 of
            // 4 followed by resource 2 of 5 gives 1/4 + 1/4 x 2/5 = 0.35, shown as 35%. An entry
            // without items adds its text but no share, which also avoids dividing by zero.
            fraction += weight * entry.currentItem / entry.numItems;
            weight /= entry.numItems;
        }
    }
    // The small addition stops truncation from losing a percent to rounding: 29 of 100 items comes
    // out as 28.999999999999996 before it.
    text += "Total Progress: " + std::to_string(static_cast<int>(std::trunc(fraction * 100.0 + 1e-9))) + "%";
    return text;
}

std::string BasePerformanceTest::FrameRateText(std::int32_t frames, std::int64_t elapsedMicroseconds) {
    // No elapsed time is a failed (or unmeasurable) run, never an infinite rate.
    if (elapsedMicroseconds <= 0) return "Failed";
    // 60 frames in 1,200,000 microseconds give "50.0000".
    const float fps = static_cast<float>(frames / (static_cast<double>(elapsedMicroseconds) / 1'000'000.0));
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(fps));
    return text;
}

void BasePerformanceTest::OnCreate() { Fennmoor::DevTools::AskForFantasticQuality(true); }

void BasePerformanceTest::OnStart() {
    const std::string file = LogFileName(testName, engine::Clocks::UnixTimeMilliseconds());
    try {
        logPath_ = Io::Path::SystemPath((AndroidHelper::AndroidExternalPath() / file).string());
    } catch (...) {
        LogError("No folder for the performance log: " + ExceptionText(std::current_exception()));
        // logPath_ stays empty here, which turns later AppendToLogFile calls into no-ops; the
        // measurements themselves still run.
        return;
    }
    AppendToLogFile("QualitySetting," + engine::QualitySettings::CurrentName() + ",Target Frame Rate," +
                    std::to_string(engine::Application::targetFrameRate()) + ",Device Name," + engine::Device::Name() +
                    ",Device Model," + engine::Device::Model());
    AppendToLogFile("Test,Count,FPS");
}

void BasePerformanceTest::OnEnable() { guiSubscription_ = engine::GUI::Pass().Subscribe(this, &BasePerformanceTest::OnGui); }

void BasePerformanceTest::OnDisable() {
    engine::GUI::Pass().Unsubscribe(guiSubscription_);
    guiSubscription_ = 0;
}

void BasePerformanceTest::AppendToLogFile(const std::string& message) {
    if (!logPath_) return;
    try {
        // Opening and closing the file for each row means that earlier rows are already handed
        // over if a later test brings the application down.
        auto writer = Io::File::AppendText(*logPath_);
        writer->WriteLine(message);
        writer->Close();
    } catch (...) {
        LogError("Cannot write the performance log: " + ExceptionText(std::current_exception()));
    }
}

std::vector<BasePerformanceTest::Progress> BasePerformanceTest::GetProgress() const {
    const int buildIndex = engine::Scenes::GetActiveScene().buildIndex();
    const int count = engine::SceneCatalog::sceneCountInBuild();
    // currentItem counts from zero, as the total needs, while the text adds one for the reader.
    // The numbers are captured by value, so the text can be made later without this object.
    return {Progress{buildIndex, count, [buildIndex, count] {
                         return "Scene: " + std::to_string(buildIndex + 1) + "/" + std::to_string(count);
                     }}};
}

void BasePerformanceTest::OnGui() {
    // The style is copied, so the larger font does not leak into other labels. GetProgress is
    // virtual, which is how a derived test adds its own lines.
    engine::GUIStyle style = engine::GUI::skin().label;
    style.fontSize = ProgressFontSize(engine::Device::ScreenWidth());
    engine::GUI::Label(sys::Rect(0.0f, 0.0f, static_cast<float>(engine::Device::ScreenWidth()),
                                 static_cast<float>(engine::Device::ScreenHeight())),
                       ProgressText(GetProgress()), style);
}

void BasePerformanceTest::OnPerformanceTestCompleteForScene() {
    // The scene is fetched before the handlers run, so the step to the next scene starts from the
    // one just measured even if a handler changes the active scene. A throwing handler is logged
    // and does not stop the run.
    engine::Scene active = engine::Scenes::GetActiveScene();
    try {
        onPerformanceTestCompleteForScene().Raise(active);
    } catch (...) {
        LogError(ExceptionText(std::current_exception()));
    }
    const int next = active.buildIndex() + 1;
    // In a build of three scenes, index 2 gives next = 3 and the run ends. An active scene with
    // index -1 gives 0, which also ends the run instead of starting it from the first scene.
    if (next > 0 && next < engine::SceneCatalog::sceneCountInBuild()) {
        engine::Scenes::LoadSceneAsync(next);
        return;
    }
    try {
        onPerformanceTestComplete().Raise();
    } catch (...) {
        LogError(ExceptionText(std::current_exception()));
    }
    // A measuring build ends with its last scene.
    engine::Application::Quit();
}

// ---- FrameLimitedPerformanceTest ----

void FrameLimitedPerformanceTest::OnStart() {
    BasePerformanceTest::OnStart();
    StartMeasuring();
}

void FrameLimitedPerformanceTest::StartMeasuring() { StartRoutine(Measure()); }

// Runs as a coroutine so that it can wait for frames between steps. A failed preparation skips the
// timing but still reaches OnEndExecution with elapsed 0, so the test gets a "Failed" row and the
// list moves on. The ok flag carries the failure out of the catch blocks, since C++ does not allow
// co_await inside a handler.
engine::Routine FrameLimitedPerformanceTest::Measure() {
    while (true) {
        std::int64_t elapsed = 0;
        bool ok = true;
        try {
            PrepareForExecution();
        } catch (...) {
            LogError(ExceptionText(std::current_exception()));
            ok = false;
        }
        if (ok) {
            // Unused assets are released at a frame's end; let one pass.
            co_await engine::NextFrame{};
            try {
                OnBeginExecution();
            } catch (...) {
                LogError(ExceptionText(std::current_exception()));
                ok = false;
            }
        }
        if (ok) {
            // The clock starts after preparation and OnBeginExecution, so loading and spawning are
            // not part of the measured time.
            const auto start = engine::Clocks::SteadyNow();
            for (std::int32_t i = 0; i < renderFrameCount; ++i) co_await engine::NextFrame{};
            elapsed = std::chrono::duration_cast<std::chrono::microseconds>(engine::Clocks::SteadyNow() - start).count();
        }
        if (!OnEndExecution(elapsed)) {
            OnPerformanceTestCompleteForScene();
            co_return;
        }
    }
}

bool FrameLimitedPerformanceTest::OnEndExecution(std::int64_t elapsedMicroseconds) {
    LogTest(elapsedMicroseconds);
    return false;
}

void FrameLimitedPerformanceTest::LogTest(std::int64_t elapsedMicroseconds) {
    LogLine(testName, renderFrameCount, elapsedMicroseconds);
}

void FrameLimitedPerformanceTest::LogLine(const std::string& label, long long count, std::int64_t elapsedMicroseconds) {
    // The rate comes from renderFrameCount whatever count is: the plain test passes its frames as
    // count, the grid test its number of cells.
    AppendToLogFile(label + "," + std::to_string(count) + "," + FrameRateText(renderFrameCount, elapsedMicroseconds));
}

void FrameLimitedPerformanceTest::Describe(sys::TypeBuilder<FrameLimitedPerformanceTest>& t) {
    t.Named("Quorvale.Utilities.PerformanceTest.FrameLimitedPerformanceTest", "game_devtools");
    t.Field("testName", static_cast<std::string FrameLimitedPerformanceTest::*>(&FrameLimitedPerformanceTest::testName));
    t.Field("renderFrameCount", &FrameLimitedPerformanceTest::renderFrameCount);
}

// ---- GridPerformanceTest ----

GridPerformanceTest::GridPerformanceTest(const GridPerformanceTest& other)
    : ComponentT(other), performanceCamera(other.performanceCamera), viewAxis(other.viewAxis),
      cameraDistance(other.cameraDistance), defaultGridSize(other.defaultGridSize),
      defaultGridSpacing(other.defaultGridSpacing), rootResources(other.rootResources), index(other.index),
      gridSize(other.gridSize) {}

void GridPerformanceTest::Resource::Describe(sys::TypeBuilder<Resource>& t) {
    t.Named("Quorvale.Utilities.PerformanceTest.GridPerformanceTest+Resource", "game_devtools");
    t.Field("path", &Resource::path);
    t.Field("gridSize", &Resource::gridSize);
}

void GridPerformanceTest::Describe(sys::TypeBuilder<GridPerformanceTest>& t) {
    t.Named("Quorvale.Utilities.PerformanceTest.GridPerformanceTest", "game_devtools");
    // testName and renderFrameCount are inherited, hence the casts. The running state (index,
    // gridSize and the spawned objects) is not described as fields.
    t.Field("testName", static_cast<std::string GridPerformanceTest::*>(&GridPerformanceTest::testName));
    t.Field("renderFrameCount", static_cast<std::int32_t GridPerformanceTest::*>(&GridPerformanceTest::renderFrameCount));
    t.Field("performanceCamera", &GridPerformanceTest::performanceCamera);
    t.Field("viewAxis", &GridPerformanceTest::viewAxis);
    t.Field("cameraDistance", &GridPerformanceTest::cameraDistance);
    t.Field("defaultGridSize", &GridPerformanceTest::defaultGridSize);
    t.Field("defaultGridSpacing", &GridPerformanceTest::defaultGridSpacing);
    t.Field("rootResources", &GridPerformanceTest::rootResources);
}

void GridPerformanceTest::OnStart() {
    // The list has to be in place before the base class starts the measuring coroutine, which
    // reads rootResources from the first test on.
    LoadTestList();
    FrameLimitedPerformanceTest::OnStart();
}

void GridPerformanceTest::LoadTestList() {
    if (!engine::Content::ResourceExists("_performance_test")) return;
    try {
        // Parsing finishes before the assignment, so a malformed resource throws first and the
        // list set on the component stays in use.
        rootResources = sys::json::FromJson<std::vector<Resource>>(engine::Content::LoadResourceJson("_performance_test"));
    } catch (...) {
        LogError("The test list '_performance_test' cannot be read: " + ExceptionText(std::current_exception()));
    }
}

sys::Vector3 GridPerformanceTest::CameraOffset(ViewAxis axis, float distance) {
    switch (axis) {
        case ViewAxis::X: return {distance, 0.0f, 0.0f};
        case ViewAxis::Y: return {0.0f, distance, 0.0f};
        case ViewAxis::Z: return {0.0f, 0.0f, distance};
    }
    // Reached when the enum holds a number outside its named values, for instance after a cast
    // from an integer.
    throw sys::InvalidOperationException("Invalid view axis");
}

// Goes with CameraOffset, which places the camera on the positive side of the same axis; a change
// to one has to be matched in the other.
sys::Vector3 GridPerformanceTest::CameraEulerAngles(ViewAxis axis) {
    switch (axis) {
        case ViewAxis::X: return {0.0f, -90.0f, 0.0f};
        case ViewAxis::Y: return {90.0f, 0.0f, 0.0f};
        case ViewAxis::Z: return {0.0f, 180.0f, 0.0f};
    }
    throw sys::InvalidOperationException("Invalid view axis");
}

// Half the larger extent across the view axis; depth along the axis is ignored. Bounds of 20 x 3 x
// 40 seen along Y give 20.
float GridPerformanceTest::CameraSize(ViewAxis axis, const sys::Bounds& bounds) {
    const sys::Vector3 size = bounds.size();
    switch (axis) {
        case ViewAxis::X: return std::max(size.y, size.z) * 0.5f;
        case ViewAxis::Y: return std::max(size.x, size.z) * 0.5f;
        case ViewAxis::Z: return std::max(size.x, size.y) * 0.5f;
    }
    throw sys::InvalidOperationException("Invalid view axis");
}

// The component along the view axis is zero, which keeps the grid in one flat layer facing the
// camera.
sys::Vector3 GridPerformanceTest::Spacing(ViewAxis axis, const sys::Vector3& cellSize) {
    switch (axis) {
        case ViewAxis::X: return {0.0f, cellSize.y, cellSize.z};
        case ViewAxis::Y: return {cellSize.x, 0.0f, cellSize.z};
        case ViewAxis::Z: return {cellSize.x, cellSize.y, 0.0f};
    }
    throw sys::InvalidOperationException("Invalid view axis");
}

sys::Vector3 GridPerformanceTest::Cell(ViewAxis axis, int row, int column) {
    const float r = static_cast<float>(row);
    const float c = static_cast<float>(column);
    switch (axis) {
        case ViewAxis::X: return {0.0f, c, r};
        case ViewAxis::Y: return {c, 0.0f, r};
        case ViewAxis::Z: return {c, r, 0.0f};
    }
    throw sys::InvalidOperationException("Invalid view axis");
}

sys::Bounds GridPerformanceTest::RendererBounds(engine::SceneObject& root) {
    // Growing from a point at the origin means the result always contains the origin: a mesh
    // spanning x from 2 to 3 yields 0 to 3.
    sys::Bounds bounds(sys::Vector3::zero, sys::Vector3::zero);
    for (engine::ui::MeshRenderer* renderer : root.GetComponentsInChildren<engine::ui::MeshRenderer>(true)) {
        const engine::Transform& transform = renderer->transform();
        const sys::Matrix4x4 toWorld = transform.localToWorldMatrix();
        auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->VertexCount() == 0) {
            // A renderer with no mesh or no vertices still counts, as the single point where it
            // stands.
            bounds.Encapsulate(transform.position());
            continue;
        }
        // Transforming each vertex, and not just the corners of a local box, keeps the bounds
        // tight for rotated objects.
        for (const sys::Vector3& vertex : filter->sharedMesh()->Vertices()) bounds.Encapsulate(toWorld.MultiplyPoint3x4(vertex));
    }
    return bounds;
}

sys::Bounds GridPerformanceTest::SpawnGrid(engine::SceneObject& resourceTemplate) {
    const sys::Bounds cellBounds = RendererBounds(resourceTemplate);
    sys::Vector3 cellSize = cellBounds.size();
    // The fallback applies only when the size is zero on all three axes; a flat template keeps its
    // measured size.
    if (cellSize == sys::Vector3::zero) cellSize = {defaultGridSpacing, defaultGridSpacing, defaultGridSpacing};
    const sys::Vector3 spacing = Spacing(viewAxis, cellSize);
    // Centres the grid on the origin. Ten cells spaced 5 apart start at -(5 - 0.5) x 5 = -22.5 and
    // end at 22.5; a single cell sits at 0.
    const sys::Vector3 origin = spacing * -(static_cast<float>(gridSize) * 0.5f - 0.5f);
    sys::Bounds bounds(sys::Vector3::zero, sys::Vector3::zero);
    // Replaces the previous references without destroying their objects, so DestroySpawned must
    // have run first. The slots start empty and are filled row by row: row 2, column 3 of a
    // ten-wide grid is slot 23.
    resourceObjects.assign(static_cast<std::size_t>(gridSize) * static_cast<std::size_t>(gridSize), {});
    for (int row = 0; row < gridSize; ++row) {
        for (int column = 0; column < gridSize; ++column) {
            const sys::Vector3 offset = origin + sys::Vector3::Scale(spacing, Cell(viewAxis, row, column));
            engine::SceneObject* copy = engine::Instantiate(&resourceTemplate);
            copy->transform().SetPosition(offset);
            resourceObjects[static_cast<std::size_t>(row * gridSize + column)] = engine::Ref<engine::SceneObject>(copy);
            bounds.Encapsulate(sys::Bounds(cellBounds.center + offset, cellBounds.size()));
        }
    }
    return bounds;
}

void GridPerformanceTest::PrepareForExecution() {
    // at() throws when the list is empty. Measure logs that, OnEndExecution writes a row with an
    // empty path, count 0 and "Failed", and the scene is finished.
    const Resource& resource = rootResources.at(static_cast<std::size_t>(index));
    // Before the load, so that a failed resource's line carries its own count.
    gridSize = resource.gridSize != 0 ? resource.gridSize : defaultGridSize;
    engine::SceneObject* resourceTemplate = nullptr;
    try {
        resourceTemplate = engine::Content::LoadTemplate(resource.path);
    } catch (...) {
    }
    // A load that throws and one that returns null both end here, with a message naming the path;
    // Measure catches it and records the test as failed.
    if (!resourceTemplate) throw sys::InvalidOperationException("Cannot load resource '" + resource.path + "' for performance test.");
    const sys::Bounds bounds = SpawnGrid(*resourceTemplate);
    if (performanceCamera) {
        performanceCamera->transform().SetPosition(bounds.center + CameraOffset(viewAxis, cameraDistance));
        performanceCamera->transform().SetRotation(sys::Quaternion::Euler(CameraEulerAngles(viewAxis)));
        performanceCamera->SetOrthographic(true);
        performanceCamera->SetOrthographicSize(CameraSize(viewAxis, bounds));
    }
}

// Empty slots are skipped, which covers a grid whose spawning was cut short by an exception.
void GridPerformanceTest::DestroySpawned() {
    for (auto& spawned : resourceObjects)
        if (spawned) engine::Destroy(spawned.get());
    resourceObjects.clear();
}

bool GridPerformanceTest::OnEndExecution(std::int64_t elapsedMicroseconds) {
    // The row is written before index moves, because LogTest looks up the path by index. The
    // copies are destroyed before the next test spawns its own grid. With three resources, index 0
    // becomes 1 and the result is true; index 2 becomes 3 and ends the scene.
    LogTest(elapsedMicroseconds);
    DestroySpawned();
    ++index;
    return index < static_cast<std::int32_t>(rootResources.size());
}

void GridPerformanceTest::LogTest(std::int64_t elapsedMicroseconds) {
    const std::string path = index < static_cast<std::int32_t>(rootResources.size())
                                 ? rootResources[static_cast<std::size_t>(index)].path
                                 : std::string();
    // Widening one factor first makes the multiplication 64-bit, so a large grid's count does not
    // overflow an int.
    LogLine(path, static_cast<long long>(gridSize) * gridSize, elapsedMicroseconds);
}

std::vector<BasePerformanceTest::Progress> GridPerformanceTest::GetProgress() const {
    std::vector<Progress> entries = BasePerformanceTest::GetProgress();
    const int current = index;
    const int count = static_cast<int>(rootResources.size());
    // After the last test index equals the list size while the GUI may still draw, so the lookup
    // is guarded and the text then reads, for example, "Resource 3/3". The path is copied into the
    // lambda and does not depend on the list afterwards.
    const std::string path = current < count ? rootResources[static_cast<std::size_t>(current)].path : std::string();
    entries.push_back(Progress{current, count, [current, count, path] {
                                   if (current >= count) return "Resource " + std::to_string(count) + "/" + std::to_string(count);
                                   return "Resource " + std::to_string(current + 1) + "/" + std::to_string(count) + " (" + path + ")";
                               }});
    return entries;
}

}  // namespace Quorvale::Utilities::PerformanceTest
