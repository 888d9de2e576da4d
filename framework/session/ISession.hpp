#pragma once
// What a command session is to its users and to the sender that carries its messages to a
// server. Messages and answers are held by std::shared_ptr: a sender keeps them until it answers,
// which is never within the send call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/lang/types.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/network/ITransportResponse.hpp"

namespace Quorvale::Networking {

template <class TMessage, class TMessageResponse, class TTransportResponse>
class SessionResponseOperationT;
class SessionResponseOperation;

// Marks an object that can be sent through a session (every command).
class ISessionMessage {
public:
    virtual ~ISessionMessage() = default;
    static void Describe(sys::TypeBuilder<ISessionMessage>& t) { t.Named("Quorvale.Networking.ISessionMessage", "Quorvale"); }
};

// Marks the answer to a command, read from its body (or made locally by an emulated server).
class ISessionMessageResponse {
public:
    virtual ~ISessionMessageResponse() = default;
    static void Describe(sys::TypeBuilder<ISessionMessageResponse>& t) {
        t.Named("Quorvale.Networking.ISessionMessageResponse", "Quorvale");
    }
};

// The class an answer body is read into: what SendMessageReceiveResponse<TResponse> tells a
// sender, since a virtual call cannot carry a template argument. Only this registered class (or
// a registered class derived from it, where type names are honoured) is created from a body.
class ResponseType {
public:
    using Reader = std::shared_ptr<ISessionMessageResponse> (*)(std::string_view text, bool includePrivateVariables,
                                                                bool useTypeHandling);

    template <class TResponse>
    static const ResponseType& Of();

    const sys::Type& Type() const noexcept { return *type_; }
    std::type_index CppType() const noexcept { return type_->CppType(); }
    template <class TResponse>
    bool Is() const noexcept {
        return CppType() == std::type_index(typeid(TResponse));
    }
    // A new answer read from JSON text; the JSON layer's errors pass unchanged.
    std::shared_ptr<ISessionMessageResponse> Read(std::string_view text, bool includePrivateVariables,
                                                  bool useTypeHandling) const {
        return read_(text, includePrivateVariables, useTypeHandling);
    }

private:
    ResponseType(const sys::Type* type, Reader read) : type_(type), read_(read) {}
    template <class TResponse>
    static std::shared_ptr<ISessionMessageResponse> ReadAs(std::string_view text, bool includePrivateVariables,
                                                           bool useTypeHandling);
    const sys::Type* type_;
    Reader read_;
};

// Carries messages to a server (the remote backend or the emulated one).
class ISessionSender {
public:
    virtual ~ISessionSender() = default;
    virtual void SendMessage(const std::shared_ptr<ISessionMessage>& message) = 0;
    virtual void SendMessage(const std::shared_ptr<ISessionMessage>& message,
                             const std::shared_ptr<SessionResponseOperation>& operation) = 0;
    // The answer body is read as responseType.
    virtual void SendMessageReceiveResponse(const std::shared_ptr<ISessionMessage>& message,
                                            const std::shared_ptr<SessionResponseOperation>& operation,
                                            const ResponseType& responseType) = 0;

    template <class TResponse>
    void SendMessageReceiveResponse(const std::shared_ptr<ISessionMessage>& message,
                                    const std::shared_ptr<SessionResponseOperation>& operation) {
        SendMessageReceiveResponse(message, operation, ResponseType::Of<TResponse>());
    }
};

// A command session as features see it: it sends as a sender does, after applying commands.
class ISession : public virtual ISessionSender {
public:
    virtual void Close() = 0;
};

// ---- templates ----

template <class TResponse>
const ResponseType& ResponseType::Of() {
    static_assert(std::is_base_of_v<ISessionMessageResponse, TResponse>, "an answer derives from ISessionMessageResponse");
    static_assert(sys::Described<TResponse>, "an answer is a described class");
    static const ResponseType type(&sys::TypeOf<TResponse>(), &ReadAs<TResponse>);
    return type;
}

template <class TResponse>
std::shared_ptr<ISessionMessageResponse> ResponseType::ReadAs(std::string_view text, bool includePrivateVariables,
                                                              bool useTypeHandling) {
    return Json::JsonDrossikHelper::DeserialiseObject<std::shared_ptr<TResponse>>(text, includePrivateVariables,
                                                                                 useTypeHandling);
}

}  // namespace Quorvale::Networking
