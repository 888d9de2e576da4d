#pragma once
// The engine core's types that outside data names by full name: its scene components. One of the
// per-module registration functions that the program and every test program call in layer order
// before anything is read (see docs/ARCHITECTURE.md, "Registering types").
namespace engine {

void RegisterCoreTypes();

}  // namespace engine
