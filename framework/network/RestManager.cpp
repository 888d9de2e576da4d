/*
 * Creates REST clients and request queues, and passes finished work from transport threads to the
 * execution manager's shared queue. That hand-over goes through a gate which opens on registration
 * and closes on shutdown, so results outside that span are refused. A request queue sends one
 * entry at a time: the end of the front entry, by response or by cancellation, removes it and
 * starts the next.
 */
#include "framework/network/RestManager.hpp"

#include "framework/core/execution/ExecutionManager.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/network/QuarnelClient.hpp"

namespace Quorvale::Networking {

std::string RestManager::MethodName(RequestMethod method) {
    switch (method) {
        case RequestMethod::Get: return "GET";
        case RequestMethod::Post: return "POST";
        case RequestMethod::Put: return "PUT";
        case RequestMethod::Delete: return "DELETE";
        case RequestMethod::Head: return "HEAD";
        case RequestMethod::Options: return "OPTIONS";
        case RequestMethod::Patch: return "PATCH";
        case RequestMethod::Merge: return "MERGE";
    }
    // Reached only by a number cast to the enum that names no method.
    throw sys::ArgumentOutOfRangeException("method");
}

RestManager::RestManager() : delivery_(std::make_shared<Delivery>()) {}

// A copy gets its own closed gate. With a shared one, the shutdown of one manager would cut off
// the other's deliveries.
RestManager::RestManager(const RestManager& other)
    : NotificationManagement::INotificationListener(), engine::ComponentT<RestManager, Manager>(other),
      delivery_(std::make_shared<Delivery>()) {}

void RestManager::OnRegister() {
    Manager::OnRegister();
    executionManager_ = Initialiser()->AcquireManager<ExecutionManager>();
    delivery_->Open(executionManager_);
}

void RestManager::OnShutdown() {
    // The clients cancel their transfers first, so nothing is left to deliver.
    Manager::OnShutdown();
    // Once Close returns, no thread can reach the execution queue through the gate, so the manager
    // pointer can be dropped.
    delivery_->Close();
    executionManager_ = nullptr;
}

std::shared_ptr<RestManager::RequestQueue> RestManager::CreateQueue() { return CreateManagedObject<RequestQueue>(); }

std::shared_ptr<RestManager::IClient> RestManager::CreateClient(const std::string& url, SubSystem subSystem,
                                                                bool persistDeactivate) {
    if (subSystem != SubSystem::Quarnel) {
        throw sys::NotImplementedException("Rest SubSystem " + std::to_string(static_cast<int>(subSystem)) +
                                           " is not implemented");
    }
    auto client = CreateManagedObject<QuarnelClient>(url);
    if (persistDeactivate) PersistManagedObject(client.get());
    return client;
}

bool RestManager::Delivery::Enqueue(std::shared_ptr<Execution::IExecutable> work) {
    // Held during the whole hand-over, so Close waits for an Enqueue in progress and the target
    // cannot be cleared halfway.
    std::lock_guard lock(mutex_);
    if (!target_) return false;
    try {
        target_->Enqueue(std::move(work));
        return true;
    } catch (const sys::InvalidOperationException&) {
        return false;  // the execution queue has shut down
    }
}

void RestManager::Delivery::Open(Quorvale::ExecutionManager* manager) {
    std::lock_guard lock(mutex_);
    target_ = manager ? manager->SharedQueue() : nullptr;
}

void RestManager::Delivery::Close() {
    std::lock_guard lock(mutex_);
    target_ = nullptr;
}

// ---- queue ----------------------------------------------------------------------------------

std::shared_ptr<IHandle> RestManager::RequestQueue::QueueRequest(std::shared_ptr<IRequest> request,
                                                                 IRequest::ResponseAction responseAction,
                                                                 IRequest::CancelAction cancelAction) {
    auto entry = std::make_shared<Request>(this, std::move(request), std::move(responseAction), std::move(cancelAction));
    Append(entry);
    return entry;
}

void RestManager::RequestQueue::Append(const std::shared_ptr<Request>& entry) {
    // Checked before the entry is listed, since an entry without a request could not be sent and
    // would block those behind it.
    if (!entry->SendRequest) throw sys::ArgumentNullException("request");
    queue.push_back(entry);
    // Must be stored before SendFirst: a request already marked aborted completes inside Send, and
    // that completion pops the entry and resets this node.
    entry->queueNode = std::prev(queue.end());
    // A size of 1 means nothing was ahead. With 2 or more, an earlier entry's completion will
    // start this one.
    if (queue.size() == 1) SendFirst();
}

void RestManager::RequestQueue::SendFirst() {
    auto first = queue.front();
    std::weak_ptr<RequestQueue> self = weak_from_this();
    // Weak references, so a pending callback keeps neither the queue nor the entry alive.
    first->Send([self, entry = std::weak_ptr<Request>(first)] {
        if (auto queue = self.lock()) {
            auto done = entry.lock();
            // Pops only the entry that finished. After a shutdown it is no longer at the front and
            // nothing is removed.
            if (done && !queue->queue.empty() && queue->queue.front() == done) {
                queue->queue.pop_front();
                done->queueNode.reset();
            }
            queue->CompleteFirst();
        }
    });
}

void RestManager::RequestQueue::CompleteFirst() {
    // A front entry with a handle has already been sent. One appended by a running response action
    // still finds the finished entry ahead of it, so it waits and is started here.
    if (!queue.empty() && !queue.front()->sendHandle) SendFirst();
}

void RestManager::RequestQueue::OnShutdown() {
    // Waiting entries are dropped; a transfer in flight belongs to its client.
    for (auto& entry : queue) entry->queueNode.reset();
    // With their nodes reset above, dropped entries that were never sent return false from Cancel.
    queue.clear();
    ManagedObject<RestManager>::OnShutdown();
}

bool RestManager::RequestQueue::Request::Cancel() {
    // Once sent, cancelling goes through the request itself, whose wrapped cancel action also
    // moves the queue on.
    if (sendHandle) return sendHandle->Cancel();
    if (queueNode) {
        // The erase may drop the queue's reference, perhaps the last one, before CancelAction is
        // read.
        auto self = shared_from_this();
        auto node = *queueNode;
        queueNode.reset();
        queue->queue.erase(node);
        if (CancelAction) CancelAction();
        return true;
    }
    return false;
}

void RestManager::RequestQueue::Request::RunThenComplete(const std::function<void()>& run,
                                                         const std::function<void()>& completed) {
    try {
        run();
    } catch (...) {
        // Also called when the action throws; otherwise the finished entry would stay in front and
        // hold up the queue.
        completed();
        throw;
    }
    completed();
}

RestManager::IRequest::CancelAction RestManager::RequestQueue::Request::WrapCancel(std::function<void()> completedAction) {
    // Captures a copy of the action, not the entry, because the callback may outlive it.
    return [cancel = CancelAction, completedAction] {
        RunThenComplete([&] { if (cancel) cancel(); }, completedAction);
    };
}

void RestManager::RequestQueue::Request::Send(std::function<void()> completedAction) {
    sendHandle = SendRequest->Send(
        [action = ResponseAction, completedAction](std::shared_ptr<IResponse<>> response) {
            RunThenComplete([&] { if (action) action(std::move(response)); }, completedAction);
        },
        WrapCancel(completedAction));
}

}  // namespace Quorvale::Networking
