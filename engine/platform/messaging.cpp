#include "engine/platform/messaging.hpp"

#include "engine/platform/service_binding.hpp"

namespace engine::messaging {

using Binding = platform_detail::ServiceBinding<ICloudMessagingService, RecordingCloudMessaging>;

ICloudMessagingService& Service() { return Binding::Get(); }
std::shared_ptr<ICloudMessagingService> SetService(std::shared_ptr<ICloudMessagingService> service) {
    return Binding::Set(std::move(service));
}

}  // namespace engine::messaging
