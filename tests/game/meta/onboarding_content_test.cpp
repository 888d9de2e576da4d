// The guide panel's UI scene and the HUD onboarding collections of content/ give the nodes the
// onboarding manager writes, and the onboarding sheet's towns build each plot once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"
#include "game/ui/panels/UiDataPanels.hpp"
#include "game/ui/panels/UiDataPanelsRegistration.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::MetaTests {
namespace {

// Brings up just the scene, asset and UI managers, which is enough to load a panel or clone an
// asset without the rest of the game's start.
class ContentInitialiser : public engine::ComponentT<ContentInitialiser, Quorvale::Initialiser> {
public:
    // Both pointers are filled in OnInitialise and are not owned here. The tests read them only
    // after SetUp has stepped a frame.
    Quorvale::Ui::UiManager* ui = nullptr;
    Quorvale::AssetManagement::AssetManager* assets = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::SceneManager>();
        assets = AcquireManager<Quorvale::AssetManagement::AssetManager>();
        ui = AcquireManager<Quorvale::Ui::UiManager>();
    }
};

// Loads from the source tree's own content folder, so these tests fail when an edit to the content
// drops a node that the code writes.
class OnboardingContentTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        // The lookup answers nullopt for every name, so it supplies no values and the content
        // folder comes from the Set below.
        settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", (std::filesystem::path(fm_support::SourceDir()) / "content").string());
        // Put in place before the base SetUp and before the scenes are registered, so both already
        // run with the content path set.
        scope = std::make_unique<engine::ScopedSettings>(settings);
        ExecutionTest::SetUp();
        RegisterGamePanelTypes();
        engine::Content::RegisterScenes();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<ContentInitialiser>();
        Step();
    }
    // The settings are released last, so the base teardown still runs under them. The scene
    // catalogue is static and would carry its entries into the next test if it were not cleared.
    void TearDown() override {
        ExecutionTest::TearDown();
        engine::SceneCatalog::Clear();
        scope.reset();
    }

    // Declared before scope, so even without TearDown the scope would be destroyed first and the
    // settings after it.
    std::shared_ptr<engine::Settings> settings;
    std::unique_ptr<engine::ScopedSettings> scope;
    ContentInitialiser* initialiser = nullptr;
};

TEST_F(OnboardingContentTest, TheGuidePanelSceneHasEveryNodeTheManagerWrites) {
    std::shared_ptr<OnboardingManager::Panel> opened;
    // The callback stores the panel in a local of the test, captured by reference, so opened stays
    // null until the load has finished.
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<OnboardingManager::Panel>>>(
        [&opened](std::shared_ptr<OnboardingManager::Panel> panel) { opened = std::move(panel); });
    initialiser->ui->Load<OnboardingManager::Panel>(OnboardingManager::PanelName, operation, nullptr, nullptr, false);
    // Loading takes an unknown number of frames. The loop stops as soon as the panel is there, and
    // the limit of 20 turns a load that never finishes into a failure with the collected reports
    // instead of a hang.
    for (int frame = 0; frame < 20 && !opened; ++frame) Step();
    ASSERT_NE(opened, nullptr) << ::testing::PrintToString(reports);
    const auto& data = opened->OnboardingData;
    ASSERT_NE(data, nullptr);
    // One expectation covers all ten nodes, so a failure says that one is missing but not which
    // one.
    EXPECT_TRUE(data->fadeAnimate && data->panelSelector && data->panelText && data->arrowTransform && data->arrowAnimate &&
                data->wholeScreenButton && data->characterImage && data->tipTransform && data->quadrantSelector &&
                data->tipArrowSelector);
}

TEST_F(OnboardingContentTest, TheHudCollectionsHoldTheOnboardingNode) {
    for (const char* name : {OnboardingManager::MapHudDataAsset, OnboardingManager::GameHudDataAsset}) {
        SCOPED_TRACE(name);
        std::shared_ptr<UiDataStorageNodeOnboarding> node;
        // The storage is a raw pointer used only inside the callback; the node is kept by shared
        // pointer. A null storage and a collection without the node both leave node null, so
        // either one runs out the 20 frames and fails below.
        auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<Quorvale::Ui::UiDataStorage*>>(
            [&node](Quorvale::Ui::UiDataStorage* storage) {
                if (storage) node = OnboardingManager::FindOnboardingNode(*storage);
            });
        initialiser->assets->CloneAsset<Quorvale::Ui::UiDataStorage>(name, operation);
        for (int frame = 0; frame < 20 && !node; ++frame) Step();
        ASSERT_NE(node, nullptr) << ::testing::PrintToString(reports);
        // Both HUDs use the same node type but fill different fields: four on the map, one in the
        // game. Each branch asks only for its own HUD's fields.
        if (std::string(name) == OnboardingManager::MapHudDataAsset) {
            EXPECT_TRUE(node->onboardingSelector && node->ringCanvasGroup && node->buttonCanvasGroup && node->chestsCanvasGroup);
        } else {
            EXPECT_TRUE(node->miniGameSelector);
        }
    }
}

// Each guided state resets the town to the onboarding's globals and then adds its own buildings:
// two of them on one plot would leave the map without its plots.
TEST(OnboardingContent, NoStateBuildsTwiceOnOnePlot) {
    // The sheet is parsed straight from disk, so this test needs neither the fixture nor a running
    // engine.
    const auto sheet = nlohmann::json::parse(engine::files::ReadAllText(
        std::filesystem::path(fm_support::SourceDir()) / "content/Resources/Data/onboarding_metadata_storage.json"));
    // Both point into sheet, which must outlive them. Null means the key was not found, and the
    // assertion after the loop then stops the test before they are used.
    const nlohmann::json* globals = nullptr;
    const nlohmann::json* states = nullptr;
    for (const auto& entry : sheet.at("mapEntryList")) {
        if (entry.at("key") == "Fennmoor.DataStorageGlobal") globals = &entry.at("value").at(0);
        if (entry.at("key") == "Fennmoor.DataStorageOnboarding") states = &entry.at("value").at(0).at("stateList");
    }
    ASSERT_TRUE(globals && states);
    ASSERT_FALSE(states->empty());
    for (std::size_t i = 0; i < states->size(); ++i) {
        // A new set for each state, because the same plot may be built in different states. Within
        // one state a second insert of the same junction and location returns false, and the
        // message names the state and the building.
        std::set<std::pair<int, int>> plots;
        const auto place = [&](const nlohmann::json& building) {
            EXPECT_TRUE(plots.insert({building.at("junction").get<int>(), building.at("location").get<int>()}).second)
                << "state " << i << ": " << building.at("id") << " on a plot already built";
        };
        // The global buildings go in first, so a clash with them is reported on the state's own
        // building. A missing list counts as empty.
        for (const auto& building : globals->value("defaultBuildings", nlohmann::json::array())) place(building);
        for (const auto& building : (*states)[i].value("buildingList", nlohmann::json::array())) place(building);
    }
}

}  // namespace
}  // namespace Fennmoor::MetaTests
