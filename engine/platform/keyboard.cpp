#include "engine/platform/keyboard.hpp"

#include "engine/platform/service_binding.hpp"

namespace engine::keyboard {

namespace {
using Binding = platform_detail::ServiceBinding<IKeyboardService, ScriptedKeyboard>;
}

IKeyboardService& Keyboards() { return Binding::Get(); }

std::shared_ptr<IKeyboardService> SetKeyboards(std::shared_ptr<IKeyboardService> service) {
    return Binding::Set(std::move(service));
}

}  // namespace engine::keyboard
