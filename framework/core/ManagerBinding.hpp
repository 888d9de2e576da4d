#pragma once
// Managers that the framework core acquires but a later module supplies (the scene manager, the
// asset manager, the user configuration manager). The core acquires them by the interface it
// names; the module that owns the class binds it once at start-up. Unbound, nothing is acquired.
#include <typeindex>
#include <typeinfo>

#include "framework/core/Initialiser.hpp"

namespace Quorvale {

template <class TInterface>
class ManagerBinding {
public:
    // TManager is acquired (under its own type) wherever TInterface is asked for.
    template <class TManager>
    static void Bind() {
        acquire_ = [](Initialiser& initialiser) -> TInterface* { return initialiser.AcquireManager<TManager>(); };
    }
    static void Unbind() noexcept { acquire_ = nullptr; }
    static bool IsBound() noexcept { return acquire_ != nullptr; }
    // The bound manager, acquired for this initialiser; null while unbound.
    static TInterface* Acquire(Initialiser& initialiser) { return acquire_ ? acquire_(initialiser) : nullptr; }

private:
    static inline TInterface* (*acquire_)(Initialiser&) = nullptr;
};

}  // namespace Quorvale
