#pragma once
// The program's start: every module's registration function, in layer order, before the first
// file is read. A static library's object that nothing references is dropped at link time, so no
// module registers itself; each names its types, components and populators in one function (see
// docs/ARCHITECTURE.md, "Registering types").

namespace Fennmoor {

// Idempotent; called before the first scene is read.
void RegisterProgramComponents();

}  // namespace Fennmoor
