#pragma once
// The game session manager on the data manager's sheets (whose "Network Error" rows are the
// test's own), with the shell's error handler as a recording double, a preference store of its
// own and a browser opener that records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/services/browser.hpp"
#include "engine/core/content/files.hpp"
#include "game/session/GameSessionManager.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/session/error_handler_double.hpp"

namespace Fennmoor::SessionTests {

class GameSessionInitialiser : public engine::ComponentT<GameSessionInitialiser, Quorvale::Initialiser> {
public:
    DataManager* dataManager = nullptr;
    GameSessionManager* sessions = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        dataManager = AcquireManager<DataManager>();
        AcquireManager<DataTests::OnboardingManagerDouble>();
        sessions = AcquireManager<GameSessionManager>();
    }
};

// The manager on the data manager's sheets, whose "Network Error" rows are the test's own.
class GameSessionManagerTest : public DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        content.InstallMainSheets();
        const auto sheet = content.root() / "content/Resources/Data/data_application.json";
        std::string text = engine::files::ReadAllText(sheet);
        const std::string original = R"({ "type": "downloaded", "errorCode": 500 })";
        const auto at = text.find(original);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, original.size(),
                     R"({ "type": "timeout", "errorCode": 0, "message": "timeout" },)"
                     R"({ "type": "store", "errorCode": 500, "message": "store_down", "googleUrl": "", "url": "https://status.example.org/store" },)"
                     R"({ "type": "insecure", "errorCode": 0, "message": "insecure", "url": "http://status.example.org/" },)"
                     R"({ "type": "default", "errorCode": 0, "message": "general_default" })");
        engine::files::WriteAllText(sheet, text);
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<GameSessionInitialiser>();
        Step();
        sessions = initialiser->sessions;
        data = initialiser->dataManager;
        ASSERT_NE(sessions, nullptr);
        Await(initialiser->dataManager->LoadAssets(nullptr));
    }
    void TearDown() override {
        if (sessions) sessions->SetCommandErrorHandler(nullptr);
        DataManagerTest::TearDown();
    }

    GameSessionManager* sessions = nullptr;
    DataManager* data = nullptr;
    RecordingErrorHandler handler;
    session_test::ScopedPreferences preferences;
    std::vector<std::string> opened;
    engine::ScopedBrowserOpener opener{[this](const std::string& url) { opened.push_back(url); }};
};

}  // namespace Fennmoor::SessionTests
