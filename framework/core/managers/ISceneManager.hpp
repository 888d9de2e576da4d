#pragma once
// What the framework core asks of the scene manager before that manager is in place: the scene
// initialiser hands it the scene's prepare and load steps and makes the asset scene active, and the
// registry asks it whether a loaded scene is one of its own loads. The scene manager implements it.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/managers/IScene.hpp"

namespace Quorvale {

class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    // Accepted only inside an open acquisition, once per scene.
    virtual void SetPrepareLoadAssetsAction(std::function<void(std::function<void(bool)>)> prepareLoadAssets) = 0;
    virtual void SetLoadAssetsAction(std::function<void(std::function<void()>)> loadAssets) = 0;
    virtual void SetActiveScene(const std::shared_ptr<IScene>& scene) = 0;
    virtual bool IsManagedSceneLoad(const std::string& sceneName) const = 0;
};

}  // namespace Quorvale
