#pragma once
// Frame-rate performance tests: scene components that time rendered frames and write one CSV log
// per run and test scene to the external files folder, then walk on to the next scene of the
// build. A measuring build's tools: nothing in the game's scene flow refers to them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/types.hpp"
#include "framework/io/paths/Paths.hpp"

namespace Quorvale::Utilities::PerformanceTest {

inline constexpr const char* kLogCategory = "Quorvale.Utilities.PerformanceTest";

class BasePerformanceTest : public engine::Behaviour {
public:
    struct Progress {
        std::int32_t currentItem = 0;
        std::int32_t numItems = 0;
        std::function<std::string()> onCreateText;
        std::string text() const { return onCreateText ? onCreateText() : std::string(); }
    };

    std::string testName;

    // Raised once after the last scene of the build, and after each scene's last measurement.
    // Handler lists are swapped whole by compare and swap (sys::Event), so a reader never sees a
    // half-changed list.
    static sys::Event<>& onPerformanceTestComplete();
    static sys::Event<engine::Scene>& onPerformanceTestCompleteForScene();

    // "performance_" + test + "_" + local yyyyMMddHHmmss + ".csv".
    static std::string LogFileName(const std::string& testName, std::int64_t unixTimeMilliseconds);
    // (screen width / 500) x 13.
    static int ProgressFontSize(int screenWidth);
    // The entries' lines and "Total Progress: N%".
    static std::string ProgressText(const std::vector<Progress>& entries);
    // The frame-rate column: frames / seconds with four decimals, or "Failed" for no elapsed time.
    static std::string FrameRateText(std::int32_t frames, std::int64_t elapsedMicroseconds);

    const Io::Path::SystemPath* logPath() const { return logPath_ ? &*logPath_ : nullptr; }

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // Appends one line to the log (opened, written, closed); a failure is logged.
    void AppendToLogFile(const std::string& message);

    virtual void PrepareForExecution() {}
    virtual void OnBeginExecution() {}
    // Whether another measurement follows. Elapsed time 0 means the measurement failed.
    virtual bool OnEndExecution(std::int64_t elapsedMicroseconds) = 0;
    virtual void LogTest(std::int64_t elapsedMicroseconds) = 0;
    virtual std::vector<Progress> GetProgress() const;
    // Moves on after the scene's last measurement: the next build scene, or the end of the run.
    void OnPerformanceTestCompleteForScene();

protected:
    BasePerformanceTest() = default;
    BasePerformanceTest(const BasePerformanceTest& other) : Behaviour(other), testName(other.testName) {}

private:
    void OnGui();
    std::optional<Io::Path::SystemPath> logPath_;
    sys::SubscriptionId guiSubscription_ = 0;
};

class FrameLimitedPerformanceTest : public engine::ComponentT<FrameLimitedPerformanceTest, BasePerformanceTest> {
public:
    std::int32_t renderFrameCount = 60;

    FrameLimitedPerformanceTest() = default;
    FrameLimitedPerformanceTest(const FrameLimitedPerformanceTest&) = default;

    void OnStart() override;
    bool OnEndExecution(std::int64_t elapsedMicroseconds) override;
    void LogTest(std::int64_t elapsedMicroseconds) override;

    static void Describe(sys::TypeBuilder<FrameLimitedPerformanceTest>& t);

protected:
    void StartMeasuring();
    void LogLine(const std::string& label, long long count, std::int64_t elapsedMicroseconds);

private:
    engine::Routine Measure();
};

class GridPerformanceTest final : public engine::ComponentT<GridPerformanceTest, FrameLimitedPerformanceTest> {
public:
    enum class ViewAxis { X = 0, Y = 1, Z = 2 };
    struct Resource {
        std::string path;
        std::int32_t gridSize = 0;
        friend bool operator==(const Resource&, const Resource&) = default;
        static void Describe(sys::TypeBuilder<Resource>& t);
    };

    engine::Ref<engine::Camera> performanceCamera;
    ViewAxis viewAxis = ViewAxis::Y;
    float cameraDistance = 100.0f;
    std::int32_t defaultGridSize = 10;
    float defaultGridSpacing = 5.0f;
    std::vector<Resource> rootResources;
    std::int32_t index = 0;
    std::int32_t gridSize = 0;
    std::vector<engine::Ref<engine::SceneObject>> resourceObjects;

    GridPerformanceTest() = default;
    GridPerformanceTest(const GridPerformanceTest& other);

    void OnStart() override;
    void PrepareForExecution() override;
    bool OnEndExecution(std::int64_t elapsedMicroseconds) override;
    void LogTest(std::int64_t elapsedMicroseconds) override;
    std::vector<Progress> GetProgress() const override;

    // Replaces rootResources with the built-in text resource "_performance_test" when present.
    void LoadTestList();
    // Copies of the template in a square grid centred on the origin; returns the grid's bounds.
    sys::Bounds SpawnGrid(engine::SceneObject& resourceTemplate);
    void DestroySpawned();

    // The pieces of the layout by axis; an axis outside X, Y, Z is "Invalid view axis".
    static sys::Vector3 CameraOffset(ViewAxis axis, float distance);
    static sys::Vector3 CameraEulerAngles(ViewAxis axis);
    static float CameraSize(ViewAxis axis, const sys::Bounds& bounds);
    static sys::Vector3 Spacing(ViewAxis axis, const sys::Vector3& cellSize);
    static sys::Vector3 Cell(ViewAxis axis, int row, int column);
    // The world bounds of every mesh renderer in the object's tree, grown from empty bounds at the
    // origin.
    static sys::Bounds RendererBounds(engine::SceneObject& root);

    static void Describe(sys::TypeBuilder<GridPerformanceTest>& t);
};

}  // namespace Quorvale::Utilities::PerformanceTest

SYS_ENUM(Quorvale::Utilities::PerformanceTest::GridPerformanceTest::ViewAxis,
         "Quorvale.Utilities.PerformanceTest.GridPerformanceTest+ViewAxis", X, Y, Z)
