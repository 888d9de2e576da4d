/*
 * Creates the default loading screen on the game's UI manager and updates its destination before
 * each display that names one. Initialise must have run first, since Display works on the
 * defaultScreen it stores.
 */
#include "game/ui/loading/GameLoadingScreenManager.hpp"

#include "framework/core/managers/Initialiser.hpp"
#include "game/ui/loading/FennLoadingScreen.hpp"
#include "game/ui/manager/GameUiManager.hpp"

namespace Fennmoor {

std::type_index GameLoadingScreenManager::UiManagerType() const { return typeid(GameUiManager); }

Quorvale::Ui::UiManager* GameLoadingScreenManager::AcquireUiManager() {
    return Initialiser()->AcquireManager<GameUiManager>();
}

void GameLoadingScreenManager::Initialise(bool displayWhenLoaded) {
    CheckNotInitialised();
    if (!uiManager) throw sys::NullReferenceException();
    // Made without its data manager: the screen finds it when it first wants a tip.
    auto screen = Quorvale::Ui::LoadingScreen::Create<FennLoadingScreen>(
        Initialiser(), uiManager.get(), LoadingScreenSceneName(), InitialiseCallbacks(displayWhenLoaded), nullptr);
    // The screen's own default is MiniGame, so the map has to be set explicitly.
    screen->SetToState(LoadedToState::Map);
    defaultScreen = screen;
}

void GameLoadingScreenManager::Display(LoadedToState loadedFromState, DisplayFlags flags, ScreenAction onFullyVisible) {
    // The destination is set before showing because the screen may draw its first tip as it is
    // displayed. A default screen of another type is shown without one.
    if (auto* screen = dynamic_cast<FennLoadingScreen*>(defaultScreen.get())) screen->SetToState(loadedFromState);
    Show(defaultScreen, flags, std::move(onFullyVisible));
}

}  // namespace Fennmoor
