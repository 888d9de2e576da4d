#pragma once
// Declares the log category "Operation"; nothing else.
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale {

class OperationLog {
public:
    static inline const DebugLogging::Category Category{"Operation"};
};

}  // namespace Quorvale
