// The settings panel, the migration prompt and the quit question opened by the HUD: the mute
// toggle's store and listener, the outside addresses, the id line, and what each answer reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/source.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IFennmoorSocialManager.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

// The social manager the popups reach through the binding, recording what they ask.
class RecordingSocial : public engine::ComponentT<RecordingSocial, Quorvale::Manager>, public IFennmoorSocialManager {
public:
    // Static because the binding is given the type alone and the tests never hold the instance.
    // The list outlives a test, so SetUp clears it, and the table tests clear it again for each
    // case.
    static inline std::vector<std::string> calls;
    void ResetFacebookAssociation() override { calls.push_back("reset"); }
    void SendFacebookCommand(bool force) override { calls.push_back(force ? "associate forced" : "associate"); }
    void CancelFacebookMigration(bool force) override { calls.push_back(force ? "cancel forced" : "cancel"); }
};

// Tests drive the HUD and its panels, then read the effects from recorders: social requests in
// RecordingSocial::calls, addresses in `opened`, quits in `quits`. SetUp does not arrive at the
// map, so a test can store preferences or settings before the HUD exists; OpenSettings arrives
// when that has not been done yet.
class AccountPopupTest : public HudTest {
protected:
    void SetUp() override {
        // The binding is made before the base SetUp, so that the recorder is already the bound
        // manager when the base builds its objects.
        Quorvale::ManagerBinding<IFennmoorSocialManager>::Bind<RecordingSocial>();
        RecordingSocial::calls.clear();
        HudTest::SetUp();
        engine::Preferences::DeleteAll();
        // This has to follow DeleteAll, which would wipe the flag again.
        engine::Preferences::SetInt("seen_offer_starter", 1);  // no offer on arrival
        engine::Application::SetQuitHook([this] { ++quits; });
        engine::AudioListener::SetVolume(1.0f);
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        // Preferences and volume are global and are reset for the next test.
        engine::Application::SetQuitHook(nullptr);
        engine::Preferences::DeleteAll();
        engine::AudioListener::SetVolume(1.0f);
        HudTest::TearDown();
        Quorvale::ManagerBinding<IFennmoorSocialManager>::Unbind();
    }
    template <class T>
    std::shared_ptr<T> Loaded() {
        // An empty handle list alone would not show that a panel of this type opened, so both
        // conditions are waited for. When the frames run out the expectation fails and the result
        // is null.
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<T>() != nullptr; }));
        return Open<T>();
    }
    std::shared_ptr<Hud::SettingsMenuPanel> OpenSettings() {
        if (!hud) Arrive();
        hud->SettingsMenuButtonPressedListener();
        return Loaded<Hud::SettingsMenuPanel>();
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper: with a null button
    // the test is marked as failed, yet goes on after the call.
    static void Press(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeButton>& button) {
        ASSERT_TRUE(button);
        button->pressedAction.Raise();
    }
    // The panel's settingToggle names the node, while the live toggle is the one inside the cell
    // for this key. A missing key makes at() throw.
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeToggle> MuteToggle(Hud::SettingsMenuPanel& panel) {
        auto cell = panel.settingsCellMap.at("muteAllSettingsKey");
        return hud_detail::InCell(*cell, panel.settingsMenuUiData->settingToggle);
    }

    int quits = 0;
    std::vector<std::string> opened;
    // Declared after `opened`, so it is destroyed first and its callback never meets a list that
    // is gone.
    engine::ScopedBrowserOpener browser{[this](const std::string& url) { opened.push_back(url); }};
};

TEST_F(AccountPopupTest, MuteIsStoredAndAppliedInTheFrameItChanges) {
    auto panel = OpenSettings();
    ASSERT_TRUE(panel && panel->settingsMenuUiData);
    auto toggle = MuteToggle(*panel);
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->ticked.Value()) << "absent reads as not muted";
    panel->Refresh();
    // The first Refresh sees no change, so the key stays absent. Only a changed toggle is written,
    // which keeps "never set" apart from a stored 0.
    EXPECT_FALSE(engine::Preferences::HasKey("muteAllSettingsKey")) << "nothing is written until it changes";
    toggle->ticked.SetValue(true);
    panel->Refresh();
    EXPECT_EQ(engine::Preferences::GetInt("muteAllSettingsKey"), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    toggle->ticked.SetValue(false);
    panel->Refresh();
    // Unmuting stores 0 and does not remove the key.
    EXPECT_EQ(engine::Preferences::GetInt("muteAllSettingsKey"), 0);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(AccountPopupTest, AStoredMuteOpensTicked) {
    // The value 7 shows that a stored number other than 1 also reads as muted.
    engine::Preferences::SetInt("muteAllSettingsKey", 7);
    auto panel = OpenSettings();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(MuteToggle(*panel)->ticked.Value());
    EXPECT_TRUE(panel->muteValue);
}

// Without a remote session the id line reads "Local Session" and the subject carries no id.
TEST_F(AccountPopupTest, TheSupportMailOpensOnlyForAPlainAddress) {
    // `opened` lists the full addresses expected after one press of the support button; an empty
    // list means the press opens nothing. `idLineEnd` is compared with the end of the id line, so
    // the text in front of it is free to differ.
    struct Case {
        const char* name;
        std::string address;
        std::string remoteId;
        std::string idLineEnd;
        std::vector<std::string> opened;
    };
    // In the remote case the subject reads "Question About Awesome Game [12345]", with spaces and
    // brackets percent-encoded as %20, %5B and %5D. The fourth address holds a "?", which in a
    // mailto link starts the header fields, so it does not count as plain.
    const Case cases[] = {
        {"local", "help@example.org", "", "Local Session",
         {"mailto:help@example.org?subject=Question%20About%20Awesome%20Game"}},
        {"remote", "help@example.org", "12345", "12345",
         {"mailto:help@example.org?subject=Question%20About%20Awesome%20Game%20%5B12345%5D"}},
        {"no address", "", "", "Local Session", {}},
        {"not a plain address", "x@y.org?bcc=all@z.org", "", "Local Session", {}},
        {"another scheme", "javascript:alert(1)", "", "Local Session", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings::Current().Set("settings.supportAddress", c.address);
        if (!hud) Arrive();
        // Set on each pass, also when empty, so that the "12345" of the second case does not stay
        // for the third.
        initialiser->remoteId = c.remoteId;
        opened.clear();

        auto panel = OpenSettings();
        ASSERT_TRUE(panel && panel->settingsMenuUiData->playerIdText);
        const std::string line = panel->settingsMenuUiData->playerIdText->text.Value();
        EXPECT_GE(line.size(), c.idLineEnd.size());
        EXPECT_EQ(line.substr(line.size() - c.idLineEnd.size()), c.idLineEnd);
        Press(panel->settingsMenuUiData->supportButton);
        EXPECT_EQ(opened, c.opened);
        panel->Close();
        // Closing takes some frames. Waiting for both lists to empty means the next pass starts
        // with no panel open or closing.
        Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); });
    }
}

TEST_F(AccountPopupTest, TermsAndPrivacyOpenOnlyAsHttps) {
    const std::pair<std::string, std::vector<std::string>> bases[] = {
        {"https://web.example.org/", {"https://web.example.org/tos/tos.html", "https://web.example.org/privacy/privacy.html"}},
        {"http://web.example.org/", {}},
        {"file:///etc/", {}},
    };
    for (const auto& [base, expected] : bases) {
        SCOPED_TRACE(base);
        // The setting changes before the panel opens, so each pass tests a newly opened panel
        // against its own base.
        engine::Settings::Current().Set("settings.webAssetsUrl", base);
        opened.clear();

        auto panel = OpenSettings();
        ASSERT_TRUE(panel);
        Press(panel->settingsMenuUiData->tcButton);
        Press(panel->settingsMenuUiData->privacyButton);
        EXPECT_EQ(opened, expected);
        panel->Close();
        Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); });
    }
}

TEST_F(AccountPopupTest, TheMigrationPromptCancelsOnlyOnStopAndAlwaysGoesOn) {
    struct Case {
        const char* name;
        bool facebook;
        bool stop;  // false: the HUD closes every popup
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"social account, stop", true, true, {"cancel forced"}},
        {"social account, HUD close", true, false, {}},
        {"other account, stop", false, true, {}},
    };
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSocial::calls.clear();
        int continued = 0;
        // The callback holds a reference to the local counter. The wait at the end of the pass
        // lets the prompt finish closing before that counter goes out of scope.
        hud->OpenMigration(c.facebook, [&] { ++continued; });
        auto prompt = Loaded<Hud::FacebookMigration>();
        ASSERT_TRUE(prompt && prompt->MigrationData);
        EXPECT_EQ(prompt->MigrationData->titleText->text.Value().Key(), "loc_migration_title");
        if (c.stop)
            Press(prompt->MigrationData->goBackButton);
        else
            hud->CloseAllPanels();
        // Checked before any further frame runs: both ways out have already called the callback,
        // and once only. The cancel request, in contrast, needs both the social account and the
        // stop button.
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(RecordingSocial::calls, c.calls);
        EXPECT_TRUE(Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); }));
    }
}

TEST_F(AccountPopupTest, CarryingOnForcesTheAssociationOnlyForTheSocialAccount) {
    Arrive();
    for (bool facebook : {true, false}) {
        RecordingSocial::calls.clear();
        int continued = 0;
        hud->OpenMigration(facebook, [&] { ++continued; });
        auto prompt = Loaded<Hud::FacebookMigration>();
        ASSERT_TRUE(prompt);
        Press(prompt->MigrationData->carryOnButton);
        // Carrying on sends the forced request for the social account and nothing for the other
        // one.
        EXPECT_EQ(RecordingSocial::calls, facebook ? std::vector<std::string>{"associate forced"} : std::vector<std::string>{});
        EXPECT_EQ(continued, 0) << "the prompt stays open";
        EXPECT_FALSE(hud->panelList.empty());
        // The button leaves the prompt open, so the test closes it to get an empty HUD for the
        // second pass.
        prompt->Close();
        Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); });
    }
}

TEST_F(AccountPopupTest, TheQuitQuestionReportsOnlyItsYes) {
    // `actions` counts calls of the callback given to OpenQuitGame and `quits` counts calls of the
    // quit hook. A yes reaches just one of them, chosen by the mode: QuitGame goes to the hook,
    // IgnorePrize to the callback.
    struct Case {
        const char* name;
        Hud::DecisionMode mode;
        bool yes;
        int actions, quits;
        const char* title;
    };
    const Case cases[] = {
        {"quit, no", Hud::DecisionMode::QuitGame, false, 0, 0, "loc_popups_quit_title"},
        {"quit, yes", Hud::DecisionMode::QuitGame, true, 0, 1, "loc_popups_quit_title"},
        {"ignore, no", Hud::DecisionMode::IgnorePrize, false, 0, 0, "loc_popups_ignore_title"},
        {"ignore, yes", Hud::DecisionMode::IgnorePrize, true, 1, 0, "loc_popups_ignore_title"},
    };
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quits = 0;
        int actions = 0;
        bool closingFirst = false;
        // Declared before the call so that the callback can look at the popup. It is filled after
        // loading, and the callback tests for null in case it runs earlier.
        std::shared_ptr<Hud::PopupQuitGame> popup;
        hud->OpenQuitGame(c.mode, [&] {
            ++actions;
            closingFirst = popup && popup->Closing();
        });
        popup = Loaded<Hud::PopupQuitGame>();
        ASSERT_TRUE(popup && popup->QuitGamePanelData);
        EXPECT_EQ(popup->QuitGamePanelData->titleText->text.Value().Key(), c.title);
        Press(c.yes ? popup->QuitGamePanelData->quitButton : popup->QuitGamePanelData->backToGame);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(quits, c.quits);
        if (c.actions) {
            EXPECT_TRUE(closingFirst) << "the popup closes before the action runs";
        }
        // The quit hook only counts here and the program runs on, so after this answer the test
        // closes the popup itself. The other three answers are expected to close it without help.
        if (c.mode == Hud::DecisionMode::QuitGame && c.yes) popup->Close();
        EXPECT_TRUE(Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); }));
        EXPECT_EQ(actions, c.actions) << "closing reports nothing more";
    }
}

TEST_F(AccountPopupTest, AnUnknownDecisionModeLoadsNothing) {
    Arrive();
    // A try block is used because the message is checked as well as the type. rfind with position
    // 0 tests for a prefix, which leaves the end of the message open.
    try {
        hud->OpenQuitGame(static_cast<Hud::DecisionMode>(7), nullptr);
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Unknown decision mode: ", 0), 0u);
    }
    // An empty handle list shows that the error came before any panel load was started.
    EXPECT_TRUE(hud->panelHandleList.empty());
}

}  // namespace
}  // namespace Fennmoor::HudTests
