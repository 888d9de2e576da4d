#pragma once
// The application shell's scene components: the landing, intro, restart, map and game scenes'
// initialisers, the intro's wipe helper and the expansion-file step.
namespace Fennmoor {

void RegisterShellTypes();

}  // namespace Fennmoor
