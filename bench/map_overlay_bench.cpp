// One frame of the widgets the map HUD draws over the town: 12 junction rings, 48 upgrade
// markers, 48 coin icons and 20 production icons, with the session answering the rings' capacity
// and production from the rules, side by side with the same frame over answers precomputed.
// Target: within 1.5x, and one session query of each kind per junction per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/map_bench_town.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/ui/components.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/hud/MapHud.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapRegistration.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {
namespace {

using Hud = MapManager::MapHud;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
constexpr int kJunctions = 12;
// Plots per junction, so the town has 12 * 4 = 48 buildings. kProducing must not exceed that
// product, since the constructor reads BuildingList at 0 to kProducing - 1.
constexpr int kPlots = 4;
constexpr int kProducing = 20;

// The rules' answers, or the precomputed ones; every query counted.
class OverlaySession : public GameSessionManager::GameCommandSessionCommon {
public:
    std::int64_t CurrentTime() override { return 1000; }
    std::string EventId() const override { return ""; }
    void MigratePlayer() override {}
    // Counts before choosing, so both modes report their queries. The precomputed branch indexes
    // the vector with the id itself, so ids must run from 0 without gaps.
    int GetJunctionCapacity(int junctionId) override {
        ++queries;
        return precomputed ? capacity[static_cast<std::size_t>(junctionId)]
                           : GameCommandSessionCommon::GetJunctionCapacity(junctionId);
    }
    // The precomputed branch ignores limit: the stored answers were taken with limit true, so a
    // caller passing false would get the limited figure.
    int GetJunctionProduced(int junctionId, bool limit) override {
        ++queries;
        return precomputed ? produced[static_cast<std::size_t>(junctionId)]
                           : GameCommandSessionCommon::GetJunctionProduced(junctionId, limit);
    }
    // Looks at the parity of the location alone: 0 and 2 give true, 1 and 3 false. These calls do
    // not enter queries.
    bool CanUpgradeBuilding(const Profile::Building& building, GameSessionManager::PurchaseMode, bool) override {
        return building.location % 2 == 0;
    }
    bool EventActive() override { return false; }
    bool precomputed = false;
    std::vector<int> capacity;
    std::vector<int> produced;
    long long queries = 0;
};

using OverlayInitialiser = MapBench::Initialiser;

template <class T>
std::shared_ptr<T> Node(const std::string& id) {
    auto node = std::make_shared<T>();
    node->identifier = id;
    return node;
}

// A cell holding copies (same identifiers) of the given template nodes.
std::shared_ptr<Cell> CellOf(const std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNode>>& parts) {
    auto cell = std::make_shared<Cell>();
    for (const auto& part : parts) {
        // Chosen by run-time type, first matching cast first. Only the identifier is carried over,
        // so no cell shares a node with the template or with another cell.
        std::shared_ptr<Quorvale::Ui::UiDataStorageNode> copy;
        if (std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeTransform>(part))
            copy = Node<Quorvale::Ui::UiDataStorageNodeTransform>(part->identifier);
        else if (std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeSelectorToggle>(part))
            copy = Node<Quorvale::Ui::UiDataStorageNodeSelectorToggle>(part->identifier);
        else if (std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeAnimate>(part))
            copy = Node<Quorvale::Ui::UiDataStorageNodeAnimate>(part->identifier);
        else if (std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeRawText>(part))
            copy = Node<Quorvale::Ui::UiDataStorageNodeRawText>(part->identifier);
        else if (std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeProgress>(part))
            copy = Node<Quorvale::Ui::UiDataStorageNodeProgress>(part->identifier);
        else if (std::dynamic_pointer_cast<UiDataStorageNodeSelectorJunctionState>(part))
            copy = Node<UiDataStorageNodeSelectorJunctionState>(part->identifier);
        else if (std::dynamic_pointer_cast<UiDataStorageNodeSelectorPiggyAnimation>(part))
            copy = Node<UiDataStorageNodeSelectorPiggyAnimation>(part->identifier);
        // A null part, or a node of a type the chain does not name, leaves copy null and is
        // dropped silently. A cell that needs another node type needs another branch above.
        if (copy) cell->components.push_back(copy);
    }
    return cell;
}

struct OverlayFrame {
    explicit OverlayFrame(bool precomputed) : driver(0.02) {
        // The function-local static runs the registrations once per process, however many frames
        // are built. The comma operator fixes their order: core, UI, then map types.
        static const bool registered =
            (engine::RegisterCoreTypes(), engine::ui::RegisterUiTypes(), RegisterMapTypes(), true);
        (void)registered;
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<OverlayInitialiser>();
        driver.Step();
        auto profile = std::make_shared<Profile>();
        profile->JunctionList = NewRecordList<Profile::Junction>();
        profile->BuildingList = NewRecordList<Profile::Building>();
        std::vector<engine::SceneObject*> roots;
        for (int j = 0; j < kJunctions; ++j) {
            profile->AddJunction(std::make_shared<Profile::Junction>(j));
            engine::SceneObject* root = engine::SceneObject::Create("junction");
            root->AddComponent<JunctionLocator>()->id = j;
            for (int p = 0; p < kPlots; ++p) {
                auto building = std::make_shared<Profile::Building>("house", j, p, 0);
                profile->AddBuilding(building);
                engine::SceneObject* plot = engine::SceneObject::Create("plot");
                // Only the junction roots are handed to CollectJunctionAndBuildingLocators, so
                // this parenting is what ties a plot to its junction.
                plot->transform().SetParent(&root->transform(), false);
                // The plot's number within its junction, 0 to 3. It repeats from junction to
                // junction and is no index into BuildingList.
                plot->AddComponent<BuildingLocator>()->buildingId = p;
            }
            roots.push_back(root);
        }
        session = std::make_shared<OverlaySession>();
        session->SetOriginalPlayerProfile(profile);
        initialiser->command = session;
        initialiser->accessor = session;
        auto* map = initialiser->map;
        map->CollectJunctionAndBuildingLocators(roots);
        // A model on every plot, so every marker and coin icon follows a building.
        int b = 0;
        for (const auto& junction : map->JunctionLocatorList())
            for (const auto& plot : junction->buildingLocators) {
                auto* model = engine::SceneObject::Create("model")->AddComponent<MapBuilding>();
                // b follows the order in which the buildings were added, so the pairing holds only
                // while the locators come back junction by junction and plot by plot: plot 1 of
                // junction 2 takes entry 2 * 4 + 1 = 9.
                model->profileBuilding = (*profile->BuildingList)[static_cast<std::size_t>(b++)];
                plot->mapBuilding = model;
            }
        hud = map->CreateManagedObject<Hud>();
        // Template nodes for the panel. The ring and production cells below are copied from them,
        // so these must be filled first: CellOf skips a null part.
        auto data = std::make_shared<UiDataPanelMapHud>();
        data->junctionRingSelector = Node<UiDataStorageNodeSelectorJunctionState>("junctionRingSelector");
        data->piggyAnimationSelector = Node<UiDataStorageNodeSelectorPiggyAnimation>("piggyAnimationSelector");
        data->junctionRingCurrentProgress =
            Node<Quorvale::Ui::UiDataStorageNodeProgress>("junctionRingCurrentProgress");
        data->junctionRingTransform = Node<Quorvale::Ui::UiDataStorageNodeTransform>("junctionRingTransform");
        data->junctionCurrencyText = Node<Quorvale::Ui::UiDataStorageNodeRawText>("junctionCurrencyText");
        data->productionTransform = Node<Quorvale::Ui::UiDataStorageNodeTransform>("productionTransform");
        data->productionActiveSelector =
            Node<Quorvale::Ui::UiDataStorageNodeSelectorToggle>("productionActiveSelector");
        hud->panelData = data;
        for (int j = 0; j < kJunctions; ++j) {
            hud->junctionList.push_back(std::make_shared<Hud::Junction>(
                CellOf({data->junctionRingSelector, data->piggyAnimationSelector, data->junctionRingCurrentProgress,
                        data->junctionRingTransform, data->junctionCurrencyText}),
                0.0f));
            std::vector<std::shared_ptr<Hud::BuildingCoinIcon>> coins;
            for (int p = 0; p < kPlots; ++p) {
                // Markers go into one flat list for the whole town, while the coin icons are
                // grouped under their junction's id.
                hud->buildingUpgradeIcons.push_back(std::make_shared<Hud::BuildingUpgradeIcon>(
                    CellOf({Node<Quorvale::Ui::UiDataStorageNodeTransform>("t"),
                            Node<Quorvale::Ui::UiDataStorageNodeSelectorToggle>("s")}),
                    nullptr, 1.0f, Hud::UpgradeIconWorldOffset));
                coins.push_back(
                    std::make_shared<Hud::BuildingCoinIcon>(CellOf({Node<Quorvale::Ui::UiDataStorageNodeTransform>("t"),
                                                                    Node<Quorvale::Ui::UiDataStorageNodeAnimate>("a")}),
                                                            nullptr, 1.0f, Hud::CoinIconWorldOffset));
            }
            hud->buildingCoinIconsByJunction.Add(j, coins);
        }
        for (int i = 0; i < kProducing; ++i) {
            const auto& building = (*profile->BuildingList)[static_cast<std::size_t>(i)];
            auto list = std::make_shared<Profile::Building::ProductionList>();
            // The values run from 900 to 1090 around the session's fixed time of 1000: ten lie
            // below it, one (i = 10) equals it and nine lie above.
            list->push_back(std::make_shared<Profile::Building::ProductionSlot>("bread", 900 + i * 10));
            building->SetProductions(list);
            auto cell = CellOf({data->productionTransform, data->productionActiveSelector});
            // The icon is given the nodes InCell finds for this cell, not the panel's templates.
            // The key is the same shared building the profile holds.
            hud->productionIconMap.Add(building, std::make_shared<Hud::ProductionIcon>(
                                                     cell, hud_detail::InCell(*cell, data->productionTransform),
                                                     hud_detail::InCell(*cell, data->productionActiveSelector)));
        }
        // Both modes collect the answers, so their setup is the same. It has to happen after the
        // town is complete and while precomputed is still false; with the flag up, the getters
        // would index vectors that are still empty.
        for (int j = 0; j < kJunctions; ++j) {
            session->capacity.push_back(session->GetJunctionCapacity(j));
            session->produced.push_back(session->GetJunctionProduced(j, true));
        }
        session->precomputed = precomputed;
        // Drops the 24 queries just made by the loop above, which would otherwise be counted as
        // work of the frames.
        session->queries = 0;
    }
    // The body runs before the members are destroyed, so session and hud still exist while the
    // runtime resets. The constructor does no reset of its own and relies on this one between two
    // frames objects.
    ~OverlayFrame() { engine::Runtime::Reset(); }

    void Refresh() {
        // Comes first so that the refreshes ask the session again in each frame instead of reusing
        // values kept from the one before.
        hud->ClearCachedValue();
        hud->RefreshJunctionRings();
        hud->RefreshProductionIcons();
        hud->RefreshBuildingUpgradeDisplay(initialiser->map->JunctionLocatorList());
        hud->UpdateIconPositions();
    }

    engine::HeadlessDriver driver;
    OverlayInitialiser* initialiser = nullptr;
    std::shared_ptr<OverlaySession> session;
    std::shared_ptr<Hud> hud;
};

// Setup stays outside the timed loop. If a frame asks each junction once for capacity and once for
// production, 1000 iterations make 24000 queries, and 24000 / 1000 / 12 reports 2.
void Run(benchmark::State& state, bool precomputed) {
    OverlayFrame frame(precomputed);
    for (auto _ : state) {
        frame.Refresh();
        benchmark::DoNotOptimize(frame.hud->junctionList.front()->progress);
    }
    // Capacity and production, each once per junction and frame.
    state.counters["queries_per_junction_frame"] =
        static_cast<double>(frame.session->queries) / static_cast<double>(state.iterations()) / kJunctions;
}

void BM_MapOverlayRefresh(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_MapOverlayRefresh);

// Does the same HUD work and still counts its queries; only the source of the two answers differs,
// so the gap to the benchmark above is the cost of the rules.
void BM_MapOverlayRefreshPrecomputed(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_MapOverlayRefreshPrecomputed);

}  // namespace
}  // namespace Fennmoor
