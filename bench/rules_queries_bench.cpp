// Every cost and eligibility query of the game session over towns of 50, 500 and 5000 buildings:
// a query that grows worse than linearly with the town shows as a ratio above 10 between sizes.
// Each kind of query has its plain baseline: a hash look-up of a currency, a loop over the buildings'
// fields. Last, a one-building action through its frame (the all-or-nothing promise), against the
// same change outside a frame and the bare move of one building on the profile.
// Towns are laid out as in the game, ten plots to a junction; one further pair of cases puts the
// whole town on one junction, where the junction queries meet every neighbour of every building.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/services/application.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/session/CommandSessionManager.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/RecordTypes.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace {

using Fennmoor::Profile;
using Common = Fennmoor::GameSessionManager::GameSessionCommon;
using Mode = Fennmoor::GameSessionManager::PurchaseMode;

constexpr int kNow = 1'000'000;
constexpr int kPlotsPerJunction = 10;

class BenchSession : public Common {
public:
    void Close() override {}
    std::string EventId() const override { return ""; }
    using Common::EventId;
    using Common::ChangeMoveBuilding;
};

// Ids of one length, so that a comparison costs the same whatever the town's size.
std::string Id(int n) {
    std::string digits = std::to_string(n);
    return "b" + std::string(5 - digits.size(), '0') + digits;
}

// 5010 building types (the largest town places 5000 of them once each), two affinity classes, 510 junctions.
std::string SheetText() {
    std::string buildings;
    for (int n = 0; n < 5010; ++n) {
        if (n) buildings += ",";
        buildings += R"({"id":")" + Id(n) + R"(","buildingClass":"Shop","affinityClass":")" + (n % 2 ? "food" : "craft") +
                     R"(","affinityList":[")" + Id(n + 1) + R"(","food"],"cardRarity":"Common",)"
                     R"("resourceList":[{"id":"r)" + std::to_string(n) + R"(","minimumBuildingLevel":0,"duration":600,"cost":20,"rewardType":"soft","reward":40}]})";
    }
    std::string levels;
    for (int l = 0; l < 5; ++l) {
        if (l) levels += ",";
        levels += R"({"cost":)" + std::to_string(100 * (l + 1)) + R"(,"cardCost":2,"xpReward":20,"capacity":100,"productionRate":10,"constructionTime":60,"rebuildTime":30})";
    }
    std::string junctions;
    for (int j = 0; j < 510; ++j) junctions += std::string(j ? "," : "") + R"({"cityLevel":0,"cityLevelBonus":[0,10,20,30,40]})";
    return R"({"format":1,"mapEntryList":[)"
           R"({"key":"Fennmoor.DataStorageBuilding","value":[)" + buildings + "]},"
           R"({"key":"Fennmoor.DataStorageBuildingClass","value":[{"id":"Shop","levelList":[)" + levels + "]}]},"
           R"({"key":"Fennmoor.DataStorageJunction","value":[)" + junctions + "]},"
           R"({"key":"Fennmoor.DataStorageDecoration","value":[{"id":"fountain","type":"water","costType":"soft","baseCost":100,"costIncrement":50,"costPower":2}]},)"
           R"({"key":"Fennmoor.DataStorageCityLevel","value":[{"xpRequired":0},{"xpRequired":100},{"xpRequired":200},{"xpRequired":300},{"xpRequired":400}]},)"
           R"({"key":"Fennmoor.DataStorageCashVanExchangeRates","value":[{"minimumCoinQuantity":1000,"exchangeRate":10},{"minimumCoinQuantity":0,"exchangeRate":20}]},)"
           R"({"key":"Fennmoor.DataStorageEventLevelExperiment","value":[{"value":"price","variant":"","minimumLevel":1,"maximumLevel":4,"percentage":150}]},)"
           R"({"key":"Fennmoor.DataStorageCardPurchase","value":[{"cardRarity":"Common","increment":10,"maximum":6}]},)"
           R"({"key":"Fennmoor.DataStorageGlobal","value":[{"availableCurrencies":["soft","hard","xp"],"softBundleSize":100,)"
           R"("hardCurrencyPerDay":48,"hardCurrencyPerDayOfEventCooldown":24,"rateCycleSeconds":60,"affinityBonus":10,)"
           R"("maximumOpenChests":1,"eventUnlockLevel":1,"defaultCurrencies":[{"id":"fountain","amount":2}]}]}]})";
}

// The data manager with the sheet, made once per process.
Fennmoor::DataManager& Data() {
    static Fennmoor::DataManager* manager = [] {
        const auto root = std::filesystem::temp_directory_path() / "fennmoor-rules-bench" / "content";
        const auto folder = root / "Resources" / Quorvale::DataManagement::DataStorageAsset::SheetResourceFolder;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "metadata_rules_bench.json") << SheetText();
        static auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", root.string());
        static engine::ScopedSettings scope(settings);
        Quorvale::DataManagement::RegisterDataSheetTypes();
        Fennmoor::Records::RegisterTownRecordTypes();
        Fennmoor::Records::RegisterEconomyRecordTypes();
        Fennmoor::Records::RegisterSettingsRecordTypes();
        engine::SceneObject* sheet = Quorvale::DataManagement::MetaDataStorage::LoadAssetTemplate("metadata_rules_bench");
        auto* data = engine::SceneObject::Create("DataManager")->AddComponent<Fennmoor::DataManager>();
        data->metaDataByFileName.Add("metadata_storage", engine::Ref<Quorvale::DataManagement::MetaDataStorage>(
                                                             sheet->GetComponent<Quorvale::DataManagement::MetaDataStorage>()));
        return data;
    }();
    return *manager;
}

// A town of n placed buildings (types b0 .. b(n-1)) on junctions of plotsPerJunction plots,
// n / 10 stored buildings, n decorations, five chests and today's cards.
std::shared_ptr<Profile> Town(int n, int plotsPerJunction) {
    auto town = std::make_shared<Profile>();
    town->Quorvale::Game::Session::BaseStartSessionResponseModel::Reset();
    for (auto [id, amount] : std::map<std::string, int>{{"soft", 100}, {"hard", 10}, {"xp", 150}, {"citylevel", 1}, {"fountain", 1}}) {
        town->AddCurrency(id, amount);
    }
    town->JunctionList = Fennmoor::NewRecordList<Profile::Junction>();
    for (int j = 0; j * plotsPerJunction < n; ++j) town->AddJunction(std::make_shared<Profile::Junction>(j));
    town->BuildingList = Fennmoor::NewRecordList<Profile::Building>();
    for (int i = 0; i < n; ++i) {
        auto building = std::make_shared<Profile::Building>(Id(i), i / plotsPerJunction, i % plotsPerJunction, kNow - 500);
        building->level = 1;
        building->previousLevel = 0;
        building->constructionStartTime = kNow - 10000;
        building->reserve = 5;
        town->AddBuilding(building);
        town->AddCurrency(Id(i), 3);
    }
    town->InventoryBuildingList = Fennmoor::NewRecordList<Profile::InventoryBuilding>();
    for (int i = 0; i < n / 10; ++i) town->InventoryBuildingList->push_back(std::make_shared<Profile::InventoryBuilding>("stored" + std::to_string(i)));
    town->DecorationList = Fennmoor::NewRecordList<Profile::Decoration>();
    for (int i = 0; i < n; ++i) town->AddDecoration(std::make_shared<Profile::Decoration>(Profile::Coordinate(i, 0, true), "fountain"));
    town->ChestList = Fennmoor::NewRecordList<Profile::Chest>();
    for (int i = 0; i < 5; ++i) {
        auto chest = std::make_shared<Profile::Chest>(std::make_shared<Profile::CardCounts>(), "pack", 600);
        chest->openTime = i == 0 ? kNow + 600 : 0;
        town->AddChest(chest);
    }
    town->DailyCards = std::make_shared<Profile::DailyCardPack>();
    town->DailyCards->cardMap = std::make_shared<Profile::CardCounts>();
    town->DailyCards->cardMap->Add(Id(0), 2);
    town->EventData = std::make_shared<Profile::Event>();
    town->EventData->eventId = "spring";
    town->EventData->endTime = kNow + 86400;
    town->EventsJunction = std::make_shared<Profile::EventJunction>();
    town->EventsJunction->cooldownEndTime = kNow + 43200;
    town->EventCards = std::make_shared<Profile::EventCardPack>();
    return town;
}

// Runs one query against a town of state.range(0) buildings (ten plots to a junction, or all on
// junction 0 with state.range(1) = 1); a building query asks about the last building placed.
void RunQuery(benchmark::State& state, const std::function<void(Common&, Profile&, Profile::Building&)>& query) {
    const int n = static_cast<int>(state.range(0));
    const int plots = state.range(1) ? n : kPlotsPerJunction;
    auto session = std::make_shared<BenchSession>();
    session->SetDataManager(&Data());
    session->SetClock([] { return kNow; });
    auto town = Town(n, plots);
    session->SetOriginalPlayerProfile(town);
    auto last = town->GetBuilding((n - 1) / plots, (n - 1) % plots);
    query(*session, *town, *last);  // fills the lookup caches
    for (auto _ : state) query(*session, *town, *last);
    state.counters["buildings"] = n;
}

#define RULES_QUERY(name, body)                                                                                    \
    void BM_Rules_##name(benchmark::State& state) {                                                                \
        RunQuery(state, [](Common& s, Profile& p, Profile::Building& b) {                                          \
            (void)p;                                                                                               \
            (void)b;                                                                                               \
            benchmark::DoNotOptimize(body);                                                                        \
        });                                                                                                        \
    }                                                                                                              \
    BENCHMARK(BM_Rules_##name)->Args({50, 0})->Args({500, 0})->Args({5000, 0})

RULES_QUERY(JunctionUnlocked, s.JunctionUnlocked(0));
RULES_QUERY(CanUnlockJunction, s.CanUnlockJunction(509));
RULES_QUERY(CanPlayJunction, s.CanPlayJunction(0));
RULES_QUERY(GetJunctionCapacity, s.GetJunctionCapacity(b.junctionId))->Args({50, 1})->Args({500, 1})->Args({5000, 1});
RULES_QUERY(GetJunctionProductionRate, s.GetJunctionProductionRate(b.junctionId))->Args({50, 1})->Args({500, 1})->Args({5000, 1});
RULES_QUERY(GetJunctionProduced, s.GetJunctionProduced(b.junctionId, true))->Args({50, 1})->Args({500, 1})->Args({5000, 1});
RULES_QUERY(GetJunctionProductionPercentage, s.GetJunctionProductionPercentage(b.junctionId))->Args({50, 1})->Args({500, 1})->Args({5000, 1});
RULES_QUERY(GetEventJunctionSpeedUpCost, s.GetEventJunctionSpeedUpCost());
RULES_QUERY(CanAccessDecoration, s.CanAccessDecoration("fountain"));
RULES_QUERY(GetAmountOfDecoration, s.GetAmountOfDecoration("fountain"));
RULES_QUERY(GetBuildingCapacity, s.GetBuildingCapacity(b))->Args({50, 1})->Args({500, 1})->Args({5000, 1});
RULES_QUERY(GetBuildingProductionRate, s.GetBuildingProductionRate(b))->Args({50, 1})->Args({500, 1})->Args({5000, 1});
RULES_QUERY(GetBuildingAffinityClass, s.GetBuildingAffinityClass(b));
RULES_QUERY(GetBuildingAffinityList, s.GetBuildingAffinityList(b));
RULES_QUERY(GetBuildingProduced, s.GetBuildingProduced(b, true))->Args({50, 1})->Args({500, 1})->Args({5000, 1});
RULES_QUERY(IsBuildingUnderConstruction, s.IsBuildingUnderConstruction(b));
RULES_QUERY(GetBuildingConstructionTimeRemaining, s.GetBuildingConstructionTimeRemaining(b));
RULES_QUERY(IsBuildingActive, s.IsBuildingActive(b));
RULES_QUERY(GetBuildingConstructionProgress, s.GetBuildingConstructionProgress(b));
RULES_QUERY(GetActiveBuildingLevel, s.GetActiveBuildingLevel(b));
RULES_QUERY(CanAccessBuilding, s.CanAccessBuilding(b.type));
RULES_QUERY(CanInstantUpgradeBuilding, s.CanInstantUpgradeBuilding("b05005", Mode::UseHard, false));
RULES_QUERY(CanUpgradeBuilding, s.CanUpgradeBuilding(b, Mode::UseHard, false));
RULES_QUERY(CanAddBuilding, s.CanAddBuilding("b05005", Mode::UseHard));
RULES_QUERY(CanDemolishBuilding, s.CanDemolishBuilding(b));
RULES_QUERY(CanMoveBuilding, s.CanMoveBuilding(b));
RULES_QUERY(IsProductionUnlocked, s.IsProductionUnlocked(b, "r0"));
RULES_QUERY(CanAddProduction, s.CanAddProduction(b, "r0", Mode::UseHard));
RULES_QUERY(GetBuildingProductionCount, s.GetBuildingProductionCount(b));
RULES_QUERY(GetAddProductionSoftCost, s.GetAddProductionSoftCost("r0"));
RULES_QUERY(GetAddProductionHardCost, s.GetAddProductionHardCost("r0"));
RULES_QUERY(GetInventoryBuilding, s.GetInventoryBuilding("missing"));
RULES_QUERY(GetInventoryBuildingLevel, s.GetInventoryBuildingLevel("missing"));
RULES_QUERY(HasInventoryBuilding, s.HasInventoryBuilding("missing"));
RULES_QUERY(GetInstantUpgradeBuildingSoftCost, s.GetInstantUpgradeBuildingSoftCost("b05005"));
RULES_QUERY(GetInstantUpgradeBuildingHardCost, s.GetInstantUpgradeBuildingHardCost("b05005"));
RULES_QUERY(GetInstantUpgradeBuildingCardCost, s.GetInstantUpgradeBuildingCardCost("b05005"));
RULES_QUERY(GetUpgradeBuildingSoftCost, s.GetUpgradeBuildingSoftCost(b));
RULES_QUERY(GetUpgradeBuildingHardCost, s.GetUpgradeBuildingHardCost(b));
RULES_QUERY(GetUpgradeBuildingCardCost, s.GetUpgradeBuildingCardCost(b));
RULES_QUERY(GetAddBuildingSoftCost, s.GetAddBuildingSoftCost("b05005"));
RULES_QUERY(GetAddBuildingHardCost, s.GetAddBuildingHardCost("b05005"));
RULES_QUERY(GetAddBuildingCardCost, s.GetAddBuildingCardCost("b05005"));
RULES_QUERY(GetBuildingCount, s.GetBuildingCount(b.type));
RULES_QUERY(MaximumBuildingCountReached, s.MaximumBuildingCountReached(b.type));
RULES_QUERY(GetRebuildTime, s.GetRebuildTime(b));
RULES_QUERY(GetEventCoolDownTimeCost, s.GetEventCoolDownTimeCost(kNow + 43200, false));
RULES_QUERY(GetTimeCost, s.GetTimeCost(kNow + 3600, false));
RULES_QUERY(GetSoftCurrencyExchangeCost, s.GetSoftCurrencyExchangeCost(250));
RULES_QUERY(GetHardCurrencyExchangeAmount, s.GetHardCurrencyExchangeAmount(3));
RULES_QUERY(GetCashVanPurchaseCost, s.GetCashVanPurchaseCost(500));
RULES_QUERY(IsChestAvailable, s.IsChestAvailable(4));
RULES_QUERY(GetChestUnlockCost, s.GetChestUnlockCost(0));
RULES_QUERY(IsChestOpening, s.IsChestOpening(0));
RULES_QUERY(IsChestReady, s.IsChestReady(0));
RULES_QUERY(GetChestOpenTime, s.GetChestOpenTime(0));
RULES_QUERY(ChestOpeningCount, s.ChestOpeningCount());
RULES_QUERY(GetChestPackId, s.GetChestPackId(0));
RULES_QUERY(EventId, s.EventId());
RULES_QUERY(EventActive, s.EventActive());
RULES_QUERY(CanAwardEventPrizes, s.CanAwardEventPrizes());
RULES_QUERY(GetDecorationHardCost, s.GetDecorationHardCost("fountain"));
RULES_QUERY(GetDecorationPurchaseCost, s.GetDecorationPurchaseCost("fountain"));
RULES_QUERY(GetCardPurchaseCost, s.GetCardPurchaseCost("b00000", 2));
RULES_QUERY(GetCardPurchaseHardCost, s.GetCardPurchaseHardCost("b00000", 2));
RULES_QUERY(CanPurchaseCard, s.CanPurchaseCard("b00000", 2, Mode::UseHard));
RULES_QUERY(CityLevelProgress, s.CityLevelProgress());
RULES_QUERY(CityLevel, s.CityLevel());
RULES_QUERY(CurrentXp, s.CurrentXp());
RULES_QUERY(MaximumCityLevel, s.MaximumCityLevel());

// ---- plain baselines ------------------------------------------------------------------------------

// A currency query's plain form: a hash look-up of the id in a map of the town's balances.
void BM_RulesBaseline_CurrencyHashLookup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unordered_map<std::string, int> balances;
    const auto town = Town(n, kPlotsPerJunction);
    for (const auto& currency : town->CurrencyList()) balances.emplace(currency.id, currency.amount);
    const std::string id = "b05005";  // absent, as the price queries' card currency of an unplaced type
    for (auto _ : state) {
        auto it = balances.find(id);
        benchmark::DoNotOptimize(it == balances.end() ? 0 : it->second);
    }
    state.counters["buildings"] = n;
}
BENCHMARK(BM_RulesBaseline_CurrencyHashLookup)->Arg(50)->Arg(500)->Arg(5000);

// The building and junction queries' plain form: one pass over the buildings' own fields (level,
// reserve, collection time, affinity class) in one array, summing what a junction holds and makes.
struct PlainBuilding {
    int junction;
    int level;
    int reserve;
    int collectTime;
    int affinityClass;
};

void BM_RulesBaseline_BuildingFieldLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<PlainBuilding> buildings;
    for (int i = 0; i < n; ++i) buildings.push_back({0, 1 + i % 5, 5, kNow - 500, i % 2});
    for (auto _ : state) {
        int classes[2] = {0, 0};
        for (const auto& b : buildings) ++classes[b.affinityClass];
        std::int64_t capacity = 0, produced = 0;
        for (const auto& b : buildings) {
            const int bonus = 10 * (classes[b.affinityClass] - 1);
            capacity += 100 * b.level + bonus;
            produced += b.reserve + std::int64_t{10 + bonus} * (kNow - b.collectTime) / 60;
        }
        benchmark::DoNotOptimize(capacity);
        benchmark::DoNotOptimize(produced);
    }
    state.counters["buildings"] = n;
}
BENCHMARK(BM_RulesBaseline_BuildingFieldLoop)->Arg(50)->Arg(500)->Arg(5000);

// ---- a one-building action ----------------------------------------------------------------------

// The frame announces through the session's manager, so the session lives in a scene with one.
class BenchSessions : public engine::ComponentT<BenchSessions, Quorvale::Networking::CommandSessionManager> {};

class BenchInitialiser : public engine::ComponentT<BenchInitialiser, Quorvale::Initialiser> {
public:
    BenchSessions* sessions = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        sessions = AcquireManager<BenchSessions>();
    }
};

class NullSender : public Quorvale::Networking::ISessionSender {
public:
    void SendMessage(const std::shared_ptr<Quorvale::Networking::ISessionMessage>&) override {}
    void SendMessage(const std::shared_ptr<Quorvale::Networking::ISessionMessage>&,
                     const std::shared_ptr<Quorvale::Networking::SessionResponseOperation>&) override {}
    void SendMessageReceiveResponse(const std::shared_ptr<Quorvale::Networking::ISessionMessage>&,
                                    const std::shared_ptr<Quorvale::Networking::SessionResponseOperation>&,
                                    const Quorvale::Networking::ResponseType&) override {}
};

// A rules session in a scene, made once per process (the data manager's scene is never reset).
BenchSession& ManagedSession() {
    static BenchSession* session = [] {
        static engine::HeadlessDriver driver(0.02);
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BenchInitialiser>();
        driver.Step();
        static NullSender sender;
        static auto made = initialiser->sessions->AcquireSession<BenchSession>(&sender);
        made->SetDataManager(&Data());
        made->SetClock([] { return kNow; });
        return made.get();
    }();
    return *session;
}

// A town of n buildings on junctions of eleven plots (ten taken), its last building moved to the
// free plot of its junction and back, one move per iteration.
struct MoveCase {
    std::shared_ptr<Profile> town;
    int junction;
    int from;
    int to = kPlotsPerJunction;
    explicit MoveCase(int n)
        : town(Town(n, kPlotsPerJunction + 1)), junction((n - 1) / (kPlotsPerJunction + 1)), from((n - 1) % (kPlotsPerJunction + 1)) {}
    std::shared_ptr<Common::MoveBuildingAction> Next(BenchSession& session) {
        auto command = session.CreateCommand<Common::MoveBuildingCommand>();
        command->fromJunctionId = command->toJunctionId = junction;
        command->fromLocation = from;
        command->toLocation = to;
        auto action = std::make_shared<Common::MoveBuildingAction>();
        action->Command = command;
        std::swap(from, to);
        return action;
    }
};

void BM_Rules_MoveBuildingAction(benchmark::State& state) {
    auto& session = ManagedSession();
    MoveCase move(static_cast<int>(state.range(0)));
    session.SetOriginalPlayerProfile(move.town);
    for (auto _ : state) session.MoveBuilding(move.Next(session));
    state.counters["buildings"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Rules_MoveBuildingAction)->Arg(500)->Arg(5000);

// The same change without the frame (no announcements, nothing kept to put back).
void BM_Rules_MoveBuildingChangeOnly(benchmark::State& state) {
    auto& session = ManagedSession();
    MoveCase move(static_cast<int>(state.range(0)));
    session.SetOriginalPlayerProfile(move.town);
    for (auto _ : state) session.ChangeMoveBuilding(move.Next(session));
    state.counters["buildings"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Rules_MoveBuildingChangeOnly)->Arg(500)->Arg(5000);

// What an outermost rules action costs beyond its change: the copy of the profile its frame keeps
// to put back when the change fails (the frame itself needs the session's managers), against
// the bare change of one building, a move to a free plot of its junction and back.
void BM_Rules_FrameProfileCopy(benchmark::State& state) {
    auto town = Town(static_cast<int>(state.range(0)), kPlotsPerJunction);
    for (auto _ : state) benchmark::DoNotOptimize(town->Clone());
    state.counters["buildings"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Rules_FrameProfileCopy)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_Rules_MoveBuildingBare(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto town = Town(n, kPlotsPerJunction + 1);
    const int junction = (n - 1) / (kPlotsPerJunction + 1);
    int from = (n - 1) % (kPlotsPerJunction + 1);
    int to = kPlotsPerJunction;
    if (town->GetBuilding(junction, to)) state.SkipWithError("the target plot is taken");
    for (auto _ : state) {
        town->MoveBuilding(town->GetBuilding(junction, from), junction, to);
        std::swap(from, to);
    }
    state.counters["buildings"] = n;
}
BENCHMARK(BM_Rules_MoveBuildingBare)->Arg(500)->Arg(5000);

}  // namespace
