#pragma once
// The debug manager that every scene acquires. Its debug-menu functions are empty in this
// program; it never claims a touch.
#include <cstdint>
#include <string>

#include "engine/core/scene/component.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/touch/IInputHandlerManager.hpp"

namespace Quorvale {

class DebugManager : public engine::ComponentT<DebugManager, Manager>, public IInputHandlerManager {
public:
    DebugManager() = default;
    DebugManager(const DebugManager& other);

    // Set by the start-session sequence; nothing reads it.
    const std::string& Title() const noexcept { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    void RegisterObject(const void* debugObject, const std::string& debugObjectName) {
        (void)debugObject;
        (void)debugObjectName;
    }
    void UnregisterObject(const void* debugObject) { (void)debugObject; }
    void HandleStandardInput() {}

    // As an input handler: never handling input, whatever the pointer.
    bool IsHandlingInput(int pointerId) const override {
        (void)pointerId;
        return false;
    }

    // Markers of debug-menu options on members; nothing in this program reads them.
    enum class OptionFlag : std::uint32_t { None = 0, HideValue = 1, UseSubOption = 2, CloseWhenPressed = 4 };

    struct OptionAttribute {
        OptionAttribute(std::string name, OptionFlag flags = OptionFlag::None, std::string toggleName = {})
            : Name(std::move(name)), Flags(flags), ToggleName(std::move(toggleName)) {}
        std::string Name;
        OptionFlag Flags;
        std::string ToggleName;
    };
    struct RangeAttribute {
        RangeAttribute(float minimum, float maximum) : Minimum(minimum), Maximum(maximum) {}
        float Minimum;
        float Maximum;
    };
    struct EditFieldAttribute {
        EditFieldAttribute(std::string title, int maximumCharacters)
            : Title(std::move(title)), MaximumCharacters(maximumCharacters) {}
        std::string Title;
        int MaximumCharacters;
    };

private:
    std::string title_;
};

}  // namespace Quorvale
