#pragma once
// The command-session manager of a game: the device's session identity, a device clock in whole
// seconds (one value per frame), and the single handlers that command errors and long delays go
// to. Its sessions (BaseSessionCommon) start with the backend in two steps, bootstrap then start,
// through the states Inactive -> Bootstrap -> StartReady -> Start -> Started. Answers never
// arrive within a send call: each state is set after its send returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lang/enum.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/BaseManager.hpp"
#include "framework/session/CommandSessionManager.hpp"
#include "framework/session/DummyTransportResponse.hpp"
#include "framework/session/models/BaseStartSessionResponseModel.hpp"

namespace Quorvale {
class SceneManager;
}

namespace Quorvale::Game {

// A concrete manager derives engine::ComponentT<Self, BaseSessionManager> (the game's session
// manager does).
class BaseSessionManager : public Networking::CommandSessionManager {
public:
    enum class State { Inactive = 0, Bootstrap = 1, StartReady = 2, Start = 3, Started = 4, Shutdown = 5 };

    class IDelayHandler;
    class IBaseSesionAccessor;
    class IBaseCommandSession;
    class BaseSessionCommon;

    static inline const DebugLogging::Category LogCategory{"Quorvale.Game.Session"};

    // The stored identity when there is a usable one; otherwise the device's identity, which is
    // then stored. A stored identity that is not path-safe is replaced (a warning that does not
    // name it); a device identity that is not path-safe is an InvalidOperationException.
    std::string SessionIdentity() const;
    // The device's UTC time in whole seconds, read once per frame.
    std::int64_t UtcTime();
    ::Quorvale::SceneManager* SceneManager() const noexcept { return sceneManager_; }

    // One handler each; a second non-null one while one is set is an InvalidOperationException
    // ("Command error handler has already been set"); null clears. Not owned.
    void SetCommandErrorHandler(BaseManager::IErrorHandler* handler);
    BaseManager::IErrorHandler* CommandErrorHandler() const noexcept { return commandErrorHandler; }
    void SetDelayHandler(IDelayHandler* handler);
    IDelayHandler* DelayHandler() const noexcept { return commandDelayHandler; }

    // With a handler: its OnError(this, details, recoveryAction); without one the recovery action
    // runs at once when given. type, errorCode and errorHeader are for overriding managers.
    virtual void HandleCommandError(const std::string& type, int errorCode, const std::optional<std::string>& errorHeader,
                                    const std::string& details, std::function<void()> recoveryAction);
    // With a delay handler: its OnDelay(this, delay); else nothing.
    virtual void HandleCommandDelay(float delay);

protected:
    BaseSessionManager() = default;
    BaseSessionManager(const BaseSessionManager& other);

    // Acquires the scene manager.
    void OnRegister() override;
    // The platform's device identity (the engine's device identifier).
    virtual std::string ReadDeviceIdentity() const;

private:
    BaseManager::IErrorHandler* commandErrorHandler = nullptr;
    IDelayHandler* commandDelayHandler = nullptr;
    ::Quorvale::SceneManager* sceneManager_ = nullptr;
    std::int64_t frameIndex = -1;
    std::int64_t cachedUtcTime = 0;
};

class BaseSessionManager::IDelayHandler {
public:
    virtual ~IDelayHandler() = default;
    // delay in seconds.
    virtual void OnDelay(BaseSessionManager* manager, float delay) = 0;
};

class BaseSessionManager::IBaseSesionAccessor {
public:
    virtual ~IBaseSesionAccessor() = default;
    virtual std::string PlayerIdentity() const = 0;
};

class BaseSessionManager::IBaseCommandSession : public virtual CommandSessionManager::IApplicationCommandSession,
                                                public virtual Networking::ISession {
public:
    virtual BaseSessionManager::State State() const = 0;
    virtual std::uint32_t ManifestCrc() const = 0;
    virtual std::string DataRevision() const = 0;
    // Provided by the game's session.
    virtual std::string EventId() const = 0;
    // The answer is read as responseType.
    virtual void Start(const std::vector<std::string>& variants, const Networking::ResponseType& responseType) = 0;
    virtual std::shared_ptr<Session::BaseStartSessionResponseModel> BasePlayerProfile() const = 0;

    template <class TResponse>
    void Start(const std::vector<std::string>& variants) {
        static_assert(std::is_base_of_v<Session::BaseStartSessionResponseModel, TResponse>,
                      "the start answer derives from BaseStartSessionResponseModel");
        Start(variants, Networking::ResponseType::Of<TResponse>());
    }
};

// The base of every game command session.
class BaseSessionManager::BaseSessionCommon : public CommandSessionManager::CommandSession,
                                              public virtual BaseSessionManager::IBaseCommandSession,
                                              public BaseSessionManager::IBaseSesionAccessor,
                                              public CommandSessionManager::ISessionAccessor {
public:
    class BaseSessionCommand;
    template <class TResponse>
    class BaseSessionCommandWithResponse;
    class BootstrapCommand;
    class StartCommand;
    class BootstrapAction;
    class StartAction;
    class BaseBootstrapResponse;

    using CommandSession::CreateCommand;

    BaseSessionManager::State State() const override { return state_; }
    std::uint32_t ManifestCrc() const override { return manifestCrc_; }
    std::string DataRevision() const override { return dataRevision_; }
    // The session identity.
    std::string PlayerIdentity() const override { return SessionIdentity(); }
    std::shared_ptr<Session::BaseStartSessionResponseModel> BasePlayerProfile() const override { return basePlayerProfile_; }
    // Whole seconds since 1970-01-01 UTC: the game time of this session.
    virtual std::int64_t CurrentTime() = 0;
    // Releases the session from its manager: state Shutdown, unregistered, ended.
    void Close() override;
    // Only in StartReady ("Start should only be called from the StartReady state: Current: " +
    // state); sends the start command, then state Start. Its answer becomes BasePlayerProfile.
    void Start(const std::vector<std::string>& variants, const Networking::ResponseType& responseType) override;
    using IBaseCommandSession::Start;

    std::string SessionIdentity() const;
    // The owning manager; null once the session has ended.
    BaseSessionManager* OwningSessionManager() const;
    ::Quorvale::SceneManager* SceneManager() const;

    // Only in Inactive ("Bootstrap should only be called from the Inactive state: Current: " +
    // state); sends the bootstrap command with the platform index, then state Bootstrap. Its
    // answer sets ManifestCrc and DataRevision and the state StartReady.
    template <class TResponse>
    void Bootstrap() {
        static_assert(std::is_base_of_v<BaseBootstrapResponse, TResponse>,
                      "the bootstrap answer derives from BaseBootstrapResponse");
        Bootstrap(Networking::ResponseType::Of<TResponse>());
    }

    // Ends the session: state Shutdown, its registration removed, then the managed-object end.
    void OnShutdown() override;

protected:
    BaseSessionCommon() = default;
    CommandSession& CommandSessionOf() override { return *this; }

private:
    void Bootstrap(const Networking::ResponseType& responseType);
    void OnBootstrapAnswer(const std::shared_ptr<Networking::ISessionMessageResponse>& answer,
                           const std::shared_ptr<Networking::ITransportResponse>& transport);
    void OnStartAnswer(const std::shared_ptr<Networking::ISessionMessageResponse>& answer);
    // An operation whose error handler leaves the failure to the sender and whose answer goes to
    // the given step.
    std::shared_ptr<Networking::SessionResponseOperation> StepOperation(
        std::function<void(const std::shared_ptr<Networking::ISessionMessageResponse>&,
                           const std::shared_ptr<Networking::ITransportResponse>&)> onAnswer);

    BaseSessionManager::State state_ = BaseSessionManager::State::Inactive;
    std::uint32_t manifestCrc_ = 0;
    std::string dataRevision_;
    std::shared_ptr<Session::BaseStartSessionResponseModel> basePlayerProfile_;
};

// The base of every session command: it carries "X-Client-Time" (the session's time when the
// request is prepared) and, unless it says otherwise, no query string. The command mode, the
// client time and the session are never written to the body.
class BaseSessionManager::BaseSessionCommon::BaseSessionCommand
    : public CommandSessionManager::CommandSession::RestCommand,
      public std::enable_shared_from_this<BaseSessionCommand> {
public:
    enum class Mode { Normal = 0, Authentication = 1, Cheat = 2 };
    using LocalCompleteAction = std::function<void(const std::shared_ptr<Networking::ISessionMessageResponse>& answer,
                                                   const std::shared_ptr<Networking::ITransportResponse>& transport)>;

    virtual Mode CommandMode() const { return Mode::Normal; }
    // The owning session's CurrentTime.
    virtual std::int64_t CurrentClientTimeUtc() const;
    // The session's SendMessage: no answer body is read.
    virtual void SendToSession(const std::shared_ptr<Networking::SessionResponseOperation>& operation);
    // False: not handled, the sender reports the failure.
    virtual bool HandleFailedResponse(const std::shared_ptr<Networking::ISessionMessage>& request,
                                      const std::shared_ptr<Networking::ITransportResponse>& transport);
    virtual void InternalHandleSuccessfulResponse(const std::shared_ptr<Networking::ISessionMessage>& request,
                                                  const std::shared_ptr<Networking::ITransportResponse>& transport,
                                                  const std::shared_ptr<Networking::ISessionMessageResponse>& answer);
    // The command's own local answer, given to completeAction(answer, transport).
    virtual void CreateLocalResponse(const LocalCompleteAction& completeAction) = 0;

    // A new map holding "X-Client-Time" = CurrentClientTimeUtc as decimal text.
    HeaderMap Headers() const override;
    QueryParameterList QueryParameters() const override { return {}; }

    // Sends the command with an operation whose answer goes to InternalHandleSuccessfulResponse
    // and whose failure goes to HandleFailedResponse.
    void Send();

    // The owning session; null once it has ended.
    std::shared_ptr<BaseSessionCommon> BaseSession() const;

    static void Describe(sys::TypeBuilder<BaseSessionCommand>& t) {
        t.Named("Quorvale.Game.BaseSessionManager+BaseSessionCommon+BaseSessionCommand", "Quorvale").Base<RestCommand>();
    }

protected:
    // The owning session, or an InvalidOperationException when it has ended.
    BaseSessionCommon& LiveSession() const;
};

template <class TResponse>
class BaseSessionManager::BaseSessionCommon::BaseSessionCommandWithResponse : public BaseSessionCommand {
public:
    // The session's SendMessageReceiveResponse<TResponse>.
    void SendToSession(const std::shared_ptr<Networking::SessionResponseOperation>& operation) override {
        LiveSession().template SendMessageReceiveResponse<TResponse>(shared_from_this(), operation);
    }
    void InternalHandleSuccessfulResponse(const std::shared_ptr<Networking::ISessionMessage>& request,
                                          const std::shared_ptr<Networking::ITransportResponse>& transport,
                                          const std::shared_ptr<Networking::ISessionMessageResponse>& answer) override {
        HandleSuccessfulResponse(request, transport, std::dynamic_pointer_cast<TResponse>(answer));
    }
    virtual void HandleSuccessfulResponse(const std::shared_ptr<Networking::ISessionMessage>& request,
                                          const std::shared_ptr<Networking::ITransportResponse>& transport,
                                          const std::shared_ptr<TResponse>& answer) = 0;
};

class BaseSessionManager::BaseSessionCommon::BootstrapAction : public CommandSession::ActionNotification {};
class BaseSessionManager::BaseSessionCommon::StartAction : public CommandSession::ActionNotification {};

// "bootstrap", POST, {"platform": the platform index}; answered locally with status 200 and no body.
class BaseSessionManager::BaseSessionCommon::BootstrapCommand : public BaseSessionCommand {
public:
    int platform = 0;

    void Process() override;
    std::string Resource() const override { return "bootstrap"; }
    Networking::RequestMethod Method() const override { return Networking::RequestMethod::Post; }
    void CreateLocalResponse(const LocalCompleteAction& completeAction) override;

    static void Describe(sys::TypeBuilder<BootstrapCommand>& t) {
        t.Named("Quorvale.Game.BaseSessionManager+BaseSessionCommon+BootstrapCommand", "Quorvale").Base<BaseSessionCommand>();
        t.Field("platform", &BootstrapCommand::platform);
    }
};

// "start", POST, {"variants": [the experiment variant ids]}; answered locally with status 200 and no body.
class BaseSessionManager::BaseSessionCommon::StartCommand : public BaseSessionCommand {
public:
    Collections::Generic::List<std::string> variants;

    void Process() override;
    std::string Resource() const override { return "start"; }
    Networking::RequestMethod Method() const override { return Networking::RequestMethod::Post; }
    void CreateLocalResponse(const LocalCompleteAction& completeAction) override;

    static void Describe(sys::TypeBuilder<StartCommand>& t) {
        t.Named("Quorvale.Game.BaseSessionManager+BaseSessionCommon+StartCommand", "Quorvale").Base<BaseSessionCommand>();
        t.Field("variants", &StartCommand::variants);
    }
};

// The bootstrap answer: "manifest" (the data manifest's checksum as an unsigned decimal number)
// and "metadata" (the data revision).
class BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse : public Networking::ISessionMessageResponse {
public:
    std::string manifest;
    std::string metadata;

    static void Describe(sys::TypeBuilder<BaseBootstrapResponse>& t) {
        t.Named("Quorvale.Game.BaseSessionManager+BaseSessionCommon+BaseBootstrapResponse", "Quorvale")
            .Base<Networking::ISessionMessageResponse>();
        t.Field("manifest", &BaseBootstrapResponse::manifest);
        t.Field("metadata", &BaseBootstrapResponse::metadata);
    }
};

}  // namespace Quorvale::Game

SYS_ENUM(Quorvale::Game::BaseSessionManager::State, "Quorvale.Game.BaseSessionManager+State", Inactive, Bootstrap,
         StartReady, Start, Started, Shutdown)
SYS_ENUM(Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseSessionCommand::Mode,
         "Quorvale.Game.BaseSessionManager+BaseSessionCommon+BaseSessionCommand+Mode", Normal, Authentication, Cheat)
