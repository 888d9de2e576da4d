#pragma once
// The animator component: the controller it runs and the parameters code sets on it (by the
// hashed id of the parameter's name, or by the name). Nothing is animated headless; the state is
// what a renderer would read. A trigger stays set until reset (no controller consumes it here).
#include "engine/core/scene/component.hpp"
#include "engine/lang/types.hpp"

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
    void SetFloat(int id, float value) { floats_[id] = value; }
    // 0 for a parameter never set.
    float GetFloat(int id) const {
        auto it = floats_.find(id);
        return it != floats_.end() ? it->second : 0.0f;
    }
    void SetInteger(int id, int value) { ints_[id] = value; }
    int GetInteger(int id) const {
        auto it = ints_.find(id);
        return it != ints_.end() ? it->second : 0;
    }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // Playback speed of the controller (1 by default).
    float speed() const noexcept { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // For scene files ("Engine.Animator"): the controller's name and the speed.
    static void Describe(sys::TypeBuilder<Animator>& t);

private:
    std::string controller_;
    std::set<int> triggers_;
    std::map<int, bool> bools_;
    std::map<int, float> floats_;
    std::map<int, int> ints_;
    float speed_ = 1.0f;
};

}  // namespace engine
