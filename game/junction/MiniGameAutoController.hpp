#pragma once
// Only the scripted stages for now: onboarding tips name the stage they belong to.
#include "engine/lang/enum.hpp"

namespace Fennmoor {

class MiniGameAutoController {
public:
    enum class AutoStage {
        None = 0,
        GoGreen1 = 1,
        CollectMoney1 = 2,
        CollectMoney2 = 3,
        GoRed1 = 4,
        GoGreen2 = 5,
        PlayerInCharge = 6,
    };
    static constexpr int TotalAutoStages = 7;
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::MiniGameAutoController::AutoStage, "MiniGameAutoController+AutoStage", None, GoGreen1,
         CollectMoney1, CollectMoney2, GoRed1, GoGreen2, PlayerInCharge)
