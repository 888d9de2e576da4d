#pragma once
// The game data module's types that data sheets name: every record and localisation area,
// registered by name in layer order (see docs/ARCHITECTURE.md, "Registering types").
namespace Fennmoor {

void RegisterGameDataTypes();

}  // namespace Fennmoor
