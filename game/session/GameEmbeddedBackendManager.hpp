#pragma once
// The embedded backend: with no outside service the remote session is answered inside the
// program, on the emulated server's base (answers queued, never within the send call, each after
// one whole rewrite of its profile file). Its bootstrap gives the checksum of the bundle manifest
// the build made and the data revision; its start reads its own file (identity + ".backend.json",
// the default profile when there is none); game resources are answered as the local server
// answers them; player counters are kept in a file of their own (identity + ".counters.json");
// both leaderboards answer "no content", there are no friend summaries, and a push token's
// registration is accepted and kept nowhere.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/collections/generic/Dictionary.hpp"
#include "game/session/GameLocalSessionManager.hpp"

namespace Fennmoor {

class GameEmbeddedBackendManager : public engine::ComponentT<GameEmbeddedBackendManager, GameLocalSessionManager> {
public:
    using Counters = Quorvale::Collections::Generic::Dictionary<std::string, std::int64_t>;

    // The folder the build wrote the bundles into (it holds "<platform>.crc"), and the revision.
    static inline const char* const BundleFolderSetting = "backend.bundles";
    static inline const char* const DataRevisionSetting = "backend.dataRevision";
    static inline const char* const DefaultDataRevision = "local";
    static inline const char* const CountersSuffix = ".counters.json";

    GameEmbeddedBackendManager() = default;
    GameEmbeddedBackendManager(const GameEmbeddedBackendManager& other);

    // The counters file is read here (a file that is not a counter map is moved aside).
    void InitialiseCounters(const std::string& identity);
    // "counters" (Post adds, Delete subtracts, Get answers nothing), "counters/multi" (the named
    // counters, 0 for one never counted), "counters/delete-multi" (drops the named counters that
    // are 0). A sum beyond 32 bits is refused with status 400 and changes nothing.
    void ProcessCounters(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message, CompleteAction completeAction);
    const Counters& CounterValues() const noexcept { return counters; }
    bool WritingCounters() const noexcept { return countersWriting; }

    // A positive decimal player id, the same for an identity in every run.
    static std::string PlayerIdOf(const std::string& identity);

protected:
    // The manifest's checksum from "<platform>.crc" and the revision; 503 when the checksum cannot
    // be read (logged).
    int FillBootstrapModel(Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse& model) override;
    void OnShutdown() override;

private:
    void WriteCounters();

    Counters counters;
    std::optional<Quorvale::Io::Path::SystemPath> countersPath;
    bool countersWriting = false;
    bool countersDirty = false;
    std::shared_ptr<bool> countersAlive = std::make_shared<bool>(true);
};

// The remote game session on the embedded backend.
class GameSessionManager::GameSessionEmbedded : public GameSessionManager::GameSessionLocal {
public:
    GameSessionEmbedded() = default;

    void OnInitialise(Quorvale::Networking::CommandSessionManager* ownerManager) override;
    std::string PlayerIdentity() const override;
    // Nothing to drop: the embedded backend has no stored login.
    void MigratePlayer() override {}
    void ProcessResource(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message, CompleteAction completeAction) override;
    GameLocalSessionManager* LocalSessionManager() const override;
    std::string ProfileFileName() const override { return SessionIdentity() + ".backend.json"; }

private:
    GameEmbeddedBackendManager* Backend() const;
};

}  // namespace Fennmoor
