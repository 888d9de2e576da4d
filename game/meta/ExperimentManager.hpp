#pragma once
// Only the shell for now: a manager every game scene acquires (so order and carry-over hold). The
// experiments come with the meta-game.
#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor {

class ExperimentManager : public engine::ComponentT<ExperimentManager, CommonManager> {
public:
    ExperimentManager() = default;
    ExperimentManager(const ExperimentManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
};

}  // namespace Fennmoor
