/*
 * Gives messages a default text by handing the object itself to TypeHelper.
 */
#include "framework/core/notifications/BaseNotification.hpp"

#include "framework/collections/types/TypeHelper.hpp"

namespace Quorvale {

std::string BaseNotification::ToString() const { return TypeHelper::GetDebugString(*this); }

}  // namespace Quorvale
