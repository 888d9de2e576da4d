// The junction game's physics content: every explosion row names an effect (and, but for the tap
// explosion, a sound), every vehicle's explosion has a row, and the Game scene's parked cars, prop
// and controls build with their damage values.
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/content/files.hpp"
#include "engine/lang/enum.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "tests/game/junction/game_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

std::string GameContent(const std::string& relative) {
    return engine::files::ReadAllText(std::filesystem::path(fm_support::SourceDir()) / "content" / relative);
}

TEST(GameContent, EveryExplosionRowNamesItsEffectAndEveryVehicleARow) {
    const auto data = nlohmann::json::parse(GameContent("Resources/Data/data_application.json"));
    std::set<std::string> ids, wanted;
    for (const auto& entry : data["mapEntryList"]) {
        if (entry["key"] == "Fennmoor.DataStorageExplosion")
            for (const auto& row : entry["value"]) ids.insert(row["explosionId"].get<std::string>());
        if (entry["key"] == "Fennmoor.DataStorageVehicle")
            for (const auto& row : entry["value"]) wanted.insert(row["explosionId"].get<std::string>());
    }
    EXPECT_EQ(ids, (std::set<std::string>{"Small", "Medium", "Large", "Tapsplosion"}));
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        MiniGame::MiniGameVfxType effect{};
        EXPECT_TRUE(sys::EnumTryParse("Explosion" + id, effect));
        MiniGame::MiniGameSceneSoundType sound{};
        EXPECT_EQ(sys::EnumTryParse("Explosion" + id, sound), id != "Tapsplosion");
    }
    for (const auto& id : wanted) EXPECT_TRUE(ids.count(id)) << id;
}

class GameSceneContentTest : public GameRulesTest {};

TEST_F(GameSceneContentTest, TheGameSceneHasParkedCarsAPropAndTheControls) {
    const std::string file = "scenes/Game.scene.json";
    roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(GameContent(file), file),
                                       engine::Scenes::GetActiveScene());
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
            ASSERT_EQ(prop->objectsToEnableOnMaxDamage.size(), 1u);
            EXPECT_FALSE(prop->objectsToEnableOnMaxDamage[0]->activeSelf());
            ++props;
        }
        controls += static_cast<int>(root->GetComponentsInChildren<GameTrafficLightControl>(true).size() +
                                     root->GetComponentsInChildren<LaneFullTimer>(true).size() +
                                     root->GetComponentsInChildren<LaneFullHornController>(true).size());
    }
    EXPECT_EQ(parked, 2);
    EXPECT_EQ(props, 1);
    EXPECT_EQ(controls, 3);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
