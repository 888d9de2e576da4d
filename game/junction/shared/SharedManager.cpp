/*
 * Gives a scene its session, profile and data, weights the vehicle pool from what the player owns,
 * and runs the shared HUD. The accessors go through the common initialiser and return null or an
 * empty pointer when it is absent, so callers check the result. Panels move from the open list to
 * the closing list and are then unloaded, while the frame update refreshes the open ones. The
 * overlay and the mini store load asynchronously, so their callbacks first test a weak pointer to
 * the HUD's alive token before touching it. Completions are moved out of the HUD's state before
 * they run, which lets them call back into it.
 */
#include "game/junction/shared/SharedManager.hpp"

#include <algorithm>
#include <set>

#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"
#include "game/data/records/town/DataStorageCityLevel.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/junction/shared/SharedHudPanel.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/ui/manager/GameUiManager.hpp"

namespace Fennmoor {

namespace {

// Session and GameSession return references, so the empty answer needs an object that outlives the
// call.
const std::shared_ptr<GameSessionManager::IGameCommandSession> kNoSession;
const std::shared_ptr<GameSessionManager::IGameSessionAccessor> kNoAccessor;

template <class TVehicles>
void AddWeights(VehiclePoolManager& pool, const TVehicles& vehicles) {
    // One id may come from several sources; each occurrence is passed to the pool as its own call.
    for (const auto& vehicle : vehicles) pool.AddVehicleWeighting(vehicle.id, vehicle.weighting);
}

}  // namespace

SharedManager::SharedManager() : hud(std::make_unique<SharedHud>(*this)) {}

// A copy gets a new HUD bound to itself. The other HUD refers to its own manager, and its panels
// and pending callbacks stay there.
SharedManager::SharedManager(const SharedManager& other)
    : Quorvale::NotificationManagement::INotificationListener(), CommonManager(other), hud(std::make_unique<SharedHud>(*this)) {}

SharedManager::~SharedManager() = default;

ICommonInitialiser* SharedManager::Common() const { return dynamic_cast<ICommonInitialiser*>(Initialiser()); }

const std::shared_ptr<GameSessionManager::IGameCommandSession>& SharedManager::Session() const {
    ICommonInitialiser* common = Common();
    return common ? common->CommandSession() : kNoSession;
}

const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& SharedManager::GameSession() const {
    ICommonInitialiser* common = Common();
    return common ? common->GameSession() : kNoAccessor;
}

std::shared_ptr<Profile> SharedManager::PlayerProfile() const {
    const auto& session = Session();
    return session ? session->PlayerProfile() : nullptr;
}

Fennmoor::DataManager* SharedManager::DataManager() const {
    ICommonInitialiser* common = Common();
    // The acquired manager is used only when there is no common initialiser; a common initialiser
    // that returns null is not followed by the fallback.
    return common ? common->DataManager() : AcquiredManager<Fennmoor::DataManager>();
}

Quorvale::SceneManager* SharedManager::SceneManager() const { return AcquiredManager<Quorvale::SceneManager>(); }

SharedManager::SharedHud& SharedManager::Hud() { return *hud; }

void SharedManager::Update() { hud->Update(); }

void SharedManager::SetAvailableVehicles(const Profile& profile, VehiclePoolManager& vehiclePoolManager) {
    if (Fennmoor::DataManager* data = DataManager()) SetAvailableVehicles(profile, vehiclePoolManager, *data);
}

// Weights come from buildings, then the city level, then decorations. Two buildings of one type
// both count, while a decoration id counts once. A throw midway leaves the weights added so far in
// the pool.
void SharedManager::SetAvailableVehicles(const Profile& profile, VehiclePoolManager& pool, Fennmoor::DataManager& data) {
    // A row the data lacks adds nothing and is reported by name; a level past a row's table is
    // refused (the level comes from the backend).
    auto missing = [](const std::string& what) { Quorvale::DebugLogging::LogError(LogCategory, what + " is not in the data"); };
    for (const auto& owned : profile.BuildingList ? *profile.BuildingList : std::vector<std::shared_ptr<Profile::Building>>{}) {
        if (!owned) continue;
        std::shared_ptr<DataStorageBuilding> building;
        if (!data.BuildingMap().TryGetValue(owned->type, building) || !building) {
            missing("Building " + owned->type);
            continue;
        }
        const int level = owned->level;
        // A building may have no level table of its own and then relies on its class alone. With
        // three rows, levels 0 to 2 are accepted and 3 throws.
        if (!building->levelList.empty()) {
            if (level < 0 || static_cast<std::size_t>(level) >= building->levelList.size()) {
                throw sys::ArgumentOutOfRangeException("level", "Building " + owned->type + " has no level " + std::to_string(level));
            }
            AddWeights(pool, building->levelList[static_cast<std::size_t>(level)].allowVehiclesWeighted);
        }
        std::shared_ptr<DataStorageBuildingClass> buildingClass;
        if (!data.BuildingClassMap().TryGetValue(building->buildingClass, buildingClass) || !buildingClass) {
            missing("Building class " + building->buildingClass + " of building " + owned->type);
            continue;
        }
        // The class table has no such exemption: when it is empty, every level is refused.
        if (level < 0 || static_cast<std::size_t>(level) >= buildingClass->levelList.size()) {
            throw sys::ArgumentOutOfRangeException("level", "Building class " + building->buildingClass + " of building " +
                                                                owned->type + " has no level " + std::to_string(level));
        }
        AddWeights(pool, buildingClass->levelList[static_cast<std::size_t>(level)].allowVehiclesWeighted);
    }
    const auto& cityLevels = data.CityLevelList();
    const int cityLevel = profile.CityLevel();
    // Unlike a building's level, a city level outside the table is only reported, and the
    // decorations are still added.
    if (cityLevel >= 0 && cityLevel < cityLevels.Count()) {
        AddWeights(pool, cityLevels[cityLevel]->allowVehiclesWeighted);
    } else {
        missing("City level " + std::to_string(cityLevel));
    }
    std::set<std::string> seen;
    std::shared_ptr<DataStorageDecoration> decoration;
    for (const auto& placed : profile.DecorationList ? *profile.DecorationList : std::vector<std::shared_ptr<Profile::Decoration>>{}) {
        // The id is recorded before the lookup, so a decoration missing from the data is also
        // reported just once however often it is placed.
        if (!placed || !seen.insert(placed->decorationId).second) continue;
        if (data.DecorationMap().TryGetValue(placed->decorationId, decoration) && decoration) {
            AddWeights(pool, decoration->allowVehiclesWeighted);
        } else {
            missing("Decoration " + placed->decorationId);
        }
    }
}

void SharedManager::OnPause(bool paused) {
    CommonManager::OnPause(paused);
    RestartAfterLongPause(paused);
}

void SharedManager::RestartAfterLongPause(bool paused) {
    const auto& session = GameSession();
    if (!session) return;
    if (paused) {
        pauseTime = session->CurrentTime();
        // Each pause allows one new decision on resume.
        resumeHandled = false;
        return;
    }
    // One resume, one decision: the map's own pause handling calls this rule as well.
    if (resumeHandled) return;
    // Set before the checks below, so an early return uses up this resume too, and a second call
    // cannot restart the scene.
    resumeHandled = true;
    Fennmoor::DataManager* data = DataManager();
    Quorvale::SceneManager* scenes = SceneManager();
    if (data == nullptr || scenes == nullptr || !data->Globals()) return;
    const int timeout = data->Globals()->gamePauseTimeout;
    if (timeout <= 0 || pauseTime <= 0) return;
    // The limit itself is still allowed: with a timeout of 300 and a pause at 1000, resuming at
    // 1300 continues and at 1301 restarts. If the scene manager is busy, the restart is dropped,
    // not postponed.
    if (session->CurrentTime() - pauseTime > timeout && !scenes->Busy()) scenes->LoadScene(RestartScene);
}

// ---- shared HUD ----

Quorvale::Ui::UiManager* SharedManager::SceneUiManager() const {
    auto* ui = AcquiredManager<Quorvale::Ui::UiManager>();
    return ui != nullptr ? ui : AcquiredManager<GameUiManager>();
}

Quorvale::Ui::UiManager* SharedManager::SharedHud::UiManager() const { return manager.SceneUiManager(); }

namespace {
SharedManager::SharedHud::OverlayLoader& InstalledOverlayLoader() {
    // Created on first use and shared by all HUDs, so a loader can be installed before any HUD
    // exists. One that tests false leaves the default LoadPanel path in use.
    static SharedManager::SharedHud::OverlayLoader loader;
    return loader;
}

SharedManager::SharedHud::MiniStoreLoader& InstalledMiniStoreLoader() {
    static SharedManager::SharedHud::MiniStoreLoader loader;
    return loader;
}
}  // namespace

SharedManager::SharedHud::~SharedHud() = default;

void SharedManager::SharedHud::SetMiniStoreLoader(MiniStoreLoader loader) {
    InstalledMiniStoreLoader() = std::move(loader);
}

void SharedManager::SharedHud::SetCurrencyOverlayLoader(OverlayLoader loader) {
    InstalledOverlayLoader() = std::move(loader);
}

void SharedManager::SharedHud::RemoveHandle(const Quorvale::IAssetHandle* handle) {
    for (auto it = panelHandleList.begin(); it != panelHandleList.end(); ++it) {
        // Matches by identity. A load that ends before its handle is known passes null, which
        // finds nothing, as LoadPanel stores no null handles.
        if (it->get() == handle) {
            panelHandleList.erase(it);
            return;
        }
    }
}

void SharedManager::SharedHud::RefreshPanels() {
    // Refresh may open or close panels and so change panelList during the loop. The copy keeps the
    // iteration valid and the panels alive; one closed by an earlier panel's Refresh is skipped
    // through the closing list.
    panelRefreshList = panelList;
    for (const auto& panel : panelRefreshList) {
        if (std::find(panelClosingList.begin(), panelClosingList.end(), panel) != panelClosingList.end()) continue;
        // One panel's fault leaves the others refreshed.
        try {
            panel->Refresh();
        } catch (...) {
            Quorvale::DebugLogging::LogException(std::current_exception());
        }
    }
    panelRefreshList.clear();
}

void SharedManager::SharedHud::AddUiParameters(ParameterMap& parameters) { parameters.SetItem("Category", "ui"); }

void SharedManager::SharedHud::AddSpriteParameters(ParameterMap& parameters, bool highResolution) {
    AddUiParameters(parameters);
    parameters.SetItem("AssetType", "sprite");
    parameters.SetItem("Resolution", highResolution ? "hd" : "sd");
}

void SharedManager::SharedHud::AddSpriteParameters(ParameterMap& parameters) const {
    auto* ui = dynamic_cast<GameUiManager*>(UiManager());
    // Without a GameUiManager the resolution falls back to "sd".
    AddSpriteParameters(parameters, ui != nullptr && ui->HighResolution());
}

// ---- the panel base ----

std::shared_ptr<SharedManager::SharedHud::Panel> SharedManager::SharedHud::Panel::Self() {
    // Returns the manager's own shared pointer, so the HUD's lists share ownership with it and can
    // be searched by equality. The panel must already be held by the UI manager, or this throws.
    if (auto* ui = Manager())
        for (const auto& held : ui->Panels())
            if (held.get() == this) return std::static_pointer_cast<Panel>(held);
    throw sys::InvalidOperationException("The panel " + Name() + " is not open");
}

void SharedManager::SharedHud::Panel::Setup(SharedHud* owner) {
    if (owner == nullptr) throw sys::ArgumentNullException("hud");
    hud = owner;
    hud->panelList.push_back(Self());
}

void SharedManager::SharedHud::Panel::Close() {
    if (hud == nullptr) return;
    auto self = Self();
    auto& open = hud->panelList;
    // Removes every entry of this panel, even if Setup entered it more than once.
    open.erase(std::remove(open.begin(), open.end(), self), open.end());
    hud->panelClosingList.push_back(self);
}

void SharedManager::SharedHud::Panel::Unload() {
    if (hud == nullptr) return;
    // This local reference keeps the panel alive until the method returns, even if the manager
    // drops its own in Close. Only the closing list is cleaned here, so Close has to run before
    // Unload.
    auto self = Self();
    auto& closing = hud->panelClosingList;
    closing.erase(std::remove(closing.begin(), closing.end(), self), closing.end());
    if (auto* ui = Manager()) ui->Close(self);
}

void SharedManager::SharedHud::OpenCurrencyOverlay(std::function<void()> completion) {
    if (overlayOpen) {
        if (completion) completion();
        return;
    }
    // Requests made during a load wait in one list, so the overlay is loaded once. Null
    // completions are queued as well and skipped later.
    if (overlayLoading) {
        overlayCompletions.push_back(std::move(completion));
        return;
    }
    overlayLoading = true;
    overlayCompletions.push_back(std::move(completion));
    std::weak_ptr<char> live = alive;
    auto opened = [this, live] {
        if (!live.lock()) return;
        // The flags change before the completions run: one that asks for the overlay again finds
        // it open and is answered at once, without touching the list being walked.
        overlayLoading = false;
        overlayOpen = true;
        auto completions = std::move(overlayCompletions);
        overlayCompletions.clear();
        for (auto& done : completions)
            if (done) done();
    };
    auto failed = [this, live] {
        if (!live.lock()) return;
        overlayLoading = false;
        // Waiting completions are dropped uncalled, and the cleared loading flag lets a later
        // request try again.
        overlayCompletions.clear();
    };
    if (const auto& loader = InstalledOverlayLoader()) {
        loader(*this, opened, failed);
        return;
    }
    LoadPanel<Quorvale::Ui::UiManager::Panel>(
        CurrencyOverlayScene,
        [opened](const std::shared_ptr<Quorvale::Ui::UiManager::Panel>&, const std::function<void()>&) { opened(); },
        failed);
}

void SharedManager::SharedHud::OpenMiniStore(int hardCurrencyRequired, std::function<void()> completion) {
    // The latest request wins even while the store is open: its amount and completion replace the
    // earlier ones, and the earlier completion is never called.
    miniStoreRequired = hardCurrencyRequired;
    miniStoreCompletion = std::move(completion);
    if (miniStoreOpen) return;
    // Set before loading starts, so a purchase or a close can already be handled while the store
    // is on its way.
    miniStoreOpen = true;
    std::weak_ptr<char> live = alive;
    auto opened = [this, live](std::function<void()> close) {
        if (!live.lock()) return;
        // Closed (or bought) before it opened: nothing is left to show.
        if (!miniStoreOpen) {
            if (close) close();
            return;
        }
        closeMiniStore = std::move(close);
    };
    auto failed = [this, live] {
        // A failed load resets the same state as a close, so the store can be requested again and
        // the purchase completion is discarded.
        if (live.lock()) MiniStoreClosed();
    };
    if (const auto& loader = InstalledMiniStoreLoader()) {
        loader(*this, hardCurrencyRequired, opened, failed);
        return;
    }
    LoadPanel<Quorvale::Ui::UiManager::Panel>(
        MiniStoreScene,
        [opened](const std::shared_ptr<Quorvale::Ui::UiManager::Panel>&, std::function<void()> close) {
            opened(std::move(close));
        },
        failed);
}

bool SharedManager::SharedHud::MiniStorePurchased(int hardCurrencyBought) {
    if (!miniStoreOpen) return false;
    // A pack that covers only the shortfall is enough: what counts is what the player now holds.
    auto profile = manager.PlayerProfile();
    const int held = profile ? profile->GetCurrency(Profile::HardCurrency) : 0;
    // With 50 required, 30 held before and a pack of 20 already credited, 20 is too few but the 50
    // now held completes the request. Without a profile, held is 0 and only the pack size counts.
    if (hardCurrencyBought < miniStoreRequired && held < miniStoreRequired) return false;
    // Moved out first because MiniStoreClosed clears it. It runs after the close, so it may open
    // the store again without that request being wiped.
    auto completion = std::move(miniStoreCompletion);
    MiniStoreClosed();
    if (completion) completion();
    return true;
}

void SharedManager::SharedHud::MiniStoreClosed() {
    miniStoreOpen = false;
    miniStoreCompletion = nullptr;
    // The callback is detached before it is called, so a close that leads back here finds nothing
    // to repeat. It is empty while the store is still loading; the opened callback then closes the
    // late panel itself.
    auto close = std::move(closeMiniStore);
    closeMiniStore = nullptr;
    if (close) close();
}

void SharedManager::SharedHud::Update() { RefreshPanels(); }

}  // namespace Fennmoor
