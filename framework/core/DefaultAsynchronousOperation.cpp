#include "framework/core/DefaultAsynchronousOperation.hpp"

namespace Quorvale {

void LogUnhandledFailure(const std::shared_ptr<IError>& error) {
    if (!error) return;
}

}  // namespace Quorvale
