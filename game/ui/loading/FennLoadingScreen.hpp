#pragma once
// The game's loading screen: the framework's screen with a localised tip drawn at random from the
// loading lists of the data sheets (the junction game's list or the map's), changed every
// tipShowTime seconds of the loading-screens record while the screen is displayed. It waits, a
// frame at a time, for the data manager and its main localisation table.
#include <memory>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "framework/ui/loading/LoadingScreen.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"

namespace Fennmoor {

class DataManager;

class FennLoadingScreen : public Quorvale::Ui::LoadingScreen {
public:
    enum class DataState { WaitingForManager = 0, WaitingForData = 1, AllLoaded = 2, CyclingTips = 3 };
    using LoadedToState = GameLoadingScreenManager::LoadedToState;

    // A screen heading for loadedFromState, with the initialiser's data manager when it has one.
    template <class T>
    static std::shared_ptr<T> Create(LoadedToState loadedFromState, Quorvale::IInitialiser* initialiser,
                                     Quorvale::Ui::UiManager* uiManager, const std::string& screenName, Callbacks callbacks,
                                     std::shared_ptr<Quorvale::IAssetHandle> parentHandle) {
        static_assert(std::is_base_of_v<FennLoadingScreen, T>, "a game loading screen derives from FennLoadingScreen");
        auto screen = KilnScriptableObject::CreateInstance<T>();
        static_cast<FennLoadingScreen&>(*screen).Setup(loadedFromState, initialiser, uiManager, screenName,
                                                       std::move(callbacks), std::move(parentHandle));
        return screen;
    }

    FennLoadingScreen() = default;
    ~FennLoadingScreen() override;

    // The base display, the first tip when the data is there, then the per-frame tip update.
    void Display(DisplayFlags flags, ScreenAction onFullyVisible) override;
    // Ends the tip update, then the base hide.
    void Hide(ScreenAction onFullyHidden) override;
    Quorvale::Execution::UpdateState OnUpdate() override;

    // Steps the data state as far as it can go; true with a random tip key once the data is there.
    bool TryGetTipKey(std::string& key);

    DataState CurrentDataState() const noexcept { return dataState; }
    LoadedToState ToState() const noexcept { return toState; }
    void SetToState(LoadedToState state) noexcept { toState = state; }
    bool GotTip() const noexcept { return gotTip; }
    float ShowTipTimer() const noexcept { return showTipTimer; }

protected:
    using LoadingScreen::Setup;
    void Setup(LoadedToState loadedFromState, Quorvale::IInitialiser* initialiser, Quorvale::Ui::UiManager* manager,
               const std::string& screenName, Callbacks callbacks, std::shared_ptr<Quorvale::IAssetHandle> parentHandle);

private:
    DataManager* FindDataManager() const;
    std::string RandomTipKey() const;
    void ShowTip(const std::string& key);

    DataState dataState = DataState::WaitingForManager;
    LoadedToState toState = LoadedToState::MiniGame;
    engine::Ref<DataManager> dataManager;
    bool gotTip = false;
    float showTipTimer = 0.0f;
};

}  // namespace Fennmoor
