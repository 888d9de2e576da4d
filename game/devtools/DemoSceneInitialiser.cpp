/*
 * Binds the scene and asset managers, lets the base initialiser run, then fetches the three tool
 * managers, and later passes the loaded assets' handle on to the demo manager for its camera.
 */
#include "game/devtools/DemoSceneInitialiser.hpp"

#include "engine/lang/json.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/devtools/DemoManager.hpp"

namespace Fennmoor {

void DemoSceneInitialiser::OnInitialise() {
    // The scene initialiser acquires its scene and asset managers through these bindings.
    Quorvale::AssetManagement::AssetManager::Bind();
    Quorvale::SceneManager::Bind();
    SceneInitialiser::OnInitialise();
    demoManager_ = AcquireManager<DemoManager>();
    touchManager_ = AcquireManager<Quorvale::TouchManager>();
    debugManager_ = AcquireManager<Quorvale::DebugManager>();
}

void DemoSceneInitialiser::OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    SceneInitialiser::OnLoadSceneAssets(parentHandle);
    // Without a demo manager the camera step is skipped and the base class's load still stands.
    if (demoManager_) demoManager_->LoadCamera(parentHandle, skipIntroCamera);
}

void DemoSceneInitialiser::Describe(sys::TypeBuilder<DemoSceneInitialiser>& t) {
    t.Named("DemoSceneInitialiser", "game_devtools");
    // The field is inherited, so its member pointer has the base class's type and is cast to this
    // class for the builder.
    t.Field("assetSceneName", static_cast<std::string DemoSceneInitialiser::*>(&DemoSceneInitialiser::assetSceneName));
    t.Field("skipIntroCamera", &DemoSceneInitialiser::skipIntroCamera);
}

}  // namespace Fennmoor
