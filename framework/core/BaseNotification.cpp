/*
 * Supplies the default text form of messages by handing them to TypeHelper.
 */
#include "framework/core/BaseNotification.hpp"

#include "framework/collections/TypeHelper.hpp"

namespace Quorvale {

std::string BaseNotification::ToString() const { return TypeHelper::GetDebugString(*this); }

}  // namespace Quorvale
