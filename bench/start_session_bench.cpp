// A headless first launch from "Landing" to "Map" (the start-session sequence over the emulated
// server and the embedded backend, the intro ended by a tap), against loading the same three
// scenes with initialisers that run no sequence. The launch runs twice: with the data folder on
// the disk, and in a memory-backed folder, where the profile files' writes and their fsync still
// happen but cost no disk wait.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/registration.hpp"
#include "engine/platform/purchasing.hpp"
#include "engine/platform/remote_config.hpp"
#include "engine/ui/components.hpp"
#include "framework/assets/AssetRegistration.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "framework/data/DataRegistration.hpp"
#include "framework/platform/PlatformRegistration.hpp"
#include "framework/session/SessionRegistration.hpp"
#include "framework/ui/UiComponents.hpp"
#include "game/data/DataRegistration.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/SessionRegistration.hpp"
#include "game/shell/IntroInitialiser.hpp"
#include "game/shell/LandingInitialisers.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/support/source_dir.hpp"

namespace {

namespace fs = std::filesystem;

// The bundles are ready at once (the benchmark times the start, not a download).
class BenchLanding : public engine::ComponentT<BenchLanding, Fennmoor::LandingInitialiser> {
protected:
    // Starts no bundle work; together with the readiness answer below, the sequence never waits on
    // bundles.
    void SetupAssetBundles(const std::string&, std::uint32_t) override {}
    bool AssetBundlesReady() const override { return true; }
};
class BenchMap : public engine::ComponentT<BenchMap, Fennmoor::CommonInitialiser> {};
class BenchBare : public engine::ComponentT<BenchBare, Quorvale::Initialiser> {};

// The comma expression runs every registration in order and the static keeps it to once per
// process, however many fixtures are built.
void RegisterOnce() {
    [[maybe_unused]] static const bool registered =
        (engine::RegisterCoreTypes(), engine::RegisterPhysicsTypes(), engine::ui::RegisterUiTypes(),
         Quorvale::RegisterAssetTypes(), Quorvale::RegisterDataTypes(), Quorvale::RegisterPlatformTypes(),
         Quorvale::RegisterSessionTypes(), Quorvale::Ui::RegisterUiTypes(), Fennmoor::RegisterGameDataTypes(),
         Fennmoor::RegisterGameSessionTypes(), Fennmoor::RegisterGamePanelTypes(), true);
}

// Holds everything a launch needs across the runs of one benchmark. Construction sets up content,
// settings and the store; each run then calls Reset before Launch or LoadScenes, because both
// expect the scene catalogue that Reset fills.
struct LaunchFixture {
    // memoryData: the persistent data folder in /dev/shm (skipped where there is none).
    explicit LaunchFixture(bool memoryData = false) {
        RegisterOnce();
        content.InstallMainSheets();
        fs::copy(fs::path(fm_support::SourceDir()) / "tests/game/ui/content", content.root() / "content",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Copied second, so where both sources have a template of the same name, this one stays.
        fs::copy(fs::path(fm_support::SourceDir()) / "tests/framework/ui/content/templates",
                 content.root() / "content/templates",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        auto& settings = engine::Settings::Current();
        settings.Set("device.id", "device-0001");
        settings.Set(Fennmoor::GameEmbeddedBackendManager::BundleFolderSetting, bundles.path().string());
        engine::files::WriteAllText(bundles.path() / "Android.crc", "305419896\n");
        // The replaced service is kept so that the destructor can put it back for whatever runs
        // next in the process.
        previousStore = engine::purchasing::SetService(store);
        dataFolder = content.root() / "data";
        if (memoryData) {
            // mkdtemp overwrites the X characters in place with a unique suffix, so the text must
            // be a writable string; afterwards it holds the real folder name.
            std::string pattern = "/dev/shm/fm-start-bench-XXXXXX";
            if (!::mkdtemp(pattern.data())) throw std::runtime_error("no memory-backed folder");
            dataFolder = pattern;
            // Set only in this branch. The destructor takes a non-empty value as the sign that
            // there is a folder of its own to remove.
            memoryFolder = pattern;
            settings.Set("data", dataFolder.string());
        }
    }
    ~LaunchFixture() {
        // The error code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        if (!memoryFolder.empty()) fs::remove_all(memoryFolder, ignored);
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        engine::purchasing::SetService(previousStore);
        engine::remoteconfig::SetRemoteConfig(nullptr);
    }
    // A fresh install: no preferences, no profile files.
    void Reset(bool withSequence) {
        // The old run's objects go first, then the scenes, preferences and files they worked with,
        // and only then is the new catalogue filled.
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        engine::Preferences::DeleteAll();
        // Empties the folder but keeps the folder itself, since the data setting still points to
        // it.
        for (const auto& entry : fs::directory_iterator(dataFolder)) fs::remove_all(entry.path());
        engine::Content::RegisterScenes();
        // A new instance for each run, so nothing set on the previous one carries over.
        engine::remoteconfig::SetRemoteConfig(std::make_shared<engine::remoteconfig::ScriptedRemoteConfig>());
        if (withSequence) {
            engine::SceneCatalog::Register(
                "Landing", [](engine::Scene s) { s.CreateObject("Landing")->AddComponent<BenchLanding>(); });
            engine::SceneCatalog::Register("IntroInitialiser", [](engine::Scene s) {
                s.CreateObject("Intro")->AddComponent<Fennmoor::IntroInitialiser>();
            });
            engine::SceneCatalog::Register("Map",
                                           [](engine::Scene s) { s.CreateObject("Map")->AddComponent<BenchMap>(); });
        } else {
            // The same three names as in the sequence, each with a single object whose initialiser
            // runs none of it, so the difference between the benchmarks is mostly the sequence.
            for (const char* name : {"Landing", "IntroInitialiser", "Map"}) {
                engine::SceneCatalog::Register(
                    name, [](engine::Scene s) { s.CreateObject("Bare")->AddComponent<BenchBare>(); });
            }
        }
    }
    std::string Active() { return engine::Scenes::GetActiveScene().name(); }
    // Frames until the condition holds, at most ten seconds of real time.
    bool Until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            driver.Step();
            // Delivered after the frame and before the test, so the condition sees the effect of
            // store answers in the same round.
            store->Deliver();
            if (condition()) return true;
        }
        return false;
    }
    // Only the first scene is requested here; the later changes come from the sequence itself, and
    // this method waits for each by the active scene's name. A scene that does not appear in time
    // throws, which stops the benchmark rather than recording a false time.
    void Launch() {
        engine::Scenes::LoadSceneAsync("Landing");
        if (!Until([&] { return Active() == "IntroInitialiser"; })) throw std::runtime_error("no intro");
        Fennmoor::IntroInitialiser* intro = nullptr;
        // The scene can be active before its screen manager exists, so frames go on until both the
        // component and its manager are found. The break leaves only the search over the roots.
        Until([&] {
            for (auto* root : engine::Scenes::GetActiveScene().GetRootObjects())
                if ((intro = root->GetComponent<Fennmoor::IntroInitialiser>())) break;
            return intro && intro->IntroScreenManager();
        });
        // Stands in for the player's tap, which ends the intro and lets the sequence go on to the
        // map.
        intro->IntroScreenManager()->Trigger(Quorvale::NotificationSingleTouchAndLift(nullptr, false));
        if (!Until([&] { return Active() == "Map"; })) throw std::runtime_error("no map");
    }
    void LoadScenes() {
        for (const char* name : {"Landing", "IntroInitialiser", "Map"}) {
            // Nothing chains these scenes together, so each is requested here and stepped until
            // its load is done before the next one starts.
            auto load = engine::Scenes::LoadSceneAsync(name);
            Until([&] { return load->isDone(); });
        }
    }

    // Declared first and therefore destroyed last, after the driver, the store and the bundle
    // folder.
    Fennmoor::DataManagerTests::GameContent content;
    fs::path dataFolder, memoryFolder;
    test_support::TempFolder bundles{"fm-start-bench-bundles"};
    // Created before the constructor body runs, which installs it as the purchasing service.
    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    engine::HeadlessDriver driver{1.0 / 60.0};
};

void BM_Start_FirstLaunchLandingToMap(benchmark::State& state) {
    // Built once outside the loop, so copying content and registering types never count; Reset,
    // also untimed, makes each run a first launch again.
    LaunchFixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset(true);
        state.ResumeTiming();
        f.Launch();
    }
}
BENCHMARK(BM_Start_FirstLaunchLandingToMap)->Unit(benchmark::kMillisecond);

void BM_Start_FirstLaunchLandingToMapMemoryData(benchmark::State& state) {
    // Tested before the fixture is built, because its constructor throws when the folder cannot be
    // made; this way the benchmark is reported as skipped with a reason.
    if (!fs::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    LaunchFixture f(true);
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset(true);
        state.ResumeTiming();
        f.Launch();
    }
}
BENCHMARK(BM_Start_FirstLaunchLandingToMapMemoryData)->Unit(benchmark::kMillisecond);

// The baseline: the same fixture and the same untimed reset, so subtracting it from the disk
// launch leaves roughly the cost of the sequence.
void BM_Start_SameScenesWithoutTheSequence(benchmark::State& state) {
    LaunchFixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reset(false);
        state.ResumeTiming();
        f.LoadScenes();
    }
}
BENCHMARK(BM_Start_SameScenesWithoutTheSequence)->Unit(benchmark::kMillisecond);

}  // namespace
