/*
 * Opens and closes the game's own panels: the error dialog, the busy and network delay screens,
 * and the android_fix scene. Each is loaded asynchronously, so the manager keeps a handle while a
 * load is under way and the panel or its record afterwards. Callbacks hold an engine::Ref and
 * check it, because a load can finish after the manager is gone. OnInitialise finds the managers
 * this one depends on, and OnShutdown cancels the loads and clears that state before the base
 * shuts down.
 */
#include "game/ui/manager/GameUiManager.hpp"

#include "engine/core/services/exception_report.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor {

using Quorvale::DefaultAsynchronousOperation;
using Quorvale::IError;
using Quorvale::Localisation::LocalisationHelper;

namespace {

const Quorvale::DebugLogging::Category GameUiLogCategory{"GameUiManager"};

// Looks a manager up by its exact type id and gives null when the initialiser or the manager is
// missing, so callers need only one check.
template <class T>
T* ManagerOf(Quorvale::Initialiser* initialiser) {
    Quorvale::BaseManager* manager = nullptr;
    if (!initialiser || !initialiser->TryGetManagerByType(typeid(T), manager)) return nullptr;
    return dynamic_cast<T*>(manager);
}

// Compares pointers, so only this very panel counts, not another one loaded from the same name.
bool IsOpen(const Quorvale::Collections::Generic::List<std::shared_ptr<GameUiManager::Panel>>& panels,
            const std::shared_ptr<GameUiManager::Panel>& panel) {
    for (const auto& open : panels)
        if (open == panel) return true;
    return false;
}

// A load that does not arrive is logged and runs `end`, whatever the outcome.
template <class TData>
void EndOnFailure(DefaultAsynchronousOperation<TData>& operation, std::string failedToLoad, std::function<void()> end) {
    // Failure, exception and cancellation all run `end`, which lets callers clear their loading
    // state in one place; success is left to the operation's own callback.
    operation.failedAction += [end](std::shared_ptr<IError> error) {
        if (error) error->Log();
        end();
    };
    operation.exceptionAction += [end, failedToLoad = std::move(failedToLoad)](std::exception_ptr exception) {
        Quorvale::DebugLogging::LogError(GameUiLogCategory, failedToLoad + " failed to load: " + engine::DescribeException(exception));
        end();
    };
    operation.cancelAction += [end] { end(); };
}

}  // namespace

GameUiManager::~GameUiManager() = default;

void GameUiManager::OnInitialise() {
    UiManager::OnInitialise();
    dataManager_ = ManagerOf<DataManager>(Initialiser());
    if (dataManager_) SetLocalisationConverter(dataManager_);
    gameSessionManager_ = engine::Ref<GameSessionManager>(ManagerOf<GameSessionManager>(Initialiser()));
    // The common initialiser takes the errors in a game scene and hands them on to us.
    const bool common = dynamic_cast<ICommonInitialiser*>(Initialiser()) != nullptr;
    // Takes the error handler role only when it is free, so a handler set earlier stays in place.
    if (auto* sessions = gameSessionManager_.get(); sessions && !common && !sessions->CommandErrorHandler()) {
        sessions->SetCommandErrorHandler(this);
    }
}

void GameUiManager::OnShutdown() {
    // Clears the handler only if it is this manager, which leaves another object's registration
    // alone.
    if (auto* sessions = gameSessionManager_.get(); sessions && sessions->CommandErrorHandler() == this) {
        sessions->SetCommandErrorHandler(nullptr);
    }
    gameSessionManager_ = engine::Ref<GameSessionManager>();
    // Cancelled before the base shutdown so that a load still under way does not deliver a panel
    // to a manager being taken down.
    if (errorDialogHandle) errorDialogHandle->Cancel();
    errorDialogHandle.reset();
    errorDialogPanelData.reset();
    for (Screen* screen : {&busy, &networkDelay}) {
        if (screen->handle) screen->handle->Cancel();
        *screen = {};
    }
    UiManager::OnShutdown();
}

std::string GameUiManager::PlayerIdentity() const {
    // The session identity may be the device's, which no dialog shows: the player id made from it.
    try {
        // The live session comes first; the stored identity is read only when there is no session
        // manager.
        if (auto* sessions = gameSessionManager_.get()) return GameEmbeddedBackendManager::PlayerIdOf(sessions->SessionIdentity());
        if (Quorvale::Game::SessionIdentityStorage::HasStoredSessionIdentity())
            return GameEmbeddedBackendManager::PlayerIdOf(Quorvale::Game::SessionIdentityStorage::StoredSessionIdentity());
    } catch (const std::exception& error) {
        // The dialog still shows; only the identity line stays empty.
        Quorvale::DebugLogging::LogError(GameUiLogCategory, std::string("No player identity for the error dialog: ") + error.what());
    }
    return {};
}

// Loads the dialog panel, has `fill` write its texts, then adds the player id and the retry
// button. Only one dialog may exist at a time: a call while one is shown throws. The record in
// errorDialogPanelData is kept until the button is pressed, the dialog ends early or the manager
// shuts down.
void GameUiManager::OpenErrorDialog(std::function<void(UiDataPanelErrorDialog&)> fill, std::function<void()> recoveryAction) {
    if (ErrorDialogShown()) throw sys::InvalidOperationException("Already displaying an error message");
    engine::Ref<GameUiManager> self(this);
    // Shared by the callbacks and the code after Load, because the load may finish before Load
    // returns its handle.
    auto ended = std::make_shared<bool>(false);
    auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<Panel>>>(
        [self, ended, fill = std::move(fill), recoveryAction = std::move(recoveryAction)](std::shared_ptr<Panel> panel) {
            *ended = true;
            GameUiManager* manager = self.get();
            if (!manager) return;
            // The load is over, so the handle goes; from here the panel record stands for the open
            // dialog.
            manager->errorDialogHandle.reset();
            auto data = panel->GetPanelData<UiDataPanelErrorDialog>();
            if (!data) {
                // A panel without its record could never be dismissed: end the dialog at once.
                Quorvale::DebugLogging::LogError(GameUiLogCategory, "The error dialog panel has no error dialog record");
                manager->Close(panel);
                return;
            }
            manager->errorDialogPanelData = data;
            fill(*data);
            if (data->playerIdText) data->playerIdText->text.SetValue(manager->PlayerIdentity());
            if (data->retryButton) {
                data->retryButton->pressedAction.Subscribe([self, panel, recoveryAction] {
                    GameUiManager* owner = self.get();
                    if (!owner) return;
                    // The record is cleared and the panel closed before the recovery action runs,
                    // so that action may itself raise a new error dialog.
                    owner->errorDialogPanelData.reset();
                    owner->Close(panel);
                    if (recoveryAction) recoveryAction();
                });
            }
        });
    // A load that does not arrive ends the dialog, so the next error can show.
    auto end = [self, ended] {
        *ended = true;
        if (auto* manager = self.get()) manager->errorDialogHandle.reset();
    };
    EndOnFailure(*operation, "The error dialog", end);
    auto handle = Load<Panel>(ErrorDialogPanelName, operation, nullptr, nullptr, true);
    // A load that ended at once has already run its outcome.
    if (!*ended) errorDialogHandle = std::move(handle);
}

// Title, message and confirm are localisation keys here, unlike the overload below, whose message
// is shown as it stands.
void GameUiManager::CreateErrorDialog(const std::string& title, const std::string& message, const std::string& confirm,
                                      std::function<void()> recoveryAction) {
    OpenErrorDialog(
        [this, title, message, confirm](UiDataPanelErrorDialog& data) {
            if (data.titleText) data.titleText->text.SetValue(LocalisationHelper::FormatLocalisationKey(title));
            if (data.messageText) {
                auto* converter = LocalisationConverter();
                // The message is translated at once when a converter is there; with no converter
                // or no translation it falls back to the formatted key, as the title uses.
                std::optional<std::string> text = converter ? LocalisationHelper::LocaliseKey(*converter, message) : std::nullopt;
                data.messageText->text.SetValue(text.value_or(LocalisationHelper::FormatLocalisationKey(message)));
            }
            if (data.confirmText) data.confirmText->text.SetValue(LocalisationHelper::FormatLocalisationKey(confirm));
        },
        std::move(recoveryAction));
}

void GameUiManager::CreateErrorDialog(const std::string& rawMessage, std::function<void()> recoveryAction) {
    OpenErrorDialog(
        [rawMessage](UiDataPanelErrorDialog& data) {
            // Only the message is set, so title and confirm text keep what the panel came with.
            if (data.messageText) data.messageText->text.SetValue(rawMessage);
        },
        std::move(recoveryAction));
}

void GameUiManager::OnError(Quorvale::Manager*, const std::string& message, std::function<void()> recoveryAction) {
    CreateErrorDialog(message, std::move(recoveryAction));
}

void GameUiManager::OnError(Quorvale::Manager*, const std::string& title, const std::string& message,
                            const std::string& confirm, std::function<void()> recoveryAction) {
    CreateErrorDialog(title, message, confirm, std::move(recoveryAction));
}

// Starts loading one of the two simple screens and records first the handle, then the panel, in
// the given Screen. `persist` is passed on to the load.
void GameUiManager::ShowScreen(Screen& screen, const char* panelName, bool persist) {
    // A second show would orphan the first panel, which no hide could close.
    if (screen.Shown()) return;
    engine::Ref<GameUiManager> self(this);
    // A pointer to member lets the callbacks reach the right Screen through the checked `self`,
    // instead of keeping a reference into a manager that may be gone.
    Screen GameUiManager::*which = &screen == &busy ? &GameUiManager::busy : &GameUiManager::networkDelay;
    auto ended = std::make_shared<bool>(false);
    auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<Panel>>>([self, which, ended](std::shared_ptr<Panel> panel) {
        *ended = true;
        if (auto* manager = self.get()) {
            (manager->*which).handle.reset();
            (manager->*which).panel = std::move(panel);
        }
    });
    auto drop = [self, which, ended] {
        *ended = true;
        if (auto* manager = self.get()) (manager->*which).handle.reset();
    };
    // The default handling logs a failure; the screen is simply not shown.
    EndOnFailure(*operation, "A screen", drop);
    auto handle = Load<Panel>(panelName, operation, nullptr, nullptr, persist);
    // As with the error dialog, a handle is kept only while the load is unfinished, so Screen
    // holds a handle or a panel but not both.
    if (!*ended) screen.handle = std::move(handle);
}

// Handles both stages of a screen: a load under way is cancelled, and a finished panel is closed.
// Hiding a screen that was not shown does nothing.
void GameUiManager::HideScreen(Screen& screen) {
    if (screen.handle) {
        // The member is emptied before Cancel, since cancelling may run the drop callback, which
        // touches the same handle.
        auto handle = std::exchange(screen.handle, nullptr);
        handle->Cancel();
        return;
    }
    if (!screen.panel) return;
    // Forgetting the panel first means the screen can be shown again even if the panel turns out
    // to be closed already.
    auto panel = std::exchange(screen.panel, nullptr);
    // A scene change may have closed it already.
    if (IsOpen(Panels(), panel)) Close(panel);
}

void GameUiManager::OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    // The base does its own asset loading first and on each call; the early return below skips
    // only the extra scene.
    UiManager::OnLoadSceneAssets(parentHandle);
    // A load still under way counts as loaded: a second scene must not start another.
    if (androidFixScene || androidFixLoading || !AssetManager()) return;
    engine::Ref<GameUiManager> self(this);
    auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<Quorvale::IScene>>>(
        [self](std::shared_ptr<Quorvale::IScene> scene) {
            auto* manager = self.get();
            if (!manager) return;
            manager->androidFixLoading = false;
            manager->androidFixScene = scene;
            // Persisting keeps the scene through later scene changes, so one successful load
            // serves the manager from then on.
            if (scene) scene->Persist();
        });
    auto ended = [self] {
        if (auto* manager = self.get()) manager->androidFixLoading = false;
    };
    // A failed load is tried again by the next scene.
    EndOnFailure(*operation, "The scene android_fix", ended);
    // Set before the load starts: a load that ends at once clears the flag in its callback, and
    // setting it afterwards would block later tries.
    androidFixLoading = true;
    AssetManager()->LoadAssetScene(AndroidFixSceneName, operation, parentHandle, nullptr, true);
}

// Switches the scene's root objects on or off without unloading it. The scene must have arrived,
// or this throws.
void GameUiManager::ShowAndroidFixScene(bool show) {
    if (!androidFixScene) throw sys::NullReferenceException();
    for (engine::SceneObject* root : androidFixScene->RootGameObjectList())
        if (root) root->SetActive(show);
}

// The busy screen is loaded without persistence and the network delay screen with it; otherwise
// the two pairs work alike and can be shown independently.
void GameUiManager::ShowBusyScreen() { ShowScreen(busy, BusyScreenPanelName, false); }
void GameUiManager::HideBusyScreen() { HideScreen(busy); }
void GameUiManager::ShowNetworkDelay() { ShowScreen(networkDelay, NetworkDelayPanelName, true); }
void GameUiManager::HideNetworkDelay() { HideScreen(networkDelay); }

}  // namespace Fennmoor
