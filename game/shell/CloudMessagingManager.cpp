/*
 * Receives push tokens from the messaging service, stores them and registers them with the
 * backend. A new token is re-raised as a notification, whose listener stores it and clears the
 * sent flag. Registration is a separate step at session start, which reads the stored values.
 */
#include "game/shell/CloudMessagingManager.hpp"

#include "engine/platform/messaging.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "game/session/ShellNotifications.hpp"

namespace Fennmoor {
namespace {
using Prefs = Quorvale::Utilities::PlayerPreferences;
}

// The service's callback captures this object, so it must be removed before the object goes. After
// a normal shutdown the flag makes this call do nothing.
CloudMessagingManager::~CloudMessagingManager() { Unsubscribe(); }

void CloudMessagingManager::OnInitialise() {
    CommonManager::OnInitialise();
    Listen<NotificationRegisteredForNotifications>(this, [this](const NotificationRegisteredForNotifications&) { Subscribe(); });
}

void CloudMessagingManager::OnShutdown() {
    Unsubscribe();
    CommonManager::OnShutdown();
}

void CloudMessagingManager::Subscribe() {
    // A repeated readiness notification must not subscribe twice, since only one pair of
    // subscription ids is kept for removal.
    if (hasFullyInitialised) return;
    auto& service = engine::messaging::Service();
    tokenSubscription = service.TokenReceived().Subscribe([this](const std::string& token) {
        Trigger(NotificationPushTokenRecieved(token));
    });
    // A push message's entries are read and nothing is done with them.
    messageSubscription = service.MessageReceived().Subscribe([](const engine::messaging::PushMessage&) {});
    Listen<NotificationPushTokenRecieved>(this, [this](const NotificationPushTokenRecieved& n) { OnPushTokenRecieved(n.token); });
    hasFullyInitialised = true;
}

void CloudMessagingManager::Unsubscribe() {
    if (!hasFullyInitialised) return;
    auto& service = engine::messaging::Service();
    service.TokenReceived().Unsubscribe(tokenSubscription);
    service.MessageReceived().Unsubscribe(messageSubscription);
    hasFullyInitialised = false;
}

void CloudMessagingManager::OnPushTokenRecieved(const std::string& token) {
    // An unchanged token returns early, so one already registered keeps its sent flag of 1.
    if (Prefs::HasKey(PushTokenKey) && Prefs::GetString(PushTokenKey) == token) return;
    Prefs::SetString(PushTokenKey, token);
    Prefs::SetInt(SentPushTokenKey, 0);
    Prefs::Save();
}

void CloudMessagingManager::SendRegisterPushTokenCommand(const std::string& token) {
    if (!registrationSender) {
        Quorvale::DebugLogging::LogWarning(LogCategory, "No registration request is joined: the push token stays unsent");
        return;
    }
    // The token is captured by value because the answer may come after this call has returned.
    registrationSender(token, [token](bool accepted) {
        // A newer token may have arrived meanwhile: only the one that was sent is marked.
        if (!accepted || !Prefs::HasKey(PushTokenKey) || Prefs::GetString(PushTokenKey) != token) return;
        Prefs::SetInt(SentPushTokenKey, 1);
        Prefs::Save();
    });
}

bool CloudMessagingManager::SendStoredTokenAtStart(bool guided) {
    // A missing flag means no token was ever stored, so there is nothing to send.
    if (guided || !Prefs::HasKey(SentPushTokenKey) || Prefs::GetInt(SentPushTokenKey) != 0) return false;
    SendRegisterPushTokenCommand(Prefs::GetString(PushTokenKey));
    return true;
}

}  // namespace Fennmoor
