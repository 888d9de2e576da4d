#pragma once
// The map HUD's registration: installs the HUD's loader on the map's manager.
namespace Fennmoor {

void RegisterHudTypes();

}  // namespace Fennmoor
