#pragma once
// How managers, managed objects and notification components reach the scene's managers.
#include <typeindex>
#include <typeinfo>

#include "engine/lang/errors.hpp"
#include "engine/lang/text.hpp"

namespace Quorvale {

class BaseManager;

class IInitialiser {
public:
    virtual ~IInitialiser() = default;

    // The manager registered under TManager; a type the scene did not acquire is the dictionary's
    // key-not-found error.
    template <class TManager>
    TManager* GetManager() const {
        return Cast<TManager>(GetManagerByType(typeid(TManager)));
    }
    // True and the manager when the scene acquired TManager; false and null otherwise.
    template <class TManager>
    bool TryGetManager(TManager*& manager) const {
        BaseManager* found = nullptr;
        if (!TryGetManagerByType(typeid(TManager), found)) {
            manager = nullptr;
            return false;
        }
        manager = Cast<TManager>(found);
        return true;
    }

    virtual BaseManager* GetManagerByType(std::type_index managerType) const = 0;
    virtual bool TryGetManagerByType(std::type_index managerType, BaseManager*& manager) const = 0;

private:
    template <class TManager>
    static TManager* Cast(BaseManager* manager);
};

}  // namespace Quorvale

#include "framework/core/managers/BaseManager.hpp"

namespace Quorvale {

template <class TManager>
TManager* IInitialiser::Cast(BaseManager* manager) {
    if (auto* typed = dynamic_cast<TManager*>(manager)) return typed;
    throw sys::InvalidCastException("The manager registered under " + sys::text_detail::TypeText(typeid(TManager)) +
                                    " is a " + sys::text_detail::TypeText(typeid(*manager)));
}

}  // namespace Quorvale
