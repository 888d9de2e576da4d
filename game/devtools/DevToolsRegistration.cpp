/*
 * Makes the developer tools' types known to the engine, first one plain data type and then the
 * components.
 */
#include "game/devtools/DevToolsRegistration.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "game/devtools/DebugCameras.hpp"
#include "game/devtools/DemoManager.hpp"
#include "game/devtools/DemoMapCamera.hpp"
#include "game/devtools/DemoSceneInitialiser.hpp"
#include "game/devtools/FpsDisplay.hpp"
#include "game/devtools/PerformanceTest.hpp"

namespace Fennmoor {

void RegisterDevToolsTypes() {
    using engine::SceneComponents;
    using namespace Quorvale::Utilities::PerformanceTest;
    // Resource is the element type of the grid test's rootResources field and not a component, so
    // it goes through the plain type registry, before the component that describes that field.
    sys::RegisterTypes<GridPerformanceTest::Resource>();
    SceneComponents::Register<FrameLimitedPerformanceTest>();
    SceneComponents::Register<GridPerformanceTest>();
    SceneComponents::Register<FpsDisplay>();
    SceneComponents::Register<FlyCamera>();
    SceneComponents::Register<TouchCamera>();
    SceneComponents::Register<SuperSizeScreenShot>();
    SceneComponents::Register<ParticleTestTobrin>();
    SceneComponents::Register<TrackMouseMovement>();
    SceneComponents::Register<AddSceneToBuild>();
    SceneComponents::Register<DemoMapCamera>();
    SceneComponents::Register<DemoSceneInitialiser>();
}

}  // namespace Fennmoor
