#pragma once
// A scene as the framework hands it around (the scene manager's IScene): the initialiser's own
// scene, a loaded asset scene, an additive panel scene.
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Quorvale {

class IScene {
public:
    virtual ~IScene() = default;
    virtual std::string Name() const = 0;
    virtual std::vector<engine::SceneObject*> RootGameObjectList() const = 0;
    virtual void TransferRootGameObjects(const std::vector<engine::SceneObject*>& rootGameObjectList) = 0;
    virtual engine::SceneObject* CreateGameObject() = 0;
    virtual engine::SceneObject* CreateGameObject(const std::string& name) = 0;
    virtual void Unload(bool destroyGameObjects) = 0;
    virtual void Persist() = 0;
};

}  // namespace Quorvale
