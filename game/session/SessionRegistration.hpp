#pragma once
// The game session module's types that outside data names: the game's commands, registered by
// name in layer order (see docs/ARCHITECTURE.md, "Registering types").
namespace Fennmoor {

void RegisterGameSessionTypes();

}  // namespace Fennmoor
