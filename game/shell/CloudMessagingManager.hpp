#pragma once
// Push messaging: once the local notifications report readiness, the cloud-messaging service's
// tokens are kept in the stored preferences with a "sent" flag; a stored token is registered with
// the backend at the next start of the session. Incoming push messages change nothing.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/scene/component.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor {

class CloudMessagingManager : public engine::ComponentT<CloudMessagingManager, CommonManager> {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"CloudMessagingManager"};
    static inline const char* const PushTokenKey = "PushToken";
    static inline const char* const SentPushTokenKey = "SentPushToken";
    static inline const char* const RegisterResource = "push-notifications/register-push-token";

    // Sends the token to the backend's authentication service and answers whether it was accepted.
    using RegistrationSender = std::function<void(const std::string& token, std::function<void(bool accepted)> done)>;

    CloudMessagingManager() = default;
    CloudMessagingManager(const CloudMessagingManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    ~CloudMessagingManager() override;

    // The registration request; the session's command is joined here (none: nothing is sent).
    void SetRegistrationSender(RegistrationSender sender) { registrationSender = std::move(sender); }

    // Registers the token; "SentPushToken" becomes 1 only once the backend accepted it, so a failed
    // request is tried again at the next start.
    void SendRegisterPushTokenCommand(const std::string& token);
    // The start-session sequence's step: the stored token when it is not sent yet and the guided
    // onboarding is over. True when a registration was started.
    bool SendStoredTokenAtStart(bool guided);

    bool HasFullyInitialised() const noexcept { return hasFullyInitialised; }

protected:
    void OnInitialise() override;
    void OnShutdown() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnPushTokenRecieved(const std::string& token);

    RegistrationSender registrationSender;
    bool hasFullyInitialised = false;
    std::size_t tokenSubscription = 0, messageSubscription = 0;
};

}  // namespace Fennmoor
