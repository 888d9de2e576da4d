/*
 * Lets tests drive scene initialisation and asset loading step by step. The scene manager stores
 * the two load actions until a test runs them. The asset manager answers each request with a
 * counted handle and completes it later, a group through the deferred executor and a scene through
 * a real additive engine load. Scene loads are also entered in the scene manager's list, so it
 * must already be obtainable from the same initialiser when LoadAssetScene is called.
 */
#pragma once
// TEST DOUBLES, not the real managers: a scene manager that only records what the scene
// initialiser hands it, and an asset manager whose load groups and asset-scene loads keep the
// handle counting rule (count 1, +1 per child, finalise at 0) and nothing else.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/scene.hpp"
#include "framework/core/execution/AsyncExecutorCollection.hpp"
#include "framework/core/managers/IAssetLoader.hpp"
#include "framework/core/managers/ISceneManager.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Quorvale::testing {

class SceneManagerDouble : public engine::ComponentT<SceneManagerDouble, Manager>, public ISceneManager {
public:
    // Both actions are empty until the setters have run, and calling an empty std::function
    // throws. Setting one again replaces the earlier one.
    std::function<void(std::function<void(bool)>)> prepareLoadAssets;
    std::function<void(std::function<void()>)> loadAssets;
    std::vector<std::string> activeScenes;
    std::vector<std::string> managedLoads;

    void SetPrepareLoadAssetsAction(std::function<void(std::function<void(bool)>)> action) override {
        prepareLoadAssets = std::move(action);
    }
    void SetLoadAssetsAction(std::function<void(std::function<void()>)> action) override { loadAssets = std::move(action); }
    // Only the name is kept, so the record stays readable after the scene is gone. Repeated
    // activations appear again, in order.
    void SetActiveScene(const std::shared_ptr<IScene>& scene) override { activeScenes.push_back(scene->Name()); }
    // Names are compared exactly. Nothing here takes a name off the list, so a scene still counts
    // as managed after its load has ended.
    bool IsManagedSceneLoad(const std::string& sceneName) const override {
        for (const auto& name : managedLoads)
            if (name == sceneName) return true;
        return false;
    }
};

// A loaded engine scene as an IScene (double).
class SceneDouble : public IScene {
public:
    // Object creation and the root list go to the real engine scene, while transferring, unloading
    // and persisting do nothing.
    explicit SceneDouble(engine::Scene scene) : scene_(std::move(scene)) {}
    std::string Name() const override { return scene_.name(); }
    std::vector<engine::SceneObject*> RootGameObjectList() const override { return scene_.GetRootObjects(); }
    void TransferRootGameObjects(const std::vector<engine::SceneObject*>&) override {}
    engine::SceneObject* CreateGameObject() override { return scene_.CreateObject(); }
    engine::SceneObject* CreateGameObject(const std::string& name) override { return scene_.CreateObject(name); }
    void Unload(bool) override {}
    void Persist() override {}

private:
    engine::Scene scene_;
};

// A child owns its parent through a shared pointer, so the parent lives at least as long as its
// children. The parent knows them only as a number.
class AssetHandleDouble : public IAssetHandle {
public:
    AssetHandleDouble(std::shared_ptr<AssetHandleDouble> parent, std::function<void()> finalise)
        : parent_(std::move(parent)), finalise_(std::move(finalise)) {
        // Counting in the constructor means the parent cannot finalise from the moment the child
        // exists. The parent's count must still be above 0 here, or it would rise from 0 to 1 and
        // finalise a second time.
        if (parent_) ++parent_->count_;
    }
    bool Cancel() override { return false; }
    bool Finalised() const override { return count_ == 0; }
    // The handle's own work (or one child) has finished.
    void Finish() {
        // Further calls after finalisation are ignored, so the count never goes negative and the
        // callback does not run again.
        if (count_ == 0) return;
        // With one child the parent's count is 2. Its own Finish() leaves 1 and returns; the
        // child's Finish() reaches 0, finalises the child and then brings the parent to 0.
        if (--count_ > 0) return;
        // The handle's own callback runs before the parent is told, so a child finalises ahead of
        // its parent. The callback may be empty, as in StartChild.
        if (finalise_) finalise_();
        if (parent_) parent_->Finish();
    }

private:
    std::shared_ptr<AssetHandleDouble> parent_;
    std::function<void()> finalise_;
    int count_ = 1;
};

class AssetManagerDouble : public engine::ComponentT<AssetManagerDouble, Manager>, public IAssetLoader {
public:
    std::vector<std::string> requests;

    std::shared_ptr<IAssetHandle> CreateAssetLoadGroup(std::shared_ptr<IAsynchronousOperation<>> operation,
                                                       std::shared_ptr<IAssetHandle> parent, std::function<void()> finalise,
                                                       bool) override {
        requests.push_back("group");
        // The cast gives null for a missing parent and for any other kind of handle; the new
        // handle then counts towards nobody.
        auto handle = std::make_shared<AssetHandleDouble>(std::dynamic_pointer_cast<AssetHandleDouble>(parent),
                                                          std::move(finalise));
        // Its own part completes one frame later.
        AsynchronousExecutors().DeferExecution(
            [handle, operation] {
                // Completion must come before Finish(). If the operation starts one load under
                // this handle, the count goes to 2 and then back to 1, so the group waits for it;
                // the other way round it would already have finalised.
                operation->OnComplete();
                handle->Finish();
            },
            Execution::UpdateType::Update);
        // The caller gets the handle before the operation completes, and the deferred lambda keeps
        // both alive until then.
        return handle;
    }

    std::shared_ptr<IAssetHandle> LoadAssetScene(const std::string& sceneName,
                                                 std::shared_ptr<IAsynchronousOperation<std::shared_ptr<IScene>>> operation,
                                                 std::shared_ptr<IAssetHandle> parent, std::function<void()> finalise,
                                                 bool) override {
        requests.push_back("scene " + sceneName);
        // The real asset manager loads through the scene manager, which knows the load as its own.
        Initialiser()->GetManager<SceneManagerDouble>()->managedLoads.push_back(sceneName);
        auto handle = std::make_shared<AssetHandleDouble>(std::dynamic_pointer_cast<AssetHandleDouble>(parent),
                                                          std::move(finalise));
        // The name is listed before the load starts, so a query made during the load already
        // answers true.
        auto load = engine::Scenes::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
        load->completed.Subscribe([handle, operation](engine::LoadOperation& done) {
            // A failed load never completes the operation, but the handle still finishes, so a
            // waiting parent is not held up for good.
            if (!done.failed()) operation->OnComplete(std::make_shared<SceneDouble>(done.scene()));
            handle->Finish();
        });
        return handle;
    }

    // A load of the manager's own under the scene's handle, finished by the test.
    std::shared_ptr<AssetHandleDouble> StartChild(const std::shared_ptr<IAssetHandle>& parent) {
        // The parent's count is raised until the test calls Finish() on the returned handle;
        // without that call the parent cannot finalise.
        return std::make_shared<AssetHandleDouble>(std::dynamic_pointer_cast<AssetHandleDouble>(parent), nullptr);
    }
};

}  // namespace Quorvale::testing
