#pragma once
// A framework start-up sequence: authenticate, bootstrap, set up the asset bundles and start a
// session, one state per frame. Users derive from both classes and supply the abstract members;
// the game's own start-up runs in its application shell instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/lang/enum.hpp"
#include "framework/core/execution/UpdateType.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/SessionResponseOperation.hpp"

namespace Quorvale::AssetManagement {
class AssetBundleManager;
}

namespace Quorvale::Game {

class BaseSessionBootSequenceController;

// A concrete manager derives engine::ComponentT<Self, AbstractSessionManager>.
class AbstractSessionManager : public BaseSessionManager {
public:
    enum class AutheticationState { Invalid = 0, Initiate = 1, Waiting_Initiate = 2, Initiate_Received = 3 };

    // State Initiate, then the per-frame updates run the authentication.
    void StartSession();
    AutheticationState AuthenticationState() const noexcept { return authenticationState; }
    // The controller the authentication handed over (null before).
    const std::shared_ptr<BaseSessionBootSequenceController>& Controller() const noexcept { return controller; }

    virtual double synchronisedMonotonicNow() = 0;

    Execution::UpdateState OnUpdate() override;

protected:
    AbstractSessionManager() = default;
    AbstractSessionManager(const AbstractSessionManager& other);

    // Authenticates; the callback hands over the controller whose session starts next.
    virtual void InitiateAuthentication(
        std::function<void(std::shared_ptr<BaseSessionBootSequenceController>)> onLoadingCompleted) = 0;

private:
    AutheticationState authenticationState = AutheticationState::Invalid;
    std::shared_ptr<BaseSessionBootSequenceController> controller;
};

class BaseSessionBootSequenceController : public BaseSessionManager::BaseSessionCommon {
public:
    enum class SessionState {
        Invalid = 0,
        Bootstrap = 1,
        Waiting_Bootstrap = 2,
        Bootstrap_Received = 3,
        Download = 4,
        Waiting_Download = 5,
        Downloaded = 6,
        Start = 7,
        Waiting_Start = 8,
        Start_Received = 9,
    };

    // Starts at Start and never takes the asset-bundle manager.
    static inline bool skipBootstrap = false;

    std::uint32_t ManifestCrcHash = 0;
    std::string MetaDataRevision;

    std::int64_t CurrentTime() override { return 0; }

    // State Bootstrap (Start with skipBootstrap) and one step per frame from the next update on.
    void StartSession();
    SessionState CurrentSessionState() const noexcept { return sessionState; }
    void SetSessionState(SessionState state) noexcept { sessionState = state; }
    // One step: Finished once the start answer has arrived. A state above 9 is an
    // ArgumentOutOfRangeException "Unexpected session-state <value>".
    Execution::UpdateState UpdateSequence();
    // The address the bundles are set up with: storage root + bucket + "/" + data revision + "/" +
    // platform name.
    std::string AssetBundleAddress() const;

protected:
    virtual void InitiateBootstrap(std::shared_ptr<Networking::SessionResponseOperation> operation) = 0;
    virtual void HandleBootstrapResponse(const std::shared_ptr<BaseBootstrapResponse>& answer,
                                         const std::shared_ptr<Networking::ITransportResponse>& reply) = 0;
    virtual void InitiateStart(std::shared_ptr<Networking::SessionResponseOperation> operation) = 0;
    virtual void HandleStartResponse(const std::shared_ptr<Networking::ISessionMessageResponse>& answer,
                                     const std::shared_ptr<Networking::ITransportResponse>& reply) = 0;
    virtual std::string GetStorageBucketName() const = 0;
    // The storage root address, a setting of the application (it ends where the bucket name begins).
    virtual std::string StorageRoot() const = 0;
    // The manager to set up: the one the owning session manager's scene acquired.
    virtual AssetManagement::AssetBundleManager* AssetBundles() const;

private:
    std::shared_ptr<Networking::SessionResponseOperation> AnswerOperation(
        std::function<void(const std::shared_ptr<Networking::ISessionMessageResponse>&,
                           const std::shared_ptr<Networking::ITransportResponse>&)> onAnswer);

    SessionState sessionState = SessionState::Invalid;
    AssetManagement::AssetBundleManager* assetBundleManager = nullptr;
    bool updating = false;
};

}  // namespace Quorvale::Game

SYS_ENUM(Quorvale::Game::AbstractSessionManager::AutheticationState,
         "Quorvale.Game.AbstractSessionManager+AutheticationState", Invalid, Initiate, Waiting_Initiate,
         Initiate_Received)
SYS_ENUM(Quorvale::Game::BaseSessionBootSequenceController::SessionState,
         "Quorvale.Game.BaseSessionBootSequenceController+SessionState", Invalid, Bootstrap, Waiting_Bootstrap,
         Bootstrap_Received, Download, Waiting_Download, Downloaded, Start, Waiting_Start, Start_Received)
