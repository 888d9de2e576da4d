#pragma once
// The session module's types that outside data names: its commands and response models, registered
// by name in layer order (see docs/ARCHITECTURE.md, "Registering types").
namespace Quorvale {

void RegisterSessionTypes();

}  // namespace Quorvale
