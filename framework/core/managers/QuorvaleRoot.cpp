/*
 * Enforces a single live root and ties the exception handler to its lifetime: creation installs
 * the handler only while the application is playing, and destruction disposes it before the base
 * teardown.
 */
#include "framework/core/managers/QuorvaleRoot.hpp"

#include "engine/core/services/application.hpp"
#include "engine/lang/errors.hpp"

namespace Quorvale {

QuorvaleRoot::QuorvaleRoot(const QuorvaleRoot& other) : engine::ComponentT<QuorvaleRoot, KilnBehaviour>(other) {}

void QuorvaleRoot::OnCreate() {
    KilnBehaviour::OnCreate();
    // Checked before the handler is made, so a refused root has subscribed to nothing.
    if (instance_ != nullptr) throw sys::InvalidOperationException("You can only ever instantiate one QuorvaleRoot.");
    if (engine::Application::IsPlaying()) exceptionHandler_ = std::make_unique<UnhandledExceptionHandler>();
    instance_ = this;
}

void QuorvaleRoot::OnDestroy() {
    if (exceptionHandler_) {
        exceptionHandler_->Dispose();
        exceptionHandler_.reset();
    }
    // A refused second root must not clear the first one.
    if (instance_ == this) instance_ = nullptr;
    KilnBehaviour::OnDestroy();
}

}  // namespace Quorvale
