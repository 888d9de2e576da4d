/*
 * Puts the Facebook social platform and the Android notification service into the type registry,
 * so lookups through it can find them.
 */
#include "framework/platform/PlatformRegistration.hpp"

#include "engine/lang/json.hpp"
#include "framework/platform/notifications/LocalNotificationManager.hpp"
#include "framework/platform/social/FacebookSocialPlatform.hpp"

namespace Quorvale {

void RegisterPlatformTypes() {
    sys::RegisterTypes<Social::FacebookSocialPlatform, LocalNotifications::LocalNotificationServicesAndroid>();
}

}  // namespace Quorvale
