#pragma once
// Only the shell for now: a manager every game scene acquires (so order and carry-over hold). Push
// messaging comes with the shell's later work.
#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor {

class CloudMessagingManager : public engine::ComponentT<CloudMessagingManager, CommonManager> {
public:
    CloudMessagingManager() = default;
    CloudMessagingManager(const CloudMessagingManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
};

}  // namespace Fennmoor
