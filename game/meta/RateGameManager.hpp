#pragma once
// Only the shell for now: a manager the game scenes acquire once the guided onboarding is over (so
// order and carry-over hold). The rate prompt comes with the meta-game.
#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor {

class RateGameManager : public engine::ComponentT<RateGameManager, CommonManager> {
public:
    RateGameManager() = default;
    RateGameManager(const RateGameManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
};

}  // namespace Fennmoor
