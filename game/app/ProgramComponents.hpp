#pragma once
// Every component type of the engine, the framework's UI and the game that scene files may place,
// registered by the program at start. The modules register them from static initialisers or on
// first use, and a static library's object that nothing references is dropped at link time, so the
// program names each one itself.

namespace Fennmoor {

// Idempotent; called before the first scene is read.
void RegisterProgramComponents();

}  // namespace Fennmoor
