#pragma once
// Only the shell for now: a manager every game scene acquires (so order and carry-over hold), and
// the condition variables (game/common/MetaTypes.hpp, as mission and rate-prompt trigger rows
// name them). The evaluation comes with the meta-game.
#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class EvaluatingManager : public engine::ComponentT<EvaluatingManager, CommonManager> {
public:
    using Variable = EvaluatingVariable;

    EvaluatingManager() = default;
    EvaluatingManager(const EvaluatingManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
};

}  // namespace Fennmoor
