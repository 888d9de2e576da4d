// The junction game's content: the Game scene, the blank vehicle, a vehicle model, the effect
// templates and the empty junction all build from the scene format, and the model measures as
// its collider says.
#include <filesystem>

#include "tests/support/source_dir.hpp"
#include "engine/core/content/files.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/game/junction/junction_fixture.hpp"

namespace Fennmoor::JunctionTests {
namespace {

namespace fs = std::filesystem;

// Reads the shipped JSON from the source tree's content folder and builds it with the engine's
// scene format, so a broken template or scene fails here. The vehicle tests go further: they put
// the built blank and model into the pool by hand, take a vehicle from it and check its
// measurements or drive it. The scene test builds the whole Game scene and counts its lights and
// routes.
std::string ContentText(const std::string& relative) {
    return engine::files::ReadAllText(fs::path(fm_support::SourceDir()) / "content" / relative);
}

using ContentTest = JunctionTest;

TEST_F(ContentTest, TheJunctionGamesTemplatesBuild) {
    const char* names[] = {"MiniGameVehicle", "vehicle_hatchback", "prefab_junction_empty", "vfx_dust", "vfx_sparks",
                           "vfx_exhaust", "vfx_smoke_small", "vfx_explosion_small", "vfx_generic"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string file = std::string("templates/") + name + ".template.json";
        // The file path is passed along with the text as the source's name. A template must give
        // exactly one root, named like its file.
        auto roots = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(ContentText(file), file));
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->name(), name);
    }
}

TEST_F(ContentTest, TheContentVehicleDrivesAtItsModelsLength) {
    const std::string vehicleFile = "templates/MiniGameVehicle.template.json";
    const std::string modelFile = "templates/vehicle_hatchback.template.json";
    auto blank = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(ContentText(vehicleFile), vehicleFile));
    auto model = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(ContentText(modelFile), modelFile));
    ASSERT_NE(blank[0]->GetComponent<engine::Rigidbody>(), nullptr);
    // Both must be in the pool before GetVehicle, which joins the model filed under the key to the
    // blank vehicle.
    initialiser->pool->vehicleBlankTemplate = blank[0];
    initialiser->pool->vehicleModelObjects["compact"] = model[0];
    Vehicle* vehicle = initialiser->pool->GetVehicle("compact");
    ASSERT_NE(vehicle->Model(), nullptr);
    EXPECT_NEAR(vehicle->Model()->LocalBounds().size().z, 4.0f, 1e-4f);
    EXPECT_EQ(vehicle->Model()->exhaustVfx, VehicleVfxType::DirtyExhaust);
}

// The content vehicle's body is simulated while it drives but moved by its transform, so it
// reports no speed: its end-of-route animation takes the drive's speed and ends.
TEST_F(ContentTest, TheContentVehiclesEndOfRouteAnimationEnds) {
    const std::string vehicleFile = "templates/MiniGameVehicle.template.json";
    const std::string modelFile = "templates/vehicle_hatchback.template.json";
    initialiser->pool->vehicleBlankTemplate =
        engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(ContentText(vehicleFile), vehicleFile))[0];
    initialiser->pool->vehicleModelObjects["compact"] =
        engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(ContentText(modelFile), modelFile))[0];
    Crossroads road;
    road.lightAt = -1.0f;
    road.length = 20.0f;
    Build(road);
    TestLane* lane = Lanes().front();
    auto* vehicle = dynamic_cast<VehicleStraightLine*>(initialiser->pool->GetVehicle("compact"));
    using Node = Quorvale::Maths::HermiteSpline3Node;
    // The spline starts at z 20, where the 20 long road ends, and runs straight on to z 30,
    // matching the length of 10 given below.
    std::vector<std::shared_ptr<Node>> nodes{std::make_shared<Node>(sys::Vector3{0, 0, 20}, sys::Vector3{0, 0, 1}, 0.0f),
                                             std::make_shared<Node>(sys::Vector3{0, 0, 30}, sys::Vector3{0, 0, 1}, 1.0f)};
    vehicle->SetEndOfRouteSpline(Quorvale::Maths::HermiteSpline3::FromStoredData(nodes, 10.0f));
    vehicle->ActivateVehicle(true);
    lane->SpawnVehicle(vehicle);
    // Guards the premise: a kinematic body would not exercise the case of a simulated body that
    // reports no speed.
    ASSERT_FALSE(vehicle->CachedRigidbody()->isKinematic());
    bool animated = false;
    // The bound turns an animation that never ends into a failed check instead of a hang.
    for (int i = 0; i < 1000 && vehicle->IsVehicleActive(); ++i) {
        Step();
        // Latched, because drive mode is off only from the end of the route, and by the time the
        // loop stops the vehicle should be inactive.
        animated = animated || !vehicle->StraightLineDrive()->DriveModeEnabled;
    }
    EXPECT_TRUE(animated);
    EXPECT_FALSE(vehicle->IsVehicleActive());
}

TEST_F(ContentTest, TheGameSceneHasItsLightsAndRoutes) {
    const std::string file = "scenes/GameAssets.scene.json";
    roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(ContentText(file), file), engine::Scenes::GetActiveScene());
    Step();
    int userLights = 0, routes = 0;
    for (engine::SceneObject* root : roots) {
        for (TrafficLight* light : root->GetComponentsInChildren<TrafficLight>(true)) userLights += light->IsUserControlled();
        for (VehicleRouteStraightLine* route : root->GetComponentsInChildren<VehicleRouteStraightLine>(true)) {
            // The route is initialised by hand before its length and light list are read.
            route->Initialise();
            EXPECT_FLOAT_EQ(route->RouteLength(), 60.0f);
            ASSERT_EQ(route->trafficLightRouteInfos.size(), 1u);
            ++routes;
        }
    }
    // The totals are checked outside the loops, since the checks inside would pass unnoticed on a
    // scene with no routes at all.
    EXPECT_EQ(userLights, 1);
    EXPECT_EQ(routes, 2);
}

}  // namespace
}  // namespace Fennmoor::JunctionTests
