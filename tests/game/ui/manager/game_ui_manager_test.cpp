// The game UI manager on the panel fixtures of tests/game/ui/content, with the game's data
// manager and game session manager: one error dialog at a time (a failed load ends it), the
// session manager's network errors as localised dialogs, and the busy and network-delay screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/manager/UiTestInitialiser.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/ui/ui_test_support.hpp"

namespace Fennmoor::UiTests {
namespace {

namespace fs = std::filesystem;

class GameUiInitialiser : public engine::ComponentT<GameUiInitialiser, GameUiInitialiserBase> {
public:
    GameSessionManager* sessions = nullptr;
    GameUiManager* ui = nullptr;

protected:
    void OnInitialise() override {
        GameUiInitialiserBase::OnInitialise();
        sessions = AcquireManager<GameSessionManager>();
        ui = AcquireManager<GameUiManager>();
    }
};

class GameUiManagerTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // One network error row and the texts of its dialog.
        Patch("data_application.json", R"({ "type": "downloaded", "errorCode": 500 })",
              R"({ "type": "timeout", "errorCode": 0, "message": "timeout" })");
        Patch("localisationdata_storage.json", R"("value": [)",
              R"("value": [ { "key": "loc_network_timeout", "localisationList": [ { "language": "en-us", "translation": "The server took too long" } ] },)");
        InstallUiContent();
        Quorvale::Game::SessionIdentityStorage::StoreSessionIdentity("player-42");
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<GameUiInitialiser>();
        Step();
        ui = initialiser->ui;
        sessions = initialiser->sessions;
        ASSERT_NE(ui, nullptr);
        Await(initialiser->dataManager->LoadAssets(nullptr));
    }
    std::shared_ptr<UiDataPanelErrorDialog> AwaitDialog() {
        StepUntil([this] { return ui->ErrorDialogPanelData() != nullptr; });
        return ui->ErrorDialogPanelData();
    }
    static void ExpectAlreadyShowing(const std::function<void()>& create) {
        try {
            create();
            ADD_FAILURE() << "a second dialog was accepted";
        } catch (const sys::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Already displaying an error message");
        }
    }

    session_test::ScopedPreferences preferences;
    GameUiManager* ui = nullptr;
    GameSessionManager* sessions = nullptr;
};

TEST_F(GameUiManagerTest, ErrorDialogsComeOneAtATimeAndAFailedLoadEndsTheDialog) {
    std::vector<std::string> trace;

    // The dialog's panel data cannot be read: the load fails and the dialog is over.
    const fs::path record = Content() / "Resources/Ui/errordialog.json";
    const std::string authored = engine::files::ReadAllText(record);
    fs::remove(record);
    ui->CreateErrorDialog("Disk full", [&] { trace.push_back("never"); });
    EXPECT_TRUE(ui->ErrorDialogShown());
    StepUntil([this] { return !ui->ErrorDialogShown(); });
    EXPECT_FALSE(ui->ErrorDialogShown());
    EXPECT_EQ(ui->Panels().Count(), 0);
    engine::files::WriteAllText(record, authored);

    // A network error of the session manager: its localised dialog with the caller's recovery.
    sessions->HandleCommandError("timeout", 408, std::nullopt, "Network timeout", [&] {
        trace.push_back("recovered, panels open: " + std::to_string(ui->Panels().Count()) +
                        (ui->ErrorDialogShown() ? ", dialog shown" : ", no dialog"));
    });
    ExpectAlreadyShowing([this] { ui->CreateErrorDialog("second while loading", nullptr); });
    auto dialog = AwaitDialog();
    ASSERT_NE(dialog, nullptr);
    ExpectAlreadyShowing([this] { ui->CreateErrorDialog("title", "message", "confirm", nullptr); });
    EXPECT_EQ(dialog->titleText->text.Value().Key(), "loc_network_timeout_title");
    EXPECT_EQ(dialog->confirmText->text.Value().Key(), "loc_network_timeout_confirm");
    EXPECT_EQ(dialog->messageText->text.Value(), "The server took too long");  // translated when it opened
    // The player id made from the session identity, never the identity (it may be the device's).
    EXPECT_EQ(dialog->playerIdText->text.Value(), GameEmbeddedBackendManager::PlayerIdOf("player-42"));
    EXPECT_EQ(ui->Panels().Count(), 1);

    dialog->retryButton->OnPressed();
    EXPECT_EQ(trace, (std::vector<std::string>{"recovered, panels open: 0, no dialog"}));

    // The next error shows at once, as raw text under the authored title and confirm texts.
    ui->CreateErrorDialog("Disk full", nullptr);
    dialog = AwaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageText->text.Value(), "Disk full");
    EXPECT_EQ(dialog->titleText->text.Value().Key(), "loc_error_title");
    EXPECT_EQ(dialog->confirmText->text.Value().Key(), "loc_error_confirm");
    dialog->retryButton->OnPressed();  // no recovery action: the dialog just ends
    EXPECT_FALSE(ui->ErrorDialogShown());
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(GameUiManagerTest, BusyAndNetworkDelayScreensShowHideAndCancelTheirLoads) {
    struct ScreenCase {
        const char* name;
        std::function<void()> show, hide;
        std::function<bool()> shown;
        const char* panel;
    };
    const std::vector<ScreenCase> cases = {
        {"busy", [this] { ui->ShowBusyScreen(); }, [this] { ui->HideBusyScreen(); }, [this] { return ui->BusyScreenShown(); },
         "uiscene_busy"},
        {"network delay", [this] { ui->ShowNetworkDelay(); }, [this] { ui->HideNetworkDelay(); },
         [this] { return ui->NetworkDelayShown(); }, "uiscene_network_delay"},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();  // nothing shown: nothing happens
        EXPECT_FALSE(c.shown());

        // Hidden while it loads: the load is cancelled and nothing opens.
        c.show();
        EXPECT_TRUE(c.shown());
        c.hide();
        EXPECT_FALSE(c.shown());
        Step(5);
        EXPECT_EQ(ui->Panels().Count(), 0);
        EXPECT_FALSE(c.shown());

        c.show();
        StepUntil([&] { return ui->Panels().Count() == 1; });
        ASSERT_EQ(ui->Panels().Count(), 1);
        EXPECT_EQ(ui->Panels()[0]->Name(), c.panel);
        EXPECT_TRUE(c.shown());
        c.hide();
        EXPECT_FALSE(c.shown());
        EXPECT_EQ(ui->Panels().Count(), 0);
        Step(2);
    }
}

}  // namespace
}  // namespace Fennmoor::UiTests

namespace Fennmoor::UiTests {
namespace {

TEST_F(GameUiManagerTest, TheAndroidFixSceneLoadsOncePerRunAndSwitchesItsRootObjects) {
    EXPECT_THROW(ui->ShowAndroidFixScene(true), sys::NullReferenceException);  // not loaded yet
    std::vector<std::string> loaded;
    const auto subscription = engine::Scenes::sceneLoaded().Subscribe(
        [&loaded](engine::Scene scene, engine::LoadSceneMode) { loaded.push_back(scene.name()); });

    ui->OnLoadSceneAssets(nullptr);
    ui->OnLoadSceneAssets(nullptr);  // the next scene while the first load is still under way
    StepUntil([this] { return ui->AndroidFixScene() != nullptr; });
    ASSERT_NE(ui->AndroidFixScene(), nullptr);
    ui->OnLoadSceneAssets(nullptr);  // and one after it arrived
    Step(5);
    EXPECT_EQ(loaded, (std::vector<std::string>{"android_fix"}));
    engine::Scenes::sceneLoaded().Unsubscribe(subscription);

    const auto roots = ui->AndroidFixScene()->RootGameObjectList();
    ASSERT_EQ(roots.size(), 2u);
    for (bool show : {false, true}) {
        ui->ShowAndroidFixScene(show);
        for (engine::SceneObject* root : roots) EXPECT_EQ(root->activeSelf(), show) << root->name();
    }
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// The UI test scene: a scene initialiser that opens the popup menu and fills its lists.
class UiTestSceneTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        InstallUiContent();
        Quorvale::AssetManagement::AssetManager::Bind();
        engine::SceneCatalog::Register("UiTest", [this](engine::Scene scene) {
            initialiser = scene.CreateObject("UiTest Initialiser")->AddComponent<UiTestInitialiser>();
        });
    }
    void TearDown() override {
        Quorvale::ManagerBinding<Quorvale::IAssetLoader>::Unbind();
        GameUiTest::TearDown();
    }
    UiTestInitialiser* initialiser = nullptr;
};

TEST_F(UiTestSceneTest, EveryListOfThePopupMenuGetsTenEnabledCopiesOfItsTemplate) {
    auto load = engine::Scenes::LoadSceneAsync("UiTest");
    StepUntil([this] { return initialiser && initialiser->Panel(); });
    ASSERT_NE(initialiser, nullptr);
    ASSERT_NE(initialiser->Panel(), nullptr);
    EXPECT_NE(dynamic_cast<GameUiManager*>(initialiser->UiManager), nullptr);
    EXPECT_EQ(initialiser->Panel()->Name(), "uiscene_popup_menu");

    auto lists = initialiser->Panel()->Data->GetDataStorage<Quorvale::Ui::UiDataStorageNodeList>();
    ASSERT_EQ(lists.Count(), 2);
    for (const auto& list : lists) {
        SCOPED_TRACE(list->identifier);
        EXPECT_EQ(list->nodeList.Count(), UiTestInitialiser::ListCopies);
        EXPECT_EQ(list->disabledNodeMap.Count(), 0);
        for (const auto& node : list->nodeList) {
            EXPECT_NE(node, list->element);
            EXPECT_EQ(node->identifier, list->element->identifier);
            EXPECT_EQ(node->customIdentifier, "");
        }
        // The copies joined the asset beside their template.
        EXPECT_EQ(initialiser->Panel()->FindDataStorageNodeList<Quorvale::Ui::UiDataStorageNodeRawText>(list->element->identifier).Count(),
                  UiTestInitialiser::ListCopies + 1);
    }
}

}  // namespace
}  // namespace Fennmoor::UiTests
