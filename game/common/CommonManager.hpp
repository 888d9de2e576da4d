#pragma once
// The base of the game's managers (the owner type of the scene sound controllers). It reaches the
// managers its scene's initialiser acquired, and knows the next UTC midnight. It lives here,
// header-only, so that every game folder can name it.
#include <cstdint>
#include <typeinfo>

#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/time/TimingManager.hpp"

namespace Fennmoor {

class CommonManager : public Quorvale::Manager {
public:
    // The manager of type TManager that the scene's initialiser acquired, or null.
    template <class TManager>
    TManager* AcquiredManager() const {
        Quorvale::BaseManager* found = nullptr;
        if (auto* initialiser = Initialiser()) initialiser->TryGetManagerByType(typeid(TManager), found);
        return dynamic_cast<TManager*>(found);
    }
    Quorvale::Timing::TimingManager* TimingManager() const { return AcquiredManager<Quorvale::Timing::TimingManager>(); }
    Quorvale::DebugManager* DebugManager() const { return AcquiredManager<Quorvale::DebugManager>(); }

    // The first UTC midnight after the time (seconds since 1970-01-01 UTC).
    static std::int64_t MidnightAfter(std::int64_t seconds) {
        constexpr std::int64_t day = 86400;
        const std::int64_t days = seconds >= 0 ? seconds / day : -((-seconds + day - 1) / day);
        return (days + 1) * day;
    }

protected:
    CommonManager() = default;
    CommonManager(const CommonManager& other) : Manager(other) {}
};

}  // namespace Fennmoor
