/*
 * Passes an error to its own Log method and ignores a null one.
 */
#include "framework/core/DefaultAsynchronousOperation.hpp"

#include "framework/core/IError.hpp"

namespace Quorvale {

void LogUnhandledFailure(const std::shared_ptr<IError>& error) {
    if (error) error->Log();
}

}  // namespace Quorvale
