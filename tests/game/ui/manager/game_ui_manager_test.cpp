// The game UI manager on the panel fixtures of tests/game/ui/content, with the game's data
// manager and game session manager: one error dialog at a time (a failed load ends it), the
// session manager's network errors as localised dialogs, and the busy and network-delay screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/files.hpp"
#include "engine/core/scene.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"

namespace Fennmoor::UiTests {
namespace {

namespace fs = std::filesystem;

class GameUiInitialiser : public engine::ComponentT<GameUiInitialiser, Quorvale::Initialiser> {
public:
    DataManager* dataManager = nullptr;
    GameSessionManager* sessions = nullptr;
    GameUiManager* ui = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::SceneManager>();
        AcquireManager<Quorvale::AssetManagement::AssetManager>();
        dataManager = AcquireManager<DataManager>();
        AcquireManager<DataTests::OnboardingManagerDouble>();
        sessions = AcquireManager<GameSessionManager>();
        ui = AcquireManager<GameUiManager>();
    }
};

class GameUiManagerTest : public DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        content.InstallMainSheets();
        // One network error row and the texts of its dialog.
        Patch("data_application.json", R"({ "type": "downloaded", "errorCode": 500 })",
              R"({ "type": "timeout", "errorCode": 0, "message": "timeout" })");
        Patch("localisationdata_storage.json", R"("value": [)",
              R"("value": [ { "key": "loc_network_timeout", "localisationList": [ { "language": "en-us", "translation": "The server took too long" } ] },)");
        const fs::path fixtures = fs::path(FM_SOURCE_DIR) / "tests/game/ui/content";
        fs::copy(fixtures, Content(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(fs::path(FM_SOURCE_DIR) / "tests/framework/ui/content/templates", Content() / "templates",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        engine::Content::RegisterScenes();
        Quorvale::Game::SessionIdentityStorage::StoreSessionIdentity("player-42");
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<GameUiInitialiser>();
        Step();
        ui = initialiser->ui;
        sessions = initialiser->sessions;
        ASSERT_NE(ui, nullptr);
        Await(initialiser->dataManager->LoadAssets(nullptr));
    }
    void TearDown() override {
        DataManagerTest::TearDown();
        engine::SceneCatalog::Clear();
    }

    fs::path Content() const { return content.root() / "content"; }
    void Patch(const std::string& sheet, const std::string& from, const std::string& to) {
        const fs::path file = Content() / "Resources/Data" / sheet;
        std::string text = engine::files::ReadAllText(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << sheet;
        text.replace(at, from.size(), to);
        engine::files::WriteAllText(file, text);
    }
    // Frames until the condition holds (at most twenty).
    template <class F>
    void StepUntil(F condition) {
        for (int frame = 0; frame < 20 && !condition(); ++frame) Step();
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
    EXPECT_EQ(dialog->playerIdText->text.Value(), "player-42");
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
