/*
 * Scene text travels through the engine's scene catalogue and asynchronous loading, so its
 * components are created as parts of a loaded scene and not by hand. PanelScene wraps a list of
 * children into such a text, and BuildPanel registers it, steps frames until the load is done and
 * then initialises the panel's storages with the host of the base fixture. Child and PanelNode
 * look things up in the panel that comes back. A test steps at least one more frame after
 * BuildPanel before it reads what the populators wrote.
 */
#pragma once
// Fixture of the scene-authoring tests: a panel built from a scene file's text, its storages read
// from tests/framework/ui/content and initialised as the UI manager does on arrival.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "framework/ui/UiPanel.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"

namespace populator_test {

// A scene of one root panel over the UI asset, with the children given (an array's contents).
inline std::string PanelScene(const std::string& asset, const std::string& children) {
    // Both arguments are pasted in unescaped. The children are comma-separated objects without the
    // surrounding brackets, and an empty string gives a panel without children.
    return R"({ "format": 1, "objects": [ { "name": "Panel", "components": [
        { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Canvas" },
        { "type": "Quorvale.Ui.UiPanel", "values": { "dataStorage": { "path": "", "asset": ")" +
           asset + R"(" } } } ],
      "children": [ )" + children + " ] } ] }";
}

class ScenePanelTest : public PopulatorTest {
protected:
    void SetUp() override {
        // The callback answers nullopt for every name, so "content" below is the only value that
        // this fixture supplies.
        settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", (std::filesystem::path(fm_support::SourceDir()) / "tests/framework/ui/content").string());
        scope = std::make_unique<engine::ScopedSettings>(settings);
        // The settings are in scope before the base resets the runtime and runs its first frame.
        PopulatorTest::SetUp();
        host.converter = &brackets;
    }
    void TearDown() override {
        // The reverse of SetUp: the asset and the runtime go down while the settings are still in
        // scope.
        PopulatorTest::TearDown();
        scope.reset();
    }
    // Builds the panel of the scene text and initialises its storages.
    Quorvale::Ui::UiPanel* BuildPanel(const std::string& sceneText) {
        engine::SceneObject* root = nullptr;
        // The callback takes root by reference and the text by copy. It runs during the frames
        // stepped below, while root is still alive, and at(0) throws if the text has no root
        // object.
        engine::SceneCatalog::Register("uiscene_populated", [&root, sceneText](engine::Scene scene) {
            root = engine::SceneFormat::Build(engine::SceneFormat::Parse(sceneText, "panel.scene.json"), scene).at(0);
        });
        auto load = engine::Scenes::LoadSceneAsync("uiscene_populated", engine::LoadSceneMode::Additive);
        for (int i = 0; i < 5 && !load->isDone(); ++i) Step();
        EXPECT_TRUE(load->isDone());
        // Clearing the catalogue drops the callback, which would otherwise keep a reference to the
        // local root after this function returns.
        engine::SceneCatalog::Clear();
        // Root stays null when the callback did not run or threw. The caller then gets null after
        // the failed expectation above, or an exception report in the base's sink.
        if (!root) return nullptr;
        auto* panel = root->GetComponent<Quorvale::Ui::UiPanel>();
        panel->PrimaryDataStorage()->Initialise(nullptr, &host);
        for (const auto& storage : *panel->SecondaryDataStorage()) storage->Initialise(nullptr, &host);
        return panel;
    }
    // Looks at direct children only and returns the first one of that name, or null. Most callers
    // dereference the result at once, so a wrong name crashes the test instead of failing it.
    static engine::SceneObject* Child(Quorvale::Ui::UiPanel* panel, const char* name) {
        for (int i = 0; i < panel->transform().childCount(); ++i) {
            auto& object = panel->transform().GetChild(i)->sceneObject();
            if (object.name() == name) return &object;
        }
        return nullptr;
    }
    template <class TNode>
    std::shared_ptr<TNode> PanelNode(Quorvale::Ui::UiPanel* panel, const std::string& id) {
        // Searches the primary storage only; a node of a secondary storage is not found here. A
        // miss is reported but still returns null.
        auto node = panel->PrimaryDataStorage()->UiAsset()->FindDataStorageNode<TNode>(id);
        EXPECT_NE(node, nullptr) << id;
        return node;
    }
    std::shared_ptr<engine::Settings> settings;
    std::unique_ptr<engine::ScopedSettings> scope;
    ui_test::BracketConverter brackets;
};

}  // namespace populator_test
