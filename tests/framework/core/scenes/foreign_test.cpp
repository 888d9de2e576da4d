// Scenes that the engine loads without the scene manager: without an initialiser every manager
// ends with the registry; with one, its initialiser takes over and the scene manager runs its
// prepare and load steps.
#include "tests/framework/core/scenes/test_support.hpp"

namespace Quorvale::testing {
namespace {

using ::testing::ElementsAre;

class ForeignSceneTest : public ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        RegisterInitialiserScene("Landing");
        RegisterInitialiserScene("Elsewhere");
        RegisterPlainScene("Bare");
        StartFirstScene("Landing");
        StepUntilIdle();
        Step();
        TakeTrace();
    }
    void LoadDirectly(const std::string& name) {
        auto load = engine::Scenes::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        for (int i = 0; i < 10 && !load->isDone(); ++i) Step();
        ASSERT_TRUE(load->isDone());
    }
};

TEST_F(ForeignSceneTest, WithoutAnInitialiserNoManagerIsLeft) {
    engine::Ref<SceneManager> manager = Scenes();
    engine::Ref<HoldingManager> holder;
    {
        HoldingManager* found = nullptr;
        ASSERT_TRUE(Registry()->TryGetManager(found));
        holder = found;
    }
    engine::Ref<ManagerRoot> registry = Registry();
    LoadDirectly("Bare");
    Step(2);
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_FALSE(manager);
    EXPECT_FALSE(holder);
    EXPECT_FALSE(registry);
    EXPECT_EQ(Registry(), nullptr);
    // The landing scene itself is not touched; only the managers ended.
    EXPECT_TRUE(engine::Scenes::GetSceneByName("Landing").IsValid());
}

TEST_F(ForeignSceneTest, WithAnInitialiserItsStepsRunAndTheTransitionIsAnnounced) {
    engine::Ref<SceneManager> manager = Scenes();
    LoadDirectly("Elsewhere");
    // Nothing of the scene manager's own runs this change: it waits for the scene's load step.
    for (int i = 0; i < 20 && manager->PreviousSceneName() != std::optional<std::string>("Elsewhere"); ++i) Step();
    Step();
    ASSERT_TRUE(reports.empty()) << reports.front();
    ASSERT_TRUE(manager);
    EXPECT_EQ(Scenes(), manager.get());
    EXPECT_EQ(manager->CurrentScene().name(), "Elsewhere");
    EXPECT_THAT(Only(TakeTrace(), {"Landing.", "Elsewhere.", "NotificationSceneTransitionComplete"}),
                ElementsAre("Landing.OnDeactivate", "Elsewhere.OnInitialise", "Elsewhere.OnActivate",
                            "Elsewhere.PrepareLoadAssets",
                            "NotificationSceneTransitionComplete Landing -> Elsewhere busy=false",
                            "Elsewhere.OnSceneInitialisationComplete"));
    // Whoever loaded it unloads the old scene: the scene manager did not.
    EXPECT_TRUE(engine::Scenes::GetSceneByName("Landing").IsValid());
}

TEST_F(ForeignSceneTest, TheManagersOwnLoadsAreNotForeign) {
    engine::Ref<SceneManager> manager = Scenes();
    bool completed = false;
    manager->LoadSceneAdditive("Bare", [&completed](std::shared_ptr<IScene> scene) { completed = scene != nullptr; },
                               nullptr);
    Step(5);
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(manager);
    EXPECT_NE(Registry(), nullptr);
}

}  // namespace
}  // namespace Quorvale::testing
