/*
 * Runs the registration functions of the engine, the framework and the game in one fixed sequence,
 * lower layers first. The calls pass nothing to each other, so their effect lies in registries
 * kept elsewhere. The program's main makes this call before it registers the content scenes and
 * starts loading the first one.
 */
#include "game/app/ProgramComponents.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/registration.hpp"
#include "engine/ui/components.hpp"
#include "framework/assets/AssetRegistration.hpp"
#include "framework/data/DataRegistration.hpp"
#include "framework/platform/PlatformRegistration.hpp"
#include "framework/session/SessionRegistration.hpp"
#include "framework/ui/UiComponents.hpp"
#include "game/data/DataRegistration.hpp"
#include "game/devtools/DevToolsRegistration.hpp"
#include "game/hud/HudRegistration.hpp"
#include "game/junction/JunctionRegistration.hpp"
#include "game/map/MapRegistration.hpp"
#include "game/session/SessionRegistration.hpp"
#include "game/shell/ShellRegistration.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

namespace Fennmoor {

// A new module needs both its include and its call here, placed after the modules it builds on.
void RegisterProgramComponents() {
    engine::RegisterCoreTypes();
    engine::RegisterPhysicsTypes();
    engine::ui::RegisterUiTypes();
    Quorvale::RegisterAssetTypes();
    Quorvale::RegisterDataTypes();
    Quorvale::RegisterPlatformTypes();
    Quorvale::RegisterSessionTypes();
    // Not a repeat of the engine::ui call above: the namespaces differ, and the framework has its
    // own UI types.
    Quorvale::Ui::RegisterUiTypes();
    Fennmoor::RegisterGameDataTypes();
    Fennmoor::RegisterGameSessionTypes();
    Fennmoor::RegisterGamePanelTypes();
    Fennmoor::RegisterJunctionTypes();
    Fennmoor::RegisterMapTypes();
    Fennmoor::RegisterShellTypes();
    Fennmoor::RegisterHudTypes();
    Fennmoor::RegisterDevToolsTypes();
}

}  // namespace Fennmoor
