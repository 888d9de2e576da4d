#pragma once
// Whole-file reads and writes off the main thread. Each request is an operation owned by the file
// manager: its file work runs as one work item on the worker threads, and its result is handed to
// the scene's execution queue, so callbacks run on the main thread; only the cancel callback runs
// at once on the thread that cancels. A write never touches the target in place: the bytes go to
// a fresh temporary sibling (created exclusively, flushed), which is then renamed over the target
// and the folder flushed, so the target is always the old whole file or the new whole file.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/services/log.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/execution/ExecutionManager.hpp"
#include "framework/core/execution/IExecutable.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/io/files/File.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/io/paths/Paths.hpp"

namespace Quorvale::Io {

class FileManager : public engine::ComponentT<FileManager, Manager> {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class OperationState {
        Active = 0,
        Complete = 1,
        Failed = 2,
        Exception = 3,
        Done = 4,
        Cancelled = 5,
        Released = 6
    };

    // Points of a work item, in order, that a step observer sees on the worker.
    enum class WorkStep { Started, TemporaryWritten, Committed, Replaced, Finished };
    using StepObserver = std::function<void(WorkStep)>;
    // Where work items go; by default the engine's shared thread pool.
    using WorkQueue = std::function<void(std::function<void()>)>;

    class BaseOperation;
    class Operation;
    template <class TData>
    class OperationOf;

    FileManager() = default;
    FileManager(const FileManager& other);

    // Main thread; each returns at once with the request's handle.
    std::shared_ptr<IHandle> WriteFile(const Path::SystemPath& path, Bytes data,
                                       DefaultAsynchronousOperation<> callbacks, bool persistDeactivate);
    std::shared_ptr<IHandle> ReadFile(const Path::SystemPath& path,
                                      std::shared_ptr<IAsynchronousOperation<Bytes>> callbacks, bool persistDeactivate);
    // The object as JSON text, type names where the run-time type differs; always persistent. The
    // object is copied on the call, and the copy is what the worker writes.
    template <class TData>
    std::shared_ptr<IHandle> WriteFile(const Path::SystemPath& path, TData data,
                                       DefaultAsynchronousOperation<> callbacks);
    template <class TData>
    std::shared_ptr<IHandle> ReadFile(const Path::SystemPath& path, DefaultAsynchronousOperation<TData> callbacks);

    // Withdraws an operation's pending hand-over from the execution queue.
    void CancelExecution(const std::shared_ptr<Execution::IExecutable>& operation);

    // Seams for tests and diagnostics; both apply to requests made afterwards.
    void SetWorkQueue(WorkQueue queue) { workQueue = std::move(queue); }
    void SetStepObserver(StepObserver observer) { stepObserver = std::move(observer); }

    // The JSON forms' text: the JSON helper without non-public members, with type names, not
    // indented.
    template <class TData>
    static std::string Serialise(const TData& data) {
        return Json::JsonDrossikHelper::SerialiseObject(data, false, true, false);
    }
    template <class TData>
    static TData Deserialise(const std::string& text) {
        return Json::JsonDrossikHelper::DeserialiseObject<TData>(text, false, true);
    }

protected:
    // Takes the scene's execution queue.
    void OnRegister() override;

private:
    template <class TOperation, class... Args>
    std::shared_ptr<TOperation> Start(bool persistent, Args&&... args);
    void Queue(std::function<void()> work);
    static Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

    engine::Ref<ExecutionManager> executionManger;
    WorkQueue workQueue;
    StepObserver stepObserver;
};

// What both forms share: the state, the lock, the kept failure and the hand-over.
class FileManager::BaseOperation : public ManagedObject<FileManager>,
                                   public IHandle,
                                   public Execution::IExecutable,
                                   public std::enable_shared_from_this<BaseOperation> {
public:
    BaseOperation(std::shared_ptr<Execution::ExecutionQueue> executionQueue, StepObserver observer)
        : executionQueue(std::move(executionQueue)), observer(std::move(observer)) {}

    OperationState State() const noexcept { return currentState.load(); }

    // Any thread: false once the result was delivered, cancelled or released; otherwise the
    // state becomes Cancelled, a pending hand-over is withdrawn, and the cancel callback runs
    // here before the call returns (outside the lock, so it may use the operation or the
    // manager freely).
    bool Cancel() final;
    // Main thread, from the execution queue: delivers the kept outcome, then releases the
    // operation. A cancelled or released operation is passed over.
    void Execute() final;
    // Disposal: cancels, then Released.
    void OnShutdown() final;

    // Worker side; the state is kept only while the operation is still live.
    void HandleError(std::shared_ptr<IError> error);
    void HandleException(std::exception_ptr exception);

protected:
    // Sets the state unless it is Cancelled or Released; true when it was set.
    bool SetStateLocked(OperationState state);
    bool IsOverLocked() const;
    void Step(WorkStep step) const {
        if (observer) observer(step);
    }
    // Hands the operation to the execution queue unless it was cancelled or released meanwhile.
    void HandOver();
    // Errors of a read: a missing file is a failure, anything else an exception.
    // A missing file is the failure path (with the FileNotFoundException as its error), not an exception.
    void HandleMissingFile(const Path::SystemPath& path);

    virtual void DeliverCompletion() = 0;
    virtual void DeliverFailure(const std::shared_ptr<IError>& error) = 0;
    virtual void DeliverException(const std::exception_ptr& exception) = 0;
    virtual void DeliverCancel() = 0;

    mutable std::mutex lock;
    std::shared_ptr<IError> error;
    std::exception_ptr exception;

private:
    std::atomic<OperationState> currentState{OperationState::Active};
    bool queued = false;
    // Shared with the execution manager: the worker may hand over after the manager is gone.
    std::shared_ptr<Execution::ExecutionQueue> executionQueue;
    StepObserver observer;
};

// Both writes.
class FileManager::Operation final : public BaseOperation {
public:
    Operation(std::shared_ptr<Execution::ExecutionQueue> executionQueue, StepObserver observer,
              DefaultAsynchronousOperation<> callbacks)
        : BaseOperation(std::move(executionQueue), std::move(observer)), asynchronousOperation(std::move(callbacks)) {}

    // The work item of a byte write.
    void RunWrite(const Path::SystemPath& path, const Bytes& data);
    // The work item of an object write: the text is made here, off the main thread.
    void RunWriteText(const Path::SystemPath& path, const std::function<std::string()>& serialise);

private:
    void DeliverCompletion() override { asynchronousOperation.OnComplete(); }
    void DeliverFailure(const std::shared_ptr<IError>& failure) override { asynchronousOperation.OnFailed(failure); }
    void DeliverException(const std::exception_ptr& raised) override;
    void DeliverCancel() override { asynchronousOperation.OnCancel(); }

    DefaultAsynchronousOperation<> asynchronousOperation;
};

// Both reads.
template <class TData>
class FileManager::OperationOf final : public BaseOperation {
public:
    OperationOf(std::shared_ptr<Execution::ExecutionQueue> executionQueue, StepObserver observer,
                std::shared_ptr<IAsynchronousOperation<TData>> callbacks)
        : BaseOperation(std::move(executionQueue), std::move(observer)),
          asynchronousOperation(std::move(callbacks)),
          failure(std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation)) {}

    // The work item: the file's contents, turned into TData by convert (also on the worker).
    void RunRead(const Path::SystemPath& path, const std::function<TData(Bytes)>& convert) {
        Step(WorkStep::Started);
        try {
            std::optional<Bytes> read = File::TryReadAllBytes(path);
            if (!read) {
                HandleMissingFile(path);
                HandOver();
                Step(WorkStep::Finished);
                return;
            }
            Bytes bytes = std::move(*read);
            bool live;
            {
                std::lock_guard<std::mutex> guard(lock);
                live = !IsOverLocked();
            }
            if (live) {
                TData result = convert(std::move(bytes));
                std::lock_guard<std::mutex> guard(lock);
                if (!IsOverLocked()) {
                    data = std::move(result);
                    SetStateLocked(OperationState::Complete);
                }
            }
        } catch (...) {
            HandleException(std::current_exception());
        }
        HandOver();
        Step(WorkStep::Finished);
    }

private:
    void DeliverCompletion() override {
        if (asynchronousOperation) asynchronousOperation->OnComplete(std::move(*data));
    }
    void DeliverFailure(const std::shared_ptr<IError>& failed) override {
        if (failure)
            failure->OnFailed(failed);
        else
            LogUnhandledFailure(failed);
    }
    void DeliverException(const std::exception_ptr& raised) override {
        if (failure)
            failure->OnException(raised);
        else
            engine::Debug::LogException(raised, "FileManager.ReadFile");
    }
    void DeliverCancel() override {
        if (failure) failure->OnCancel();
    }

    std::shared_ptr<IAsynchronousOperation<TData>> asynchronousOperation;
    std::shared_ptr<IAsynchronousOperationFailure> failure;
    std::optional<TData> data;
};

// ---- templates ----

template <class TOperation, class... Args>
std::shared_ptr<TOperation> FileManager::Start(bool persistent, Args&&... args) {
    ExecutionManager* queue = executionManger.get();
    if (!queue || !queue->SharedQueue())
        throw sys::InvalidOperationException("FileManager has no execution queue; it is not registered in a scene");
    auto operation = CreateManagedObject<TOperation>(queue->SharedQueue(), stepObserver, std::forward<Args>(args)...);
    if (persistent) PersistManagedObject(operation.get());
    return operation;
}

template <class TData>
std::shared_ptr<IHandle> FileManager::WriteFile(const Path::SystemPath& path, TData data,
                                                DefaultAsynchronousOperation<> callbacks) {
    auto operation = Start<Operation>(true, std::move(callbacks));
    auto object = std::make_shared<TData>(std::move(data));
    Queue([operation, path, object] { operation->RunWriteText(path, [object] { return Serialise(*object); }); });
    return operation;
}

template <class TData>
std::shared_ptr<IHandle> FileManager::ReadFile(const Path::SystemPath& path,
                                               DefaultAsynchronousOperation<TData> callbacks) {
    auto operation = Start<OperationOf<TData>>(
        true, std::static_pointer_cast<IAsynchronousOperation<TData>>(
                  std::make_shared<DefaultAsynchronousOperation<TData>>(std::move(callbacks))));
    Queue([operation, path] {
        operation->RunRead(path,
                           [](Bytes bytes) { return Deserialise<TData>(std::string(bytes.begin(), bytes.end())); });
    });
    return operation;
}

}  // namespace Quorvale::Io

SYS_ENUM(Quorvale::Io::FileManager::OperationState, "Quorvale.Io.FileManager+OperationState", Active, Complete, Failed,
         Exception, Done, Cancelled, Released)
