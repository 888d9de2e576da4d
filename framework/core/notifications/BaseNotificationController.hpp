#pragma once
// The base of the service controllers: a notification data asset with nothing of its own.
// BaseNotificationController<> is the plain form, BaseNotificationController<TProxy> the proxy form.
#include "framework/core/notifications/BaseNotificationObject.hpp"

namespace Quorvale {

template <class TProxy = void>
class BaseNotificationController : public BaseNotificationObject<TProxy> {
protected:
    BaseNotificationController() = default;
};

}  // namespace Quorvale
