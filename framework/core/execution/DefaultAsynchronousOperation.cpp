/*
 * Lets an unhandled error log itself and does nothing for a null one.
 */
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"

#include "framework/core/logging/IError.hpp"

namespace Quorvale {

void LogUnhandledFailure(const std::shared_ptr<IError>& error) {
    if (error) error->Log();
}

}  // namespace Quorvale
