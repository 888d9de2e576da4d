#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/registration.hpp"
#include "framework/assets/AssetRegistration.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/data/DataRegistration.hpp"
#include "framework/platform/PlatformRegistration.hpp"
#include "game/data/DataRegistration.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/junction/JunctionRegistration.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/shell/CommonInitialiser.hpp"
#include "tests/support/source_dir.hpp"

// A scene change that carries the game's 23 managers against one whose initialiser acquires none
// of them (only the framework's execution queue and bus); and one meta-game message raised to 40
// listeners through the bus against 40 direct virtual calls. The scene changes run over the
// game's own content folder with its scenes registered and, for the carrying case, the data
// loaded first as the game does, so the managers' per-scene steps do what they do for a player
// (the effect templates and the persistent extra scene are loaded once, not asked for again).
namespace {

namespace fs = std::filesystem;

// The common initialiser without sessions: the scene change itself, not the emulated servers.
class CarryingInitialiser : public engine::ComponentT<CarryingInitialiser, Fennmoor::CommonInitialiser> {
protected:
    void AcquireLocalSession(CommandSessionPtr&, SessionAccessor&) override {}
    void AcquireRemoteSession(CommandSessionPtr&, SessionAccessor&) override {}
    void PrepareLoadAssets(std::function<void(bool)> completion) override { completion(true); }
};

class BareInitialiser : public engine::ComponentT<BareInitialiser, Quorvale::Initialiser> {};

void RegisterTypes() {
    static const bool registered =
        (engine::RegisterCoreTypes(), engine::RegisterPhysicsTypes(), Quorvale::RegisterAssetTypes(),
         Quorvale::RegisterDataTypes(), Quorvale::RegisterPlatformTypes(), Fennmoor::RegisterGameDataTypes(),
         Fennmoor::RegisterJunctionTypes(), true);
    (void)registered;
}

struct SceneChangeFixture {
    explicit SceneChangeFixture(bool carrying) {
        RegisterTypes();
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        fs::create_directories(data);
        settings->Set("content", (fs::path(fm_support::SourceDir()) / "content").string());
        settings->Set("data", data.string());
        Quorvale::ApplicationHelper::ResetCache();
        Quorvale::Locale::ResetCache();
        engine::Preferences::SetInt(Fennmoor::OnboardingManager::onboardingKey, 8);
        engine::Content::RegisterScenes();
        for (const char* name : {"A", "B"}) {
            if (carrying) {
                engine::SceneCatalog::Register(name, [](engine::Scene s) { s.CreateObject("I")->AddComponent<CarryingInitialiser>(); });
            } else {
                engine::SceneCatalog::Register(name, [](engine::Scene s) { s.CreateObject("I")->AddComponent<BareInitialiser>(); });
            }
        }
        Change("A");
        if (carrying) ready = LoadData();
        // The first changes after the data load make what is made once a run.
        Change("B");
        Change("A");
    }
    ~SceneChangeFixture() {
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        Quorvale::ApplicationHelper::ResetCache();
        Quorvale::Locale::ResetCache();
        fs::remove_all(data);
    }
    // The data manager's load of the main sheets and the asset mapping, waited for frame by frame.
    bool LoadData() {
        Fennmoor::DataManager* manager = nullptr;
        for (engine::SceneObject* root : engine::Scenes::GetActiveScene().GetRootObjects())
            if (auto* initialiser = root->GetComponent<CarryingInitialiser>()) manager = initialiser->DataManager();
        if (!manager) return false;
        auto handle = manager->LoadAssets(nullptr);
        for (int i = 0; i < 100 && handle && !handle->Finalised(); ++i) driver.Step();
        return handle && handle->Finalised();
    }
    void Change(const std::string& name) {
        engine::Scene previous = engine::Scenes::GetActiveScene();
        auto load = engine::Scenes::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        for (int i = 0; i < 10 && !load->isDone(); ++i) driver.Step();
        engine::Scenes::SetActiveScene(load->scene());
        driver.Step();
        if (previous.IsValid()) {
            auto unload = engine::Scenes::UnloadSceneAsync(previous);
            for (int i = 0; i < 10 && !unload->isDone(); ++i) driver.Step();
        }
    }
    bool ready = true;
    fs::path data =
        fs::temp_directory_path() / ("fm-manager-set-bench-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::shared_ptr<engine::Settings> settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    engine::ScopedSettings scope{settings};
    engine::HeadlessDriver driver{1.0 / 60.0};
};

void SceneChange(benchmark::State& state, bool carrying) {
    SceneChangeFixture f(carrying);
    if (!f.ready) {
        state.SkipWithError("the data did not load");
        return;
    }
    bool toB = true;
    for (auto _ : state) {
        f.Change(toB ? "B" : "A");
        toB = !toB;
    }
}

void BM_ManagerSet_SceneChangeCarrying23Managers(benchmark::State& state) { SceneChange(state, true); }
BENCHMARK(BM_ManagerSet_SceneChangeCarrying23Managers)->Unit(benchmark::kMicrosecond);

void BM_ManagerSet_SceneChangeAcquiringNone(benchmark::State& state) { SceneChange(state, false); }
BENCHMARK(BM_ManagerSet_SceneChangeAcquiringNone)->Unit(benchmark::kMicrosecond);

constexpr int kListeners = 40;

struct Listener : Quorvale::NotificationManagement::INotificationListener {
    virtual ~Listener() = default;
    virtual void OnBuilt(const Fennmoor::NotificationBuildingBuilt& built) { count += static_cast<long long>(built.type.size()); }
    long long count = 0;
};
// A second kind, so that the direct calls stay virtual calls.
struct OtherListener : Listener {
    void OnBuilt(const Fennmoor::NotificationBuildingBuilt& built) override { count += 2 * static_cast<long long>(built.type.size()); }
};

void BM_ManagerSet_MessageTo40ListenersThroughTheBus(benchmark::State& state) {
    engine::Runtime::Reset();
    auto* bus = engine::SceneObject::Create("Bus")->AddComponent<Quorvale::NotificationManagement::NotificationManager>();
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < kListeners; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        Listener* l = listeners.back().get();
        bus->Listen<Fennmoor::NotificationBuildingBuilt>(l, [l](const Fennmoor::NotificationBuildingBuilt& n) { l->OnBuilt(n); });
    }
    const Fennmoor::NotificationBuildingBuilt built("bakery");
    for (auto _ : state) {
        bus->Trigger(built);
        benchmark::DoNotOptimize(listeners.front()->count);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_ManagerSet_MessageTo40ListenersThroughTheBus);

void BM_ManagerSet_MessageTo40ListenersDirectly(benchmark::State& state) {
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < kListeners; ++i) {
        listeners.push_back(i % 2 ? std::make_unique<OtherListener>() : std::make_unique<Listener>());
    }
    const Fennmoor::NotificationBuildingBuilt built("bakery");
    for (auto _ : state) {
        for (auto& l : listeners) {
            Listener* target = l.get();
            benchmark::DoNotOptimize(target);
            target->OnBuilt(built);
        }
        benchmark::DoNotOptimize(listeners.front()->count);
    }
}
BENCHMARK(BM_ManagerSet_MessageTo40ListenersDirectly);

}  // namespace
