/*
 * Connects the invitation service and the notification scheduler to their bindings. The two
 * namespaces each declare their own Binding alias over different types, so the services are held
 * and replaced independently, and callers should fetch them through the accessors rather than keep
 * a reference across a replacement.
 */
#include "engine/platform/invites.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/platform/service_binding.hpp"

namespace engine::invites {

using Binding = platform_detail::ServiceBinding<IInvitesService, RecordingInvites>;

IInvitesService& Service() { return Binding::Get(); }
std::shared_ptr<IInvitesService> SetService(std::shared_ptr<IInvitesService> service) {
    return Binding::Set(std::move(service));
}

}  // namespace engine::invites

namespace engine::notifications {

using Binding = platform_detail::ServiceBinding<ILocalNotificationScheduler, RecordingNotificationScheduler>;

ILocalNotificationScheduler& Scheduler() { return Binding::Get(); }
std::shared_ptr<ILocalNotificationScheduler> SetScheduler(std::shared_ptr<ILocalNotificationScheduler> scheduler) {
    return Binding::Set(std::move(scheduler));
}

}  // namespace engine::notifications
