#include "framework/core/BaseNotification.hpp"

// GCC 12 reports a -Wrestrict false positive inside std::string concatenation when the debug
// text is inlined here at -O2 and above (GCC bug 105329).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include "framework/collections/TypeHelper.hpp"

namespace Quorvale {

std::string BaseNotification::ToString() const { return TypeHelper::GetDebugString(*this); }

}  // namespace Quorvale
#pragma GCC diagnostic pop
