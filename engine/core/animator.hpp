#pragma once
// The animator component: the controller it runs and the parameters code sets on it (by the
// hashed id of the parameter's name). Nothing is animated headless; the state is what a renderer
// would read.
#include "engine/core/component.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Animator final : public ComponentT<Animator> {
public:
    // The id of a parameter name.
    static int StringToHash(std::string_view name) noexcept {
        return static_cast<int>(static_cast<std::uint32_t>(std::hash<std::string_view>{}(name)));
    }

    const std::string& runtimeAnimatorController() const noexcept { return controller_; }
    void SetRuntimeAnimatorController(std::string controller) { controller_ = std::move(controller); }

    void SetTrigger(int id) { triggers_.insert(id); }
    void ResetTrigger(int id) { triggers_.erase(id); }
    bool IsTriggerSet(int id) const { return triggers_.count(id) != 0; }
    void SetBool(int id, bool value) { bools_[id] = value; }
    // False for a parameter never set.
    bool GetBool(int id) const {
        auto it = bools_.find(id);
        return it != bools_.end() && it->second;
    }

private:
    std::string controller_;
    std::set<int> triggers_;
    std::map<int, bool> bools_;
};

}  // namespace engine
