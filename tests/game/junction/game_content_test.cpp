// The junction game's physics content: every explosion row names an effect (and, but for the tap
// explosion, a sound), every vehicle's explosion has a row and its model a template, and the Game
// scene's parked cars, prop and controls build with their damage values.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content/files.hpp"
#include "engine/core/animation/animation.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/methods.hpp"
#include "game/junction/MiniGameAutoController.hpp"
#include "game/junction/game/FennModeController.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "tests/game/junction/game_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

// Builds the path from the source directory instead of the working directory, so the tests find
// the content folder wherever they are started.
std::string GameContent(const std::string& relative) {
    return engine::files::ReadAllText(std::filesystem::path(fm_support::SourceDir()) / "content" / relative);
}

// Both tables sit in one list of key and value entries, so the loop picks them out by key. The
// sets drop repeats, so an explosion shared by several vehicles is looked up once.
TEST(GameContent, EveryExplosionRowNamesItsEffectAndEveryVehicleARow) {
    const auto data = nlohmann::json::parse(GameContent("Resources/Data/data_application.json"));
    std::set<std::string> ids, wanted;
    for (const auto& entry : data["mapEntryList"]) {
        if (entry["key"] == "Fennmoor.DataStorageExplosion")
            for (const auto& row : entry["value"]) ids.insert(row["explosionId"].get<std::string>());
        if (entry["key"] == "Fennmoor.DataStorageVehicle")
            for (const auto& row : entry["value"]) wanted.insert(row["explosionId"].get<std::string>());
    }
    // The comparison is exact in both directions: a new explosion row fails here until its id
    // joins this list, and so does a removed one.
    EXPECT_EQ(ids, (std::set<std::string>{"Small", "Medium", "Large", "Tapsplosion"}));
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        MiniGame::MiniGameVfxType effect{};
        // The enum name is the row's id behind a prefix, so "Small" has to parse as
        // "ExplosionSmall".
        EXPECT_TRUE(sys::EnumTryParse("Explosion" + id, effect));
        MiniGame::MiniGameSceneSoundType sound{};
        // This also demands an absence: "ExplosionTapsplosion" must not parse as a sound, while
        // the other three ids must.
        EXPECT_EQ(sys::EnumTryParse("Explosion" + id, sound), id != "Tapsplosion");
    }
    for (const auto& id : wanted) EXPECT_TRUE(ids.count(id)) << id;
}

// The traffic loads a vehicle's model through the asset mapping's "vehicle" rows: each vehicle row
// needs one, naming a template that content/ has.
TEST(GameContent, EveryVehicleRowHasAMappedModel) {
    const auto data = nlohmann::json::parse(GameContent("Resources/Data/data_application.json"));
    const auto mapping = nlohmann::json::parse(GameContent("Resources/Data/data_assetmapping.json"));
    std::vector<std::string> vehicles;
    for (const auto& entry : data["mapEntryList"])
        if (entry["key"] == "Fennmoor.DataStorageVehicle")
            for (const auto& row : entry["value"]) vehicles.push_back(row["id"].get<std::string>());
    // An empty vehicle table would let the loop at the end pass with nothing checked.
    ASSERT_FALSE(vehicles.empty());
    // Searches depth first for the first object whose "vehicle" member has "Values", so the test
    // does not depend on how deeply the mapping nests it. It is a std::function because the lambda
    // calls itself. The returned pointer points into the searched document, so mapping must
    // outlive rows.
    std::function<const nlohmann::json*(const nlohmann::json&)> findVehicleRows = [&](const nlohmann::json& node) -> const nlohmann::json* {
        if (node.is_object()) {
            if (node.contains("vehicle") && node["vehicle"].contains("Values")) return &node["vehicle"]["Values"];
            for (const auto& item : node.items())
                if (const auto* found = findVehicleRows(item.value())) return found;
        } else if (node.is_array()) {
            for (const auto& item : node)
                if (const auto* found = findVehicleRows(item)) return found;
        }
        return nullptr;
    };
    const nlohmann::json* rows = findVehicleRows(mapping);
    ASSERT_NE(rows, nullptr);
    for (const auto& id : vehicles) {
        SCOPED_TRACE(id);
        // This has to stop the test: the const operator[] on the next line has no fallback for a
        // missing key.
        ASSERT_TRUE(rows->contains(id));
        const std::string name = (*rows)[id]["Name"].get<std::string>();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(fm_support::SourceDir()) / "content/templates" /
                                            (name + ".template.json")))
            << name;
    }
}

// GoogleTest wants one fixture class per suite, so these tests cannot share the GameContent suite,
// whose tests use plain TEST.
class GameSceneContentTest : public GameRulesTest {};

TEST_F(GameSceneContentTest, TheGameSceneHasParkedCarsAPropAndTheControls) {
    const std::string file = "scenes/GameAssets.scene.json";
    roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(GameContent(file), file),
                                       engine::Scenes::GetActiveScene());
    // The frame lets the freshly built components start up before their cached bodies and states
    // are read.
    Step();
    int parked = 0, props = 0, controls = 0;
    for (engine::SceneObject* root : roots) {
        for (auto* car : root->GetComponentsInChildren<MiniGame::MiniGameParkedVehicleDamage>(true)) {
            EXPECT_EQ(car->MaxDamage(), 70.0f);
            EXPECT_EQ(car->ExplosionID(), "Small");
            EXPECT_TRUE(car->cachedRigidbody);
            ++parked;
        }
        for (auto* prop : root->GetComponentsInChildren<MiniGame::MiniGamePropDamage>(true)) {
            EXPECT_TRUE(prop->cachedRigidbody->isKinematic());
            // Stops here on a wrong size, since the next line indexes element 0.
            ASSERT_EQ(prop->objectsToEnableOnMaxDamage.size(), 1u);
            EXPECT_FALSE(prop->objectsToEnableOnMaxDamage[0]->activeSelf());
            ++props;
        }
        // One total covers the three kinds of control, so the 3 expected below is their sum over
        // all roots.
        controls += static_cast<int>(root->GetComponentsInChildren<GameTrafficLightControl>(true).size() +
                                     root->GetComponentsInChildren<LaneFullTimer>(true).size() +
                                     root->GetComponentsInChildren<LaneFullHornController>(true).size());
    }
    EXPECT_EQ(parked, 2);
    EXPECT_EQ(props, 1);
    EXPECT_EQ(controls, 3);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// The onboarding data names "tap_to_switch" for the first game.
TEST_F(GameSceneContentTest, TheGameScenesScriptAsksForTheFourScriptStagesThroughTheControllersOperations) {
    const std::string file = "scenes/GameAssets.scene.json";
    roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(GameContent(file), file),
                                       engine::Scenes::GetActiveScene());
    Step();
    MiniGameAutoController* controller = nullptr;
    FennModeController* fenn = nullptr;
    for (engine::SceneObject* root : roots) {
        if (!controller) controller = root->GetComponentInChildren<MiniGameAutoController>(false);
        if (!fenn) fenn = root->GetComponentInChildren<FennModeController>(true);
    }
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(fenn, nullptr);
    EXPECT_NE(fenn->tapLayerMask, 0);
    ASSERT_TRUE(controller->onboardingAnimation);
    ASSERT_TRUE(controller->trafficLightControl);
    auto clip = controller->onboardingAnimation->GetClip("tap_to_switch");
    ASSERT_TRUE(clip);
    // typeid on the dereferenced pointer gives the object's dynamic type, so a controller of a
    // derived class is looked up under its own entry.
    const sys::Type* type = sys::TypeRegistry::Instance().Find(typeid(*controller));
    ASSERT_NE(type, nullptr);
    int requests = 0, spawns = 0;
    for (const auto& event : clip->events()) {
        SCOPED_TRACE(event.functionName);
        // A request needs the game around it; the other operations run on their own.
        if (event.functionName == "RequestPlayerTapScreen") {
            ++requests;
            continue;
        }
        // Calls the operation by the name stored in the clip, so a misspelt or unregistered name
        // fails here. dynamic_cast to void* yields the address of the most derived object, which
        // is the one that matches the type found through typeid.
        EXPECT_TRUE(sys::Methods::Invoke(*type, dynamic_cast<void*>(controller), event.functionName, {}));
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a prefix test.
        if (event.functionName.rfind("Spawn", 0) == 0) ++spawns;
    }
    EXPECT_EQ(requests, 4);
    // Ties the controller's index to the script: each Spawn event must have moved it on by one
    // from zero.
    EXPECT_EQ(controller->nextVehicleSpawnIndex, spawns);
    // The script may not ask for more vehicles than the spawn order lists.
    EXPECT_LE(spawns, static_cast<int>(MiniGameAutoController::spawnVehicleOrder.size()));
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
