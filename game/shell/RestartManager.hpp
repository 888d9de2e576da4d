#pragma once
// The restart's manager, and the owner of the splash screen: a persistent "blank_screen" scene with
// a dark background and the logo, made whenever the manager is made and removed once the session
// has started (Disable) or when the manager shuts down. The landing and restart scenes hold it, so
// the splash stays from a restart through the whole next start.
#include <memory>

#include "engine/core/scene/component.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Quorvale {
class IScene;
class SceneManager;
}  // namespace Quorvale

namespace Fennmoor {

class RestartManager : public engine::ComponentT<RestartManager, Quorvale::Manager> {
public:
    static inline const char* const SplashSceneName = "blank_screen";
    static inline const char* const LogoTexture = "texture_splash_zintlogo";

    RestartManager() = default;
    RestartManager(const RestartManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // Removes the splash screen (once).
    void Disable();
    const std::shared_ptr<Quorvale::IScene>& RestartScreen() const noexcept { return restartScreen; }
    Quorvale::SceneManager* SceneManager() const noexcept { return sceneManager; }

protected:
    void OnInitialise() override;
    void OnShutdown() override;

private:
    std::shared_ptr<Quorvale::IScene> restartScreen;
    Quorvale::SceneManager* sceneManager = nullptr;
};

}  // namespace Fennmoor
