// The town's load: a Map scene file of 12 junctions with 4 plots each, 48 buildings of the house
// model (content/templates), 200 decorations and their grids, from the files to the first frame
// after the completion step, side by side with the engine loading the same scene file alone.
// Target: the town's load within 2x of the bare scene load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/content/files.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/registration.hpp"
#include "engine/ui/components.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/MapRegistration.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor {
namespace {

// Both counts are shared by the scene file, the profile and the engine-only benchmark, so a change
// here keeps the two sides equal. The decorations have 12 * 18 = 216 cells to go to; a count above
// that would run past row 13.
constexpr int kJunctions = 12;
constexpr int kDecorations = 200;

std::filesystem::path SourceFolder() { return fm_support::SourceDir(); }

// The Map scene of the benchmark: the scene root, the ground the drags hit, junction j at
// (100.1 j, 0, 0) with its plots 30 units out, and the event junction.
const std::filesystem::path& MapSceneFile() {
    // Empty only until the first call, which writes the file; later calls in the same process
    // return the path at once. A file left by an earlier run is overwritten.
    static std::filesystem::path path;
    if (!path.empty()) return path;
    const auto folder = std::filesystem::temp_directory_path() / "fennmoor-map-bench";
    std::filesystem::create_directories(folder);
    path = folder / "Map.scene.json";
    std::string text = R"({"format": 1, "objects": [{"name": "MapSceneRoot", "components": [{"type": "Fennmoor.MapSceneRoot"}]},)"
                       R"( {"name": "Ground", "layer": 8, "components": [{"type": "Engine.BoxCollider"}]})";
    // The root and the ground are already in the array, so a junction can always start with a
    // comma. Junction 3 gets the position 300.300000, 0, 0.
    for (int j = 0; j < kJunctions; ++j) {
        text += R"(, {"name": "Junction)" + std::to_string(j) + R"(", "transform": {"position": [)" + std::to_string(100.1 * j) +
                R"(, 0, 0]}, "components": [{"type": "Fennmoor.JunctionLocator", "values": {"id": )" + std::to_string(j) +
                R"(}}], "children": [)";
        for (int p = 0; p < 4; ++p) {
            // The plots go round the corners: 0 at (-30, -30), 1 at (-30, 30), 2 at (30, 30) and 3
            // at (30, -30).
            const int sx = p >= 2 ? 30 : -30;
            const int sz = p == 1 || p == 2 ? 30 : -30;
            // Plot 0 opens the children array and takes no comma before it. The buildingId must
            // equal the plot number that BenchTown gives the building.
            text += std::string(p ? ", " : "") + R"({"name": "Plot)" + std::to_string(p) + R"(", "transform": {"position": [)" +
                    std::to_string(sx) + ", 0, " + std::to_string(sz) +
                    R"(]}, "components": [{"type": "Fennmoor.BuildingLocator", "values": {"buildingId": )" + std::to_string(p) + "}}]}";
        }
        text += "]}";
    }
    // The last two brackets close the objects array and the document, so further objects have to
    // be added before this piece.
    text += R"(, {"name": "EventJunction", "components": [{"type": "Fennmoor.EventJunctionLocator", "values": {"id": 10}}],)"
            R"( "children": [{"name": "EventPlot", "components": [{"type": "Fennmoor.EventBuildingLocator"}]}]}]})";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a caller reads it.
    std::ofstream(path) << text;
    return path;
}

// The profile must describe the same town as the scene file: junctions 0 to 11, with plots 0 to 3
// in each.
std::shared_ptr<Profile> BenchTown() {
    auto profile = std::make_shared<Profile>();
    profile->JunctionList = NewRecordList<Profile::Junction>();
    profile->BuildingList = NewRecordList<Profile::Building>();
    profile->DecorationList = NewRecordList<Profile::Decoration>();
    for (int j = 0; j < kJunctions; ++j) {
        profile->JunctionList->push_back(std::make_shared<Profile::Junction>(j));
        for (int p = 0; p < 4; ++p) profile->BuildingList->push_back(std::make_shared<Profile::Building>("house", j, p, 0));
    }
    // Free cells of plot 1's quadrant: columns 0-2, rows 8-13 of each junction.
    for (int i = 0; i < kDecorations; ++i) {
        // Decorations are dealt out to the junctions in turn, and k counts those a junction
        // already has, so no two share a cell. For i = 199, j is 7 and k is 16, which gives column
        // 14 * 7 + 1 = 99 and row 8 + 5 = 13.
        const int j = i % kJunctions;
        const int k = i / kJunctions;
        profile->DecorationList->push_back(
            std::make_shared<Profile::Decoration>(Profile::Coordinate(14 * j + k % 3, 8 + k / 3, true), "bench"));
    }
    return profile;
}

// Stands in for the data and the player: any id is answered with a new record of grid size 1,
// which fits the one cell that BenchTown leaves to a decoration.
class BenchDecorations : public engine::ComponentT<BenchDecorations, DecorationManager> {
public:
    std::shared_ptr<DataStorageDecoration> GetDecorationData(const std::string& id) const override {
        auto record = std::make_shared<DataStorageDecoration>();
        record->id = id;
        record->gridSize = 1;
        return record;
    }
    // Both stay null until the benchmark sets them, which it must do before the load starts.
    std::shared_ptr<Profile> profile;
    MapManager* map = nullptr;

protected:
    MapManager* Map() const override { return map; }
    std::shared_ptr<Profile> PlayerProfile() const override { return profile; }
    bool Visiting() const override { return false; }
};

// Assets come from templates read from the content files for each load; names are the kinds.
class BenchMap : public engine::ComponentT<BenchMap, MapManager> {
public:
    // The kind itself serves as the asset name, which is what RequestAsset compares against.
    std::string AssetName(const ParameterMap& parameters) const override { return parameters["ObjectType"]; }
    // The answer comes before the call returns, so no frames are spent waiting for assets. The
    // templates must therefore be set before the load begins. A name that is not recognised gets
    // the blank template, and the last callback is never called.
    void RequestAsset(const std::string& name, bool clone, const std::shared_ptr<Quorvale::IAssetHandle>&, AssetArrival arrival,
                      std::function<void()>) override {
        engine::SceneObject* made = nullptr;
        if (name == "building") made = house;
        else if (name == "deco") made = decoration;
        else if (name == CameraAsset) made = camera;
        else if (name == EmptyEventBuildingAsset) made = eventBuilding;
        else made = blank;
        // A building is copied even when no clone is asked for, so the plots do not end up sharing
        // the one house template. Other kinds hand out the template itself unless clone is set.
        // With no arrival callback, no copy is made.
        if (arrival) arrival(clone || name == "building" ? engine::Instantiate(made) : made);
    }

    // Plain pointers to objects of the current runtime. They are filled in again for each load,
    // because the reset between loads ends the use of the old ones.
    std::shared_ptr<Profile> profile;
    DecorationManager* decorations = nullptr;
    engine::SceneObject* house = nullptr;
    engine::SceneObject* decoration = nullptr;
    engine::SceneObject* blank = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* eventBuilding = nullptr;

protected:
    std::shared_ptr<Profile> TownProfile() const override { return profile; }
    bool Visiting() const override { return false; }
    // With no junction locked, the load covers the whole town.
    bool JunctionUnlocked(int) const override { return true; }
    DecorationManager* Decorations() const override { return decorations; }
    void HideLoadingScreen() override {}
};

class BenchMapInitialiser : public engine::ComponentT<BenchMapInitialiser, Quorvale::Initialiser> {
public:
    BenchMap* map = nullptr;
    BenchDecorations* decorations = nullptr;

protected:
    // The two managers need each other, so they are only acquired here; the benchmark links them
    // once both exist.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::Timing::TimingManager>();
        map = AcquireManager<BenchMap>();
        decorations = AcquireManager<BenchDecorations>();
    }
};

// Both benchmarks call this, since either may run alone under a filter; the static makes the
// second call do nothing.
void Register() {
    static const bool registered =
        (engine::RegisterCoreTypes(), engine::RegisterPhysicsTypes(), engine::ui::RegisterUiTypes(), RegisterMapTypes(), true);
    (void)registered;
}

// Writing the scene file and building the profile happen once, before the loop. Reading the files
// is timed in every iteration.
void BM_MapLoadTown(benchmark::State& state) {
    Register();
    const auto& scene = MapSceneFile();
    const auto house = SourceFolder() / "content" / "templates" / "prefab_building_house.template.json";
    const auto profile = BenchTown();
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing away the town of the previous iteration falls in the paused part, as does
        // making the initialiser and its managers.
        engine::Runtime::Reset();
        engine::HeadlessDriver driver{0.02};
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BenchMapInitialiser>();
        // The frame comes before the manager pointers are read, as they are null until the
        // initialiser's OnInitialise has run.
        driver.Step();
        BenchMap* map = initialiser->map;
        // The map and the decoration manager get the same profile object, so they work on one
        // town. It is also reused by later iterations.
        map->profile = initialiser->decorations->profile = profile;
        map->decorations = initialiser->decorations;
        initialiser->decorations->map = map;
        state.ResumeTiming();

        auto roots = engine::SceneFormat::Build(engine::SceneFormat::ReadFile(scene), engine::Runtime::Current().ActiveScene());
        // The template is built anew for each load, inside the timing, because the reset drops the
        // earlier one. With an empty result, at(0) throws instead of reading past the end.
        map->house = engine::SceneFormat::BuildTemplates(engine::SceneFormat::ReadFile(house)).at(0);
        map->decoration = engine::SceneObject::CreateTemplate("prefab_deco_bench");
        map->decoration->AddComponent<MapDecoration>();
        map->blank = engine::SceneObject::CreateTemplate("blank");
        map->camera = engine::SceneObject::CreateTemplate(MapManager::CameraAsset);
        map->camera->AddComponent<MapCamera>();
        map->eventBuilding = engine::SceneObject::CreateTemplate(MapManager::EmptyEventBuildingAsset);
        map->eventBuilding->AddComponent<MapEventBuilding>();
        // By now the templates have to be in place, as asset requests are answered at once. The
        // scene's roots are collected next, and completion comes last.
        map->LoadTownAssets(nullptr);
        map->CollectScene(roots);
        map->CompleteLoading();
        // This frame is timed, as the load counts up to the first frame after completion.
        driver.Step();
        benchmark::DoNotOptimize(map->LoadingComplete());
    }
    // Clears the last iteration's town, so that the next benchmark does not start with it.
    engine::Runtime::Reset();
}
BENCHMARK(BM_MapLoadTown)->Unit(benchmark::kMillisecond);

// The same files and the same objects made by the engine alone: the scene, the house template with
// its 48 copies, a grid piece per cell of every junction and the 200 decorations, then one frame.
void BM_MapLoadEngineAlone(benchmark::State& state) {
    // The baseline has no initialiser, managers or profile, so the gap between the two results is
    // the cost of the game's own loading.
    Register();
    const auto& scene = MapSceneFile();
    const auto house = SourceFolder() / "content" / "templates" / "prefab_building_house.template.json";
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime::Reset();
        engine::HeadlessDriver driver{0.02};
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        state.ResumeTiming();
        auto roots = engine::SceneFormat::Build(engine::SceneFormat::ReadFile(scene), engine::Runtime::Current().ActiveScene());
        engine::SceneObject* model = engine::SceneFormat::BuildTemplates(engine::SceneFormat::ReadFile(house)).at(0);
        engine::SceneObject* decoration = engine::SceneObject::CreateTemplate("prefab_deco_bench");
        decoration->AddComponent<MapDecoration>();
        engine::SceneObject* piece = engine::SceneObject::CreateTemplate("blank");
        // 4 * 12 = 48 copies, one for each building in the town.
        for (int i = 0; i < 4 * kJunctions; ++i) engine::Instantiate(model);
        for (int j = 0; j < kJunctions; ++j) {
            engine::SceneObject* grid = engine::SceneObject::Create("junctionGrid");
            // A grid is square, with numberOfX cells along both sides. Passing false keeps the
            // piece's local position when it moves under its grid.
            for (int c = 0; c < DecorationManager::numberOfX * DecorationManager::numberOfX; ++c)
                engine::Instantiate(piece)->transform().SetParent(&grid->transform(), false);
        }
        // The copies are not put on cells; only the cost of making them counts here.
        for (int i = 0; i < kDecorations; ++i) engine::Instantiate(decoration);
        driver.Step();
        benchmark::DoNotOptimize(roots.data());
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_MapLoadEngineAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Fennmoor
