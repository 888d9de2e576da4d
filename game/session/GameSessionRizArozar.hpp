#pragma once
// The game's remote session: the rules engine with the backend sender under it. When its manager
// registers it, it initialises the sender with the game backend's address and keys (deployment
// settings) and starts the bootstrap once the backend client can send.
#include <cstdint>
#include <string>

#include "framework/session/RizArozarSessionManager.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/GameSessionManager.hpp"

namespace Fennmoor {

class GameSessionManager::GameSessionRizArozar : public GameSessionManager::GameCommandSessionCommon {
public:
    static inline const char* const BaseGameUrlSetting = "rizarozar.gameUrl";
    static inline const char* const PublicGameApiKeySetting = "rizarozar.apiKey";
    static inline const char* const AdminApiKeySetting = "game.adminApiKey";

    // The secure base address of the game backend.
    static std::string BaseGameUrl();
    // The key of every normal game request.
    static std::string PublicGameApiKey();
    // The key of cheat-mode requests: none ships with the game, so cheat requests are refused.
    static std::string AdminApiKey();

    GameSessionRizArozar() = default;

    void OnInitialise(Quorvale::Networking::CommandSessionManager* ownerManager) override;
    // The player id of the backend session, or empty without one.
    std::string PlayerIdentity() const override;
    // The trusted server time when there is one, else the device's UTC time.
    std::int64_t CurrentTime() override;
    void MigratePlayer() override;
    // The live event's id, or empty without one.
    std::string EventId() const override;
    using GameCommandSessionCommon::EventId;

    Quorvale::Game::RizArozarSessionManager* RemoteSender() const { return rizArozarSessionManager; }

    // The start's answer becomes the session's own profile once the session has started, at the
    // first of these reads (the rules read it through them).
    Quorvale::Game::BaseSessionManager::State State() const override;
    const std::shared_ptr<Profile>& PlayerProfile() const override;
    const std::shared_ptr<Profile>& OriginalPlayerProfile() const override;

private:
    void OnClientReady();
    void AdoptStartedProfile() const;

    Quorvale::Game::RizArozarSessionManager* rizArozarSessionManager = nullptr;
};

}  // namespace Fennmoor
