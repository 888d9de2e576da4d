#pragma once
// The Game scene over the emulated server: the scene before it loads the data and starts the local
// session (seeded), the map's hand-over, then the Game scene's initialiser of the test's choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/platform/purchasing.hpp"
#include "game/data/records/town/DataStorageCashVanSpawnRulesNode.hpp"
#include "game/junction/GameModeManager.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/shell/GameInitialiser.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::ShellTests {

inline const std::vector<sys::Vector3> Positions{{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 80.0f}};

// The scene before the game: it loads the data and starts the session, as the landing scene does
// (by hand here, so the prepare step only waits for it).
class LandingScene : public engine::ComponentT<LandingScene, CommonInitialiser> {
protected:
    bool RunsStartSessionSequence() const override { return false; }
};

class SetupEar : public Quorvale::NotificationManagement::INotificationListener {};

class GameSceneTest : public Fennmoor::DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        previousStore = engine::purchasing::SetService(store);
        content.InstallMainSheets();
        namespace fs = std::filesystem;
        fs::copy_file(fs::path(fm_support::SourceDir()) / "tests/game/session/fixtures/local_server_metadata_storage.json",
                      content.root() / "content/Resources/Data/metadata_storage.json", fs::copy_options::overwrite_existing);
        auto& settings = engine::Settings::Current();
        settings.Set("data", dataFolder.path().string());
        settings.Set("device.id", "device-0001");
        landing = engine::SceneObject::Create("Landing")->AddComponent<LandingScene>();
        Step();
        Await(landing->DataManager()->LoadAssets(nullptr));
        for (const auto& report : reports) ADD_FAILURE() << report;
        ASSERT_TRUE(landing->OnboardingGuided());
        auto* server = landing->SessionManager()->GetSessionManager<GameLocalSessionManager>();
        ASSERT_NE(server, nullptr);
        server->SetRandomSeed(7);
        local = std::dynamic_pointer_cast<GameSessionManager::GameSessionLocal>(landing->CommandSession());
        ASSERT_TRUE(local);
        PumpUntil([&] { return local->State() == Quorvale::Game::BaseSessionManager::State::StartReady; });
        ASSERT_EQ(local->State(), Quorvale::Game::BaseSessionManager::State::StartReady);
        local->Start<Profile>({});
        ASSERT_TRUE(PumpUntil([&] { return local->State() == Quorvale::Game::BaseSessionManager::State::Started; }));
        // The landing scene's prepare step waits for the session's start.
        ASSERT_TRUE(PumpUntil([&] { return !landing->SessionStarting(); }));
        auto rules = landing->DataManager()->CashVanSpawnRulesData();
        ASSERT_TRUE(rules);
        rules->minimumScorePercentage = rules->maximumScorePercentage = 55;
        // The map's hand-over.
        landing->GameModeManager()->Reset(0, {}, nullptr, sys::Vector3::zero, Positions);
    }
    // The Game scene with its initialiser.
    template <class TInitialiser = GameInitialiser>
    void EnterGame() {
        initialiser = engine::SceneObject::Create("GameInitialiser")->template AddComponent<TInitialiser>();
        PumpUntil([&] { return initialiser->CommandSession() != nullptr; });
        for (const auto& report : reports) ADD_FAILURE() << report;
        game = initialiser->GameManager();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(initialiser->CommandSession(), local);
        profile = game->PlayerProfile();
        ASSERT_TRUE(profile);
        mode = initialiser->GameModeManager();
        ASSERT_NE(mode, nullptr);
        reports.clear();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::purchasing::SetService(previousStore);
        DataManagerTest::TearDown();
    }
    // The emulated server writes the profile file on the file thread before it answers: frames
    // until the condition holds, for up to ten seconds.
    bool PumpUntil(const std::function<bool()>& done) { return RunUntil(done); }
    void Junctions(int count) {
        profile->JunctionList = std::make_shared<std::vector<std::shared_ptr<Profile::Junction>>>();
        for (int i = 0; i < count; ++i) profile->JunctionList->push_back(std::make_shared<Profile::Junction>(i));
    }

    test_support::TempFolder dataFolder{"fm-game-setup"};
    std::shared_ptr<engine::purchasing::RecordingStore> store = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    LandingScene* landing = nullptr;
    std::shared_ptr<GameSessionManager::GameSessionLocal> local;
    GameInitialiser* initialiser = nullptr;
    GameManager* game = nullptr;
    GameModeManager* mode = nullptr;
    std::shared_ptr<Profile> profile;
    SetupEar ear;
};

}  // namespace Fennmoor::ShellTests
