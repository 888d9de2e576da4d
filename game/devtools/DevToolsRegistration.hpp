#pragma once
// The developer tools' components, registered by name in layer order (see docs/ARCHITECTURE.md,
// "Registering types").
namespace Fennmoor {

void RegisterDevToolsTypes();

}  // namespace Fennmoor
