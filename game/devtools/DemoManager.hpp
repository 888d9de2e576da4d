#pragma once
// The demo scene's manager: finds the intro's objects in the loaded scene and stops them, loads the
// demo map camera (and, unless skipped, the intro camera flight, which plays until the first
// press), and owns the camera and the frame-rate display as managed components.
#include <memory>
#include <vector>

#include "engine/audio/source.hpp"
#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Fennmoor {

class DemoMapCamera;
class FpsDisplay;

class DemoManager final : public engine::ComponentT<DemoManager, Quorvale::Manager> {
public:
    engine::Ref<DemoMapCamera> mapCamera;
    engine::Ref<engine::SceneObject> ambientCars;
    engine::Ref<engine::SceneObject> introAssets;
    engine::Ref<engine::SceneObject> touchCameraObject;
    engine::Ref<engine::SceneObject> introCameraObject;
    std::vector<engine::Ref<engine::Animation>> introAnimations;
    std::vector<engine::Ref<engine::ParticleSystem>> introParticleSystems;
    engine::Ref<engine::AudioSource> introAudio;

    DemoManager() = default;
    DemoManager(const DemoManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // The asset scene's root objects: the intro stopped, the cameras and cars switched off, the
    // frame-rate display registered.
    void TakeSceneObjects(const std::vector<engine::SceneObject*>& roots);
    // A load group under the parent: the demo map camera and, unless skipped, the intro camera.
    // Load failures are logged.
    std::shared_ptr<Quorvale::IAssetHandle> LoadCamera(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                                       bool skipIntroCamera);
    // What a loaded copy of each template does.
    void OnMapCameraLoaded(DemoMapCamera* camera, bool skipIntroCamera);
    void OnIntroCameraLoaded(engine::Animation* introCamera);
    // The end of the intro: the map camera and the cars take over.
    void EndIntro(engine::Animation* introCamera);

    static void Describe(sys::TypeBuilder<DemoManager>& t);

protected:
    void OnInitialise() override;
    void OnShutdown() override;

private:
    engine::Routine IntroRoutine(engine::Ref<engine::Animation> introCamera);
};

}  // namespace Fennmoor
