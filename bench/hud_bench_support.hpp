/*
 * Provides an initialiser component and a map component for a headless HUD scene. When the
 * initialiser runs, it acquires the timing manager and then the map, and keeps a pointer to the
 * map. Its session getters hand out whatever a benchmark has assigned to the two public pointers,
 * which start empty.
 */
#pragma once
// The map and initialiser the HUD benchmarks run the HUD under: an own town, no loading screen,
// and the session and accessor the benchmark sets.
#include <memory>

#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/map/MapManager.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor::hud_bench {

class BenchHudMap : public engine::ComponentT<BenchHudMap, MapManager> {
protected:
    bool Visiting() const override { return false; }
    void HideLoadingScreen() override {}
};

class BenchHudInitialiser : public engine::ComponentT<BenchHudInitialiser, Quorvale::Initialiser>,
                            public ICommonInitialiser {
public:
    // Null until OnInitialise has run, so step the scene before using it.
    BenchHudMap* map = nullptr;
    std::shared_ptr<GameSessionManager::IGameCommandSession> command;
    std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
    // Returns a reference to the member, so a session assigned later is seen on the next call.
    const std::shared_ptr<GameSessionManager::IGameCommandSession>& CommandSession() const override { return command; }
    const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const override { return accessor; }
    bool OnboardingGuided() const override { return false; }
    // Callers get null here, so code run under this initialiser must cope without a data manager.
    Fennmoor::DataManager* DataManager() const noexcept override { return nullptr; }

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::Timing::TimingManager>();
        map = AcquireManager<BenchHudMap>();
    }
};

}  // namespace Fennmoor::hud_bench
