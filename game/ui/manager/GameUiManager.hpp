#pragma once
// The game's UI manager: the framework's UI manager with the game's data manager as localisation
// converter, one application-wide error dialog at a time (it is also the game session manager's
// command-error handler), and the busy and network-delay screens.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/managers/BaseManager.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/ui/panels/UiDataPanelErrorDialog.hpp"

namespace Fennmoor {

class DataManager;
class GameSessionManager;

class GameUiManager : public engine::ComponentT<GameUiManager, Quorvale::Ui::UiManager>,
                      public Quorvale::BaseManager::IErrorHandler {
public:
    using Panel = Quorvale::Ui::UiManager::Panel;
    static constexpr const char* ErrorDialogPanelName = "uiscene_small_popup_error";
    static constexpr const char* BusyScreenPanelName = "uiscene_busy";
    static constexpr const char* NetworkDelayPanelName = "uiscene_network_delay";
    static constexpr const char* AndroidFixSceneName = "android_fix";

    GameUiManager() = default;
    // A copy holds no dialog and no screens.
    GameUiManager(const GameUiManager& other) : ComponentT(other) {}
    ~GameUiManager() override;

    std::string PanelSuffix() const override { return UiManager::PanelSuffix() + ""; }
    // Callers choose the standard-resolution sprites by it.
    virtual bool HighResolution() const noexcept { return false; }

    // A dialog of three localisation keys. While a dialog loads or is open: invalid-operation
    // error "Already displaying an error message". A load that fails ends the dialog.
    void CreateErrorDialog(const std::string& title, const std::string& message, const std::string& confirm,
                           std::function<void()> recoveryAction);
    // A dialog showing the given text under the authored title and confirm texts.
    void CreateErrorDialog(const std::string& rawMessage, std::function<void()> recoveryAction);
    bool ErrorDialogShown() const noexcept { return errorDialogHandle || errorDialogPanelData; }
    const std::shared_ptr<UiDataPanelErrorDialog>& ErrorDialogPanelData() const noexcept { return errorDialogPanelData; }

    void ShowBusyScreen();
    void HideBusyScreen();
    bool BusyScreenShown() const noexcept { return busy.Shown(); }
    void ShowNetworkDelay();
    void HideNetworkDelay();
    bool NetworkDelayShown() const noexcept { return networkDelay.Shown(); }

    // The command-error handler face: a failed command becomes a dialog.
    void OnError(Quorvale::Manager* manager, const std::string& message, std::function<void()> recoveryAction) override;
    void OnError(Quorvale::Manager* manager, const std::string& title, const std::string& message, const std::string& confirm,
                 std::function<void()> recoveryAction) override;

    DataManager* GetDataManager() const noexcept { return dataManager_; }

    // The base hook, then the persistent scene "android_fix", loaded once per run.
    void OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;
    // Activates or deactivates every root object of that scene; before it has loaded: null
    // reference.
    void ShowAndroidFixScene(bool show);
    const std::shared_ptr<Quorvale::IScene>& AndroidFixScene() const noexcept { return androidFixScene; }

protected:
    // Takes the initialiser's data manager (when it has one) as converter and becomes the
    // command-error handler of its game session manager.
    void OnInitialise() override;
    void OnShutdown() override;

private:
    // A screen opened on demand: its pending load or its open panel.
    struct Screen {
        std::shared_ptr<Quorvale::IAssetHandle> handle;
        std::shared_ptr<Panel> panel;
        bool Shown() const noexcept { return handle || panel; }
    };
    void ShowScreen(Screen& screen, const char* panelName, bool persist);
    void HideScreen(Screen& screen);
    std::string PlayerIdentity() const;
    void OpenErrorDialog(std::function<void(UiDataPanelErrorDialog&)> fill, std::function<void()> recoveryAction);

    std::shared_ptr<UiDataPanelErrorDialog> errorDialogPanelData;
    std::shared_ptr<Quorvale::IAssetHandle> errorDialogHandle;
    Screen busy;
    Screen networkDelay;
    DataManager* dataManager_ = nullptr;
    std::shared_ptr<Quorvale::IScene> androidFixScene;
    bool androidFixLoading = false;
    engine::Ref<GameSessionManager> gameSessionManager_;
};

}  // namespace Fennmoor
