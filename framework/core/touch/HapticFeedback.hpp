#pragma once
// The framework's vibration hook (the map calls ImpactVibrate(Medium) when a building is touched).
// Nothing vibrates on this platform.
namespace Quorvale {

class HapticFeedback {
public:
    enum class ImpactStyle { Light = 0, Medium = 1, Heavy = 2 };
    enum class NotificationType { Success = 0, Warning = 1, Error = 2 };
    HapticFeedback() = delete;
    static void ImpactVibrate(ImpactStyle style) { (void)style; }
    static void NotificationVibrate(NotificationType type) { (void)type; }
    static void SelectionVibrate() {}
};

}  // namespace Quorvale
