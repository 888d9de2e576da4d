// One frame of the map HUD's refresh over a town of 12 junctions and 48 buildings with 6 popups
// open, side by side with a plain loop writing the same node values. Target: within 3x.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/map_bench_town.hpp"
#include "engine/ui/components.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {
namespace {

using Hud = MapManager::MapHud;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Ui = Quorvale::Ui::UiDataStorageNodeSelectorToggle;
constexpr int kJunctions = 12;
constexpr int kPopups = 6;

// The town, the session and the HUD with the nodes its refresh writes and six open popups.
struct HudFrame {
    HudFrame() : town(kJunctions) {
        static const bool registered = (engine::ui::RegisterUiTypes(), true);
        (void)registered;
        initialiser = town.initialiser;
        session = town.session;
        town.profile->cityName = "Benchford";
        hud = initialiser->map->CreateManagedObject<Hud>();
        data = std::make_shared<UiDataPanelMapHud>();
        data->cityLevelText = std::make_shared<Quorvale::Ui::UiDataStorageNodeRawText>();
        data->cityNameText = std::make_shared<Quorvale::Ui::UiDataStorageNodeText>();
        data->decorationRadialSelectorConfirm = std::make_shared<Ui>();
        data->offersSelector = std::make_shared<Ui>();
        data->eventInfoSelector = std::make_shared<Ui>();
        data->missionsToggle = std::make_shared<Ui>();
        hud->panelData = data;
        for (int i = 0; i < kPopups; ++i)
            hud->panelList.push_back(std::make_shared<Hud::AchievementPanel>(nullptr, nullptr));
    }
    MapBench::Town town;
    MapBench::Initialiser* initialiser = nullptr;
    std::shared_ptr<MapBench::Session> session;
    std::shared_ptr<Hud> hud;
    std::shared_ptr<UiDataPanelMapHud> data;
};

void BM_MapHudRefresh(benchmark::State& state) {
    HudFrame frame;
    for (auto _ : state) {
        frame.hud->Refresh();
        benchmark::DoNotOptimize(frame.data->cityLevelText->text.Value());
    }
}
BENCHMARK(BM_MapHudRefresh);

// The same node values written by a plain loop: the level and name texts, the four toggles and a
// call into each open popup.
void BM_MapHudPlainWrites(benchmark::State& state) {
    HudFrame frame;
    auto& d = *frame.data;
    const auto profile = frame.session->PlayerProfile();
    const auto popups = frame.hud->panelList;
    for (auto _ : state) {
        for (const auto& popup : popups) popup->Refresh();
        d.cityLevelText->text.SetValue(std::to_string(profile->CityLevel() + 1));
        d.cityNameText->text.SetValue(profile->cityName);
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
