/*
 * Runs the demo from scene load to shutdown. A scene notification leads to TakeSceneObjects, which
 * records the intro's objects and silences them; LoadCamera then requests the camera copies, and
 * their callbacks finish the setup. The intro camera's callback starts what was recorded and a
 * routine that waits for a press before calling EndIntro. The scene objects must therefore be
 * taken before the intro camera arrives, or there is nothing recorded to play.
 */
#include "game/devtools/DemoManager.hpp"

#include "engine/core/input/input.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/json.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/core/notifications/NotificationLoadSceneAssets.hpp"
#include "game/devtools/DebugCameras.hpp"
#include "game/devtools/DemoMapCamera.hpp"
#include "game/devtools/FpsDisplay.hpp"

namespace Fennmoor {

namespace {

// A null root gives an empty list, so callers can pass a reference that was never filled.
template <class T>
std::vector<engine::Ref<T>> RefsUnder(engine::SceneObject* root) {
    std::vector<engine::Ref<T>> refs;
    if (root == nullptr) return refs;
    for (T* found : root->GetComponentsInChildren<T>(true)) refs.emplace_back(found);
    return refs;
}

// Does nothing for an empty reference, which lets callers skip the check for objects the scene
// lacks.
void Deactivate(const engine::Ref<engine::SceneObject>& object) {
    if (object) object->SetActive(false);
}

// The first press of the primary pointer in this frame, and whether it also lifted.
bool PrimaryPressed(bool& released) {
    // Touches are looked at before the mouse. A touch whose phase is Began has not ended, so
    // released is false for it.
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            released = false;
            return true;
        }
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // A quick click can go down and up within one frame, and the caller handles that case
        // differently.
        released = engine::Input::GetMouseButtonUp(0);
        return true;
    }
    return false;
}

}  // namespace

void DemoManager::OnInitialise() {
    Manager::OnInitialise();
    Listen<Quorvale::NotificationAssetSceneLoaded>(this, [this](const Quorvale::NotificationAssetSceneLoaded& n) {
        if (n.loadedScene) TakeSceneObjects(n.loadedScene->RootGameObjectList());
    });
}

// Looks at root objects only. The first match is kept, and a member already filled by an earlier
// scene is not replaced; the two locals start empty on each call.
void DemoManager::TakeSceneObjects(const std::vector<engine::SceneObject*>& roots) {
    engine::SceneObject* intro = nullptr;
    engine::SceneObject* fpsObject = nullptr;
    for (engine::SceneObject* root : roots) {
        if (!touchCameraObject && root->GetComponent<TouchCamera>()) touchCameraObject = engine::Ref<engine::SceneObject>(root);
        const std::string& name = root->name();
        if (!introCameraObject && name == "prefab_camera_intro1") introCameraObject = engine::Ref<engine::SceneObject>(root);
        if (!intro && name == "Intro (1)") intro = root;
        if (!ambientCars && name == "prefab_ambient_cars") ambientCars = engine::Ref<engine::SceneObject>(root);
        if (!introAssets && name == "prefab_intro_assets") introAssets = engine::Ref<engine::SceneObject>(root);
        if (!fpsObject && name == "FPSDisplay") fpsObject = root;
    }
    // Both lists are rebuilt on each call, and their contents stopped, so that the intro stays
    // still until OnIntroCameraLoaded plays it.
    introAnimations = RefsUnder<engine::Animation>(introAssets.get());
    for (auto& animation : introAnimations) animation->Stop();
    if (intro) introAudio = engine::Ref<engine::AudioSource>(intro->GetComponent<engine::AudioSource>());
    introParticleSystems = RefsUnder<engine::ParticleSystem>(introAssets.get());
    for (auto& system : introParticleSystems) system->Stop();
    // Switched off only after the lookups above have finished with the scene.
    Deactivate(touchCameraObject);
    Deactivate(introCameraObject);
    Deactivate(ambientCars);
    if (fpsObject)
        if (auto* display = fpsObject->GetComponent<FpsDisplay>()) RegisterManagedBehaviour(display);
}

std::shared_ptr<Quorvale::IAssetHandle> DemoManager::LoadCamera(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                                                bool skipIntroCamera) {
    // Either cast can give null, and both cases end in the same exception before any load is
    // started.
    auto* scene = dynamic_cast<Quorvale::SceneInitialiser*>(Initialiser());
    auto* assets = scene ? dynamic_cast<Quorvale::AssetManagement::AssetManager*>(scene->AssetManager()) : nullptr;
    if (assets == nullptr) throw sys::InvalidOperationException("The demo camera needs the scene's asset manager");
    auto logFailure = [](std::shared_ptr<Quorvale::IError> error) {
        if (error) error->Log();
    };
    auto group = assets->CreateAssetLoadGroup(nullptr, parentHandle);
    // Loads can finish after this manager is gone, so the callbacks hold a checked reference
    // instead of a bare this.
    engine::Ref<DemoManager> self(this);
    auto mapOperation = std::make_shared<Quorvale::DefaultAsynchronousOperation<DemoMapCamera*>>(
        [self, skipIntroCamera](DemoMapCamera* camera) {
            if (self) self->OnMapCameraLoaded(camera, skipIntroCamera);
        });
    // Attached before the load is requested, so that even an immediate failure is logged.
    mapOperation->failedAction += logFailure;
    assets->CloneAsset<DemoMapCamera>("prefab_map_camera_demo", mapOperation, group);
    if (!skipIntroCamera) {
        auto introOperation = std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::Animation*>>(
            [self](engine::Animation* introCamera) {
                if (self) self->OnIntroCameraLoaded(introCamera);
            });
        introOperation->failedAction += logFailure;
        assets->CloneAsset<engine::Animation>("prefab_camera_intro1", introOperation, group);
    }
    return group;
}

// A null camera is ignored. With an intro to come, the map camera is registered but kept inactive
// until EndIntro; with the intro skipped it stays as loaded.
void DemoManager::OnMapCameraLoaded(DemoMapCamera* camera, bool skipIntroCamera) {
    if (camera == nullptr) return;
    RegisterManagedBehaviour(camera);
    mapCamera = engine::Ref<DemoMapCamera>(camera);
    if (!skipIntroCamera) camera->sceneObject().SetActive(false);
}

void DemoManager::OnIntroCameraLoaded(engine::Animation* introCamera) {
    if (introCamera == nullptr) return;
    // References are tested again because scene objects may have been destroyed since they were
    // recorded.
    for (auto& animation : introAnimations)
        if (animation) animation->Play();
    for (auto& system : introParticleSystems)
        if (system) system->Play();
    if (introAudio) introAudio->Play();
    StartCoroutine(IntroRoutine(engine::Ref<engine::Animation>(introCamera)));
}

// Checks for a press, then waits a frame, and repeats. A press still held ends the intro in that
// same frame; one that also lifted in frame 10 ends it in frame 11. The camera is held by
// reference, so EndIntro receives null if it has gone by then.
engine::Routine DemoManager::IntroRoutine(engine::Ref<engine::Animation> introCamera) {
    while (true) {
        bool released = false;
        if (PrimaryPressed(released)) {
            if (released) co_await engine::NextFrame{};
            break;
        }
        co_await engine::NextFrame{};
    }
    EndIntro(introCamera.get());
}

void DemoManager::EndIntro(engine::Animation* introCamera) {
    // Destroys the whole camera object, not just its Animation component. Each step here tolerates
    // a missing object.
    if (introCamera) engine::Destroy(&introCamera->sceneObject());
    if (mapCamera) mapCamera->sceneObject().SetActive(true);
    if (ambientCars) ambientCars->SetActive(true);
    Deactivate(introAssets);
}

// The map camera is a copy this manager asked for, so it is destroyed here, before the base class
// shuts down.
void DemoManager::OnShutdown() {
    if (mapCamera) engine::Destroy(&mapCamera->sceneObject());
    Manager::OnShutdown();
}

// Registers no fields, as the references are filled at run time.
void DemoManager::Describe(sys::TypeBuilder<DemoManager>& t) { t.Named("DemoManager", "game_devtools"); }

}  // namespace Fennmoor
