/*
 * Runs file requests as operations that pass from the calling thread to a worker and back through
 * the scene's execution queue. A worker records an outcome under the operation's lock and hands
 * the operation over; Execute then delivers that outcome and releases the operation. Cancel can
 * step in from another thread, so the state, the queued flag and the kept failure change under
 * that same lock, while callbacks run outside it. Cancelled and Released are final for the worker:
 * later results are dropped.
 */
#include "framework/io/files/FileManager.hpp"

#include "engine/core/services/thread_pool.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale::Io {

// Passes only the base part on: the copy starts without an execution queue, work queue or
// observer, and takes its execution queue in its own OnRegister.
FileManager::FileManager(const FileManager& other) : ComponentT(other) {}

void FileManager::OnRegister() {
    Manager::OnRegister();
    Quorvale::Initialiser* owner = Initialiser();
    // Without an initialiser the reference stays null, and Start then refuses requests with an
    // InvalidOperationException.
    executionManger = owner ? owner->ExecutionManager() : nullptr;
}

std::shared_ptr<IHandle> FileManager::WriteFile(const Path::SystemPath& path, Bytes data,
                                                DefaultAsynchronousOperation<> callbacks, bool persistDeactivate) {
    auto operation = Start<Operation>(persistDeactivate, std::move(callbacks));
    // Sharing the bytes lets the work item be copied, as std::function requires, without
    // duplicating the data. The captured operation pointer also keeps the operation alive until
    // the work has run.
    auto bytes = std::make_shared<Bytes>(std::move(data));
    Queue([operation, path, bytes] { operation->RunWrite(path, *bytes); });
    return operation;
}

std::shared_ptr<IHandle> FileManager::ReadFile(const Path::SystemPath& path,
                                               std::shared_ptr<IAsynchronousOperation<Bytes>> callbacks,
                                               bool persistDeactivate) {
    auto operation = Start<OperationOf<Bytes>>(persistDeactivate, std::move(callbacks));
    Queue([operation, path] { operation->RunRead(path, [](Bytes bytes) { return bytes; }); });
    return operation;
}

void FileManager::CancelExecution(const std::shared_ptr<Execution::IExecutable>& operation) {
    if (ExecutionManager* queue = executionManger.get()) queue->RemoveExecution(operation);
}

void FileManager::Queue(std::function<void()> work) {
    if (workQueue)
        workQueue(std::move(work));
    else
        engine::ThreadPool::Shared().QueueWorkItem(std::move(work));
}

// ---- operations ----

bool FileManager::BaseOperation::IsOverLocked() const {
    OperationState state = currentState.load();
    return state == OperationState::Cancelled || state == OperationState::Released;
}

bool FileManager::BaseOperation::SetStateLocked(OperationState state) {
    // Only Cancelled and Released block a change, so an exception raised after Complete still
    // replaces it.
    if (IsOverLocked()) return false;
    currentState.store(state);
    return true;
}

void FileManager::BaseOperation::HandleError(std::shared_ptr<IError> failure) {
    std::lock_guard<std::mutex> guard(lock);
    if (IsOverLocked()) return;
    error = std::move(failure);
    SetStateLocked(OperationState::Failed);
}

void FileManager::BaseOperation::HandleException(std::exception_ptr raised) {
    std::lock_guard<std::mutex> guard(lock);
    if (IsOverLocked()) return;
    exception = std::move(raised);
    SetStateLocked(OperationState::Exception);
}

void FileManager::BaseOperation::HandleMissingFile(const Path::SystemPath& path) {
    auto missing = std::make_exception_ptr(sys::FileNotFoundException(engine::files::MissingFileMessage(path.PathString())));
    HandleError(std::make_shared<ExceptionError>(std::move(missing)));
}

void FileManager::BaseOperation::HandOver() {
    std::lock_guard<std::mutex> guard(lock);
    if (IsOverLocked()) return;
    try {
        // Enqueuing and setting the flag under one lock means Cancel sees either no hand-over or
        // one it can withdraw. If Enqueue throws, the flag stays false.
        executionQueue->Enqueue(shared_from_this());
        queued = true;
    } catch (...) {
        // The scene's queue has gone (shut down with its scene): nobody is left to tell.
        engine::Debug::LogException(std::current_exception(), "FileManager hand-over");
    }
}

bool FileManager::BaseOperation::Cancel() {
    {
        std::lock_guard<std::mutex> guard(lock);
        OperationState state = currentState.load();
        if (state == OperationState::Done || state == OperationState::Cancelled || state == OperationState::Released)
            return false;
        currentState.store(OperationState::Cancelled);
        if (queued) {
            queued = false;
            executionQueue->Remove(shared_from_this());
        }
    }
    // The lock is free by now; std::mutex is not recursive, so a callback that called back into
    // this operation would otherwise block on it.
    DeliverCancel();
    return true;
}

void FileManager::BaseOperation::Execute() {
    auto self = shared_from_this();  // the release below drops the manager's reference
    OperationState state;
    {
        std::lock_guard<std::mutex> guard(lock);
        state = currentState.load();
        queued = false;
        // Done is set before the callback runs, so a Cancel made from inside it returns false and
        // no cancel callback follows. The local state still holds the outcome: for Failed,
        // currentState becomes Done while the code below delivers the failure.
        if (state == OperationState::Complete || state == OperationState::Failed || state == OperationState::Exception)
            currentState.store(OperationState::Done);
    }
    switch (state) {
        case OperationState::Complete:
        case OperationState::Failed:
        case OperationState::Exception:
            break;
        case OperationState::Cancelled:
        case OperationState::Released:
            // Cancelled after its batch was taken from the queue: it stays silent.
            return;
        default:
            throw sys::InvalidOperationException("Operation is in an unexpected state: " + sys::EnumToString(state));
    }
    // A destructor does the release, so the operation is given back even when a callback throws.
    struct Release {
        BaseOperation* operation;
        ~Release() {
            if (FileManager* owner = operation->Manager()) owner->ReleaseManagedObject(operation);
        }
    } release{this};
    if (state == OperationState::Exception)
        DeliverException(exception);
    else if (state == OperationState::Failed)
        DeliverFailure(error);
    else
        DeliverCompletion();
}

void FileManager::BaseOperation::OnShutdown() {
    // A throwing cancel callback is logged here so that the state still reaches Released and the
    // base shutdown still runs. After a delivered result Cancel finds Done and calls nothing.
    try {
        Cancel();
    } catch (...) {
        engine::Debug::LogException(std::current_exception(), "FileManager operation cancel");
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        currentState.store(OperationState::Released);
    }
    ManagedObject::OnShutdown();
}

void FileManager::Operation::DeliverException(const std::exception_ptr& raised) {
    if (asynchronousOperation.exceptionAction.Empty())
        engine::Debug::LogException(raised, "FileManager.WriteFile");
    else
        asynchronousOperation.OnException(raised);
}

void FileManager::Operation::RunWrite(const Path::SystemPath& path, const Bytes& data) {
    Step(WorkStep::Started);
    try {
        // Written without holding the lock, so a cancel need not wait for the disk.
        Path::SystemPath temporary = File::WriteTemporarySibling(path, data);
        Step(WorkStep::TemporaryWritten);
        bool committed;
        {
            std::lock_guard<std::mutex> guard(lock);
            // This is the commit point: a cancel that got the lock first makes this false, and one
            // that comes later no longer stops the rename.
            committed = SetStateLocked(OperationState::Complete);
        }
        if (!committed) {
            // Cancelled before the commit point: the target stays as it was.
            File::Delete(temporary);
        } else {
            Step(WorkStep::Committed);
            // A target that is there, or that another write created meanwhile, is replaced: the
            // later write wins.
            if (File::Exists(path) || !File::TryMove(temporary, path)) File::Replace(temporary, path, std::nullopt);
            Step(WorkStep::Replaced);
        }
    } catch (...) {
        // A rename that fails after the commit turns Complete into Exception, so the caller is not
        // told of a success.
        HandleException(std::current_exception());
    }
    // Reached after a cancel too, where HandOver finds the operation over and queues nothing.
    HandOver();
    Step(WorkStep::Finished);
}

void FileManager::Operation::RunWriteText(const Path::SystemPath& path, const std::function<std::string()>& serialise) {
    std::string text;
    try {
        text = serialise();
    } catch (...) {
        HandleException(std::current_exception());
        HandOver();
        // Going on would be harmful: RunWrite may set Complete over Exception, and would then put
        // the empty text in the target's place.
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        // No hand-over is needed here, since Cancel itself runs the cancel callback.
        if (IsOverLocked()) return;
    }
    RunWrite(path, ToBytes(text));
}

}  // namespace Quorvale::Io
