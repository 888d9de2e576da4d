#pragma once
// A scene initialiser that acquires the junction game's manager, for tests of what it registers.
#include "framework/core/managers/Initialiser.hpp"
#include "game/junction/game/GameManager.hpp"

namespace Fennmoor::MiniGame::test_support {

class GameManagerInitialiser : public engine::ComponentT<GameManagerInitialiser, Quorvale::Initialiser> {
public:
    GameManager* game = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        game = AcquireManager<GameManager>();
    }
};

}  // namespace Fennmoor::MiniGame::test_support
