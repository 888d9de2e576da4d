/*
 * Makes one sys::RegisterTypes call that covers the session module's commands and answers, and
 * keeps no state of its own.
 */
#include "framework/session/SessionRegistration.hpp"

#include "engine/lang/json.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/CommandSessionManager.hpp"
#include "framework/session/models/BaseStartSessionResponseModel.hpp"
#include "framework/session/models/WalletResponseModel.hpp"

namespace Quorvale {

void RegisterSessionTypes() {
    // The nested commands need the full definitions of both manager classes, hence the two manager
    // includes. WalletResponseModel stands before BaseStartSessionResponseModel, which holds a
    // wallet.
    sys::RegisterTypes<Game::BaseSessionManager::BaseSessionCommon::BootstrapCommand,
                       Game::BaseSessionManager::BaseSessionCommon::StartCommand,
                       Game::BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse,
                       Networking::CommandSessionManager::CommandSession::Command,
                       Networking::CommandSessionManager::CommandSession::RestCommand,
                       Game::Session::Response::WalletResponseModel, Game::Session::BaseStartSessionResponseModel>();
}

}  // namespace Quorvale
