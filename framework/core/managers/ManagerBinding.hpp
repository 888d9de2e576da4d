#pragma once
// Managers that the framework core acquires but a later module supplies (the scene manager, the
// asset manager, the user configuration manager). The core acquires them by the interface it
// names; the module that owns the class binds it once at start-up. Unbound, nothing is acquired.
// Lower modules also find a higher module's manager this way (Get).
#include <typeindex>
#include <typeinfo>

#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale {

template <class TInterface>
class ManagerBinding {
public:
    // TManager is acquired (under its own type) wherever TInterface is asked for.
    template <class TManager>
    static void Bind() {
        acquire_ = [](Initialiser& initialiser) -> TInterface* { return initialiser.AcquireManager<TManager>(); };
        get_ = [](const IInitialiser& initialiser) -> TInterface* { return initialiser.GetManager<TManager>(); };
    }
    static void Unbind() noexcept {
        acquire_ = nullptr;
        get_ = nullptr;
    }
    static bool IsBound() noexcept { return acquire_ != nullptr; }
    // The bound manager, acquired for this initialiser; null while unbound.
    static TInterface* Acquire(Initialiser& initialiser) { return acquire_ ? acquire_(initialiser) : nullptr; }
    // The bound manager as the scene acquired it (GetManager<TManager>); null while unbound.
    static TInterface* Get(const IInitialiser& initialiser) { return get_ ? get_(initialiser) : nullptr; }

private:
    static inline TInterface* (*acquire_)(Initialiser&) = nullptr;
    static inline TInterface* (*get_)(const IInitialiser&) = nullptr;
};

}  // namespace Quorvale
