/*
 * Runs the default loading screen and tracks which screen is current, leaving fades and panel
 * loading to the screens themselves. OnRegister has to come first, since Initialise passes on the
 * UI manager acquired there. Display goes through Show, which swaps currentScreen; Hide clears it
 * later, from a handler the screen runs when fully hidden.
 */
#include "framework/ui/loading/LoadingScreenManager.hpp"

#include "engine/core/services/exception_report.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale::Ui {

void LoadingScreenManager::OnRegister() {
    Manager::OnRegister();
    uiManager = engine::Ref<UiManager>(AcquireUiManager());
}

UiManager* LoadingScreenManager::AcquireUiManager() {
    return Initialiser()->AcquireManager<UiManager>(UiManagerType());
}

void LoadingScreenManager::OnShutdown() { Manager::OnShutdown(); }

void LoadingScreenManager::CheckNotInitialised() const {
    if (defaultScreen) throw sys::InvalidOperationException("Loading screen is already loaded/loading");
}

LoadingScreen::Callbacks LoadingScreenManager::InitialiseCallbacks(bool displayWhenLoaded) {
    engine::Ref<LoadingScreenManager> self(this);
    auto callbacks = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<LoadingScreen>>>(
        [self, displayWhenLoaded](std::shared_ptr<LoadingScreen> screen) {
            // Shows the screen handed to the handler instead of reading defaultScreen, which is
            // still null if loading completes before Create returns.
            if (auto* manager = self.get(); manager && displayWhenLoaded) manager->Show(screen, DisplayFlags::None, nullptr);
        });
    callbacks->exceptionAction += [](std::exception_ptr error) {
        DebugLogging::LogError(logCategory, "The default loading screen did not load: " + engine::DescribeException(error));
    };
    return callbacks;
}

void LoadingScreenManager::Initialise(bool displayWhenLoaded) {
    CheckNotInitialised();
    if (!uiManager) throw sys::NullReferenceException();
    defaultScreen = LoadingScreen::Create<LoadingScreen>(Initialiser(), uiManager.get(), LoadingScreenSceneName(),
                                                         InitialiseCallbacks(displayWhenLoaded), nullptr);
}

void LoadingScreenManager::Show(const std::shared_ptr<LoadingScreen>& screen, DisplayFlags flags, ScreenAction onFullyVisible) {
    if (!screen) throw sys::ArgumentNullException("loadingScreen");
    if (currentScreen) currentScreen->Hide(nullptr);
    // Replacing currentScreen at once, while the old screen may still be fading, makes a handler
    // left by an earlier Hide leave the new screen in place.
    currentScreen = screen;
    screen->Display(flags, std::move(onFullyVisible));
}

void LoadingScreenManager::Display(DisplayFlags flags, ScreenAction onFullyVisible) {
    // Before Initialise defaultScreen is null, and Show rejects it with an argument-null error.
    Show(defaultScreen, flags, std::move(onFullyVisible));
}

void LoadingScreenManager::Hide(ScreenAction onFullyHidden) {
    if (!currentScreen) throw sys::NullReferenceException();
    engine::Ref<LoadingScreenManager> self(this);
    // Weak because the screen stores this handler: a shared pointer would make the screen own
    // itself until the handler ran.
    std::weak_ptr<LoadingScreen> hiding = currentScreen;
    currentScreen->Hide([self, hiding, onFullyHidden = std::move(onFullyHidden)](std::shared_ptr<LoadingScreen> screen) {
        if (auto* manager = self.get(); manager && manager->currentScreen == hiding.lock()) manager->currentScreen.reset();
        if (onFullyHidden) onFullyHidden(screen);
    });
}

}  // namespace Quorvale::Ui
