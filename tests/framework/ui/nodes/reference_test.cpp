// Images and templates loaded by asset name through the asset manager, a frame later.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/framework/ui/nodes/ui_host.hpp"
#include "tests/support/temp_folder.hpp"

using namespace Quorvale::Ui;
namespace fs = std::filesystem;

namespace {

// Hands the fixture an asset manager. The pointer stays null until OnInitialise has run, so a null
// there tells SetUp that the component was never initialised.
class AssetsInitialiser : public engine::ComponentT<AssetsInitialiser, Quorvale::Initialiser> {
public:
    Quorvale::AssetManagement::AssetManager* assets = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        assets = AcquireManager<Quorvale::AssetManagement::AssetManager>();
    }
};

// Writes two small templates to a temporary content folder, gets an asset manager through a scene
// component and gives it to the UI host. The tests then call SetReference on a node and use Step()
// to let the load finish.
class UiReferenceNodes : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        fs::create_directories(folder.path() / "content" / "templates");
        // Each file describes one object whose sprite is named after it, so "gem" yields
        // "gem_sprite", the name the image test looks for.
        for (const char* name : {"coin", "gem"}) {
            engine::files::WriteAllText(
                folder.path() / "content" / "templates" / (std::string(name) + ".template.json"),
                std::string(R"({"format":1,"objects":[{"name":")") + name +
                    R"(","components":[{"type":"Quorvale.Ui.SpriteReference","values":{"sprite":{"name":")" + name +
                    R"(_sprite"}}}]}]})");
        }
        // The lookup callback answers nullopt to any name, so the content folder comes from the
        // Set call below.
        settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", (folder.path() / "content").string());
        scope = std::make_unique<engine::ScopedSettings>(settings);

        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<AssetsInitialiser>();
        // The component is initialised during this step; reading its pointer earlier would give
        // null.
        Step();
        ASSERT_NE(initialiser->assets, nullptr);
        // The host must hold the manager before Initialise passes the host to the asset.
        host.assets = initialiser->assets;
        asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(R"({"mapEntryList":[
            {"key":"Quorvale.Ui.UiDataStorageNodeImageReference","value":[{"identifier":"icon"}]},
            {"key":"Quorvale.Ui.UiDataStorageNodePrefabReference","value":[{"identifier":"effect"}]}]})"));
        asset->Initialise(nullptr, &host);
        icon = asset->FindDataStorageNode<UiDataStorageNodeImageReference>("icon");
        effect = asset->FindDataStorageNode<UiDataStorageNodePrefabReference>("effect");
    }
    void TearDown() override {
        asset->Shutdown();
        ExecutionTest::TearDown();
    }

    test_support::TempFolder folder{"fm-ui-refs"};
    std::shared_ptr<engine::Settings> settings;
    // Declared after folder and settings, so it is destroyed before both of them.
    std::unique_ptr<engine::ScopedSettings> scope;
    ui_test::TestHost host;
    std::shared_ptr<UiDataStorageAsset> asset;
    std::shared_ptr<UiDataStorageNodeImageReference> icon;
    std::shared_ptr<UiDataStorageNodePrefabReference> effect;
};

TEST_F(UiReferenceNodes, AnImageArrivesOnceAndANewNameCancelsThePendingLoad) {
    icon->SetReference("coin");
    auto first = icon->handle;
    icon->SetReference("coin");
    EXPECT_EQ(icon->handle, first);
    icon->SetReference("gem");
    // The local copy keeps the replaced loader alive, so its cancelled state can still be read.
    EXPECT_TRUE(std::dynamic_pointer_cast<Quorvale::AssetManagement::AssetManager::ResourceAssetLoader>(first)->Cancelled());
    EXPECT_FALSE(icon->sprite.Assigned());
    Step();
    ASSERT_TRUE(icon->sprite.Assigned());
    EXPECT_EQ(icon->sprite.Value()->name, "gem_sprite");
    // A finished load also clears the handle, so a non-null handle means a load is pending.
    EXPECT_EQ(icon->handle, nullptr);
}

TEST_F(UiReferenceNodes, AFailedLoadLeavesTheNodeUnset) {
    icon->SetReference("coin");
    Step();
    ASSERT_TRUE(icon->sprite.Assigned());
    // No template of this name was written. The failure clears the sprite left from "coin" and the
    // reference too.
    icon->SetReference("missing");
    Step();
    EXPECT_FALSE(icon->sprite.Assigned());
    EXPECT_FALSE(icon->imageReference.Assigned());

    std::vector<std::string> loaded;
    effect->onLoaded.Subscribe([&](engine::SceneObject* object) { loaded.push_back(object ? object->name() : "null"); });
    effect->SetReference("missing");
    Step();
    EXPECT_FALSE(effect->prefab.Assigned());
    // Unlike the image node, the prefab node keeps the name that failed.
    EXPECT_EQ(effect->prefabReference.Value(), "missing");
    effect->SetReference("coin");
    Step();
    ASSERT_TRUE(effect->prefab.Assigned());
    EXPECT_EQ(effect->prefab.Value()->name(), "coin");
    // The failed load raised no event; otherwise "null" or another name would come before "coin".
    EXPECT_EQ(loaded, std::vector<std::string>{"coin"});
}

TEST_F(UiReferenceNodes, ShutdownCancelsAPendingLoad) {
    icon->SetReference("coin");
    auto pending = icon->handle;
    asset->Shutdown();
    EXPECT_TRUE(std::dynamic_pointer_cast<Quorvale::AssetManagement::AssetManager::ResourceAssetLoader>(pending)->Cancelled());
    Step();
    EXPECT_FALSE(icon->sprite.Assigned());
    // TearDown shuts the asset down again, so it is brought back up first.
    asset->Initialise(nullptr, &host);
}

}  // namespace
