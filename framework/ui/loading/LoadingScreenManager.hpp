#pragma once
// Owns the application's default loading screen and the one currently shown. Scene code shows a
// screen before a scene change and hides it when the new scene is ready; the default screen is
// created once per manager and reused for every change.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/core/managers/Manager.hpp"
#include "framework/ui/UiManager.hpp"
#include "framework/ui/loading/LoadingScreen.hpp"

namespace Quorvale::Ui {

class LoadingScreenManager : public Manager {
public:
    using DisplayFlags = LoadingScreen::DisplayFlags;
    using ScreenAction = LoadingScreen::ScreenAction;

    static inline const DebugLogging::Category logCategory{"LoadingScreen/LoadingScreenManager"};

    // The panel scene of the default screen.
    virtual std::string LoadingScreenSceneName() const = 0;
    // The kind of UI manager the screens open their panels through.
    virtual std::type_index UiManagerType() const { return typeid(UiManager); }

    // Creates the default screen (its panel loads as a persistent panel) and, with
    // displayWhenLoaded, shows it once loaded. A second call: invalid-operation error "Loading
    // screen is already loaded/loading".
    virtual void Initialise(bool displayWhenLoaded);
    // Hides the current screen (without a callback) and displays the given one.
    virtual void Show(const std::shared_ptr<LoadingScreen>& screen, DisplayFlags flags, ScreenAction onFullyVisible);
    virtual void Display(DisplayFlags flags, ScreenAction onFullyVisible);
    // Hides the current screen; once fully hidden it stops being current (unless another has been
    // shown meanwhile) and the handler runs. Without a current screen: null reference.
    virtual void Hide(ScreenAction onFullyHidden);

    // The default screen exists and its panel has loaded.
    bool Ready() const noexcept { return defaultScreen && defaultScreen->Ready(); }
    const std::shared_ptr<LoadingScreen>& DefaultScreen() const noexcept { return defaultScreen; }
    const std::shared_ptr<LoadingScreen>& CurrentScreen() const noexcept { return currentScreen; }
    UiManager* GetUiManager() const noexcept { return uiManager.get(); }

protected:
    LoadingScreenManager() = default;
    // A copy holds no screens.
    LoadingScreenManager(const LoadingScreenManager& other) : Manager(other) {}

    // The base registration, then the UI manager of UiManagerType.
    void OnRegister() override;
    void OnShutdown() override;
    // Acquires the UI manager; a subclass whose UiManagerType is its own class acquires it as that
    // class, so that the registry creates the right one.
    virtual UiManager* AcquireUiManager();

    // The refusal of a second Initialise, then the completion that shows the screen when asked.
    void CheckNotInitialised() const;
    LoadingScreen::Callbacks InitialiseCallbacks(bool displayWhenLoaded);

    std::shared_ptr<LoadingScreen> defaultScreen;
    std::shared_ptr<LoadingScreen> currentScreen;
    engine::Ref<UiManager> uiManager;
};

}  // namespace Quorvale::Ui
