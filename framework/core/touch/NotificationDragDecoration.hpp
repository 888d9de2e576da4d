#pragma once
// The decoration manager's drag message, which carries the dragging touch.
#include <memory>
#include <utility>

#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/touch/TouchData.hpp"

namespace Quorvale {

// Raised by the decoration manager while a decoration is dragged, with the dragging touch.
class NotificationDragDecoration : public BaseNotification {
public:
    explicit NotificationDragDecoration(std::shared_ptr<TouchData> dragTouch) : touch(std::move(dragTouch)) {}
    const std::shared_ptr<TouchData> touch;
};

}  // namespace Quorvale
