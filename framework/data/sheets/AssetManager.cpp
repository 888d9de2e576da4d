/*
 * Carries out asset requests one pass late and tracks each with a counted handle. CreateLoader
 * builds the handle, Schedule queues its work with the current frame number, and OnUpdate runs
 * work queued in earlier frames. The work ends the handle through OnComplete, OnFail or
 * OnException, while Cancel can end it earlier; each of them sets finished and then calls
 * Finalise. A handle starts with a count of one for its own part and gains one per child, so its
 * finalise action waits until the count reaches zero.
 */
#include "framework/data/sheets/AssetManager.hpp"

#include <utility>

#include "engine/core/runtime.hpp"

namespace Quorvale::AssetManagement {

AssetManager::AssetManager(const AssetManager& other) : engine::ComponentT<AssetManager, Manager>(other) {}

AssetManager::~AssetManager() = default;

// LoadAsset and CloneAsset call this before making a loader, so a refused name leaves nothing
// registered or queued.
void AssetManager::CheckName(const std::string& assetName) {
    if (assetName.empty()) {
        throw sys::InvalidOperationException(
            "Cannot pass a null or empty file name to Load/Clone. Use CreateAssetLoadGroup if a handle is required");
    }
}

std::shared_ptr<AssetManager::AssetLoader> AssetManager::CreateLoader(
    const std::string& assetName, const std::shared_ptr<IAsynchronousOperationFailure>& failure,
    const std::shared_ptr<IHandle>& parentHandle, std::function<void()> finaliseAction, bool persistDeactivate) {
    auto loader = std::make_shared<AssetLoader>(assetName);
    // The parent rule first: a refused parent leaves nothing registered.
    loader->SetParent(parentHandle);
    if (failure) {
        loader->cancelledAction = [failure]() { failure->OnCancel(); };
        loader->failedAction = [failure](std::shared_ptr<IError> error) { failure->OnFailed(std::move(error)); };
        loader->exceptionAction = [failure](std::exception_ptr exception) { failure->OnException(exception); };
    }
    loader->finaliseAction = std::move(finaliseAction);
    RegisterManagedObject(loader);
    if (persistDeactivate) PersistManagedObject(loader.get());
    return loader;
}

std::shared_ptr<AssetManager::IHandle> AssetManager::CreateAssetLoadGroup(
    std::shared_ptr<IAsynchronousOperation<>> asynchronousOperation, const std::shared_ptr<IHandle>& parentHandle,
    std::function<void()> finaliseAction, bool persistDeactivate) {
    // A null operation gives a null failure, so CreateLoader installs no callbacks. Otherwise the
    // cancel callback is the one that survives the resets below.
    auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation);
    auto loader = CreateLoader(std::string(), failure, parentHandle, std::move(finaliseAction), persistDeactivate);
    // A group has no completion or failure of its own to report.
    loader->failedAction = nullptr;
    loader->exceptionAction = nullptr;
    std::weak_ptr<AssetLoader> weak = loader;
    Schedule(loader, [weak]() {
        auto self = weak.lock();
        if (!self || self->Finished() || self->Cancelled()) return;
        self->OnComplete([]() {});
    });
    return loader;
}

void AssetManager::Schedule(std::shared_ptr<AssetLoader> loader, std::function<void()> work) {
    pending.push_back(Pending{std::move(loader), std::move(work), engine::Time::frameCount()});
    if (!IsRegisteredForUpdate(Execution::UpdateType::Update)) RegisterForUpdate(Execution::UpdateType::Update);
}

Execution::UpdateState AssetManager::OnUpdate() {
    const std::int64_t now = engine::Time::frameCount();
    std::vector<Pending> due;
    std::vector<Pending> later;
    // A request queued in frame 10 fails 10 < 10 and waits, then runs in a pass at frame 11.
    for (auto& item : pending) (item.frame < now ? due : later).push_back(std::move(item));
    // The queue is replaced before any work runs, because a callback may request another load and
    // so push into pending.
    pending = std::move(later);
    for (auto& item : due) {
        try {
            item.work();
        } catch (...) {
            // A completion callback that raised: logged here (the caller's operation may drop
            // exceptions), and the request ends with it so that its handle still finalises.
            DebugLogging::LogException(std::current_exception(), this);
            try {
                item.loader->OnException(std::current_exception());
            } catch (...) {
                DebugLogging::LogException(std::current_exception(), this);
            }
        }
    }
    return pending.empty() ? Execution::UpdateState::Finished : Execution::UpdateState::Updating;
}

// cause is null when LoadTemplate found no template, or no TAsset component on it.
void AssetManager::ReportLoadFailure(AssetLoader& loader, const std::exception_ptr& cause) {
    // The reason (a missing or broken file) goes to the log; the request sees the load failure.
    if (cause) {
        try {
            std::rethrow_exception(cause);
        } catch (const std::exception& e) {
            DebugLogging::LogError(LogCategory, e.what());
        } catch (...) {
            DebugLogging::LogError(LogCategory, "Unknown exception");
        }
    }
    loader.OnFail(std::make_shared<LogError>(LogCategory, "Failed to load asset: '" + loader.Asset() + "'."));
}

// ---- AssetLoader ----

Quorvale::Initialiser* AssetManager::AssetLoader::Initialiser() const {
    return manager ? manager->Initialiser() : nullptr;
}

void AssetManager::AssetLoader::OnInitialise(AssetManager* ownerManager) {
    if (manager && manager != ownerManager) throw sys::InvalidOperationException("Loader is owned by another manager");
    manager = ownerManager;
}

void AssetManager::AssetLoader::OnShutdown() {
    if (released) return;
    // Set before Cancel so that the Finalise it leads to does not ask the manager to release a
    // loader already being shut down.
    released = true;
    Cancel();
}

bool AssetManager::AssetLoader::Cancel() {
    if (finished) return false;
    // The callbacks may drop the last outside pointer to this loader, whose members are still used
    // afterwards.
    auto keepAlive = shared_from_this();
    cancelled = true;
    if (cancelledAction) cancelledAction();
    finished = true;
    Finalise();
    return true;
}

void AssetManager::AssetLoader::OnComplete(const std::function<void()>& deliver) {
    if (finished) return;
    auto keepAlive = shared_from_this();
    // If this throws, finished is still false, so OnUpdate can pass the exception to OnException
    // and end the request there.
    deliver();
    finished = true;
    Finalise();
}

void AssetManager::AssetLoader::OnFail(const std::shared_ptr<IError>& error) {
    if (finished) return;
    auto keepAlive = shared_from_this();
    if (failedAction) failedAction(error);
    finished = true;
    Finalise();
}

void AssetManager::AssetLoader::OnException(std::exception_ptr exception) {
    if (finished) return;
    auto keepAlive = shared_from_this();
    // A callback that raises leaves the loader unfinished.
    if (exceptionAction) exceptionAction(exception);
    finished = true;
    Finalise();
}

// Gives up one count, whether the loader's own or a child's. A group with two loads starts at 1 +
// 2 = 3; its own completion leaves 2, the loads leave 1 and then 0, and only then do the finalise
// action, the parent's count and the release follow.
void AssetManager::AssetLoader::Finalise() {
    if (referenceCount == 0) throw sys::InvalidOperationException("Reference count error");
    auto keepAlive = shared_from_this();
    if (--referenceCount > 0) return;
    if (finaliseAction) finaliseAction();
    if (parent) parent->Finalise();
    if (!released) {
        released = true;
        if (manager) manager->ReleaseManagedObject(this);
    }
}

void AssetManager::AssetLoader::SetParent(const std::shared_ptr<IHandle>& parentHandle) {
    if (!parentHandle) return;
    if (parent) throw sys::InvalidOperationException("Parent has already been set");
    auto loader = std::dynamic_pointer_cast<AssetLoader>(parentHandle);
    if (!loader) throw sys::ArgumentException("The parent handle was not made by an asset manager", "parentHandle");
    // At zero the parent's finalise action has already been started, so a new child could no
    // longer hold it back.
    if (loader->referenceCount == 0) throw sys::InvalidOperationException("Parent has already finalised");
    parent = std::move(loader);
    ++parent->referenceCount;
}

}  // namespace Quorvale::AssetManagement
