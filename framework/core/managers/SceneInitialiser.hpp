#pragma once
// The initialiser of a scene with assets: it acquires the scene manager, the asset manager and the
// debug manager, hands the scene manager its prepare and load steps, and drives the scene's asset
// loading (the asset scene, when it names one, and every acquired manager's own loads).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/scene.hpp"
#include "framework/core/execution/UpdateType.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/managers/IAssetLoader.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/managers/ISceneManager.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale {

class DebugManager;

class SceneInitialiser : public Initialiser {
public:
    class InitialiserScene;

    // Set on the object: the scene's asset scene (empty: none) and whether it becomes active.
    std::string assetSceneName;
    bool makeAssetSceneActive = true;

    // The loaded asset scene; null until it has loaded.
    const std::shared_ptr<IScene>& AssetScene() const noexcept { return assetSceneObject; }
    // The scene that holds the initialiser.
    std::shared_ptr<IScene> Scene() const { return initialiserScene; }

    ISceneManager* SceneManager() const noexcept { return sceneManager_; }
    IAssetLoader* AssetManager() const noexcept { return assetManager_; }
    Quorvale::DebugManager* debugManager() const noexcept;

    // Creation step: the initialiser's, then its own scene.
    void OnCreate() override;
    // Per-frame work of subclasses; the base only keeps updating.
    Execution::UpdateState OnUpdate() override;

protected:
    SceneInitialiser() = default;
    SceneInitialiser(const SceneInitialiser& other);

    void OnInitialise() override;
    void OnDeactivate() override;

    // Calls the completion with true at once; an override may finish later (false ends the scene
    // transition without loading assets).
    virtual void PrepareLoadAssets(std::function<void(bool)> completionAction);
    // Every acquired manager's OnLoadSceneAssets, in acquisition order.
    virtual void OnLoadSceneAssets(const std::shared_ptr<IAssetHandle>& parentHandle);
    // Makes the scene active (when asked), then every acquired manager's OnAssetSceneLoaded.
    virtual void OnAssetSceneLoaded(const std::shared_ptr<IScene>& scene, const std::shared_ptr<IAssetHandle>& parentHandle);
    // Once per scene, one update pass after its loading is done.
    virtual void OnSceneInitialisationComplete() {}

private:
    void LoadAssets(std::function<void()> completionAction);
    void DeferSceneInitialisationComplete();

    std::shared_ptr<IScene> assetSceneObject;
    std::shared_ptr<IScene> initialiserScene;
    ISceneManager* sceneManager_ = nullptr;
    IAssetLoader* assetManager_ = nullptr;
    engine::Ref<engine::Component> debugManager_;
};

// The scene that holds an initialiser, as an IScene.
class SceneInitialiser::InitialiserScene : public IScene {
public:
    explicit InitialiserScene(engine::Scene scene) : kilnScene(std::move(scene)) {}

    std::string Name() const override { return kilnScene.name(); }
    std::vector<engine::SceneObject*> RootGameObjectList() const override { return kilnScene.GetRootObjects(); }
    void TransferRootGameObjects(const std::vector<engine::SceneObject*>& rootGameObjectList) override;
    engine::SceneObject* CreateGameObject() override;
    engine::SceneObject* CreateGameObject(const std::string& name) override;
    // "Cannot manually unload an initialiser scene".
    void Unload(bool destroyGameObjects) override;
    // "Persist not implemented on initialiser scene".
    void Persist() override;

private:
    engine::Scene kilnScene;
};

}  // namespace Quorvale
