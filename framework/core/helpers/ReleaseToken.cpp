/*
 * Empties a token and runs its release, either through Dispose, which raises errors, or through
 * Release, which wraps Dispose and logs them.
 */
#include "framework/core/helpers/ReleaseToken.hpp"

#include <exception>
#include <utility>

#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale {

ReleaseToken& ReleaseToken::operator=(ReleaseToken&& other) noexcept {
    if (this != &other) {
        Release();
        release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
}

void ReleaseToken::Dispose() {
    if (!release_) throw sys::InvalidOperationException(AlreadyDisposedMessage);
    // Emptied before the call, so a release that throws or comes back to this token cannot run
    // twice.
    std::exchange(release_, nullptr)();
}

void ReleaseToken::Release() noexcept {
    if (!release_) return;
    try {
        Dispose();
    } catch (...) {
        DebugLogging::LogException(std::current_exception());
    }
}

}  // namespace Quorvale
