/*
 * Binds the game manager's abstract scene requests to the traffic components found in the loaded
 * scene. The constructor resolves the references, hands ownerless components to the game manager
 * and subscribes to two events. After that the game manager calls down through the overrides,
 * while light toggles and timer expiry travel back up. Each override tests its reference first, so
 * a scene lacking a part just skips those calls. Shutdown cuts the upward path.
 */
#include "game/junction/game/GamePlayScene.hpp"

#include "engine/core/scene/object.hpp"

namespace Fennmoor {

namespace {

// The first component of the kind under the roots.
template <class T>
T* FindUnder(const std::vector<engine::SceneObject*>& roots, bool includeInactive) {
    // Roots are searched in list order, so a match under an earlier root wins; null roots are
    // passed over.
    for (engine::SceneObject* root : roots)
        if (T* found = root ? root->GetComponentInChildren<T>(includeInactive) : nullptr) return found;
    return nullptr;
}

// The game manager owns the scene's components that nothing owns yet.
template <class T>
void Own(GameManager& game, T* component) {
    // A component that already has a manager stays with it, so it never gets a second registration
    // from here.
    if (component != nullptr && component->Manager() == nullptr) game.RegisterManagedBehaviour(component);
}

}  // namespace

GamePlayScene::GamePlayScene(GameManager& game, const std::vector<engine::SceneObject*>& roots,
                             RoadManager* roadManager, std::shared_ptr<sys::RandomGenerator> generator)
    : random(generator ? std::move(generator) : std::make_shared<sys::RandomGenerator>(0)) {
    light = FindUnder<GameTrafficLightControl>(roots, true);
    timer = FindUnder<LaneFullTimer>(roots, true);
    horns = FindUnder<LaneFullHornController>(roots, false);
    camera = FindUnder<MiniGame::GameCameraControl>(roots, true);
    roads = game.AcquiredManager<RoadManagerGame>();
    if (!roads) roads = dynamic_cast<RoadManagerGame*>(roadManager);
    pool = game.AcquiredManager<VehiclePoolManagerGame>();
    // The pool can be reached through the roads only once these are resolved, hence the order of
    // the look-ups.
    if (!pool && roads) pool = dynamic_cast<VehiclePoolManagerGame*>(roads->VehiclePoolManager());
    Own(game, light.get());
    Own(game, timer.get());
    Own(game, horns.get());
    Own(game, camera.get());
    // The handlers test this reference on each call, so an event raised after the game manager has
    // gone is dropped.
    engine::Ref<GameManager> owner(&game);
    if (light) {
        // The lights may have been found before this scene's roots were in place.
        light->FindLights(roots);
        // Input is shut off before the toggle handler is attached, and stays off until the game
        // manager calls IgnoreUserControl(false).
        light->IgnoreUserControl(true);
        toggledSubscription = light->UserLightStateToggledEvent.Subscribe([owner](bool go) {
            if (owner) owner->OnUserLightStateToggled(go);
        });
    }
    if (timer) {
        expiredSubscription = timer->TimerExpiredEvent.Subscribe([owner] {
            if (owner) owner->OnLaneFullTimerExpired();
        });
    }
    subscribed = true;
}

GamePlayScene::~GamePlayScene() { Shutdown(); }

// The flag is cleared first, so an explicit call followed by the destructor's does the work once.
// The references are tested again because a component may have gone since the constructor ran.
void GamePlayScene::Shutdown() {
    if (!subscribed) return;
    subscribed = false;
    if (light) light->UserLightStateToggledEvent.Unsubscribe(toggledSubscription);
    if (timer) timer->TimerExpiredEvent.Unsubscribe(expiredSubscription);
}

void GamePlayScene::IgnoreUserControl(bool ignore) {
    if (light) light->IgnoreUserControl(ignore);
}

bool GamePlayScene::IsPlayerLightInGoState() const { return light && light->IsPlayerLightInGoState(); }

void GamePlayScene::SetPlayerLightToGo(bool go) {
    if (light) light->SetPlayerLightToGo(go);
}

void GamePlayScene::SetBothSetsOfLightsToGo(bool go) {
    if (light) light->SetBothSetsOfLightsToGo(go);
}

void GamePlayScene::EnableLaneFullTimer() {
    if (timer) timer->EnableTimer();
}

void GamePlayScene::DisableLaneFullTimer() {
    if (timer) timer->DisableTimer();
}

float GamePlayScene::LaneFullTimerNormalizedTime() const { return timer ? timer->TimerNormalizedTime() : 0.0f; }

void GamePlayScene::BeginHonking() {
    if (horns) horns->BeginHonking();
}

void GamePlayScene::EndHonking() {
    if (horns) horns->EndHonking();
}

void GamePlayScene::DisableCollisionsOnSpawnOnIntersectingRoad() {
    if (roads) roads->DisableCollisionsOnSpawnOnIntersectingRoad();
}

void GamePlayScene::DisablePlayerRoad() {
    if (roads) roads->DisablePlayerRoad();
}

// The lane is drawn with the constructor's generator, or one seeded with 0 when that was null, so
// a fixed seed makes the choice repeatable.
void GamePlayScene::ForceRandomLaneToSpawnVehicle(const std::string& vehicleId) {
    if (RoadControllerGame* playerRoad = roads ? roads->PlayerRoadController() : nullptr)
        playerRoad->ForceRandomLaneToSpawnVehicle(vehicleId, *random);
}

void GamePlayScene::ApplyOutsideOfNormalGameRulesToSpawnedVehicles() {
    if (pool) pool->ApplyOutsideOfNormalGameRulesToSpawnedVehicles();
}

void GamePlayScene::EnableAlmostCompleteMode(bool enable) {
    if (camera) camera->EnableAlmostCompleteMode(enable);
}

void GamePlayScene::AlmostCompleteZoom(float fraction) {
    if (camera) camera->AlmostCompleteZoom(fraction);
}

void GamePlayScene::EnterVictoryMode() {
    if (camera) camera->EnterVictoryMode();
}

// Null both when no camera control was found and when the control's cam is unset.
engine::Camera* GamePlayScene::GameCamera() const { return camera ? camera->cam.get() : nullptr; }

}  // namespace Fennmoor
