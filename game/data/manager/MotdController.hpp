#pragma once
// Only the shell for now: the data manager owns one per activation; deciding which messages are
// due comes with the message-of-the-day feature.
#include "framework/core/managers/ManagedObject.hpp"
#include "game/data/manager/DataManager.hpp"

namespace Fennmoor {

class MotdController : public Quorvale::ManagedObject<DataManager> {
public:
    MotdController() = default;
};

}  // namespace Fennmoor
