#pragma once
// What the town's store panels ask of the game's in-app purchase manager (game/shell), which sits
// above them: GameIapManager implements it and binds itself with ManagerBinding<IGameIapManager>.
#include "framework/platform/iap/IapManager.hpp"

namespace Fennmoor {

class IGameIapManager {
public:
    virtual ~IGameIapManager() = default;
    // The platform purchases: prices, availability, purchases pending until confirmed.
    virtual Quorvale::Iap::IapManager& Purchasing() = 0;
};

}  // namespace Fennmoor
