#pragma once
// What the scene initialiser asks of the asset manager: an empty load group and the load of a
// scene's asset scene, each returning the reference-counted handle that later loads hang under.
// The asset manager implements it.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/managers/IScene.hpp"

namespace Quorvale {

class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;
    // Completes its own part one frame after creation; finalises once every child has finished.
    virtual std::shared_ptr<IAssetHandle> CreateAssetLoadGroup(
        std::shared_ptr<IAsynchronousOperation<>> asynchronousOperation, std::shared_ptr<IAssetHandle> parentHandle,
        std::function<void()> finaliseAction, bool persistDeactivate) = 0;
    // Loads the scene additively and completes the operation with it.
    virtual std::shared_ptr<IAssetHandle> LoadAssetScene(
        const std::string& sceneName, std::shared_ptr<IAsynchronousOperation<std::shared_ptr<IScene>>> asynchronousOperation,
        std::shared_ptr<IAssetHandle> parentHandle, std::function<void()> finaliseAction, bool persistDeactivate) = 0;
};

}  // namespace Quorvale
