#pragma once
// The game's loading-screen manager: its default screen is the game's tip screen, opened through
// the game's UI manager, and it tells the screen where the player is heading.
#include <string>
#include <typeindex>

#include "framework/ui/loading/LoadingScreenManager.hpp"

namespace Fennmoor {

class GameLoadingScreenManager : public engine::ComponentT<GameLoadingScreenManager, Quorvale::Ui::LoadingScreenManager> {
public:
    // Where the player is heading; it decides which tips the screen shows.
    enum class LoadedToState { MiniGame = 0, Map = 1, Freinds = 2 };

    static constexpr const char* SceneName = "uiscene_loading_screen";

    GameLoadingScreenManager() = default;
    GameLoadingScreenManager(const GameLoadingScreenManager& other) : ComponentT(other) {}

    std::string LoadingScreenSceneName() const override { return SceneName; }
    std::type_index UiManagerType() const override;

    // The default screen is a FennLoadingScreen heading for the map.
    void Initialise(bool displayWhenLoaded) override;
    using LoadingScreenManager::Display;
    // Sets where the default screen is heading, then shows it.
    void Display(LoadedToState loadedFromState, DisplayFlags flags, ScreenAction onFullyVisible);

protected:
    Quorvale::Ui::UiManager* AcquireUiManager() override;
};

}  // namespace Fennmoor
