// One frame of the currency overlay with 10 icons in flight (the shared HUD's overlay over the map
// HUD's scene from content/, the icons flying from their scatter points to the soft counter),
// against a loop moving 10 points the same way: the same lerp per frame, written to 10 transform
// nodes' screen positions. Target: within 3x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/registration.hpp"
#include "engine/physics/registration.hpp"
#include "engine/ui/components.hpp"
#include "framework/assets/AssetRegistration.hpp"
#include "framework/data/DataRegistration.hpp"
#include "framework/platform/PlatformRegistration.hpp"
#include "framework/session/SessionRegistration.hpp"
#include "framework/ui/UiComponents.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/DataRegistration.hpp"
#include "game/hud/HudRegistration.hpp"
#include "game/hud/rewards/CurrencyOverlayPanel.hpp"
#include "game/junction/JunctionRegistration.hpp"
#include "game/map/MapRegistration.hpp"
#include "game/session/SessionRegistration.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace {

using namespace Fennmoor;
using Overlay = SharedManager::SharedHud::CurrencyOverlayPanel;
constexpr int kIcons = 10;
constexpr float kFrame = 0.02f;

void RegisterOnce() {
    [[maybe_unused]] static const bool registered =
        (engine::RegisterCoreTypes(), engine::RegisterPhysicsTypes(), engine::ui::RegisterUiTypes(),
         Quorvale::RegisterAssetTypes(), Quorvale::RegisterDataTypes(), Quorvale::RegisterPlatformTypes(),
         Quorvale::RegisterSessionTypes(), Quorvale::Ui::RegisterUiTypes(), RegisterGameDataTypes(),
         RegisterGameSessionTypes(), RegisterGamePanelTypes(), RegisterJunctionTypes(), RegisterMapTypes(),
         RegisterHudTypes(), true);
}

class OverlayTown : public HudTests::HudTest {
public:
    void TestBody() override {}
    void Prepare() {
        SetUp();
        Arrive();
        for (const auto& panel : map->Hud().panelList)
            if (auto found = std::dynamic_pointer_cast<Overlay>(panel)) overlay = found;
        if (!overlay) throw std::runtime_error("the currency overlay did not open");
        overlay->CurrenciesTabData->softCurrencyTransform->RegisterInstance("soft", true, {900, 1800, 0}, {});
        overlay->TransformsData->xpBarTransform->RegisterInstance("xp", true, {500, 1900, 0}, {});
    }
    // Ten icons asked at once, every one of them shown before the timing goes on.
    void Launch() {
        map->Trigger(NotificationCurrencyAnimateToTarget("soft", {500, 500}, kIcons, false, nullptr, nullptr));
        for (int frame = 0; frame < 200 && Flying() < kIcons; ++frame) {
            overlay->spawnTimer = 0.0f;
            overlay->Refresh();
        }
        if (Flying() < kIcons) throw std::runtime_error("the icons did not all show");
    }
    int Flying() const {
        int flying = 0;
        for (const auto& cell : overlay->currencyCellList) flying += cell.cell != nullptr;
        return flying;
    }
    void Finish() {
        for (int frame = 0; frame < 2000 && !overlay->currencyCellList.empty(); ++frame) {
            Step();
            map->Hud().RefreshPanels();
        }
        TearDown();
    }
    std::shared_ptr<Overlay> overlay;
};

void BM_CurrencyOverlayTenIcons(benchmark::State& state) {
    RegisterOnce();
    OverlayTown town;
    town.Prepare();
    town.Launch();
    long long frames = 0;
    for (auto _ : state) {
        if (town.Flying() < kIcons) {
            state.PauseTiming();
            for (int frame = 0; frame < 2000 && !town.overlay->currencyCellList.empty(); ++frame) town.overlay->Refresh();
            town.Launch();
            state.ResumeTiming();
        }
        town.overlay->Refresh();
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    town.Finish();
}

// The same flight by hand: each point lerps towards its target with the overlay's rule and writes
// its node's screen position; a point that arrived starts again.
void BM_CurrencyOverlayPlainPoints(benchmark::State& state) {
    struct Point {
        float x, y, lerp;
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> node;
    };
    const float targetX = 900.0f, targetY = 1800.0f, lerpTime = 3.0f, arrival = 5.0f;
    std::vector<Point> points;
    for (int i = 0; i < kIcons; ++i)
        points.push_back({500.0f + 10.0f * i, 500.0f, 0.0f, std::make_shared<Quorvale::Ui::UiDataStorageNodeTransform>()});
    for (auto _ : state) {
        for (auto& p : points) {
            const float dx = targetX - p.x, dy = targetY - p.y;
            if (std::sqrt(dx * dx + dy * dy) > arrival) {
                p.lerp = std::min(p.lerp + kFrame, lerpTime);
                const float t = p.lerp / lerpTime;
                p.x += dx * t;
                p.y += dy * t;
                p.node->screenPosition.SetValue({p.x, p.y, 0.0f});
            } else {
                p.x = 500.0f;
                p.y = 500.0f;
                p.lerp = 0.0f;
            }
        }
        benchmark::DoNotOptimize(points.data());
    }
}

BENCHMARK(BM_CurrencyOverlayTenIcons);
BENCHMARK(BM_CurrencyOverlayPlainPoints);

}  // namespace
