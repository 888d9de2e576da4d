/*
 * Turns failed commands into localised dialogs and sets up the managers that command sessions send
 * through. Registration records three senders by type and keeps pointers to the data and debug
 * managers, so it has to run before sessions are acquired or the error table is consulted. An
 * error then passes through a row lookup, a conversion of that row into text keys and an address,
 * and a choice of recovery, before it reaches the application's handler. Failures while reading
 * the table or the build configuration are logged and the dialog still appears.
 */
#include "game/session/GameSessionManager.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/services/browser.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/session/RizArozarSessionManager.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageNetworkError.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"

namespace Fennmoor {

using Quorvale::Game::BaseSessionManager;
using Quorvale::Game::RizArozarSessionManager;

// Only the bases are initialised from here, so the sender map starts empty and the manager
// pointers start null until OnRegister fills them.
GameSessionManager::GameSessionManager(const GameSessionManager& other)
    : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

void GameSessionManager::OnRegister() {
    BaseSessionManager::OnRegister();
    // AcquireSessionManager throws when there is no initialiser, so the direct uses of
    // Initialiser() further down are reached only with a valid one.
    AcquireSessionManager<RizArozarSessionManager>();
    AcquireSessionManager<GameLocalSessionManager>();
    AcquireSessionManager<GameEmbeddedBackendManager>();
    dataManager_ = Initialiser()->AcquireManager<DataManager>();
    debugManager_ = Initialiser()->AcquireManager<Quorvale::DebugManager>();
}

GameSessionManager::BackendMode GameSessionManager::Mode() {
    const std::string mode = engine::Settings::Current().GetString(BackendModeSetting, "embedded");
    if (mode == "remote") return BackendMode::Remote;
    // The comparison is exact: "Remote" with a capital is logged and ends up as Embedded.
    if (mode != "embedded") {
        Quorvale::DebugLogging::LogError(LogCategory, "Unknown backend mode \"" + mode + "\"; the embedded backend answers");
    }
    return BackendMode::Embedded;
}

void GameSessionManager::OnDeactivate() {
    BaseSessionManager::OnDeactivate();
    ForEachManaged([](Quorvale::IManaged<>& managed) {
        // Managed objects that are not game sessions fail the cast and are skipped.
        if (auto* session = dynamic_cast<IGameCommandSession*>(&managed)) session->ModeChanged();
    });
}

// Sheet order matters: an exact match ends the search at once, while fallbacks are collected until
// the last row. A type fallback beats a default row even if only the default row carries the exact
// code.
std::shared_ptr<DataStorageNetworkError> GameSessionManager::ChooseNetworkError(
    const Quorvale::Collections::Generic::List<std::shared_ptr<DataStorageNetworkError>>& rows, const std::string& type,
    int errorCode, const std::optional<std::string>& errorHeader) {
    const bool noHeader = !errorHeader || errorHeader->empty();
    std::shared_ptr<DataStorageNetworkError> typeFallback, defaultRow;
    for (const auto& row : rows) {
        if (!row) continue;
        if (row->type == type) {
            if (row->errorCode == errorCode) {
                // Without a header, the first row with this type and code wins, whatever header it
                // holds.
                if (noHeader || (!row->errorHeader.empty() && row->errorHeader == *errorHeader)) return row;
                if (row->errorHeader.empty()) typeFallback = row;
            } else if (row->errorCode == 0) {
                // Code 0 in a row stands for any code of its type; a later fallback replaces an
                // earlier one.
                typeFallback = row;
            }
        } else if (row->type == "default") {
            if (row->errorCode == errorCode) {
                defaultRow = row;
            } else if (row->errorCode == 0 && !defaultRow) {
                // A default row with code 0 only fills a gap, so it never displaces one that
                // matched the code.
                defaultRow = row;
            }
        }
    }
    return typeFallback ? typeFallback : defaultRow;
}

// A null row gives "network_general", "network_general_title" and "network_general_confirm" with
// an empty address.
GameSessionManager::ErrorDialog GameSessionManager::DialogOf(const DataStorageNetworkError* row, bool amazon) {
    ErrorDialog dialog;
    dialog.message = "network_" + (row ? row->message : std::string("general"));
    dialog.title = dialog.message + "_title";
    dialog.confirm = dialog.message + "_confirm";
    if (row) {
        dialog.url = amazon ? row->amazonUrl : row->googleUrl;
        // The store's own address takes precedence; the row's common address fills in when that is
        // empty.
        if (dialog.url.empty()) dialog.url = row->url;
    }
    return dialog;
}

std::function<void()> GameSessionManager::ReopeningRecovery(ErrorDialog dialog) {
    // The recovery may run long after the dialog was shown, so it holds a reference that is
    // checked for null before use, and its own copy of the dialog.
    engine::Ref<GameSessionManager> self(this);
    return [self, dialog] {
        engine::Browser::OpenUrl(dialog.url);
        GameSessionManager* manager = self.get();
        if (!manager) return;
        // The handler is fetched anew on every run, and the next recovery is built only then, so
        // the chain grows one step per run.
        if (auto* handler = manager->CommandErrorHandler()) {
            handler->OnError(manager, dialog.title, dialog.message, dialog.confirm, manager->ReopeningRecovery(dialog));
        }
    };
}

void GameSessionManager::HandleCommandError(const std::string& type, int errorCode, const std::optional<std::string>& errorHeader,
                                            const std::string& details, std::function<void()> recoveryAction) {
    auto* handler = CommandErrorHandler();
    if (!handler) {
        BaseSessionManager::HandleCommandError(type, errorCode, errorHeader, details, std::move(recoveryAction));
        return;
    }
    std::shared_ptr<DataStorageNetworkError> row;
    // The row stays null if there is no data manager or the read throws, and DialogOf accepts
    // that.
    if (dataManager_) {
        try {
            row = ChooseNetworkError(dataManager_->NetworkErrorDataList(), type, errorCode, errorHeader);
        } catch (const std::exception& error) {
            // Without the table the general dialog is shown.
            Quorvale::DebugLogging::LogError(LogCategory, std::string("The network error table cannot be read: ") + error.what());
        }
    }
    // No build configuration: not an Amazon build. A broken one is reported and counts as none.
    bool amazon = false;
    try {
        auto configuration = Quorvale::ApplicationHelper::FindConfiguration();
        amazon = configuration && configuration->CurrentPlatform == Quorvale::ApplicationConfiguration::Platform::Amazon;
    } catch (const std::exception& error) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("The build configuration cannot be read: ") + error.what());
    }
    ErrorDialog dialog = DialogOf(row.get(), amazon);
    std::function<void()> recovery = std::move(recoveryAction);
    // A recovery supplied by the caller wins over the row's address. With neither, the handler
    // receives an empty function.
    if (!recovery && !dialog.url.empty()) recovery = ReopeningRecovery(dialog);
    handler->OnError(this, dialog.title, dialog.message, dialog.confirm, std::move(recovery));
}

// The argument is ignored. No recovery is passed, so the dialog gets one only if the chosen row
// has an address.
void GameSessionManager::SetResetProfile(int) {
    Quorvale::Game::SessionIdentityStorage::DeleteStoredSessionIdentity();
    HandleCommandError("debug", 0, std::nullopt, "Profile has been reset", nullptr);
}

}  // namespace Fennmoor
