#pragma once
// A loaded asset scene that is only its list of root objects (what a scene's managers read at
// set-up); the scene operations do nothing.
#include <string>
#include <utility>
#include <vector>

#include "framework/core/managers/IScene.hpp"

namespace Fennmoor {

class RootsScene : public Quorvale::IScene {
public:
    explicit RootsScene(std::vector<engine::SceneObject*> list) : roots(std::move(list)) {}
    std::string Name() const override { return "Game"; }
    std::vector<engine::SceneObject*> RootGameObjectList() const override { return roots; }
    void TransferRootGameObjects(const std::vector<engine::SceneObject*>&) override {}
    engine::SceneObject* CreateGameObject() override { return nullptr; }
    engine::SceneObject* CreateGameObject(const std::string&) override { return nullptr; }
    void Unload(bool) override {}
    void Persist() override {}
    std::vector<engine::SceneObject*> roots;
};

}  // namespace Fennmoor
