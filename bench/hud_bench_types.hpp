/*
 * Registers engine, framework and game types behind one call that can be repeated freely. The work
 * hangs on the initialisation of a function-local static, so later calls do nothing.
 */
#pragma once
// The types the HUD benchmarks' town and panels from content/ need, registered once per run.
#include "engine/core/registration.hpp"
#include "engine/physics/registration.hpp"
#include "engine/ui/components.hpp"
#include "framework/assets/AssetRegistration.hpp"
#include "framework/data/DataRegistration.hpp"
#include "framework/platform/PlatformRegistration.hpp"
#include "framework/session/SessionRegistration.hpp"
#include "framework/ui/UiComponents.hpp"
#include "game/data/DataRegistration.hpp"
#include "game/hud/HudRegistration.hpp"
#include "game/junction/JunctionRegistration.hpp"
#include "game/map/MapRegistration.hpp"
#include "game/session/SessionRegistration.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"

namespace Fennmoor::HudBench {

inline void RegisterOnce() {
    // The comma operator runs the calls left to right, engine first, and the final true gives the
    // flag its value. If a registration throws, the static stays uninitialised and the next call
    // starts again from the first one.
    [[maybe_unused]] static const bool registered =
        (engine::RegisterCoreTypes(), engine::RegisterPhysicsTypes(), engine::ui::RegisterUiTypes(),
         Quorvale::RegisterAssetTypes(), Quorvale::RegisterDataTypes(), Quorvale::RegisterPlatformTypes(),
         Quorvale::RegisterSessionTypes(), Quorvale::Ui::RegisterUiTypes(), RegisterGameDataTypes(),
         RegisterGameSessionTypes(), RegisterGamePanelTypes(), RegisterJunctionTypes(), RegisterMapTypes(),
         RegisterHudTypes(), true);
}

}  // namespace Fennmoor::HudBench
