#pragma once
// The platform module's service classes that managers find by their base (the social platforms,
// the local-notification services), registered in layer order (see docs/ARCHITECTURE.md).
namespace Quorvale {

void RegisterPlatformTypes();

}  // namespace Quorvale
