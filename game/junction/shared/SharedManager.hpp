#pragma once
// The base of the two scene controllers (the junction game's and the map's): the sessions and the
// data in use, the shared HUD with its currency overlay and mini store, the vehicle weights of
// the player's town, and the restart after a long pause.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/Profile.hpp"
#include "game/session/GameSessionManager.hpp"

namespace Quorvale {
class IAssetHandle;
class SceneManager;
namespace Ui {
class UiManager;
}
}  // namespace Quorvale

namespace Fennmoor {

class DataManager;
class ICommonInitialiser;
class VehiclePoolManager;

class SharedManager : public CommonManager {
public:
    class SharedHud;

    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.SharedManager"};
    static inline const char* const RestartScene = "Restart";

    ~SharedManager() override;

    // The command session and the accessor in use (the local ones while guided).
    const std::shared_ptr<GameSessionManager::IGameCommandSession>& Session() const;
    const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const;
    std::shared_ptr<Profile> PlayerProfile() const;
    Fennmoor::DataManager* DataManager() const;
    Quorvale::SceneManager* SceneManager() const;
    // The scene's UI manager: the framework's type, else the game's own, which the game's scenes
    // acquire; null without either.
    Quorvale::Ui::UiManager* SceneUiManager() const;
    SharedHud& Hud();

    // The per-frame step: the shared HUD's refresh.
    void Update() override;

    // The pool's weights from the town: each owned building's level row (when its type has levels)
    // and its class's level row, the city level's row, and each distinct decoration once. A type,
    // class or decoration the data lacks adds nothing and is logged by name; a level past a row's
    // table is an ArgumentOutOfRangeException naming building and level, never a read past it.
    static void SetAvailableVehicles(const Profile& profile, VehiclePoolManager& vehiclePoolManager,
                                     Fennmoor::DataManager& dataManager);
    void SetAvailableVehicles(const Profile& profile, VehiclePoolManager& vehiclePoolManager);

    // The session time at the last pause (0 before the first); kept across resumes.
    std::int64_t PauseTime() const noexcept { return pauseTime; }

    void OnPause(bool paused) override;

    // The restart after a long pause: a pause stores the session time; the first resume after it
    // loads "Restart" when the time away is more than the global gamePauseTimeout (0 or less
    // disables it) and the scene manager is idle; a second resume for the same pause does nothing.
    // The map's manager handles the pause itself, without this rule: no restart on the map.
    void RestartAfterLongPause(bool paused);

protected:
    SharedManager();
    SharedManager(const SharedManager& other);

    ICommonInitialiser* Common() const;

private:
    std::unique_ptr<SharedHud> hud;
    std::int64_t pauseTime = 0;
    bool resumeHandled = true;
};

// The panel host of the two scene controllers: the currency overlay and the mini store, both UI
// scenes over the scene. Panels of SharedHud::Panel (game/junction/shared/SharedHudPanel.hpp) are
// refreshed each frame until they close.
class SharedManager::SharedHud {
public:
    class Panel;
    // Defined with the map HUD's panels (game/hud/rewards), whose module installs its loader.
    class CurrencyOverlayPanel;
    // Defined with the store panels (game/hud/store), whose module installs its loader.
    class MiniStorePanel;
    using ParameterMap = Quorvale::Collections::Generic::Dictionary<std::string, std::string>;
    // Opens the overlay on a host: opened once it is set up, failed when it did not open.
    using OverlayLoader = std::function<void(SharedHud&, std::function<void()> opened, std::function<void()> failed)>;
    // Opens the mini store's panel for a purchase of at least hardCurrencyRequired: opened gets the
    // call that closes it, failed runs when it did not open.
    using MiniStoreLoader =
        std::function<void(SharedHud&, int hardCurrencyRequired,
                           std::function<void(std::function<void()> close)> opened, std::function<void()> failed)>;

    static inline const char* const CurrencyOverlayScene = "uiscene_currency_overlay";
    static inline const char* const MiniStoreScene = "uiscene_ministore_menu";

    explicit SharedHud(SharedManager& owner) : manager(owner) {}
    ~SharedHud();

    // Loads the overlay (once); the completion runs when it is open (never when it fails to open).
    // Without an installed loader the scene opens as a plain panel.
    void OpenCurrencyOverlay(std::function<void()> completion);
    static void SetCurrencyOverlayLoader(OverlayLoader loader);
    // Opens the mini store for a purchase of at least hardCurrencyRequired. Without an installed
    // loader the scene opens as a plain panel.
    void OpenMiniStore(int hardCurrencyRequired, std::function<void()> completion);
    static void SetMiniStoreLoader(MiniStoreLoader loader);
    // The store reports a bought hard-currency pack: once the pack covers the amount asked for, or
    // the player's hard currency has reached it, the completion runs and the store closes (true).
    bool MiniStorePurchased(int hardCurrencyBought);
    // The store closed (or failed to open) without such a purchase: nothing runs.
    void MiniStoreClosed();
    bool MiniStoreOpen() const noexcept { return miniStoreOpen; }
    bool CurrencyOverlayOpen() const noexcept { return overlayOpen; }
    // The store's panel has opened and not closed since.
    bool MiniStoreShown() const noexcept { return static_cast<bool>(closeMiniStore); }

    // Loads a panel scene as a T; loaded gets the panel and the call that closes it. The handle
    // waits in panelHandleList until the load has ended.
    template <class T>
    void LoadPanel(const std::string& name, std::function<void(std::shared_ptr<T>, std::function<void()>)> loaded,
                   std::function<void()> failed);
    // Refreshes the open panels that are not closing (panels may open or close during the pass).
    void RefreshPanels();
    void Update();

    // The one builder of a UI sprite's asset parameters, the map HUD's included.
    static void AddUiParameters(ParameterMap& parameters);
    static void AddSpriteParameters(ParameterMap& parameters, bool highResolution);
    void AddSpriteParameters(ParameterMap& parameters) const;

    SharedManager& Owner() const noexcept { return manager; }
    Quorvale::Ui::UiManager* UiManager() const;

    std::vector<std::shared_ptr<Quorvale::IAssetHandle>> panelHandleList;
    std::vector<std::shared_ptr<Panel>> panelList;
    std::vector<std::shared_ptr<Panel>> panelRefreshList;
    std::vector<std::shared_ptr<Panel>> panelClosingList;

private:
    void RemoveHandle(const Quorvale::IAssetHandle* handle);

    SharedManager& manager;
    bool overlayOpen = false;
    bool overlayLoading = false;
    std::vector<std::function<void()>> overlayCompletions;
    std::function<void()> closeMiniStore;
    std::shared_ptr<char> alive = std::make_shared<char>();
    bool miniStoreOpen = false;
    int miniStoreRequired = 0;
    std::function<void()> miniStoreCompletion;
};

}  // namespace Fennmoor
