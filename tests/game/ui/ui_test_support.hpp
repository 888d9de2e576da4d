#pragma once
// Shared fixture of the game UI tests: the data manager's test sheets in a content folder of the
// test's own, patched per test, with the panel fixtures of tests/game/ui/content beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/source_dir.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "tests/game/data/manager/test_support.hpp"

namespace Fennmoor::UiTests {

// Acquires what every game UI test scene has, as the common initialiser does: the scene and asset
// managers, the data manager (with the onboarding stand-in it asks for). Subclasses add theirs.
class GameUiInitialiserBase : public Quorvale::Initialiser {
public:
    DataManager* dataManager = nullptr;

protected:
    GameUiInitialiserBase() = default;
    GameUiInitialiserBase(const GameUiInitialiserBase&) = default;
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::SceneManager>();
        AcquireManager<Quorvale::AssetManagement::AssetManager>();
        dataManager = AcquireManager<DataManager>();
        AcquireManager<DataTests::OnboardingManagerDouble>();
    }
};

class GameUiTest : public DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        content.InstallMainSheets();
    }
    void TearDown() override {
        DataManagerTest::TearDown();
        engine::SceneCatalog::Clear();
    }

    std::filesystem::path Content() const { return content.root() / "content"; }
    // Replaces the first `from` of the installed sheet with `to`.
    void Patch(const std::string& sheet, const std::string& from, const std::string& to) {
        const std::filesystem::path file = Content() / "Resources/Data" / sheet;
        std::string text = engine::files::ReadAllText(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << sheet;
        text.replace(at, from.size(), to);
        engine::files::WriteAllText(file, text);
    }
    // The panel fixtures and the default UI material, registered as the content's scenes.
    void InstallUiContent() {
        namespace fs = std::filesystem;
        fs::copy(fs::path(fm_support::SourceDir()) / "tests/game/ui/content", Content(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(fs::path(fm_support::SourceDir()) / "tests/framework/ui/content/templates", Content() / "templates",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        engine::Content::RegisterScenes();
    }
    // Frames until the condition holds (at most forty).
    template <class F>
    void StepUntil(F condition) {
        for (int frame = 0; frame < 40 && !condition(); ++frame) Step();
    }
};

}  // namespace Fennmoor::UiTests
