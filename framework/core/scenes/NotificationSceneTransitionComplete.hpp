#pragma once
// The scene manager's messages around a scene change: the load of the new scene's assets and the
// end of the transition. (The scene initialiser's own messages are in NotificationLoadSceneAssets.hpp.)
#include <memory>
#include <optional>
#include <string>

#include "framework/core/managers/IScene.hpp"
#include "framework/core/notifications/BaseNotification.hpp"

namespace Quorvale {

// Just before the scene manager runs the new scene's load step.
class NotificationBeforeLoadSceneAssets : public BaseNotification {};

// When the new scene's load step has completed (every load under its handle finished).
class NotificationLoadSceneAssetsComplete : public BaseNotification {};

// At the end of every transition. PreviousScene is empty (no value) for the first transition.
class NotificationSceneTransitionComplete : public BaseNotification {
public:
    NotificationSceneTransitionComplete(std::optional<std::string> previousScene, std::string loadedScene)
        : PreviousScene(std::move(previousScene)), LoadedScene(std::move(loadedScene)) {}
    const std::optional<std::string> PreviousScene;
    const std::string LoadedScene;
};

// An asset scene that went away. Declared for its listeners; no framework step raises it.
class NotificationAssetSceneUnloaded : public BaseNotification {
public:
    explicit NotificationAssetSceneUnloaded(std::shared_ptr<IScene> scene) : UnloadedScene(std::move(scene)) {}
    const std::shared_ptr<IScene> UnloadedScene;
};

}  // namespace Quorvale
