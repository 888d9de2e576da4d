// One frame of the map HUD's refresh over a town of 12 junctions and 48 buildings with 6 popups
// open, side by side with a plain loop writing the same node values. Target: within 3x.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/hud_bench_support.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/ui/components.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapRegistration.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {
namespace {

using Hud = MapManager::MapHud;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Ui = Quorvale::Ui::UiDataStorageNodeSelectorToggle;
constexpr int kJunctions = 12;
constexpr int kPopups = 6;

// Time is fixed at 0 and migration does nothing, so the session adds no change of its own between
// two refreshes.
class BenchSession : public GameSessionManager::GameCommandSessionCommon {
public:
    std::int64_t CurrentTime() override { return 0; }
    std::string EventId() const override { return ""; }
    void MigratePlayer() override {}
};

using hud_bench::BenchHudInitialiser;

// The town, the session and the HUD with the nodes its refresh writes and six open popups.
struct HudFrame {
    // The order matters: the initialiser gets its frame before its map is used, and the session is
    // in place before the map collects the markers and creates the HUD.
    HudFrame() : driver(0.02) {
        static const bool registered =
            (engine::RegisterCoreTypes(), engine::ui::RegisterUiTypes(), RegisterMapTypes(), true);
        (void)registered;
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BenchHudInitialiser>();
        driver.Step();
        auto profile = std::make_shared<Profile>();
        profile->JunctionList = NewRecordList<Profile::Junction>();
        profile->BuildingList = NewRecordList<Profile::Building>();
        std::vector<engine::SceneObject*> roots;
        for (int j = 0; j < kJunctions; ++j) {
            profile->JunctionList->push_back(std::make_shared<Profile::Junction>(j));
            engine::SceneObject* root = engine::SceneObject::Create("junction");
            root->AddComponent<JunctionLocator>()->id = j;
            for (int p = 0; p < 4; ++p) {
                // The building's j and p repeat the ids on the two locators, which ties the record
                // to its plot. 12 junctions of 4 plots give the 48 buildings.
                profile->BuildingList->push_back(std::make_shared<Profile::Building>("house", j, p, 0));
                engine::SceneObject* plot = engine::SceneObject::Create("plot");
                plot->transform().SetParent(&root->transform(), false);
                plot->AddComponent<BuildingLocator>()->buildingId = p;
            }
            roots.push_back(root);
        }
        profile->cityName = "Benchford";
        session = std::make_shared<BenchSession>();
        session->SetOriginalPlayerProfile(profile);
        initialiser->command = session;
        initialiser->accessor = session;
        initialiser->map->CollectJunctionAndBuildingLocators(roots);
        hud = initialiser->map->CreateManagedObject<Hud>();
        // The panel data is put together by hand instead of being opened from a panel. A node that
        // the refresh comes to write later has to be made here too, and written in the plain loop,
        // or the two benchmarks no longer compare like with like.
        data = std::make_shared<UiDataPanelMapHud>();
        data->cityLevelText = std::make_shared<Quorvale::Ui::UiDataStorageNodeRawText>();
        data->cityNameText = std::make_shared<Quorvale::Ui::UiDataStorageNodeText>();
        data->decorationRadialSelectorConfirm = std::make_shared<Ui>();
        data->offersSelector = std::make_shared<Ui>();
        data->eventInfoSelector = std::make_shared<Ui>();
        data->missionsToggle = std::make_shared<Ui>();
        hud->panelData = data;
        // The popups go straight into the HUD's list, with null for both constructor arguments, so
        // no opening step runs for them.
        for (int i = 0; i < kPopups; ++i)
            hud->panelList.push_back(std::make_shared<Hud::AchievementPanel>(nullptr, nullptr));
    }
    // The runtime is reset while the session, the HUD and its data are still held, since members
    // are destroyed after this body.
    ~HudFrame() { engine::Runtime::Reset(); }

    // Declared first, so it is constructed before the rest and destroyed after them.
    engine::HeadlessDriver driver;
    BenchHudInitialiser* initialiser = nullptr;
    std::shared_ptr<BenchSession> session;
    std::shared_ptr<Hud> hud;
    std::shared_ptr<UiDataPanelMapHud> data;
};

// The town is built before the loop and is not timed. The loop changes nothing in the profile, so
// this measures a refresh over unchanged data.
void BM_MapHudRefresh(benchmark::State& state) {
    HudFrame frame;
    for (auto _ : state) {
        frame.hud->Refresh();
        // Reading a written value back keeps the compiler from treating the work as unused.
        benchmark::DoNotOptimize(frame.data->cityLevelText->text.Value());
    }
}
BENCHMARK(BM_MapHudRefresh);

// The same node values written by a plain loop: the level and name texts, the four toggles and a
// call into each open popup.
void BM_MapHudPlainWrites(benchmark::State& state) {
    // The same set-up as for the refresh, so the two differ only in what the loop does.
    HudFrame frame;
    auto& d = *frame.data;
    // The profile and a copy of the popup list are fetched once, outside the timing. The copied
    // pointers still lead to the HUD's own popups.
    const auto profile = frame.session->PlayerProfile();
    const auto popups = frame.hud->panelList;
    for (auto _ : state) {
        for (const auto& popup : popups) popup->Refresh();
        // The text shows the level counted from one, so a CityLevel of 0 is written as "1". Making
        // the string is part of the timed cost.
        d.cityLevelText->text.SetValue(std::to_string(profile->CityLevel() + 1));
        d.cityNameText->text.SetValue(profile->cityName);
        // The toggle states are constants here: the baseline pays for the writes but not for
        // deciding them.
        d.decorationRadialSelectorConfirm->SetCurrentState(Toggle::On);
        d.offersSelector->SetCurrentState(Toggle::Off);
        d.eventInfoSelector->SetCurrentState(Toggle::On);
        d.missionsToggle->SetCurrentState(Toggle::Off);
        benchmark::DoNotOptimize(d.cityLevelText->text.Value());
    }
}
BENCHMARK(BM_MapHudPlainWrites);

}  // namespace
}  // namespace Fennmoor
