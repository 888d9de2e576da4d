// The configuration manager through real scene changes: made and loaded by the first scene that
// acquires it, carried over, and gone (with Instance) when a scene no longer acquires it.
#include "tests/framework/data/config/test_support.hpp"

#include "engine/core/scene/scene.hpp"
#include "framework/data/config/ConfigurationManager.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace {

using Quorvale::Configuration::ConfigurationManager;
using Quorvale::testing::ScriptedInitialiser;

// Runs the manager tests' scene machinery inside the configuration fixture's folders.
class ConfigManagerTest : public config_test::ConfigTest {
protected:
    struct Scenes : Quorvale::testing::ManagersTest {
        void TestBody() override {}
        using ManagersTest::ChangeScene;
        using ManagersTest::FirstScene;
        using ManagersTest::RegisterScene;
        using ManagersTest::reports;
        using ManagersTest::SetUp;
        using ManagersTest::TearDown;
    };
    ConfigManagerTest() { scenes.SetUp(); }
    ~ConfigManagerTest() override { scenes.TearDown(); }
    Scenes scenes;
};

// The application's kind of initialiser: the framework's configuration initialiser, nothing more.
class AppInitialiser : public engine::ComponentT<AppInitialiser, Quorvale::Utilities::Hierarchy::ConfigurationInitialiser> {};

// Another registry key, so that a second configuration manager can be made while one is live.
struct SecondKey {};

TEST_F(ConfigManagerTest, MadeOnceCarriedOverAndClearedWhenShutDown) {
    ConfigurationManager* acquired[2] = {nullptr, nullptr};
    Scenes::RegisterScene("First", [&](ScriptedInitialiser& i) { acquired[0] = i.AcquireManager<ConfigurationManager>(); });
    Scenes::RegisterScene("Second", [&](ScriptedInitialiser& i) { acquired[1] = i.AcquireManager<ConfigurationManager>(); });
    Scenes::RegisterScene("Bare", [](ScriptedInitialiser&) {});

    EXPECT_EQ(ConfigurationManager::Instance(), nullptr);
    scenes.FirstScene("First");
    ASSERT_NE(acquired[0], nullptr);
    EXPECT_EQ(ConfigurationManager::Instance(), acquired[0]);
    auto config = acquired[0]->userConfiguration();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(engine::files::Exists(UserDeltasFile()));

    scenes.ChangeScene("Second");
    EXPECT_EQ(acquired[1], acquired[0]);
    EXPECT_EQ(ConfigurationManager::Instance()->userConfiguration(), config);  // never reloaded

    scenes.ChangeScene("Bare");
    scenes.ChangeScene("Bare");
    EXPECT_EQ(ConfigurationManager::Instance(), nullptr);
    EXPECT_TRUE(scenes.reports.empty());
}

TEST_F(ConfigManagerTest, TheConfigurationInitialiserAcquiresTheManagerInEveryScene) {
    for (const char* name : {"Landing", "Map"}) {
        engine::SceneCatalog::Register(name, [name](engine::Scene scene) {
            scene.CreateObject(std::string(name) + " Initialiser")->AddComponent<AppInitialiser>();
        });
    }
    scenes.FirstScene("Landing");
    ConfigurationManager* live = ConfigurationManager::Instance();
    ASSERT_NE(live, nullptr);
    auto* first = engine::Scenes::GetActiveScene().GetRootObjects().front()->GetComponent<AppInitialiser>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ConfigurationManager::Of(*first), live);
    EXPECT_EQ(UserDeltasOnDisk()->name(), "User Deltas");

    scenes.ChangeScene("Map");
    EXPECT_EQ(ConfigurationManager::Instance(), live);
    EXPECT_TRUE(scenes.reports.empty()) << scenes.reports.front();
}

TEST_F(ConfigManagerTest, ASecondLiveManagerIsRefusedAndGetsNoConfiguration) {
    ConfigurationManager* second = nullptr;
    std::string refusal;
    Scenes::RegisterScene("Two", [&](ScriptedInitialiser& i) {
        i.AcquireManager<ConfigurationManager>();
        try {
            second = i.AcquireManager<ConfigurationManager>(typeid(SecondKey));
        } catch (const sys::InvalidOperationException& e) {
            refusal = e.what();
        }
    });
    scenes.FirstScene("Two");
    ASSERT_NE(ConfigurationManager::Instance(), nullptr);
    EXPECT_NE(ConfigurationManager::Instance()->userConfiguration(), nullptr);
    // The refusal leaves the acquisition, so the second manager is never handed out.
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(refusal.find("already live"), std::string::npos) << refusal;
}

TEST_F(ConfigManagerTest, ALoadErrorLeavesNoConfigurationBehind) {
    engine::files::EnsureDirectory(UserDeltasFile().parent_path());
    engine::files::WriteAllText(UserDeltasFile(), R"({"name":"U","valuesByKey":{"Audio":true}})");
    Scenes::RegisterScene("Broken", [](ScriptedInitialiser& i) { i.AcquireManager<ConfigurationManager>(); });
    scenes.FirstScene("Broken");
    EXPECT_EQ(ConfigurationManager::Instance(), nullptr);
    EXPECT_FALSE(scenes.reports.empty());  // reported by the engine, not a crash
}

}  // namespace
