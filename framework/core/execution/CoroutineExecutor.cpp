#include "framework/core/execution/CoroutineExecutor.hpp"

#include "engine/core/services/exception_report.hpp"
#include "engine/lang/errors.hpp"

namespace Quorvale {

// Lives in the stepping routine's frame. The engine destroys that frame without letting it reach
// its end when it stops the routine (its component went away, the runtime is torn down) or when a
// wait predicate threw; the executor then still learns that it has ended.
struct CoroutineExecutor::FrameGuard {
    std::weak_ptr<CoroutineExecutor> executor;
    bool reachedEnd = false;

    ~FrameGuard() {
        if (reachedEnd) return;
        auto self = executor.lock();
        if (!self || self->ended_ || !self->executing_) return;
        try {
            // Inside the engine's handler of a throwing wait this is that exception.
            // The engine has logged that exception already.
            self->RoutineEnded(std::current_exception(), false, false);
        } catch (...) {
            engine::ReportException("Quorvale.CoroutineExecutor routine", std::current_exception());
        }
    }
};

CoroutineExecutor::~CoroutineExecutor() {
    // Dropped while running: stop the engine routine quietly.
    if (!executing_) return;
    try {
        if (KilnAsyncExecution* handler = executionHandler()) handler->CancelCoroutineExecutor(*this);
    } catch (...) {
        engine::ReportException("Quorvale.CoroutineExecutor destructor", std::current_exception());
    }
}

std::shared_ptr<CoroutineExecutor> CoroutineExecutor::Create(engine::Routine enumerator,
                                                             std::shared_ptr<Callbacks> callbacks) {
    if (!enumerator) throw sys::ArgumentNullException("enumerator");
    auto executor = KilnScriptableObject::CreateInstance<CoroutineExecutor>();
    executor->callbacks_ = callbacks ? std::move(callbacks) : std::make_shared<Callbacks>();
    executor->initialEnumerator_ = std::move(enumerator);
    return executor;
}

engine::Routine CoroutineExecutor::Step(std::weak_ptr<CoroutineExecutor> self, engine::Routine initial) {
    FrameGuard guard{self};
    std::exception_ptr error;
    try {
        // Nested routines, engine waits and plain yields are the engine's own.
        co_await std::move(initial);
    } catch (...) {
        error = std::current_exception();
    }
    guard.reachedEnd = true;
    if (auto executor = self.lock()) executor->RoutineEnded(error, error == nullptr, true);
}

void CoroutineExecutor::RoutineEnded(std::exception_ptr error, bool completed, bool logError) {
    if (ended_ || !executing_) return;
    auto keep = std::static_pointer_cast<CoroutineExecutor>(shared_from_this());
    KilnAsyncExecution* handler = executionHandler();
    executing_ = false;
    kilnCoroutine_ = {};
    if (error) {
        OnException(error);
        // Still logged, as the engine logs a routine that ends by an exception.
        if (logError) engine::ReportException("Quorvale.CoroutineExecutor routine", error, handler);
    } else if (completed) {
        OnComplete();
    } else {
        OnCancel();
    }
}

void CoroutineExecutor::BeginExecution(KilnAsyncExecution& handler) {
    BaseExecutor::BeginExecution(handler);
    std::weak_ptr<CoroutineExecutor> self = std::static_pointer_cast<CoroutineExecutor>(shared_from_this());
    engine::Routine stepping = Step(self, std::move(initialEnumerator_));
    executing_ = true;
    engine::RoutineHandle handle;
    try {
        handle = handler.CreateCoroutineForExecutor(std::move(stepping), *this);
    } catch (...) {
        executing_ = false;
        OnException(std::current_exception());
        return;
    }
    if (executing_) kilnCoroutine_ = handle;
}

void CoroutineExecutor::EndExecution() {
    if (KilnAsyncExecution* handler = executionHandler()) handler->CancelCoroutineExecutor(*this);
    BaseExecutor::EndExecution();
}

void CoroutineExecutor::OnComplete() {
    ended_ = true;
    BaseExecutor::OnComplete();
}
void CoroutineExecutor::OnFailed(std::shared_ptr<IError> error) {
    ended_ = true;
    BaseExecutor::OnFailed(std::move(error));
}
void CoroutineExecutor::OnException(std::exception_ptr exception) {
    ended_ = true;
    BaseExecutor::OnException(exception);
}
void CoroutineExecutor::OnCancel() {
    ended_ = true;
    BaseExecutor::OnCancel();
}

bool CoroutineExecutor::Cancel() {
    if (!executing_) throw sys::InvalidOperationException("Cannot cancel a coroutine that isn't currently executing.");
    OnCancel();
    executing_ = false;
    kilnCoroutine_ = {};
    return true;
}

void CoroutineExecutor::Dispose() {
    if (executing_) Cancel();
    KilnScriptableObject::Dispose();
}

std::string CoroutineExecutor::debugInfo() const { return "CoroutineExecutor"; }

}  // namespace Quorvale
