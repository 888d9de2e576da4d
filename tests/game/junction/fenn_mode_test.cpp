// Fenn mode on the game crossroads: a failed game with the mode on takes taps through the touch
// manager and sets off a "Tapsplosion" where the ray from the camera that shows the scene hits the
// mask's layers. The scene: a small tappable ground over the junction, a box beside it on a layer
// outside the mask, a touchable sign, the game camera looking down and a crash camera beside it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera/camera.hpp"
#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/touch/TouchableObject.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/junction/camera/CrashCamera.hpp"
#include "game/junction/camera/GameCameraControl.hpp"
#include "game/junction/game/FennModeController.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "tests/game/junction/played_crossroads.hpp"
#include "tests/game/junction/roots_scene.hpp"

namespace Fennmoor::GameRulesTests {
namespace {

constexpr int kGroundLayer = 8;
constexpr int kBackdropLayer = 10;
constexpr int kSignLayer = 11;

// The HUD's part of the mode: what was shown and the continue button's event.
class FennHud : public GameManager::IGameHud {
public:
    void Load() override {}
    void Update(float, int) override {}
    void DisplayFennMode() override { ++displayed; }
    void HideFennMode() override { ++hidden; }
    sys::Event<>* ContinueButtonEvent() override { return &continuePressed; }
    int displayed = 0, hidden = 0;
    sys::Event<> continuePressed;
};

class Sign : public engine::ComponentT<Sign, Quorvale::KilnBehaviour>, public Quorvale::ITouchableBehaviour {
public:
    void OnTouched() override { ++touched; }
    int touched = 0;
};

class Explosions : public Quorvale::NotificationManagement::INotificationListener {
public:
    void Attach(Quorvale::NotificationManagement::NotificationManager& bus) {
        bus.Listen<NotificationTapsplosion>(this,
                                            [this](const NotificationTapsplosion&) { log.push_back("Tapsplosion"); });
        bus.Listen<NotificationExplosion>(this, [this](const NotificationExplosion& n) {
            log.push_back("Explosion " + n.ExplosionId + (n.IgnoreMass ? " ignoring mass" : "") +
                          (n.IncludeSmoke ? " with smoke" : "") + (n.ObjectTransform ? " on an object" : ""));
            points.push_back(n.Position);
        });
    }
    std::vector<std::string> log;
    std::vector<sys::Vector3> points;
};

engine::SceneObject* Box(const std::string& name, int layer, const sys::Vector3& at, const sys::Vector3& size) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->SetLayer(layer);
    object->transform().SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    return object;
}

engine::Camera* LookingDown(const std::string& name, const sys::Vector3& at) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->transform().SetPosition(at);
    object->transform().SetRotation(sys::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    return object->AddComponent<engine::Camera>();
}

class FennModeTest : public GameRulesTest {
protected:
    GameRulesInitialiser* AddInitialiser(engine::SceneObject* object) override {
        // The crash camera beside the game camera; its coverage box holds the whole junction.
        auto* crash = engine::SceneObject::Create("CrashCamera")->AddComponent<CrashCamera>();
        crash->kilnCamera = LookingDown("Crash View", {3.0f, 50.0f, 30.0f});
        crash->kilnCamera->sceneObject().transform().SetParent(&crash->sceneObject().transform());
        engine::SceneObject* coverage = Box("Coverage", 0, {0.0f, 0.0f, 30.0f}, {200.0f, 20.0f, 200.0f});
        coverage->SetActive(false);
        crash->focusCollider = coverage->GetComponent<engine::BoxCollider>();
        crashCamera = crash;
        played = object->AddComponent<PlayedCrossroadsInitialiser>();
        played->handedOverCrashCameras = {engine::Ref<engine::Component>(crash)};
        return played;
    }
    void SetUp() override {
        GameRulesTest::SetUp();
        engine::Input::Reset();
        explosions.Attach(Bus());
        MakeGameVfx();
        MakeTemplates({"compact"});
        Build({1, 1});
        auto* components = engine::SceneObject::Create("GameScene");
        components->AddComponent<GameTrafficLightControl>();
        components->AddComponent<LaneFullTimer>();
        auto* rig = components->AddComponent<MiniGame::GameCameraControl>();
        gameCamera = LookingDown("Game Camera", {0.0f, 50.0f, 30.0f});
        gameCamera->sceneObject().SetTag(engine::Camera::MainCameraTag);
        rig->cam = gameCamera;
        fenn = components->AddComponent<FennModeController>();
        fenn->tapLayerMask = 1 << kGroundLayer;
        std::vector<engine::SceneObject*> sceneRoots = roots;
        sceneRoots.push_back(components);
        sceneRoots.push_back(Box("Ground", kGroundLayer, {0.0f, 0.0f, 30.0f}, {10.0f, 1.0f, 10.0f}));
        sceneRoots.push_back(Box("Backdrop", kBackdropLayer, {-10.0f, 0.0f, 30.0f}, {6.0f, 1.0f, 6.0f}));
        engine::SceneObject* sign = Box("Sign", kSignLayer, {2.0f, 3.0f, 32.0f}, {1.0f, 1.0f, 1.0f});
        auto* touchable = sign->AddComponent<Quorvale::TouchableObject>();
        touchable->touchLayerMask = 1 << kSignLayer;
        touchable->AddColliderLink(sign->GetComponent<engine::BoxCollider>());
        signBehaviour = sign->AddComponent<Sign>();
        touchable->SetLinkedBehaviour(signBehaviour);
        initialiser->touch->RegisterAsset(sign);
        Game().enabledFennMode = true;
        Game().SetRoadManager(initialiser->roads);
        Game().SetGameHud(&hud);
        Game().OnAssetSceneLoaded(std::make_shared<RootsScene>(sceneRoots), nullptr);
        Game().Trigger(Quorvale::NotificationLoadSceneAssetsComplete());
        Step();
        Game().OnStartButtonPressed();
    }
    void TearDown() override {
        Bus().StopListener(&explosions);
        engine::PointerOverUi::Install(nullptr);
        engine::Input::Reset();
        GameRulesTest::TearDown();
    }
    GameManager& Game() const { return *played->game; }
    // A tap over the world point, as the given camera shows it; a few frames to settle.
    void TapOver(const sys::Vector3& world, const engine::Camera* through = nullptr) {
        const sys::Vector3 screen = (through ? through : gameCamera)->WorldToScreenPoint(world);
        engine::InputScript script;
        script.Frame().TouchDown(0, screen.x, screen.y);
        script.Frame().TouchUp(0, screen.x, screen.y);
        script.Idle(2);
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(script));
        Step(4);
    }

    PlayedCrossroadsInitialiser* played = nullptr;
    CrashCamera* crashCamera = nullptr;
    engine::Camera* gameCamera = nullptr;
    FennModeController* fenn = nullptr;
    Sign* signBehaviour = nullptr;
    FennHud hud;
    Explosions explosions;
};

class OverTheHud : public engine::IPointerOverUi {
public:
    bool IsPointerOverUi(int) override { return true; }
};

TEST_F(FennModeTest, AJamEndingTakesTapsOnTheMasksLayersOnlyUntilTheContinueButton) {
    const sys::Vector3 ground{0.0f, 0.5f, 30.0f};
    ASSERT_EQ(fenn->Manager(), &Game());
    TapOver(ground);
    EXPECT_TRUE(explosions.log.empty()) << "a tap during play";

    Game().OnLaneFullTimerExpired();
    ASSERT_EQ(Game().State(), GameState::TrafficJam);
    EXPECT_TRUE(fenn->ModeEnabled());
    EXPECT_EQ(hud.displayed, 1);
    // The timed continue does not run: the results wait for the button.
    Step(150);
    EXPECT_FALSE(Game().ResultsShown());

    struct Tap {
        const char* what;
        sys::Vector3 over;
        bool overHud;
        bool explodes;
    };
    const Tap taps[] = {
        {"the ground", ground, false, true},
        {"the ground under the HUD", ground, true, false},
        {"the touchable sign", {2.0f, 3.5f, 32.0f}, false, false},
        {"the box off the mask's layers", {-10.0f, 0.5f, 30.0f}, false, false},
        {"nothing at all", {0.0f, 0.0f, 50.0f}, false, false},
        {"the ground's far corner", {4.0f, 0.5f, 34.0f}, false, true},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.what);
        explosions.log.clear();
        explosions.points.clear();
        engine::PointerOverUi::Install(tap.overHud ? std::make_shared<OverTheHud>() : nullptr);
        TapOver(tap.over);
        if (!tap.explodes) {
            EXPECT_TRUE(explosions.log.empty()) << ::testing::PrintToString(explosions.log);
            continue;
        }
        EXPECT_EQ(explosions.log, (std::vector<std::string>{"Tapsplosion", "Explosion Tapsplosion ignoring mass"}));
        ASSERT_EQ(explosions.points.size(), 1u);
        EXPECT_NEAR(explosions.points[0].x, tap.over.x, 0.01f);
        EXPECT_NEAR(explosions.points[0].z, tap.over.z, 0.01f);
        EXPECT_NEAR(explosions.points[0].y, 0.5f, 0.01f);
    }
    EXPECT_EQ(signBehaviour->touched, 1);
    // The explosion manager took each one on.
    EXPECT_EQ(recorder.Count("Explosion Tapsplosion"), 2);

    // The continue button ends the mode once: the results open, and later taps make nothing.
    hud.continuePressed.Raise();
    hud.continuePressed.Raise();
    EXPECT_TRUE(Game().ResultsShown());
    EXPECT_FALSE(fenn->ModeEnabled());
    EXPECT_EQ(hud.hidden, 1);
    explosions.log.clear();
    TapOver(ground);
    EXPECT_TRUE(explosions.log.empty());
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
}

TEST_F(FennModeTest, AfterACrashTheRayComesFromTheCrashCameraShownAndNeverFromNone) {
    const sys::Vector3 ground{0.0f, 0.5f, 30.0f};
    // A crash without a covering request: the game camera goes off and no crash camera shows.
    Game().OnVehicleCollision(nullptr);
    ASSERT_EQ(Game().State(), GameState::CrashedVehicle);
    ASSERT_TRUE(fenn->ModeEnabled());
    EXPECT_FALSE(gameCamera->isActiveAndEnabled());
    EXPECT_EQ(Game().SceneCamera(), nullptr);
    TapOver(ground, gameCamera);
    EXPECT_TRUE(explosions.log.empty());

    // Damage in the crash camera's box: it shows the scene, and the tap's ray is its own.
    Game().Trigger(NotificationVehicleDamage(nullptr, {0.0f, 0.0f, 30.0f}));
    Step();
    ASSERT_EQ(Game().SceneCamera(), crashCamera->kilnCamera.get());
    TapOver(ground, crashCamera->kilnCamera.get());
    ASSERT_EQ(explosions.points.size(), 1u);
    // The same screen point through the game camera would have hit the ground 3 units to the left.
    EXPECT_NEAR(explosions.points[0].x, 0.0f, 0.1f);
    EXPECT_NEAR(explosions.points[0].z, 30.0f, 0.1f);
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
}

}  // namespace
}  // namespace Fennmoor::GameRulesTests
