#pragma once
// The junction game's scene components, registered by name in layer order (see
// docs/ARCHITECTURE.md, "Registering types").
namespace Fennmoor {

void RegisterJunctionTypes();

}  // namespace Fennmoor
