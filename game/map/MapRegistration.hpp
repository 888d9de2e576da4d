#pragma once
// The map scene's components, registered by name in layer order (see docs/ARCHITECTURE.md,
// "Registering types").
namespace Fennmoor {

void RegisterMapTypes();

}  // namespace Fennmoor
