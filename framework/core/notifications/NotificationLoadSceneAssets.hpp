#pragma once
// The scene messages that the scene initialiser raises while its scene's assets load.
#include <memory>

#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/notifications/BaseNotification.hpp"

namespace Quorvale {

// After the scene initialiser started the scene's loads; listeners may hang their own loads under
// the handle.
class NotificationLoadSceneAssets : public BaseNotification {
public:
    explicit NotificationLoadSceneAssets(std::shared_ptr<IAssetHandle> parentHandle)
        : ParentHandle(std::move(parentHandle)) {}
    const std::shared_ptr<IAssetHandle> ParentHandle;
};

// When the scene's asset scene has loaded.
class NotificationAssetSceneLoaded : public BaseNotification {
public:
    explicit NotificationAssetSceneLoaded(std::shared_ptr<IScene> scene) : loadedScene(std::move(scene)) {}
    const std::shared_ptr<IScene> loadedScene;
};

}  // namespace Quorvale
