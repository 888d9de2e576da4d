/*
 * These tests load small panel scenes through the UI manager and compare the fixture's trace with
 * the exact sequence expected. Much of what they check hangs on the input blocker a load holds: it
 * is taken inside the Load call, goes one frame after a successful load, and is gone by the time a
 * failure or cancellation has been traced. While a blocker is held, open panels keep their
 * raycasters off. Frames are stepped by hand, so the number of Step calls between two expectations
 * is part of what is tested.
 */
#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/widgets.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/UiManager.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/framework/ui/ui_manager_fixture.hpp"

#include <filesystem>

namespace Quorvale::Ui {
namespace {

using engine::InputScript;
using Panel = UiManager::Panel;
using panel_test::TestUiManager;
using panel_test::UiManagerTest;

TEST_F(UiManagerTest, AShopPanelOpensTakesTapsInOrderAndCloses) {
    // The world behind the panel: a wide button across the lower half.
    engine::ui::Canvas* world = engine::ui::test::UiTest::MakeCanvas("World");
    // The tap at (100, 480) reaches this button at the end of the test, so the same tap while the
    // shop is open shows that the panel's shade takes the touch.
    auto* covered = engine::ui::test::UiTest::MakeWidget<engine::ui::Button>("Covered", world, {1000, 100}, {0, -480});
    covered->sceneObject().AddComponent<engine::ui::Image>();
    covered->onClick().Subscribe([this] { trace.push_back("click Covered"); });

    Open("uiscene_shop");
    // No frame has run yet: the blocker is already held when Load returns.
    EXPECT_TRUE(ui->InputBlocked());
    EXPECT_TRUE(ui->IsHandlingInput(0));
    StepUntilOpened(1);
    std::shared_ptr<Panel> shop = opened[0];
    // The occlusion test runs after the frame's updates, so it reports in the frame of the load.
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded uiscene_shop inert", "opened uiscene_shop", "occluded"}));
    EXPECT_TRUE(ui->IsScreenOccluded());
    EXPECT_TRUE(ui->InputBlocked());
    Step();  // the load's blocker goes one frame after the load
    EXPECT_FALSE(ui->InputBlocked());
    EXPECT_TRUE(RaycastersOn(*shop));
    Step();
    EXPECT_TRUE(Take().empty());  // the same result again raises nothing
    // The editing event system is gone; the manager's is the only one.
    EXPECT_EQ(engine::ui::EventSystem::current(), ui->UiEventSystem());

    // The objects are found by child index, so their order in uiscene_shop matters: 1 is the buy
    // button, 2 the toggle, 3 the list container and 4 the shared storage. Reordering the scene
    // breaks these lookups.
    engine::SceneObject* root = shop->Scene->RootGameObjectList().at(0);
    auto* buy = root->transform().GetChild(1)->GetComponent<engine::ui::Button>();
    buy->onClick().Subscribe([this] { trace.push_back("click Buy"); });
    auto* sound = root->transform().GetChild(2)->GetComponent<engine::ui::Toggle>();
    sound->onValueChanged().Subscribe([this](bool on) { trace.push_back(std::string("sound ") + (on ? "on" : "off")); });

    Tap(100, 480);  // on the shade, above the covered button
    Tap(540, 480);  // on the buy button's label
    Tap(540, 260);  // on the toggle's check mark
    // The manager's tap event comes before the widget's own callback. The toggle is not reported
    // as a pressable: its tap ends in a dash although its value changes.
    EXPECT_EQ(Take(), (std::vector<std::string>{"tap Shade / -", "tap Label / Buy", "click Buy", "tap Check / -", "sound on"}));
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(sound->graphic()->canvasRendererAlpha(), 1.0f);
    EXPECT_EQ(root->transform().GetChild(1)->GetChild(0)->GetComponent<engine::ui::Text>()->text(), "Buy");
    // The list container stacks its rows from its top (y 1260 on screen), 10 apart.
    auto row1 = root->transform().GetChild(3)->GetChild(1)->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Corner 1 is the top left. The second row starts 1260 - 1170 = 90 below the container's top:
    // 80 for the first row and 10 for the gap.
    EXPECT_TRUE(engine::ui::test::Near({row1[1].x, row1[1].y}, {240, 1170}));

    EXPECT_NE(shop->FindDataStorageNode<UiDataStorageNodeList>("rows"), nullptr);
    EXPECT_NE(shop->FindDataStorageNode<UiDataStorageNodeButton>("close"), nullptr);

    // Close raises its notification and takes the panel off the list within the call, while the
    // scene goes during the steps that follow. `shop` keeps the Panel object itself, so its Data
    // can still be read as null.
    ui->Close(shop);
    EXPECT_EQ(Take(), (std::vector<std::string>{"closed uiscene_shop (data live)"}));
    EXPECT_EQ(ui->Panels().Count(), 0);
    Step(2);
    EXPECT_EQ(shop->Data, nullptr);  // its scene is gone
    Tap(100, 480);  // the covered button is reachable again
    EXPECT_EQ(Take(), (std::vector<std::string>{"not occluded", "tap Covered / Covered", "click Covered"}));
    // The streamed part is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// The blockers are counted: 2 after both calls, 1 in the frame after the shop's load, 0 in the
// frame after the popup's. Both panels go live together at 0, however long the shop has been
// ready.
TEST_F(UiManagerTest, OverlappingLoadsReleaseInputOnlyWhenBothEnded) {
    Open("uiscene_shop");
    Open("uiscene_popup");
    EXPECT_EQ(ui->BlockInputReferenceCount(), 2);
    StepUntilOpened(1);
    std::shared_ptr<Panel> shop = opened[0];
    Step();  // the shop's blocker is gone, the popup still loads
    EXPECT_TRUE(ui->InputBlocked());
    EXPECT_FALSE(RaycastersOn(*shop));
    StepUntilOpened(2);
    // In the frame of the popup's load its own blocker still counts, so the shop stays inert for
    // one more frame.
    EXPECT_FALSE(RaycastersOn(*shop));
    Step();
    EXPECT_FALSE(ui->InputBlocked());
    EXPECT_TRUE(RaycastersOn(*shop));
    EXPECT_TRUE(RaycastersOn(*opened[1]));
    // "occluded" appears once, because the notification marks a change and the second panel covers
    // a screen that is already occluded.
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded uiscene_shop inert", "opened uiscene_shop", "occluded",
                                                "loaded uiscene_popup inert", "opened uiscene_popup"}));
    // Both list the shared storage: one asset, initialised by the first.
    auto shopShared = shop->Scene->RootGameObjectList().at(0)->transform().GetChild(4)->GetComponent<UiDataStorage>();
    auto popupShared = opened[1]->Scene->RootGameObjectList().at(0)->transform().GetChild(1)->GetComponent<UiDataStorage>();
    ASSERT_NE(shopShared, nullptr);
    ASSERT_NE(popupShared, nullptr);
    // Each scene has a UiDataStorage component of its own, but both lead to the same asset, so
    // state kept in that asset is shared between the panels.
    EXPECT_EQ(shopShared->UiAsset(), popupShared->UiAsset());
    EXPECT_EQ(shopShared->UiAsset()->Manager(), ui);
}

TEST_F(UiManagerTest, DeactivationClosesPanelsAndShutsSharedStoragesDown) {
    Open("uiscene_shop");
    StepUntilOpened(1);
    // Fetched while the panel is open, because the way to the asset leads through the objects of
    // its scene.
    auto shared = opened[0]->Scene->RootGameObjectList().at(0)->transform().GetChild(4)->GetComponent<UiDataStorage>()->UiAsset();
    ASSERT_EQ(shared->Manager(), ui);
    // Drops the entries of the opening, so the comparison below holds what deactivation adds.
    Take();
    // No frame is stepped before the checks, so the closing and the shutdown both end within this
    // call. "(data live)" also fixes their order: the panel's nodes still belong to the manager
    // when Closed is raised.
    ui->OnDeactivate();
    EXPECT_EQ(shared->Manager(), nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"closed uiscene_shop (data live)"}));
    EXPECT_EQ(ui->Panels().Count(), 0);
    // The next panel that lists the shared storage initialises it again.
    Open("uiscene_popup");
    // The count is 2 because `opened` still holds the closed shop.
    StepUntilOpened(2);
    auto again = opened[1]->Scene->RootGameObjectList().at(0)->transform().GetChild(1)->GetComponent<UiDataStorage>()->UiAsset();
    EXPECT_EQ(again->Manager(), ui);
}

TEST_F(UiManagerTest, APanelStaysInertWhileAnotherBlockerIsHeld) {
    // Held by the test on top of the blocker that the load takes for itself.
    auto blocker = ui->BlockInput();
    Open("uiscene_popup");
    StepUntilOpened(1);
    // Long enough for the load's own blocker to go, which leaves the test's as the one that keeps
    // the panel inert.
    Step(3);
    EXPECT_FALSE(RaycastersOn(*opened[0]));
    // No touch 5 was scripted; blocking alone makes the manager claim it, and the claim ends with
    // the last blocker.
    EXPECT_TRUE(ui->IsHandlingInput(5));
    blocker->Dispose();
    // Disposing the last blocker turns the raycasters on within the call, with no frame in
    // between.
    EXPECT_TRUE(RaycastersOn(*opened[0]));
    EXPECT_FALSE(ui->IsHandlingInput(5));
    try {
        // A second dispose throws instead of lowering the count again, so the count stays at 0 and
        // another holder's blocker could not be released by mistake.
        blocker->Dispose();
        ADD_FAILURE() << "a second dispose must fail";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "DisableHandle has already been disposed");
    }
    EXPECT_EQ(ui->BlockInputReferenceCount(), 0);
}

TEST_F(UiManagerTest, ABrokenPanelSceneReleasesInputAndReportsWhy) {
    struct Case {
        const char* scene;
        const char* error;
    } cases[] = {
        {"uiscene_nopanel", "Could not find the UiPanel object in the scene: uiscene_nopanel"},
        {"uiscene_nostorage", "Panel's dataStorage field is null in the scene: uiscene_nostorage"},
        {"uiscene_noevents", "Panel's eventSystem field is null in scene: uiscene_noevents"},
        // A secondary storage whose object or UI asset is missing.
        {"uiscene_nosharedobject", "Panel's secondard data storage node list is null in scene: uiscene_nosharedobject"},
        {"uiscene_nosharedasset", "Panel's secondard data storage node list is null in scene: uiscene_nosharedasset"},
    };
    // The cases share one manager, so a blocker or panel left behind by one of them would show up
    // in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Open(c.scene);
        // Stops at the first trace entry or after 20 frames. Comparing the whole trace then shows
        // that the exception was the sole outcome, with no "loaded" or "opened" before it.
        for (int i = 0; i < 20 && trace.empty(); ++i) Step();
        EXPECT_EQ(Take(), (std::vector<std::string>{std::string("raised System.InvalidOperationException: ") + c.error}));
        EXPECT_FALSE(ui->InputBlocked());
        EXPECT_EQ(ui->Panels().Count(), 0);
        // The rejected scene was loaded before its content was checked, and unloading it may take
        // a few more frames.
        Step(3);
        EXPECT_FALSE(engine::Scenes::GetSceneByName(c.scene).IsValid());  // unloaded again
    }
    // The manager still opens panels afterwards.
    Open("uiscene_popup");
    // Expects 1, since none of the broken scenes added a panel to `opened`.
    StepUntilOpened(1);
}

TEST_F(UiManagerTest, AMissingSceneFailsAndReleasesInput) {
    Open("uiscene_missing");
    for (int i = 0; i < 20 && trace.empty(); ++i) Step();
    // A scene that cannot be loaded ends in the failure callback with a logged error; one that
    // loads but has broken content ends in the exception callback.
    EXPECT_EQ(Take(), (std::vector<std::string>{"failed Failed to load scene: 'uiscene_missing'."}));
    EXPECT_FALSE(ui->InputBlocked());
}

TEST_F(UiManagerTest, CancellingTheLoadHandleCancelsTheOpenAndReleasesInput) {
    auto handle = Open("uiscene_shop");
    EXPECT_TRUE(handle->Cancel());
    // The cancel callback has already run when Cancel returns.
    EXPECT_EQ(Take(), (std::vector<std::string>{"cancelled uiscene_shop"}));
    EXPECT_FALSE(ui->InputBlocked());
    // Gives the load that was started time to finish, so a panel that still arrived after the
    // cancellation would be noticed.
    Step(5);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ui->Panels().Count(), 0);
}

// Lookup by type follows the number of candidates: none gives null, a single one is returned
// whatever identifier is asked for, and several need an identifier, with null when none matches
// and an exception when it is left out.
TEST_F(UiManagerTest, PanelDataAndSingleTouch) {
    Open("uiscene_shop");
    StepUntilOpened(1);
    const Panel& shop = *opened[0];
    try {
        (void)shop.GetPanelData<UiDataStorageNodeButton>();
        ADD_FAILURE() << "several buttons and no identifier must fail";
    } catch (const sys::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "There are two configs in the data and no identifier was specified: "
                               "UiDataStorageNodeButton[buy], UiDataStorageNodeButton[close], "
                               "UiDataStorageNodeButton[hold]");
    }
    EXPECT_EQ(shop.GetPanelData<UiDataStorageNodeButton>("close")->identifier, "close");
    EXPECT_EQ(shop.GetPanelData<UiDataStorageNodeButton>("other"), nullptr);
    EXPECT_EQ(shop.GetPanelData<UiDataStorageNodeToggle>("other")->identifier, "sound");  // the only one
    EXPECT_EQ(shop.GetPanelData<UiDataStorageNodeSlider>(), nullptr);

    // The single touch can be claimed once per frame: the second call in the same frame is
    // refused, and the step frees it again.
    EXPECT_TRUE(ui->AcquireSingleTouch());
    EXPECT_FALSE(ui->AcquireSingleTouch());
    Step();
    EXPECT_TRUE(ui->AcquireSingleTouch());
}

TEST_F(UiManagerTest, DefaultAssetsMakeTheManagerReady) {
    // The other tests open their panels without loading the default assets, so Ready is not a
    // precondition of Load.
    EXPECT_FALSE(ui->Ready());
    ui->LoadDefaultAssets();
    for (int i = 0; i < 5 && !ui->Ready(); ++i) Step();
    ASSERT_TRUE(ui->Ready());
    EXPECT_EQ(ui->GreyscaleMaterial()->name(), UiManager::GreyscaleMaterialName);
    EXPECT_TRUE(ui->GreyscaleMaterial()->HasProperty("_Saturation"));
}

}  // namespace
}  // namespace Quorvale::Ui
