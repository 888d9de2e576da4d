#pragma once
// A scene of the meta-game's managers over the data manager's sheets, with the onboarding sheet of
// tests/game/meta/fixtures: an initialiser that answers as the shell's does (one session double
// for both faces, a settable clock), a map manager stand-in whose HUD answers are settable, a
// preference store of the test's own and a trace of the onboarding steps raised.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "game/common/OnboardingNotifications.hpp"
#include "game/map/MapManager.hpp"
#include "game/meta/AchievementManager.hpp"
#include "game/meta/DailyChallengeManager.hpp"
#include "game/meta/EvaluatingManager.hpp"
#include "game/meta/MissionManager.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/meta/RateGameManager.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::MetaTests {

using Common = GameSessionManager::GameSessionCommon;
using State = OnboardingManager::GuidedState;
using Variable = EvaluatingManager::Variable;

// The rules over the test's profile and clock; the two upgrade checks answer from sets of the
// test's (counted, so that a cache shows).
class SessionDouble : public GameSessionManager::GameCommandSessionCommon {
public:
    std::int64_t now = 1'000'000;
    std::set<std::string> upgradablePlaced;
    std::set<std::string> upgradableStored;
    int upgradeChecks = 0;
    int constructionLeft = 0;

    std::int64_t CurrentTime() override { return now; }
    std::string EventId() const override { return ""; }
    using GameCommandSessionCommon::EventId;
    void MigratePlayer() override {}
    bool CanUpgradeBuilding(const Profile::Building& building, GameSessionManager::PurchaseMode, bool) override {
        ++upgradeChecks;
        return upgradablePlaced.count(building.type + "@" + std::to_string(building.level)) > 0;
    }
    bool CanInstantUpgradeBuilding(const std::string& type, GameSessionManager::PurchaseMode, bool) override {
        ++upgradeChecks;
        return upgradableStored.count(type) > 0;
    }
    int GetBuildingConstructionTimeRemaining(const Profile::Building&) override { return constructionLeft; }
};

// Acquires the map manager stand-in under the map manager's type, as the map's initialiser would.
class MapDouble : public engine::ComponentT<MapDouble, MapManager> {
public:
    bool hud = false;
    bool radial = false;
    std::vector<std::string> calls;
    bool HudInteractable() const override { return hud; }
    bool BuildingRadialInteractable() const override { return radial; }
    sys::Vector3 GetJunctionScreenPosition(int junctionId, bool ring) const override {
        return {float(junctionId * 100), ring ? 1.0f : 0.0f, 0.0f};
    }
    sys::Vector3 GetBuildingScreenPosition(int junctionId, int location, bool) const override {
        return {float(junctionId * 100 + location), 2.0f, 0.0f};
    }
    // The map's own answer asks its HUD, which this stand-in has none of.
    sys::Vector3 GetBuildMenuScreenPosition() const override { return {}; }
    void EnableBuildingInteraction(int junctionId, int location, bool enable) override {
        calls.push_back("plot " + std::to_string(junctionId) + "/" + std::to_string(location) + (enable ? " on" : " off"));
    }
    void DisableRadialTouchDismiss() override { calls.push_back("DisableRadialTouchDismiss"); }
    void DisableDecorationRadialTouchDismiss() override { calls.push_back("DisableDecorationRadialTouchDismiss"); }
    void OnActivate(bool) override {}
    void OnDeactivate() override {}
};

// What a scene's initialiser gives the meta-game: the data, the guided flow, the evaluating
// manager, the rate prompt's counters and, in a map scene, the map.
class MetaInitialiser : public engine::ComponentT<MetaInitialiser, Quorvale::Initialiser>, public ICommonInitialiser {
public:
    static inline bool withMap = false;
    static inline bool withRate = true;
    static inline bool withUi = false;
    static inline bool withMeta = false;
    static inline std::shared_ptr<SessionDouble> session;

    Fennmoor::DataManager* data = nullptr;
    OnboardingManager* onboarding = nullptr;
    EvaluatingManager* evaluating = nullptr;
    RateGameManager* rate = nullptr;
    MapDouble* map = nullptr;
    Quorvale::Ui::UiManager* ui = nullptr;
    MissionManager* missions = nullptr;
    AchievementManager* achievements = nullptr;
    DailyChallengeManager* challenges = nullptr;

    const std::shared_ptr<GameSessionManager::IGameCommandSession>& CommandSession() const override { return command; }
    const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const override { return accessor; }
    bool OnboardingGuided() const override { return onboarding && onboarding->Guided(); }
    Fennmoor::DataManager* DataManager() const noexcept override { return data; }

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        command = session;
        accessor = session;
        data = AcquireManager<Fennmoor::DataManager>();
        onboarding = dynamic_cast<OnboardingManager*>(Quorvale::ManagerBinding<IOnboardingManager>::Acquire(*this));
        evaluating = AcquireManager<EvaluatingManager>();
        if (withRate) rate = AcquireManager<RateGameManager>();
        if (withMap) map = AcquireManager<MapDouble>(typeid(MapManager));
        if (withMeta) {
            // The session announces its actions and answers through a manager of the scene.
            if (!session->Manager()) session->OnInitialise(AcquireManager<session_test::TestSessionManager>());
            challenges = AcquireManager<DailyChallengeManager>();
            achievements = AcquireManager<AchievementManager>();
            missions = AcquireManager<MissionManager>();
        }
        if (withUi) {
            AcquireManager<Quorvale::SceneManager>();
            AcquireManager<Quorvale::AssetManagement::AssetManager>();
            ui = AcquireManager<Quorvale::Ui::UiManager>();
        }
    }

private:
    std::shared_ptr<GameSessionManager::IGameCommandSession> command;
    std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
};

struct StepEar : Quorvale::NotificationManagement::INotificationListener {};

class MetaSceneTest : public DataManagerTests::DataManagerTest {
public:
    void SetUp() override {
        DataManagerTest::SetUp();
        Quorvale::ManagerBinding<IOnboardingManager>::Unbind();
        OnboardingManager::Bind();
        content.InstallMainSheets();
        std::filesystem::copy_file(std::filesystem::path(fm_support::SourceDir()) / "tests/game/meta/fixtures/meta_onboarding.json",
                                   content.root() / "content/Resources/Data/onboarding_metadata_storage.json",
                                   std::filesystem::copy_options::overwrite_existing);
        MetaInitialiser::session = std::make_shared<SessionDouble>();
        MetaInitialiser::withMap = false;
        MetaInitialiser::withRate = true;
        MetaInitialiser::withUi = false;
        MetaInitialiser::withMeta = false;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0);
        engine::Runtime::Reset();
        MetaInitialiser::session.reset();
        DataManagerTest::TearDown();
    }

    // A scene with the managers, the data loaded and a profile of the data's reset.
    MetaInitialiser* Enter(bool map) {
        MetaInitialiser::withMap = map;
        scene = engine::SceneObject::Create(map ? "MapScene" : "OtherScene")->AddComponent<MetaInitialiser>();
        Step();
        for (const auto& report : reports) ADD_FAILURE() << report;
        EXPECT_NE(scene->data, nullptr);
        EXPECT_NE(scene->onboarding, nullptr);
        if (!loaded) {
            Await(scene->data->LoadAssets(nullptr));
            loaded = true;
        }
        auto& session = *MetaInitialiser::session;
        if (!session.OriginalPlayerProfile()) {
            auto profile = std::make_shared<Profile>();
            profile->Reset(*scene->data->OnboardingGlobals());
            session.SetOriginalPlayerProfile(profile);
            session.SetDataManager(scene->data);
        }
        // The guide panel's UI scene is not loaded here: a panel without its scene stands in.
        scene->onboarding->panel = std::make_shared<OnboardingManager::Panel>(nullptr, nullptr);
        scene->onboarding->panel->Setup(scene->onboarding);
        if (!scene->onboarding->IsListening<NotificationOnboardingStepCompleted>(&ear)) scene->onboarding->Listen<NotificationOnboardingStepCompleted>(
            &ear, [this](const NotificationOnboardingStepCompleted& step) { steps.push_back(step.stepName); });
        return scene;
    }
    // The flow's scene hand-over as the common initialiser does it, then the scene transition.
    void ArriveInScene() {
        scene->onboarding->ProcessSceneChange();
        scene->onboarding->Trigger(Quorvale::NotificationSceneTransitionComplete(std::nullopt, "Scene"));
        Step(2);
    }
    // A scene change: the next scene's initialiser carries the managers over.
    void ChangeScene(bool map) {
        engine::Destroy(&scene->sceneObject());
        Step();
        Enter(map);
    }
    template <class TAction>
    void Announce(TAction action, Common::ActionNotification::Mode mode = Common::ActionNotification::Mode::After) {
        action.mode = mode;
        scene->onboarding->Trigger(action);
    }
    Profile& profile() { return *MetaInitialiser::session->PlayerProfile(); }
    SessionDouble& session() { return *MetaInitialiser::session; }
    static void Store(State state) {
        engine::Preferences::SetInt(OnboardingManager::onboardingKey, static_cast<int>(state));
    }
    static int Stored(const std::string& key) { return engine::Preferences::GetInt(key, -1); }

    session_test::ScopedPreferences preferences;
    MetaInitialiser* scene = nullptr;
    bool loaded = false;
    StepEar ear;
    std::vector<std::string> steps;
};

}  // namespace Fennmoor::MetaTests
