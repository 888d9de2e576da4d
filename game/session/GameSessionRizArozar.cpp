/*
 * Connects the rules session to the backend. OnInitialise hands the sender its address, keys and a
 * callback; when the client is ready, the callback starts the bootstrap, whose answer arrives as
 * the base player profile. State, PlayerProfile and OriginalPlayerProfile first call
 * AdoptStartedProfile, which turns that answer into the session's own profile at the first read
 * after the start. Identity and server time come from the sender when it has them.
 */
#include "game/session/GameSessionRizArozar.hpp"

#include "engine/core/services/application.hpp"
#include "game/session/ResponseRecords.hpp"

namespace Fennmoor {

using Remote = GameSessionManager::GameSessionRizArozar;

// The settings are read at the time of the call, and OnInitialise passes the values on once, so a
// later change of a setting does not reach the sender through it.
std::string Remote::BaseGameUrl() { return engine::Settings::Current().GetString(BaseGameUrlSetting, ""); }
std::string Remote::PublicGameApiKey() { return engine::Settings::Current().GetString(PublicGameApiKeySetting, ""); }
std::string Remote::AdminApiKey() { return engine::Settings::Current().GetString(AdminApiKeySetting, ""); }

void Remote::OnInitialise(Quorvale::Networking::CommandSessionManager* ownerManager) {
    GameSessionCommon::OnInitialise(ownerManager);
    auto* manager = dynamic_cast<GameSessionManager*>(ownerManager);
    if (!manager) throw sys::InvalidOperationException("The remote game session belongs to the game session manager");
    // The rules of its commands read the game data, as the local session's do.
    SetDataManager(manager->GetDataManager());
    rizArozarSessionManager = manager->GetSessionManager<Quorvale::Game::RizArozarSessionManager>();
    if (!rizArozarSessionManager) throw sys::InvalidOperationException("The game session manager has no backend sender");
    // The callback holds the session weakly, so a sender that outlives the session does not keep
    // it alive, and a late call does nothing. The session must already be owned by a shared_ptr
    // here, or the weak pointer is empty.
    std::weak_ptr<CommandSession> self = weak_from_this();
    rizArozarSessionManager->Initialise(manager, BaseGameUrl(), PublicGameApiKey(), AdminApiKey(), SessionIdentity(), [self] {
        if (auto alive = std::dynamic_pointer_cast<Remote>(self.lock())) alive->OnClientReady();
    });
}

void Remote::OnClientReady() {
    // A client made again after a failed login finds the session past its bootstrap.
    if (State() != Quorvale::Game::BaseSessionManager::State::Inactive) return;
    Bootstrap<BootstrapResponse>();
}

std::string Remote::PlayerIdentity() const {
    auto session = rizArozarSessionManager ? rizArozarSessionManager->Session() : nullptr;
    return session && session->player ? session->player->id : std::string();
}

std::int64_t Remote::CurrentTime() {
    std::int64_t seconds = 0;
    if (rizArozarSessionManager && rizArozarSessionManager->TryGetServerTime(seconds)) return seconds;
    auto* manager = OwningSessionManager();
    if (!manager) throw sys::InvalidOperationException("The session has ended.");
    return manager->UtcTime();
}

void Remote::MigratePlayer() {
    if (rizArozarSessionManager) rizArozarSessionManager->MigratePlayer();
}

void Remote::AdoptStartedProfile() const {
    // The base versions are called by name on purpose: the overrides of this class call
    // AdoptStartedProfile themselves, so using them here would recurse without end. Once a profile
    // is set, this check makes later calls do nothing.
    if (GameSessionCommon::OriginalPlayerProfile() ||
        GameCommandSessionCommon::State() != Quorvale::Game::BaseSessionManager::State::Started)
        return;
    // The session object itself is not const; only this read is.
    if (auto started = std::dynamic_pointer_cast<Profile>(BasePlayerProfile()))
        const_cast<Remote*>(this)->SetOriginalPlayerProfile(std::move(started));
}

Quorvale::Game::BaseSessionManager::State Remote::State() const {
    AdoptStartedProfile();
    return GameCommandSessionCommon::State();
}

const std::shared_ptr<Profile>& Remote::PlayerProfile() const {
    AdoptStartedProfile();
    return GameCommandSessionCommon::PlayerProfile();
}

const std::shared_ptr<Profile>& Remote::OriginalPlayerProfile() const {
    AdoptStartedProfile();
    return GameCommandSessionCommon::OriginalPlayerProfile();
}

std::string Remote::EventId() const {
    const auto& profile = PlayerProfile();
    return profile && profile->EventData ? profile->EventData->eventId : std::string();
}

}  // namespace Fennmoor
