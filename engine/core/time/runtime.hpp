#pragma once
// The frame loop. One Runtime is current at a time (Runtime::Current(); tests start afresh with
// Runtime::Reset()). Order inside one frame:
//   0. input: Input::BeginFrame with the unscaled time (touches, keys and the mouse of this frame)
//   1. fixed steps: 0..n steps of fixedDeltaTime to catch up with the scaled time; each runs
//      FixedUpdate, then the fixed-step hooks (physics), then routines waiting for WaitForFixedUpdate
//   2. start steps (OnStart) of components enabled since the last start phase
//   3. Update
//   4. routines waiting for the next frame, a time, a predicate, a load operation or a routine
//   5. LateUpdate
//   6. routines waiting for WaitForEndOfFrame
//   7. deferred destroys (Destroy)
//   8. progress of scene load and unload operations (at most one finishes per frame)
//   9. a quit requested during the frame: quit steps on every component, then the driver stops
// Time is kept in integer nanosecond ticks; the getters give seconds as double.
#include "engine/core/scene/object.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/scene/scene.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {

// A scene's root objects in order. Each root knows its slot, so taking one out is constant time:
// it leaves a gap, and the gaps are closed once they are as many as the roots (amortised constant).
class RootList {
public:
    using Items = std::vector<std::unique_ptr<SceneObject>>;

    // Walks the roots in order, over the gaps.
    class const_iterator {
    public:
        using value_type = std::unique_ptr<SceneObject>;
        using reference = const std::unique_ptr<SceneObject>&;
        const_iterator(const Items* items, std::size_t at) : items_(items), at_(at) { Skip(); }
        reference operator*() const { return (*items_)[at_]; }
        const std::unique_ptr<SceneObject>* operator->() const { return &(*items_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        void Skip() {
            while (at_ < items_->size() && !(*items_)[at_]) ++at_;
        }
        const Items* items_;
        std::size_t at_;
    };

    RootList() = default;
    RootList(const RootList&) = delete;
    RootList& operator=(const RootList&) = delete;

    const_iterator begin() const { return {&items_, 0}; }
    const_iterator end() const { return {&items_, items_.size()}; }
    std::size_t size() const noexcept { return items_.size() - gaps_; }
    bool empty() const noexcept { return items_.empty(); }
    // The last root (the list never ends in a gap). Not to be called when empty.
    SceneObject* back() const noexcept { return items_.back().get(); }

    void push_back(std::unique_ptr<SceneObject> object);
    // The root taken out, or null when it is not in this list.
    std::unique_ptr<SceneObject> Take(SceneObject* object);
    // Place among the roots (gaps not counted), or -1.
    int IndexOf(const SceneObject* object) const noexcept;
    // Moves a root to another place among the roots (clamped).
    void Move(SceneObject* object, int index);
    // Every root out, in order.
    Items TakeAll();

private:
    void CloseGaps();

    Items items_;
    std::size_t gaps_ = 0;
};

struct SceneData {
    std::string name;
    RootList roots;
    bool loaded = false;  // listed among the loaded scenes (or one of the two areas)
    bool live = false;    // its objects get steps
    bool persistentArea = false;
    bool templateArea = false;
    ~SceneData();
};

struct CloneContext;

}  // namespace detail

class Runtime {
public:
    static constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

    // The current runtime, made on first use.
    static Runtime& Current() {
        if (!current_) [[unlikely]]
            Create();
        return *current_;
    }
    // Tears the current runtime down (disable and destroy steps run, routines stop) and starts a
    // fresh one with default time settings.
    static void Reset();

    // Runs one frame. deltaSeconds is the real time since the last frame, realtimeSeconds the real
    // time since start-up. Calling it from inside a frame is an invalid-operation error.
    void Frame(double deltaSeconds, double realtimeSeconds);
    bool isInFrame() const noexcept { return inFrame_; }

    // The quit hook: runs the quit steps on every component (at the end of the current frame when
    // inside one, else at once); the drivers stop afterwards.
    void RequestQuit();
    bool hasQuit() const noexcept { return quit_; }
    // Destroys every scene, the persistent and the template area (disable and destroy steps).
    void Shutdown();

    // Application pause / focus: OnPause(paused) / OnFocus(focused) on every enabled component.
    void SetPaused(bool paused);
    void SetFocus(bool focused);
    bool isPaused() const noexcept { return paused_; }

    // Called once per fixed step after FixedUpdate, with the step in seconds (physics).
    int AddFixedStepHook(std::function<void(double stepSeconds)> hook);
    void RemoveFixedStepHook(int id);

    // How many components take part in each per-frame phase (for tools and tests).
    std::size_t PhaseCount(unsigned phase) const noexcept;
    std::size_t RunningRoutineCount() const noexcept;

    // ---- engine internals (used by the object, scene and routine code) ----
    void SyncComponent(Component* component);
    void RefreshHierarchy(SceneObject* object);
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void DestroyLater(Object* object);
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, const RoutineHandle& handle);
    void StopAllRoutines(Component& owner);
    void Suspend(detail::RoutineState* state, detail::Wait wait);
    detail::SceneData* CreationTarget();
    void AddRoot(detail::SceneData* scene, std::unique_ptr<SceneObject> object);
    // A new object made straight under parent, last among its children, with the identity local
    // pose (what Create followed by SetParent(parent, false) gives, without the stop at the root).
    SceneObject* CreateChild(std::string name, SceneObject& parent);
    std::unique_ptr<SceneObject> DetachObject(SceneObject* object);
    SceneObject* PlaceCopy(std::unique_ptr<SceneObject> copy, SceneObject* parent, const Transform* original,
                           bool worldPositionStays);
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, detail::CloneContext& context);

    // Scenes.
    std::shared_ptr<LoadOperation> QueueLoad(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<LoadOperation> QueueUnload(const std::string& name, std::shared_ptr<detail::SceneData> scene);
    Scene CreateScene(const std::string& name);
    void MoveToScene(SceneObject* object, detail::SceneData* scene);
    Scene ActiveScene();
    bool SetActiveScene(const Scene& scene);
    const std::vector<std::shared_ptr<detail::SceneData>>& loadedScenes() const noexcept { return scenes_; }
    const std::shared_ptr<detail::SceneData>& persistentArea() const noexcept { return persistent_; }
    sys::Event<Scene, LoadSceneMode> sceneLoaded;
    sys::Event<Scene> sceneUnloaded;

    // Time, read through engine::Time.
    std::int64_t frameCount_ = 0;
    std::int64_t timeTicks_ = 0;
    std::int64_t deltaTicks_ = 0;
    // The two steps in seconds, worked out when they change: behaviours read the step every frame.
    double deltaSeconds_ = 0.0;
    std::int64_t unscaledTimeTicks_ = 0;
    std::int64_t unscaledDeltaTicks_ = 0;
    std::int64_t fixedTimeTicks_ = 0;
    std::int64_t fixedDeltaTicks_ = kTicksPerSecond / 50;
    double fixedDeltaSeconds_ = static_cast<double>(kTicksPerSecond / 50) / static_cast<double>(kTicksPerSecond);
    std::int64_t maximumDeltaTicks_ = kTicksPerSecond / 3;
    std::int64_t realtimeTicks_ = 0;
    double timeScale_ = 1.0;
    bool inFixedStep_ = false;

    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

private:
    Runtime();
    static void Create();
    static Runtime* current_;

    enum List { kStartList = 0, kUpdateList = 1, kLateList = 2, kFixedList = 3 };
    enum class Pass { AfterUpdate, EndOfFrame, Fixed };

    void Teardown();
    void RunFrame(double deltaSeconds, double realtimeSeconds);
    void AddToList(int list, Component* c);
    void RemoveFromList(int list, Component* c);
    void Compact(int list);
    void Register(Component* c);
    void Unregister(Component* c);
    template <class F>
    void RunPhase(int list, const char* step, F call);
    void RunStarts();
    void RoutinePass(Pass pass);
    bool Ready(detail::RoutineState& s, Pass pass);
    void Resume(const std::shared_ptr<detail::RoutineState>& s);
    void FreeFrames(detail::RoutineState& s);
    void ProcessDeferredDestroys();
    void ProgressLoads();
    void ExecuteLoad(LoadOperation& op);
    void ExecuteUnload(LoadOperation& op);
    void Finish(LoadOperation& op, std::string error);
    void UnloadNow(const std::shared_ptr<detail::SceneData>& scene);
    void ActivateScene(detail::SceneData* scene);
    void DoQuit();
    void FlushGraveyard();
    void DestroyRemainingRoots(detail::SceneData& scene);
    std::vector<Ref<Component>> AllComponents(bool enabledOnly) const;
    detail::SceneData* EnsureActiveScene();

    std::vector<Component*> lists_[4];
    std::size_t holes_[4] = {0, 0, 0, 0};
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::uint64_t passCounter_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::deque<std::shared_ptr<LoadOperation>> loadQueue_;
    std::vector<std::shared_ptr<detail::SceneData>> scenes_;
    std::shared_ptr<detail::SceneData> active_;
    std::shared_ptr<detail::SceneData> persistent_;
    std::shared_ptr<detail::SceneData> templates_;
    detail::SceneData* building_ = nullptr;
    std::vector<std::pair<int, std::function<void(double)>>> fixedHooks_;
    int lastHookId_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool paused_ = false;
    bool tearingDown_ = false;
};

class Time {
public:
    static std::int64_t frameCount() noexcept { return Runtime::Current().frameCount_; }
    // Scaled seconds since the last frame (capped by maximumDeltaTime); inside a fixed step the
    // fixed step. Inline and without a division: behaviours read it every frame.
    static double deltaTime() noexcept {
        const Runtime& rt = Runtime::Current();
        return rt.inFixedStep_ ? rt.fixedDeltaSeconds_ : rt.deltaSeconds_;
    }
    // Scaled seconds since start; inside a fixed step the time of that step.
    static double time() noexcept {
        const Runtime& rt = Runtime::Current();
        return ToSeconds(rt.inFixedStep_ ? rt.fixedTimeTicks_ : rt.timeTicks_);
    }
    static double unscaledDeltaTime() noexcept;
    static double unscaledTime() noexcept;
    static double fixedTime() noexcept;
    static double timeScale() noexcept { return Runtime::Current().timeScale_; }
    // Negative values are an argument-out-of-range error.
    static void SetTimeScale(double scale);
    static double fixedDeltaTime() noexcept;
    // Must be positive (argument-out-of-range error otherwise).
    static void SetFixedDeltaTime(double seconds);
    static double maximumDeltaTime() noexcept;
    static void SetMaximumDeltaTime(double seconds);
    static double realtimeSinceStartup() noexcept;
    static bool inFixedTimeStep() noexcept { return Runtime::Current().inFixedStep_; }

    static std::int64_t ToTicks(double seconds) noexcept;
    static double ToSeconds(std::int64_t ticks) noexcept {
        return static_cast<double>(ticks) / static_cast<double>(Runtime::kTicksPerSecond);
    }
};

// Steps frames with given deltas on a manual clock: the same inputs give the same run.
class HeadlessDriver {
public:
    explicit HeadlessDriver(double frameDeltaSeconds = 1.0 / 60.0) : delta_(frameDeltaSeconds) {}
    void Step() { Step(delta_); }
    void Step(double deltaSeconds);
    // Steps n frames; stops early once the runtime has quit. Returns the frames run.
    int Run(int frames);
    double now() const noexcept { return now_; }

private:
    double delta_;
    double now_ = 0.0;
};

// Runs frames from the steady clock until the runtime quits, then shuts it down.
class RealtimeDriver {
public:
    // targetFrameRate <= 0: as fast as possible. Returns the frames run.
    std::int64_t Run(double targetFrameRate = 60.0);
};

}  // namespace engine
