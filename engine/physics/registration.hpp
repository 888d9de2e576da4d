#pragma once
// The physics module's scene components, registered by name (see engine/core/registration.hpp).
namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
