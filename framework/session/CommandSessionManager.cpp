/*
 * Keeps one stored session per concrete type and passes a session's messages to its sender.
 * Registration, lookup and removal all go through sessionMap, keyed by type. All three send
 * methods go through Prepare first, which begins the response operation, processes commands and
 * checks the sender.
 */
#include "framework/session/CommandSessionManager.hpp"

#include "framework/core/managers/HierarchyHelper.hpp"

namespace Quorvale::Networking {

namespace detail {

std::string MessageTypeName(const ISessionMessage& message) {
    // Prefers the registered full name and falls back to text made from the C++ type when the
    // registry has no entry.
    if (const sys::Type* type = sys::TypeRegistry::Instance().Find(typeid(message))) return type->FullName();
    return sys::text_detail::TypeText(typeid(message));
}

}  // namespace detail

CommandSessionManager::CommandSessionManager() = default;

CommandSessionManager::CommandSessionManager(const CommandSessionManager& other)
    : NotificationManagement::INotificationListener(), Manager(other) {}

void CommandSessionManager::CheckSender(const ISessionSender* sender) {
    if (!sender) {
        throw sys::NullReferenceException(
            "Session sender cannot be null, otherwise the session will not be able to talk to the outside world.");
    }
}

void CommandSessionManager::Register(const std::type_info& sessionType, StoredSession storedSession) {
    // The type is the key, so a second session of the same type is refused even if it is a
    // different object. The first stays registered until UnregisterSession removes it.
    if (sessionMap.ContainsKey(sessionType)) {
        throw sys::InvalidOperationException("Session of type " + ShortTypeNameOf(sessionType) +
                                             " already exists");
    }
    sessionMap.Add(sessionType, std::move(storedSession));
}

bool CommandSessionManager::TryGetSession(std::type_index sessionType, StoredSession& storedSession) const {
    return sessionMap.TryGetValue(sessionType, storedSession);
}

void CommandSessionManager::UnregisterSession(const ISessionAccessor& accessor) {
    // For a polymorphic object typeid gives the run-time type. The session must have been
    // registered under that exact type; one registered under a base type is not found.
    UnregisterSession(std::type_index(typeid(accessor)));
}

void CommandSessionManager::UnregisterSession(const IApplicationCommandSession& session) {
    UnregisterSession(std::type_index(typeid(session)));
}

void CommandSessionManager::UnregisterSession(std::type_index sessionType) {
    if (!sessionMap.Remove(sessionType)) throw sys::InvalidOperationException("Cannot unregister session - not registered");
}

// ---- CommandSession ----

ISessionSender& CommandSessionManager::CommandSession::Prepare(const std::shared_ptr<ISessionMessage>& message,
                                                               const std::shared_ptr<SessionResponseOperation>& operation) {
    // The operation begins before the command is processed and before the sender is checked, so
    // both steps have already happened when a missing sender throws. Messages that are not a
    // Command skip Process.
    if (operation) operation->Begin(message);
    if (auto* command = dynamic_cast<Command*>(message.get())) command->Process();
    if (!sender_) throw sys::NullReferenceException("The session has no sender.");
    return *sender_;
}

void CommandSessionManager::CommandSession::SendMessage(const std::shared_ptr<ISessionMessage>& message) {
    // With no operation, Prepare skips Begin, and the sender gets the message alone.
    Prepare(message, nullptr).SendMessage(message);
}

void CommandSessionManager::CommandSession::SendMessage(const std::shared_ptr<ISessionMessage>& message,
                                                        const std::shared_ptr<SessionResponseOperation>& operation) {
    Prepare(message, operation).SendMessage(message, operation);
}

void CommandSessionManager::CommandSession::SendMessageReceiveResponse(
    const std::shared_ptr<ISessionMessage>& message, const std::shared_ptr<SessionResponseOperation>& operation,
    const ResponseType& responseType) {
    Prepare(message, operation).SendMessageReceiveResponse(message, operation, responseType);
}

}  // namespace Quorvale::Networking
