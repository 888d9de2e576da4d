// Opening the build menu with 120 building types over the HUD tests' town and panels from
// content/: the menu's own refresh, which clones and fills one card a frame and shows it the frame
// after, against every card cloned, filled and shown in one frame; both per card. Target: within
// 1.2x. The menu's opening and closing are not timed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/hud_bench_types.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/hud/panels/BuildMenuPanel.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace {

using namespace Fennmoor;
using Menu = MapManager::MapHud::BuildMenuPanel;
constexpr int kTypes = 120;

// The sample town whose data has copies of the bakery's row up to 120 types the player may see.
class MenuTown : public HudTests::HudTest {
public:
    void TestBody() override {}
    void EditData(const HudTests::fs::path& metadata) override {
        nlohmann::ordered_json sheet;
        std::ifstream(metadata) >> sheet;
        nlohmann::ordered_json* buildings = nullptr;
        nlohmann::ordered_json* globals = nullptr;
        for (auto& entry : sheet["mapEntryList"]) {
            if (entry["key"] == "Fennmoor.DataStorageBuilding") buildings = &entry["value"];
            if (entry["key"] == "Fennmoor.DataStorageGlobal") globals = &entry["value"][0];
        }
        if (!buildings || !globals) throw std::runtime_error("the sample sheet has no buildings or globals");
        nlohmann::ordered_json bakery;
        for (const auto& row : *buildings)
            if (row["id"] == "bakery") bakery = row;
        // The sample's tower, bakery and mill are seen; its park and ruin are not.
        for (int i = 3; i < kTypes; ++i) {
            auto copy = bakery;
            copy["id"] = "copy_" + std::to_string(i);
            (*globals)["availableCurrencies"].push_back(copy["id"]);
            buildings->push_back(copy);
        }
        std::ofstream(metadata) << sheet.dump();
    }
    void Prepare() {
        SetUp();
        auto& globals = *initialiser->dataManager->Globals();
        globals.uiRarity1 = Rarity::Common;
        globals.uiRarity2 = Rarity::Rare;
        globals.uiRarity3 = Rarity::Epic;
        Arrive();
    }
    std::shared_ptr<Menu> OpenMenu() {
        hud->OpenBuildMenu([](std::string, MapManager::MapHud::BuildMenuCompletionMode) {});
        Frames([&] { return hud->panelHandleList.empty() && Open<Menu>() != nullptr; });
        auto menu = Open<Menu>();
        if (!menu || menu->buildingCellList.size() != kTypes) throw std::runtime_error("the menu has no 120 cards");
        return menu;
    }
    void CloseMenu(const std::shared_ptr<Menu>& menu) {
        menu->Close();
        Frames([&] { return hud->ActivePanelCount() == 0; });
    }
    static int Waiting(const Menu& menu) {
        int waiting = 0;
        for (const auto& card : menu.buildingCellList) waiting += !card.cell;
        return waiting;
    }
};

// Runs `fill` on a freshly opened menu per iteration, timing only `fill`; the counter is the time
// per card `fill` cloned.
template <class Fill>
void PerCard(benchmark::State& state, Fill fill) {
    HudBench::RegisterOnce();
    MenuTown town;
    town.Prepare();
    double cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = town.OpenMenu();
        const int waiting = MenuTown::Waiting(*menu);
        state.ResumeTiming();
        fill(*menu);
        state.PauseTiming();
        cards += waiting;
        for (const auto& card : menu->buildingCellList)
            if (!card.enabled) throw std::runtime_error("a card was not shown");
        town.CloseMenu(menu);
        state.ResumeTiming();
    }
    state.counters["per_card"] = benchmark::Counter(cards, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    town.TearDown();
}

void BM_BuildMenuOneCardAFrame(benchmark::State& state) {
    PerCard(state, [](Menu& menu) {
        for (int frame = 0; frame < 2 * kTypes + 2; ++frame) menu.Refresh();
    });
}

// What the refresh does to a card, done to all of them at once.
void BM_BuildMenuAllCardsInOneFrame(benchmark::State& state) {
    PerCard(state, [](Menu& menu) {
        auto* ui = menu.Manager();
        for (auto& card : menu.buildingCellList) {
            if (!card.cell) {
                card.list = menu.GetGridList(card.Id);
                card.cell = ui->CloneListElement<Menu::Cell>(menu, *card.list, card.Id, true);
                menu.InitialiseCell(card);
            }
            if (!card.enabled) {
                card.list->EnableNode(card.cell);
                card.enabled = true;
            }
        }
    });
}

BENCHMARK(BM_BuildMenuOneCardAFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildMenuAllCardsInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
