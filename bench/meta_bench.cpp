// The meta-game's per-frame reads. The upgradable-building count over a 500-building town through
// the rules, read afresh every time against its cached read and a plain integer read; and the
// contextual tips' frame step over 200 tips against evaluating one tip's triggers directly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/RecordTypes.hpp"
#include "game/meta/ConditionReads.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/session/GameSessionCommon.hpp"

namespace {

using Fennmoor::Profile;
using Common = Fennmoor::GameSessionManager::GameSessionCommon;

constexpr int kNow = 1'000'000;
constexpr int kBuildings = 500;

class BenchSession : public Common {
public:
    void Close() override {}
    std::string EventId() const override { return ""; }
    using Common::EventId;
};

std::string Id(int n) { return "m" + std::to_string(1000 + n); }

// 500 building types of one class with five levels, two cards a level.
std::string SheetText() {
    std::string buildings;
    for (int n = 0; n < kBuildings; ++n) {
        buildings += std::string(n ? "," : "") + R"({"id":")" + Id(n) + R"(","buildingClass":"Shop","cardRarity":"Common"})";
    }
    std::string levels;
    for (int l = 0; l < 5; ++l) {
        levels += std::string(l ? "," : "") + R"({"cost":100,"cardCost":2,"xpReward":20,"capacity":100,"productionRate":10,"constructionTime":60})";
    }
    return R"({"format":1,"mapEntryList":[)"
           R"({"key":"Fennmoor.DataStorageBuilding","value":[)" + buildings + "]},"
           R"({"key":"Fennmoor.DataStorageBuildingClass","value":[{"id":"Shop","levelList":[)" + levels + "]}]},"
           R"({"key":"Fennmoor.DataStorageGlobal","value":[{"availableCurrencies":["soft","hard","xp"]}]}]})";
}

Fennmoor::DataManager& Data() {
    static Fennmoor::DataManager* manager = [] {
        const auto root = std::filesystem::temp_directory_path() / "fennmoor-meta-bench" / "content";
        const auto folder = root / "Resources" / Quorvale::DataManagement::DataStorageAsset::SheetResourceFolder;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "metadata_meta_bench.json") << SheetText();
        static auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", root.string());
        static engine::ScopedSettings scope(settings);
        Quorvale::DataManagement::RegisterDataSheetTypes();
        Fennmoor::Records::RegisterTownRecordTypes();
        Fennmoor::Records::RegisterSettingsRecordTypes();
        engine::SceneObject* sheet = Quorvale::DataManagement::MetaDataStorage::LoadAssetTemplate("metadata_meta_bench");
        auto* data = engine::SceneObject::Create("DataManager")->AddComponent<Fennmoor::DataManager>();
        data->metaDataByFileName.Add("metadata_storage", engine::Ref<Quorvale::DataManagement::MetaDataStorage>(
                                                             sheet->GetComponent<Quorvale::DataManagement::MetaDataStorage>()));
        return data;
    }();
    return *manager;
}

// One placed building of every type, at the top level but one, with too few cards: every check
// runs to the end and none counts.
std::shared_ptr<Profile> Town() {
    auto town = std::make_shared<Profile>();
    town->Quorvale::Game::Session::BaseStartSessionResponseModel::Reset();
    town->AddCurrency("soft", 100000);
    town->JunctionList = Fennmoor::NewRecordList<Profile::Junction>();
    for (int j = 0; j * 10 < kBuildings; ++j) town->AddJunction(std::make_shared<Profile::Junction>(j));
    town->BuildingList = Fennmoor::NewRecordList<Profile::Building>();
    for (int i = 0; i < kBuildings; ++i) {
        auto building = std::make_shared<Profile::Building>(Id(i), i / 10, i % 10, kNow - 500);
        building->level = 3;
        building->previousLevel = 3;
        building->constructionStartTime = kNow - 10000;
        town->AddBuilding(building);
        town->AddCurrency(Id(i), 1);
    }
    return town;
}

struct UpgradableFixture {
    UpgradableFixture() {
        session->SetDataManager(&Data());
        session->SetClock([] { return kNow; });
        session->SetOriginalPlayerProfile(town);
    }
    int Count() { return Fennmoor::ConditionReads::UpgradableBuildingCount(Data(), *town, *session); }
    std::shared_ptr<BenchSession> session = std::make_shared<BenchSession>();
    std::shared_ptr<Profile> town = Town();
};

void BM_Meta_UpgradableBuildings_Uncached(benchmark::State& state) {
    UpgradableFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.Count());
    state.counters["buildings"] = kBuildings;
}
BENCHMARK(BM_Meta_UpgradableBuildings_Uncached);

void BM_Meta_UpgradableBuildings_Cached(benchmark::State& state) {
    UpgradableFixture f;
    Fennmoor::ConditionReads::CachedCount cache;
    for (auto _ : state) benchmark::DoNotOptimize(cache.Get([&] { return f.Count(); }));
    state.counters["buildings"] = kBuildings;
}
BENCHMARK(BM_Meta_UpgradableBuildings_Cached);

void BM_Meta_UpgradableBuildings_PlainIntegerRead(benchmark::State& state) {
    int count = UpgradableFixture().Count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Meta_UpgradableBuildings_PlainIntegerRead);

// ---- the tips' frame ----

class TipsInitialiser : public engine::ComponentT<TipsInitialiser, Quorvale::Initialiser> {
public:
    Fennmoor::OnboardingManager* onboarding = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        onboarding = AcquireManager<Fennmoor::OnboardingManager>();
    }
};

// Two triggers each over the manager's own values; none holds, so every frame evaluates one tip.
std::shared_ptr<Fennmoor::DataStorageTip> TipRow(int n) {
    auto row = std::make_shared<Fennmoor::DataStorageTip>();
    row->id = "tip" + std::to_string(n);
    row->uiScreen = "MapHud";
    Fennmoor::DataStorageTip::Trigger inMap{1, "mode", "=", "constant", 1};
    Fennmoor::DataStorageTip::Trigger idle{1, "time_since_drag_camera", ">", "constant", 1'000'000};
    row->triggerList = {inMap, idle};
    return row;
}

struct TipsFixture {
    TipsFixture() {
        engine::Runtime::Reset();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<TipsInitialiser>();
        driver.Step();
        manager = initialiser->onboarding;
        manager->SetupTipEvaluation();
        manager->mode = Fennmoor::OnboardingManager::Mode::Map;
        for (int n = 0; n < 200; ++n) {
            manager->tipMap.emplace_back("tip" + std::to_string(n), std::make_shared<Fennmoor::OnboardingManager::Tip>(manager, TipRow(n)));
        }
    }
    ~TipsFixture() { engine::Runtime::Reset(); }
    engine::HeadlessDriver driver{0.02};
    Fennmoor::OnboardingManager* manager = nullptr;
};

void BM_Meta_ProcessTips_200Tips(benchmark::State& state) {
    TipsFixture f;
    for (auto _ : state) f.manager->ProcessTips(1);
    state.counters["tips"] = 200;
}
BENCHMARK(BM_Meta_ProcessTips_200Tips);

void BM_Meta_ProcessTips_OneTipsTriggersDirectly(benchmark::State& state) {
    TipsFixture f;
    auto* evaluator = f.manager->tipVariableEvaluator.get();
    const auto& row = *f.manager->tipMap.front().second->Data;
    for (auto _ : state) benchmark::DoNotOptimize(row.Evaluate([evaluator](const std::string& name) { return evaluator->Evaluate(name); }));
}
BENCHMARK(BM_Meta_ProcessTips_OneTipsTriggersDirectly);

}  // namespace
