#pragma once
// The game crossroads played by the junction game's manager: the rules fixture's initialiser also
// acquires the game manager, after handing over the given crash cameras (as the map hands a
// junction's over), and the timing manager when the test asks for it.
#include <vector>

#include "framework/core/time/TimingManager.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/game/GameManager.hpp"
#include "tests/game/junction/game_fixture.hpp"

namespace Fennmoor::GameRulesTests {

class PlayedCrossroadsInitialiser : public engine::ComponentT<PlayedCrossroadsInitialiser, GameRulesInitialiser> {
public:
    GameManager* game = nullptr;
    std::vector<engine::Ref<engine::Component>> handedOverCrashCameras;
    bool withTimers = false;

protected:
    void OnInitialise() override {
        GameRulesInitialiser::OnInitialise();
        if (withTimers) AcquireManager<Quorvale::Timing::TimingManager>();
        if (!handedOverCrashCameras.empty())
            AcquireManager<GameModeManager>()->Reset(0, handedOverCrashCameras, nullptr, {}, {});
        game = AcquireManager<GameManager>();
    }
};

}  // namespace Fennmoor::GameRulesTests
