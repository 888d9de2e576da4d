#pragma once
// The demo scene's initialiser: acquires the demo, touch and debug managers and, once the scene's
// assets load, the demo camera.
#include "framework/core/managers/SceneInitialiser.hpp"
#include "engine/lang/types.hpp"

namespace Quorvale {
class TouchManager;
class DebugManager;
}  // namespace Quorvale

namespace Fennmoor {

class DemoManager;

class DemoSceneInitialiser final : public engine::ComponentT<DemoSceneInitialiser, Quorvale::SceneInitialiser> {
public:
    bool skipIntroCamera = true;

    DemoSceneInitialiser() = default;
    DemoSceneInitialiser(const DemoSceneInitialiser& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), skipIntroCamera(other.skipIntroCamera) {}

    DemoManager* demoManager() const { return demoManager_; }
    Quorvale::TouchManager* touchManager() const { return touchManager_; }
    Quorvale::DebugManager* debugManager() const { return debugManager_; }

    static void Describe(sys::TypeBuilder<DemoSceneInitialiser>& t);

protected:
    void OnInitialise() override;
    void OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;

private:
    DemoManager* demoManager_ = nullptr;
    Quorvale::TouchManager* touchManager_ = nullptr;
    Quorvale::DebugManager* debugManager_ = nullptr;
};

}  // namespace Fennmoor
