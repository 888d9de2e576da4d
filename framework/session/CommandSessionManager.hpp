#pragma once
// The command pattern of the framework. A session creates commands; sending one applies it to
// the local state first (its Process, which announces actions before and after each change) and
// only then hands the same object to the session's sender. The manager keeps the sessions of an
// application, one per session class.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/network/RequestMethod.hpp"
#include "framework/session/ISession.hpp"
#include "framework/session/SessionResponseOperation.hpp"

namespace Quorvale::Networking {

// A concrete manager derives engine::ComponentT<Self, CommandSessionManager> (or a subclass).
class CommandSessionManager : public Manager {
public:
    class CommandSession;
    class ISessionAccessor;
    class IApplicationCommandSession;

    // What the registry keeps for one session class.
    class StoredSession {
    public:
        StoredSession() = default;
        explicit StoredSession(std::shared_ptr<CommandSession> commandSession) : commandSession(std::move(commandSession)) {}
        StoredSession(std::shared_ptr<IApplicationCommandSession> session, std::shared_ptr<ISessionAccessor> gameSession)
            : session(std::move(session)), gameSession(std::move(gameSession)) {}

        std::shared_ptr<IApplicationCommandSession> session;
        std::shared_ptr<ISessionAccessor> gameSession;
        std::shared_ptr<CommandSession> commandSession;
    };


    // The registered session of class T, or a new one bound to sender (a persistent managed
    // object of this manager). A registered session keeps its first sender. T is a
    // CommandSession that implements both interfaces.
    template <class T>
    void AcquireSession(ISessionSender* sender, std::shared_ptr<IApplicationCommandSession>& session,
                        std::shared_ptr<ISessionAccessor>& accessor);
    // The same, kept as the plain command session of class T.
    template <class T>
    std::shared_ptr<T> AcquireSession(ISessionSender* sender);

    template <class T>
    bool GetSession(std::shared_ptr<IApplicationCommandSession>& session, std::shared_ptr<ISessionAccessor>& accessor) const;
    template <class T>
    bool TryGetSession(StoredSession& storedSession) const;
    bool TryGetSession(std::type_index sessionType, StoredSession& storedSession) const;

    // Removes the entry of the session's own class; "Cannot unregister session - not registered"
    // when there is none.
    void UnregisterSession(const ISessionAccessor& accessor);
    void UnregisterSession(const IApplicationCommandSession& session);
    void UnregisterSession(std::type_index sessionType);

protected:
    CommandSessionManager();
    // A copy holds no sessions.
    CommandSessionManager(const CommandSessionManager& other);

private:
    static void CheckSender(const ISessionSender* sender);
    // "Session of type <name> already exists" when the class is registered.
    void Register(const std::type_info& sessionType, StoredSession storedSession);
    template <class T>
    std::shared_ptr<T> CreateSession(ISessionSender* sender);

    Collections::Generic::Dictionary<std::type_index, StoredSession> sessionMap;
};

// A session registered with a CommandSessionManager.
class CommandSessionManager::ISessionAccessor {
public:
    virtual ~ISessionAccessor() = default;
};

class CommandSessionManager::CommandSession : public ManagedObject<CommandSessionManager>,
                                              public virtual ISession,
                                              public std::enable_shared_from_this<CommandSession> {
public:
    class Command;
    class RestCommand;
    class ActionNotification;

    ISessionSender* Sender() const noexcept { return sender_; }
    void SetSender(ISessionSender* sender) noexcept { sender_ = sender; }

    // A new T (default-constructed) whose session is this one.
    template <class T>
    std::shared_ptr<T> CreateCommand();

    // Sending, in this order: the operation begins; a command's Process runs (all its local
    // changes and announcements); the sender receives the message in the same form.
    void SendMessage(const std::shared_ptr<ISessionMessage>& message) override;
    void SendMessage(const std::shared_ptr<ISessionMessage>& message,
                     const std::shared_ptr<SessionResponseOperation>& operation) override;
    void SendMessageReceiveResponse(const std::shared_ptr<ISessionMessage>& message,
                                    const std::shared_ptr<SessionResponseOperation>& operation,
                                    const ResponseType& responseType) override;
    using ISessionSender::SendMessageReceiveResponse;

    // Announces the notification with mode Before, runs the change (when given), announces it
    // again with mode After, and leaves the mode Invalid.
    template <class T>
    void InvokeAction(T& notification, const std::function<void()>& change);

protected:
    CommandSession() = default;

private:
    // Begin and Process; the sender to use.
    ISessionSender& Prepare(const std::shared_ptr<ISessionMessage>& message,
                            const std::shared_ptr<SessionResponseOperation>& operation);

    ISessionSender* sender_ = nullptr;
};

// Creates commands (the game's sessions implement it).
class CommandSessionManager::IApplicationCommandSession {
public:
    virtual ~IApplicationCommandSession() = default;
    template <class T>
    std::shared_ptr<T> CreateCommand() {
        return CommandSessionOf().template CreateCommand<T>();
    }

protected:
    virtual CommandSession& CommandSessionOf() = 0;
};

// The base of every command. The owning session is never written to the body.
class CommandSessionManager::CommandSession::Command : public ISessionMessage {
public:
    // Applies the command to the local state.
    virtual void Process() = 0;

    // The owning session; null once it has ended.
    std::shared_ptr<CommandSession> Session() const { return session.lock(); }

    std::weak_ptr<CommandSession> session;

    static void Describe(sys::TypeBuilder<Command>& t) {
        t.Named("Quorvale.Networking.CommandSessionManager+CommandSession+Command", "Quorvale").Base<ISessionMessage>();
    }
};

// A command sent as a REST request; none of the four framing members is written to the body.
class CommandSessionManager::CommandSession::RestCommand : public Command {
public:
    using HeaderMap = Collections::Generic::Dictionary<std::string, std::string>;
    using QueryParameterList = Collections::Generic::List<std::pair<std::string, std::string>>;

    // The request path relative to the service's base address.
    virtual std::string Resource() const = 0;
    // Extra request headers.
    virtual HeaderMap Headers() const = 0;
    virtual QueryParameterList QueryParameters() const = 0;
    virtual RequestMethod Method() const = 0;

    static void Describe(sys::TypeBuilder<RestCommand>& t) {
        t.Named("Quorvale.Networking.CommandSessionManager+CommandSession+RestCommand", "Quorvale").Base<Command>();
    }
};

// The base of every rules action: announced with mode Before, then After, around one change.
// Reusable: the mode is Invalid between announcements.
class CommandSessionManager::CommandSession::ActionNotification : public BaseNotification {
public:
    enum class Mode { Invalid = 0, Before = 1, After = 2 };
    Mode mode = Mode::Invalid;
};

}  // namespace Quorvale::Networking

SYS_ENUM(Quorvale::Networking::CommandSessionManager::CommandSession::ActionNotification::Mode,
         "Quorvale.Networking.CommandSessionManager+CommandSession+ActionNotification+Mode", Invalid, Before, After)

namespace Quorvale::Networking {

// ---- templates ----

template <class T>
std::shared_ptr<T> CommandSessionManager::CommandSession::CreateCommand() {
    static_assert(std::is_base_of_v<Command, T>, "CreateCommand<T>: T is a command");
    // Registered now, so that the command's counters and type names use its full name.
    if constexpr (sys::Described<T>) static_cast<void>(sys::TypeOf<T>());
    auto command = std::make_shared<T>();
    command->session = weak_from_this();
    return command;
}

template <class T>
void CommandSessionManager::CommandSession::InvokeAction(T& notification, const std::function<void()>& change) {
    static_assert(std::is_base_of_v<ActionNotification, T>, "InvokeAction<T>: T is an action notification");
    ActionNotification& action = notification;
    action.mode = ActionNotification::Mode::Before;
    try {
        Trigger(notification);
        if (change) change();
        action.mode = ActionNotification::Mode::After;
        Trigger(notification);
    } catch (...) {
        action.mode = ActionNotification::Mode::Invalid;
        throw;
    }
    action.mode = ActionNotification::Mode::Invalid;
}

template <class T>
std::shared_ptr<T> CommandSessionManager::CreateSession(ISessionSender* sender) {
    static_assert(std::is_base_of_v<CommandSession, T>, "a session derives from CommandSession");
    auto created = CreateManagedObject<T>();
    PersistManagedObject(created.get());
    created->SetSender(sender);
    return created;
}

template <class T>
void CommandSessionManager::AcquireSession(ISessionSender* sender, std::shared_ptr<IApplicationCommandSession>& session,
                                           std::shared_ptr<ISessionAccessor>& accessor) {
    static_assert(std::is_base_of_v<IApplicationCommandSession, T> && std::is_base_of_v<ISessionAccessor, T>,
                  "AcquireSession<T>: T implements IApplicationCommandSession and ISessionAccessor");
    CheckSender(sender);
    StoredSession stored;
    if (sessionMap.TryGetValue(typeid(T), stored)) {
        session = stored.session;
        accessor = stored.gameSession;
        return;
    }
    std::shared_ptr<T> created = CreateSession<T>(sender);
    Register(typeid(T), StoredSession(created, created));
    session = created;
    accessor = created;
}

template <class T>
std::shared_ptr<T> CommandSessionManager::AcquireSession(ISessionSender* sender) {
    CheckSender(sender);
    StoredSession stored;
    if (sessionMap.TryGetValue(typeid(T), stored)) return std::dynamic_pointer_cast<T>(stored.commandSession);
    std::shared_ptr<T> created = CreateSession<T>(sender);
    Register(typeid(T), StoredSession(created));
    return created;
}

template <class T>
bool CommandSessionManager::GetSession(std::shared_ptr<IApplicationCommandSession>& session,
                                       std::shared_ptr<ISessionAccessor>& accessor) const {
    StoredSession stored;
    if (!sessionMap.TryGetValue(typeid(T), stored) || !stored.session) {
        session.reset();
        accessor.reset();
        return false;
    }
    session = stored.session;
    accessor = stored.gameSession;
    return true;
}

template <class T>
bool CommandSessionManager::TryGetSession(StoredSession& storedSession) const {
    return TryGetSession(typeid(T), storedSession);
}

}  // namespace Quorvale::Networking
