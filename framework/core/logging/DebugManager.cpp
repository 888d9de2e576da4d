/*
 * Copying takes over the component base and the title, nothing else.
 */
#include "framework/core/logging/DebugManager.hpp"

namespace Quorvale {

DebugManager::DebugManager(const DebugManager& other)
    : engine::ComponentT<DebugManager, Manager>(other), title_(other.title_) {}

}  // namespace Quorvale
