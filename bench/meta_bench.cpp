// The meta-game's per-frame reads. The upgradable-building count over a 500-building town through
// the rules, read afresh every time against its cached read and a plain integer read; the
// contextual tips' frame step over 200 tips against evaluating one tip's triggers directly; and the
// rate prompt's check of 50 triggers against evaluating the same comparisons in a loop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/RecordTypes.hpp"
#include "game/data/records/metagame/DataStorageRateGameTriggers.hpp"
#include "game/meta/ConditionReads.hpp"
#include "game/meta/EvaluatingManager.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/meta/RateGameManager.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace {

using Fennmoor::Profile;
using Common = Fennmoor::GameSessionManager::GameSessionCommon;

constexpr int kNow = 1'000'000;
// Also the number of building types in the sheet and, at ten buildings a junction, what sets the
// 50 junctions of the town.
constexpr int kBuildings = 500;

class BenchSession : public Common {
public:
    void Close() override {}
    // Declaring this overload hides the base class's others of the same name; the
    // using-declaration below brings them back into view.
    std::string EventId() const override { return ""; }
    using Common::EventId;
};

// Names a building type in the sheet and, in Town, the currency that holds its cards, so both
// places must go through this function. For n from 0 to 499 it gives m1000 to m1499.
std::string Id(int n) { return "m" + std::to_string(1000 + n); }

// 500 building types of one class with five levels, two cards a level.
std::string SheetText() {
    std::string buildings;
    for (int n = 0; n < kBuildings; ++n) {
        // Puts a comma before every entry but the first, as JSON allows no trailing one. The
        // std::string is needed because two character pointers cannot be added.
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
    // Built by the lambda on the first call only; later calls return the same manager without
    // touching the file or the settings again.
    static Fennmoor::DataManager* manager = [] {
        const auto root = std::filesystem::temp_directory_path() / "fennmoor-meta-bench" / "content";
        const auto folder = root / "Resources" / Quorvale::DataManagement::DataStorageAsset::SheetResourceFolder;
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadAssetTemplate reads the sheet. An existing file of that name is overwritten.
        std::ofstream(folder / "metadata_meta_bench.json") << SheetText();
        // The lookup passed in finds nothing for any name, so the content path set on the next
        // line is the one value given here.
        static auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", root.string());
        // Static, so the settings stay in force after the lambda has returned; a plain local would
        // end the scope there.
        static engine::ScopedSettings scope(settings);
        // The record types are registered before the sheet that names them is loaded.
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
    // The qualified name calls the base model's own Reset, bypassing any override. It comes before
    // the currencies and lists are filled in.
    town->Quorvale::Game::Session::BaseStartSessionResponseModel::Reset();
    // Enough for an upgrade of every building at the sheet's cost of 100 (500 * 100 = 50000), so
    // money is not what stops the count.
    town->AddCurrency("soft", 100000);
    town->JunctionList = Fennmoor::NewRecordList<Profile::Junction>();
    for (int j = 0; j * 10 < kBuildings; ++j) town->AddJunction(std::make_shared<Profile::Junction>(j));
    town->BuildingList = Fennmoor::NewRecordList<Profile::Building>();
    for (int i = 0; i < kBuildings; ++i) {
        // Ten buildings to a junction: i = 237 becomes type m1237 at junction 23, location 7.
        // Junction ids 0 to 49 were added above to match.
        auto building = std::make_shared<Profile::Building>(Id(i), i / 10, i % 10, kNow - 500);
        // Levels count from 0, so with five in the sheet the top is 4 and one upgrade is left. At
        // the top level there would be none, and the check could stop early.
        building->level = 3;
        building->previousLevel = 3;
        // Started 10000 before the fixed clock, against a constructionTime of 60 in the sheet, so
        // construction is long over.
        building->constructionStartTime = kNow - 10000;
        town->AddBuilding(building);
        // One card where a level costs two. This shortage is what keeps the building out of the
        // count; a second card would let it in and change what is measured.
        town->AddCurrency(Id(i), 1);
    }
    return town;
}

struct UpgradableFixture {
    UpgradableFixture() {
        session->SetDataManager(&Data());
        // A fixed clock keeps every time comparison the same from one iteration to the next,
        // however long the run takes.
        session->SetClock([] { return kNow; });
        session->SetOriginalPlayerProfile(town);
    }
    // Gives 0 for this town, after looking at all its buildings.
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
    // Lives outside the loop, so what one Get keeps is there for the next. The full count runs
    // only when Get calls the lambda.
    Fennmoor::ConditionReads::CachedCount cache;
    for (auto _ : state) benchmark::DoNotOptimize(cache.Get([&] { return f.Count(); }));
    state.counters["buildings"] = kBuildings;
}
BENCHMARK(BM_Meta_UpgradableBuildings_Cached);

void BM_Meta_UpgradableBuildings_PlainIntegerRead(benchmark::State& state) {
    // The fixture is a temporary and is gone after this statement; the loop needs only the number.
    int count = UpgradableFixture().Count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(count);
        // Makes the compiler assume that memory has changed, so the integer is read again in each
        // iteration instead of being held in a register.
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
    // The high threshold keeps the tip from holding. With one that the run could reach, a tip
    // might fire and the frames would no longer measure plain evaluation.
    Fennmoor::DataStorageTip::Trigger idle{1, "time_since_drag_camera", ">", "constant", 1'000'000};
    row->triggerList = {inMap, idle};
    return row;
}

struct TipsFixture {
    TipsFixture() {
        engine::Runtime::Reset();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<TipsInitialiser>();
        // The manager pointer read on the next line is null until OnInitialise has run, so the
        // frame step must come first.
        driver.Step();
        manager = initialiser->onboarding;
        // Must precede any use of tipVariableEvaluator, which the direct benchmark below
        // dereferences.
        manager->SetupTipEvaluation();
        manager->mode = Fennmoor::OnboardingManager::Mode::Map;
        for (int n = 0; n < 200; ++n) {
            // The key repeats the row's own id. Tips are appended in order, which makes tip0 the
            // one the direct benchmark takes from the front.
            manager->tipMap.emplace_back("tip" + std::to_string(n), std::make_shared<Fennmoor::OnboardingManager::Tip>(manager, TipRow(n)));
        }
    }
    ~TipsFixture() { engine::Runtime::Reset(); }
    engine::HeadlessDriver driver{0.02};
    Fennmoor::OnboardingManager* manager = nullptr;
};

void BM_Meta_ProcessTips_200Tips(benchmark::State& state) {
    TipsFixture f;
    // Called directly, without stepping the driver, so the rest of the frame loop stays out of the
    // figure.
    for (auto _ : state) f.manager->ProcessTips(1);
    state.counters["tips"] = 200;
}
BENCHMARK(BM_Meta_ProcessTips_200Tips);

void BM_Meta_ProcessTips_OneTipsTriggersDirectly(benchmark::State& state) {
    TipsFixture f;
    auto* evaluator = f.manager->tipVariableEvaluator.get();
    // A reference into the fixture's tip list; it holds because nothing in the loop changes that
    // list.
    const auto& row = *f.manager->tipMap.front().second->Data;
    for (auto _ : state) benchmark::DoNotOptimize(row.Evaluate([evaluator](const std::string& name) { return evaluator->Evaluate(name); }));
}
BENCHMARK(BM_Meta_ProcessTips_OneTipsTriggersDirectly);

// ---- the rate prompt's check ----

class RateSession : public Fennmoor::GameSessionManager::GameCommandSessionCommon {
public:
    std::int64_t CurrentTime() override { return kNow; }
    std::string EventId() const override { return ""; }
    void MigratePlayer() override {}
};

class RateInitialiser : public engine::ComponentT<RateInitialiser, Quorvale::Initialiser>, public Fennmoor::ICommonInitialiser {
public:
    Fennmoor::EvaluatingManager* evaluating = nullptr;
    Fennmoor::RateGameManager* rate = nullptr;
    // This and accessor are null until RateFixture fills them, after the first step, with one and
    // the same session.
    std::shared_ptr<Fennmoor::GameSessionManager::IGameCommandSession> command;
    std::shared_ptr<Fennmoor::GameSessionManager::IGameSessionAccessor> accessor;
    const std::shared_ptr<Fennmoor::GameSessionManager::IGameCommandSession>& CommandSession() const override { return command; }
    const std::shared_ptr<Fennmoor::GameSessionManager::IGameSessionAccessor>& GameSession() const override { return accessor; }
    bool OnboardingGuided() const override { return false; }
    Fennmoor::DataManager* DataManager() const noexcept override { return nullptr; }

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        evaluating = AcquireManager<Fennmoor::EvaluatingManager>();
        rate = AcquireManager<Fennmoor::RateGameManager>();
    }
};

constexpr int kRateTriggers = 50;

// 50 plain triggers over the profile's xp (500) and city level (3), through all six comparisons,
// every other one one-shot with no stored key; none holds, so every check evaluates them all and
// stores nothing.
struct RateFixture {
    using Variable = Fennmoor::EvaluatingVariable;
    RateFixture() {
        engine::Runtime::Reset();
        // Removes all stored preferences, not just those of the rate prompt, so a one-shot key
        // left by an earlier run cannot make a trigger drop out.
        engine::Preferences::DeleteAll();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<RateInitialiser>();
        driver.Step();
        auto profile = std::make_shared<Profile>();
        profile->AddCurrency(Profile::XpCurrency, 500);
        profile->AddCurrency(Profile::CityLevelCurrency, 3);
        auto session = std::make_shared<RateSession>();
        session->SetOriginalPlayerProfile(profile);
        initialiser->command = session;
        initialiser->accessor = session;
        const char* const conditions[] = {">", ">=", "<", "<=", "=", "!="};
        for (int n = 0; n < kRateTriggers; ++n) {
            auto row = std::make_shared<Fennmoor::DataStorageRateGameTriggers>();
            row->triggerId = "rate" + std::to_string(n);
            row->askMoreThanOnce = n % 2 == 0;
            row->leftType = n % 2 == 0 ? Variable::Xp : Variable::CityLevel;
            row->leftVariant = "any";
            // Parity also picks the variable, so xp meets >, < and =, while city level meets >=,
            // <= and !=.
            row->condition = conditions[n % 6];
            const int value = n % 2 == 0 ? 500 : 3;
            const bool below = row->condition[0] == '<';
            // Each constant is placed so that its comparison fails. n = 0 asks 500 > 501, n = 2
            // asks 500 < 497, n = 3 asks 3 <= -1, n = 4 asks 500 = 505, and n = 5 asks 3 != 3.
            row->constantValue = row->condition == "!=" ? value : (below ? value - 1 - n : value + 1 + n);
            triggers.Add(row);
        }
    }
    ~RateFixture() {
        // Reset comes first, so anything stored while the runtime is torn down is deleted as well.
        engine::Runtime::Reset();
        engine::Preferences::DeleteAll();
    }
    engine::HeadlessDriver driver{0.02};
    RateInitialiser* initialiser = nullptr;
    Quorvale::Collections::Generic::List<std::shared_ptr<Fennmoor::DataStorageRateGameTriggers>> triggers;
};

void BM_Meta_RateCheck_50Triggers(benchmark::State& state) {
    RateFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.initialiser->rate->CheckIfConditionsAreMet(f.triggers));
    state.counters["triggers"] = kRateTriggers;
}
BENCHMARK(BM_Meta_RateCheck_50Triggers);

void BM_Meta_RateCheck_ComparisonsInALoop(benchmark::State& state) {
    RateFixture f;
    auto* evaluating = f.initialiser->evaluating;
    for (auto _ : state) {
        bool result = false;
        // The comparison stands to the left of ||, so it runs for every row even once result is
        // true. Swapping the operands would let a hit skip the remaining rows. Each pass also
        // reads its variable afresh.
        for (const auto& row : f.triggers)
            result = Fennmoor::EvaluatingManager::EvaluateComparison(evaluating->EvaluateVariable(row->leftType, row->leftVariant),
                                                                     row->condition, row->constantValue) ||
                     result;
        benchmark::DoNotOptimize(result);
    }
    state.counters["triggers"] = kRateTriggers;
}
BENCHMARK(BM_Meta_RateCheck_ComparisonsInALoop);

}  // namespace
