#pragma once
// The cloud-messaging service for push notifications: it reports registration tokens and incoming
// messages through two events, raised on the main thread. No such service exists on this machine:
// the bound service is RecordingCloudMessaging, a stand-in whose events a test raises.
#include <map>
#include <memory>
#include <string>

#include "engine/lang/event.hpp"

namespace engine::messaging {

// An incoming push message: its notification part and its data entries.
struct PushMessage {
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

class ICloudMessagingService {
public:
    virtual ~ICloudMessagingService() = default;
    // A new registration token (its form is the service's own).
    virtual sys::Event<const std::string&>& TokenReceived() = 0;
    virtual sys::Event<const PushMessage&>& MessageReceived() = 0;
};

ICloudMessagingService& Service();
std::shared_ptr<ICloudMessagingService> SetService(std::shared_ptr<ICloudMessagingService> service);

class RecordingCloudMessaging final : public ICloudMessagingService {
public:
    sys::Event<const std::string&>& TokenReceived() override { return tokenReceived; }
    sys::Event<const PushMessage&>& MessageReceived() override { return messageReceived; }

    sys::Event<const std::string&> tokenReceived;
    sys::Event<const PushMessage&> messageReceived;
};

}  // namespace engine::messaging
