#pragma once
// A scene initialiser that acquires the junction game's manager, for tests of what it registers;
// a non-empty crash-camera list is handed over first, as the map hands a junction's over.
#include <vector>

#include "framework/core/managers/Initialiser.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/game/GameManager.hpp"

namespace Fennmoor::MiniGame::test_support {

class GameManagerInitialiser : public engine::ComponentT<GameManagerInitialiser, Quorvale::Initialiser> {
public:
    GameManager* game = nullptr;
    std::vector<engine::Ref<engine::Component>> handedOverCrashCameras;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        if (!handedOverCrashCameras.empty()) {
            AcquireManager<GameModeManager>()->Reset(0, handedOverCrashCameras, nullptr, {}, {});
        }
        game = AcquireManager<GameManager>();
    }
};

}  // namespace Fennmoor::MiniGame::test_support
