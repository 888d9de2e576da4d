#pragma once
// The emulated game server used while the guided onboarding runs, and the local game session on
// it. The server answers "bootstrap" and "start" through its base and keeps the profile file; the
// local session answers every game resource, adding only what a backend would decide: chests,
// gifts and statuses (every command has already been applied to the profile locally).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/lang/random.hpp"
#include "framework/session/LocalSessionManager.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/GameSessionManager.hpp"

namespace Fennmoor {

class GameLocalSessionManager : public engine::ComponentT<GameLocalSessionManager, Quorvale::Game::LocalSessionManager> {
public:
    GameLocalSessionManager() = default;
    GameLocalSessionManager(const GameLocalSessionManager& other);

    // The base initialisation, then the session that answers game resources and the manager
    // that reports errors.
    void Initialise(DataManager* dataManager, GameSessionManager* sessionManager,
                    GameSessionManager::GameSessionLocal* processor, const std::string& profilePath);

    // The source of the chest emulation's picks; seeded unpredictably until a seed is given.
    sys::SystemRandom& Random() { return random; }
    void SetRandomSeed(int seed) { random = sys::SystemRandom(seed); }

    GameSessionManager* BaseSessionManager() const { return baseSessionManager; }

protected:
    StartModel GetCurrentStateDataModel() override;
    void HandleError(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message, const Transport& transport) override;
    std::shared_ptr<Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse> CreateBootstrapModel() override;
    std::shared_ptr<Quorvale::Data::ISharedDefaultData> CreateDefaultData(
        Quorvale::DataManagement::BaseDataManager* dataManager) override;
    void InitiateStartResponseModelCreation(CompleteAction completeAction) override;
    StartModel CreateStartSessionModel() override;
    void ProcessUnhandledRemoteCommand(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message,
                                       CompleteAction completeAction) override;

private:
    // Weak: the session belongs to the game session manager, which outlives neither.
    std::weak_ptr<Quorvale::Networking::CommandSessionManager::CommandSession> resourceProcessor;
    GameSessionManager* baseSessionManager = nullptr;
    sys::SystemRandom random;
};

class GameSessionManager::GameSessionLocal : public GameSessionManager::GameCommandSessionCommon {
public:
    using CompleteAction = Quorvale::Game::LocalSessionManager::CompleteAction;
    using Transport = Quorvale::Game::LocalSessionManager::Transport;
    using Answer = Quorvale::Game::LocalSessionManager::Answer;

    // The answer to a visit of another player's town, which the device cannot show.
    static constexpr int VisitUnavailableStatus = 501;

    GameSessionLocal() = default;

    // Initialises the emulated server with this session and starts the bootstrap at the next frame.
    void OnInitialise(Quorvale::Networking::CommandSessionManager* ownerManager) override;
    // The device's UTC time, whole seconds.
    std::int64_t CurrentTime() override;
    // A not-implemented error: the local profile has no backend player to move.
    void MigratePlayer() override;
    std::string EventId() const override;
    using GameCommandSessionCommon::EventId;

    // Answers one command through completeAction; "visit-friend" one frame later.
    virtual void ProcessResource(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message, CompleteAction completeAction);
    // A chest for a finished game (by the collected percentage) or of the override pack; an empty
    // answer, with transport set to status 204, when none can be made.
    Answer EmulateGenerateChest(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message, Transport& transport,
                                const std::optional<std::string>& overridePack);

    // The player's own profile; the start answer becomes it when the session has none yet.
    const Ref<Profile>& OwnProfile();

    GameSessionManager* OwningGameSessionManager() const;
    // The server this session answers on, and the name of its profile file.
    virtual GameLocalSessionManager* LocalSessionManager() const;
    virtual std::string ProfileFileName() const { return SessionIdentity() + ".json"; }
};

}  // namespace Fennmoor
