/*
 * Sends failures to DebugLogging: a text under its own category, an exception as the held pointer.
 */
#include "framework/core/logging/IError.hpp"

#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale {

void LogError::Log() const { DebugLogging::LogError(logCategory, message); }

void ExceptionError::Log() const { DebugLogging::LogException(exception); }

}  // namespace Quorvale
