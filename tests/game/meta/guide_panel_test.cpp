// The guide panel: pausing and restoring the time scale, what a step row points at and switches
// off, and the panel tips' screens.
#include <gtest/gtest.h>

#include "framework/core/managers/IScene.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"
#include "tests/game/meta/meta_fixture.hpp"

namespace Fennmoor::MetaTests {
namespace {

using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

// A UI scene known by its name only.
class NamedScene : public Quorvale::IScene {
public:
    explicit NamedScene(std::string sceneName) : name(std::move(sceneName)) {}
    std::string Name() const override { return name; }
    std::vector<engine::SceneObject*> RootGameObjectList() const override { return {}; }
    void TransferRootGameObjects(const std::vector<engine::SceneObject*>&) override {}
    engine::SceneObject* CreateGameObject() override { return nullptr; }
    engine::SceneObject* CreateGameObject(const std::string&) override { return nullptr; }
    void Unload(bool) override {}
    void Persist() override {}
    std::string name;
};

class GuidePanelTest : public MetaSceneTest {
public:
    void SetUp() override {
        MetaSceneTest::SetUp();
        Store(State::BuildFirstBuilding);
        Enter(true);
        ArriveInScene();
        data = std::make_shared<UiDataPanelOnboarding>();
        data->fadeAnimate = std::make_shared<Animate>();
        guide().OnboardingData = data;
        engine::Time::SetTimeScale(1.0);
    }
    OnboardingManager::Panel& guide() { return *scene->onboarding->panel; }
    bool Shown() const { return data->fadeAnimate->AnimateState() == Animate::State::Forward; }
    static OnboardingManager::UiPanel UiPanel(const std::string& name) {
        return std::make_shared<Quorvale::Ui::UiManager::Panel>(std::make_shared<NamedScene>(name), nullptr);
    }
    std::shared_ptr<UiDataPanelOnboarding> data;
};

TEST_F(GuidePanelTest, APausingShowIsUndoneByHideAndOnlyThen) {
    using PanelMode = OnboardingManager::PanelMode;
    guide().Show(PanelMode::BottomLeft, "loc_x", "", true, nullptr, true, OnboardingManager::WholeScreenBehaviour::NextState);
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    EXPECT_TRUE(Shown());
    guide().Hide();
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_FALSE(Shown());
    // A panel that did not pause leaves the time scale as it finds it.
    engine::Time::SetTimeScale(0.5);
    guide().Show(PanelMode::BottomLeft, "loc_x", "", false, nullptr, true, OnboardingManager::WholeScreenBehaviour::NextState);
    guide().Hide();
    EXPECT_EQ(engine::Time::timeScale(), 0.5);
}

TEST_F(GuidePanelTest, AStepRowPointsAndSwitchesPlots) {
    struct Case {
        const char* name;
        bool buildMenu;
        int junction;
        int plot;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"the build menu: junction 0's plots off", true, -1, -1, {"plot 0/0 off", "plot 0/1 off", "plot 0/2 off", "plot 0/3 off"}},
        {"nothing to point at", false, -1, -1, {}},
        {"a junction: its four plots off", false, 2, -1,
         {"plot 2/0 off", "plot 2/1 off", "plot 2/2 off", "plot 2/3 off", "DisableRadialTouchDismiss", "DisableDecorationRadialTouchDismiss"}},
        {"a plot: only that one stays on", false, 1, 2,
         {"plot 1/0 off", "plot 1/1 off", "plot 1/2 on", "plot 1/3 off", "DisableRadialTouchDismiss", "DisableDecorationRadialTouchDismiss"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataStorageOnboarding::State row;
        row.panelMode = OnboardingManager::PanelMode::TopLeft;
        row.pointAtBuildMenu = c.buildMenu;
        row.pointAtJunction = c.junction;
        row.pointAtBuilding = c.plot;
        scene->map->calls.clear();
        scene->onboarding->ProcessPanelState(row);
        EXPECT_EQ(scene->map->calls, c.calls);
        EXPECT_TRUE(Shown()) << "the speech shows with or without a target";
    }
}

TEST_F(GuidePanelTest, PanelTipsAreKeyedByScreenAndTheLastClosedScreenHidesThePanel) {
    auto& flow = *scene->onboarding;
    auto buildMenu = UiPanel("BuildMenu");
    flow.CheckPanelTip(buildMenu, "BuildMenu", MiniGameAutoStage::None);
    EXPECT_EQ(flow.tipPanelSet, (std::set<std::string>{"BuildMenu"}));
    // The sheet's second row for the same screen is the one a later check starts: never the
    // same row twice in a row.
    ASSERT_TRUE(flow.currentTip);
    EXPECT_EQ(flow.currentTip->identifier, "build_menu_tip");
    flow.CheckPanelTip(buildMenu, "BuildMenu", MiniGameAutoStage::None);
    EXPECT_EQ(flow.currentTip->identifier, "build_menu_second");

    // The radial's tip: its panel's name with "/radial", in the step of the sheet's row.
    Store(State::SecondOpenChest);
    flow.Trigger(NotificationBuildingRadial(UiPanel("BuildingRadial"), NotificationBuildingRadial::RadialMode::Opened, "b1"));
    EXPECT_EQ(flow.tipPanelSet, (std::set<std::string>{"BuildMenu", "BuildingRadial/radial"}));
    EXPECT_EQ(flow.currentTip->identifier, "radial_tip");

    guide().Show(OnboardingManager::PanelMode::Tip, "loc_tip", "", false, nullptr, true, OnboardingManager::WholeScreenBehaviour::NextState);
    flow.TipPanelClosed("BuildMenu");
    EXPECT_TRUE(Shown()) << "the radial's tip still shows";
    flow.Trigger(NotificationBuildingRadial(UiPanel("BuildingRadial"), NotificationBuildingRadial::RadialMode::Closed, std::nullopt));
    EXPECT_TRUE(flow.tipPanelSet.empty());
    EXPECT_FALSE(Shown()) << "hidden when the last tip screen closed";
}

// The scene transition's block, and a panel tip's during its delay, end with the scene: a
// routine stopped by the manager's deactivation releases what it holds.
TEST_F(MetaSceneTest, InputBlocksAreReleasedWhenTheSceneGoes) {
    MetaInitialiser::withUi = true;
    Store(State::BuildFirstBuilding);
    Enter(true);
    ASSERT_NE(scene->ui, nullptr);
    scene->onboarding->ProcessSceneChange();
    scene->onboarding->Trigger(Quorvale::NotificationSceneTransitionComplete(std::nullopt, "Map"));
    EXPECT_EQ(scene->ui->BlockInputReferenceCount(), 1) << "blocked until the next frame";
    Step(2);
    EXPECT_EQ(scene->ui->BlockInputReferenceCount(), 0) << "released after the set-up";

    // A tip waiting out its delay holds a block; the scene goes before the delay ends.
    auto flow = scene->onboarding;
    scene->data->Onboarding()->tipList.front().delay = 30.0f;
    flow->CheckPanelTip(std::make_shared<Quorvale::Ui::UiManager::Panel>(nullptr, nullptr), "BuildMenu", MiniGameAutoStage::None);
    Step(2);
    EXPECT_EQ(scene->ui->BlockInputReferenceCount(), 1) << "the tip's delay";
    auto* ui = scene->ui;
    scene->onboarding->Trigger(Quorvale::NotificationSceneTransitionComplete(std::nullopt, "Map"));
    EXPECT_EQ(ui->BlockInputReferenceCount(), 2);
    ChangeScene(false);
    EXPECT_EQ(scene->ui, ui) << "carried over";
    EXPECT_EQ(ui->BlockInputReferenceCount(), 0) << "no block outlives the scene";
}

}  // namespace
}  // namespace Fennmoor::MetaTests
