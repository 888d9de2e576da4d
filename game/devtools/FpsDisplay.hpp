#pragma once
// The on-screen frame rate and quality-level display of test and demo scenes, a managed
// component of the demo's manager.
#include "engine/core/scene/component.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/ManagedBehaviour.hpp"
#include "game/devtools/DemoManager.hpp"

namespace Fennmoor {

class FpsDisplay final : public engine::ComponentT<FpsDisplay, Quorvale::ManagedBehaviour<DemoManager>> {
public:
    bool showFps = false;
    bool showQuality = false;
    float time = 0.0f;
    float frameCount = 0.0f;
    float fps = 0.0f;

    FpsDisplay() = default;
    FpsDisplay(const FpsDisplay& other)
        : ComponentT(other), showFps(other.showFps), showQuality(other.showQuality) {}

    // After the base registration: target frame rate 60 and every level named "Fantastic".
    void OnInitialise(DemoManager* ownerManager) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // One frame of the estimate, which slides by a second's worth of frames.
    void CountFrame(float unscaledDeltaTime);
    void OnGui();
    static void Describe(sys::TypeBuilder<FpsDisplay>& t);

private:
    sys::SubscriptionId guiSubscription_ = 0;
};

}  // namespace Fennmoor
