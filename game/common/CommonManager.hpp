#pragma once
// The base of the game's managers (the owner type of the scene sound controllers). It reaches the
// managers its scene's initialiser acquired, and knows the next UTC midnight. It lives here,
// header-only, so that every game folder can name it.
#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>

#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/time/TimingManager.hpp"

namespace Fennmoor {

class CommonInitialiser;

class CommonManager : public Quorvale::Manager {
public:
    // The initialiser that acquired this manager as the shell's CommonInitialiser, or null when it
    // is of another kind (the shell's header makes the type complete where this is called).
    template <class TInitialiser = Fennmoor::CommonInitialiser>
    TInitialiser* CommonInitialiser() const {
        return dynamic_cast<TInitialiser*>(Initialiser());
    }
    // The common initialiser's UI manager; a NullReferenceException under another initialiser.
    template <class TInitialiser = Fennmoor::CommonInitialiser>
    auto* UiManager() const {
        auto* common = dynamic_cast<TInitialiser*>(Initialiser());
        if (common == nullptr) throw sys::NullReferenceException();
        return common->UiManager();
    }
    // The manager of type TManager that the scene's initialiser acquired, or null.
    template <class TManager>
    TManager* AcquiredManager() const {
        Quorvale::BaseManager* found = nullptr;
        if (auto* initialiser = Initialiser()) initialiser->TryGetManagerByType(typeid(TManager), found);
        return dynamic_cast<TManager*>(found);
    }
    Quorvale::Timing::TimingManager* TimingManager() const { return AcquiredManager<Quorvale::Timing::TimingManager>(); }
    Quorvale::DebugManager* DebugManager() const { return AcquiredManager<Quorvale::DebugManager>(); }

    // The first UTC midnight strictly after the time (whole seconds since 1970-01-01 UTC), worked
    // out in 64 bits; a midnight beyond the 32-bit range is an OverflowException, never a wrapped
    // time.
    static std::int64_t MidnightAfter(std::int64_t seconds) {
        constexpr std::int64_t day = 86400;
        if (seconds > std::numeric_limits<std::int32_t>::max() || seconds < std::numeric_limits<std::int32_t>::min()) {
            throw sys::OverflowException("The time " + std::to_string(seconds) + " is beyond 32 bits");
        }
        const std::int64_t days = seconds >= 0 ? seconds / day : -((-seconds + day - 1) / day);
        const std::int64_t midnight = (days + 1) * day;
        if (midnight > std::numeric_limits<std::int32_t>::max()) {
            throw sys::OverflowException("The midnight after " + std::to_string(seconds) + " is beyond 32 bits");
        }
        return midnight;
    }

protected:
    CommonManager() = default;
    CommonManager(const CommonManager& other) : Manager(other) {}
};

}  // namespace Fennmoor
