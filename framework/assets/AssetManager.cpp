/*
 * Turns requests for assets, scenes and load groups into counted loaders and brings each loader to
 * one outcome. CreateLoader picks the loader, attaches the caller's callbacks and registers it,
 * and Start then begins the load. Built-in assets and groups wait in the pending queue until
 * OnUpdate runs them in a later frame, while bundle and scene loads go to their own managers. A
 * loader counts one reference for its own outcome and one for each child, and Finalise passes the
 * end of a load up the parent chain.
 */
#include "framework/assets/AssetManager.hpp"

#include <utility>

#include "engine/core/time/runtime.hpp"
#include "framework/core/managers/ManagerBinding.hpp"

namespace Quorvale::AssetManagement {

// Only the base is copied. The manager pointers start null and the queue empty, so a copy does not
// run the other manager's waiting work.
AssetManager::AssetManager(const AssetManager& other) : engine::ComponentT<AssetManager, Manager>(other) {}

AssetManager::~AssetManager() = default;

void AssetManager::Bind() { ManagerBinding<IAssetLoader>::Bind<AssetManager>(); }

void AssetManager::OnInitialise() {
    Manager::OnInitialise();
    // Scene loads need it; loads of assets do not, so a scene without one still loads assets.
    Initialiser()->TryGetManager(sceneManager);
}

void AssetManager::OnActivate(bool firstActivation) {
    Manager::OnActivate(firstActivation);
    // Looked up again at each activation, so the pointer follows the bundle manager of the current
    // initialiser.
    bundleManager = LookUpBundleManager();
}

AssetBundleManager* AssetManager::LookUpBundleManager() const {
    AssetBundleManager* found = nullptr;
    if (Initialiser()) Initialiser()->TryGetManager(found);
    return found;
}

bool AssetManager::IsAssetBundleAsset(const std::string& assetName) const {
    return bundleManager && bundleManager->Ready() && bundleManager->ContainsAsset(assetName);
}

std::shared_ptr<AssetManager::AssetLoader> AssetManager::MakeLoader(const std::string& assetName) {
    // Decided once, when the request is made. A name asked for before the bundle manager is ready
    // gets a resource loader and keeps it, even if the bundle manager is ready by the time the
    // queued work runs.
    if (IsAssetBundleAsset(assetName)) return std::make_shared<BundleAssetLoader>(assetName, bundleManager);
    return std::make_shared<ResourceAssetLoader>(assetName);
}

void AssetManager::CheckName(const std::string& assetName) {
    if (assetName.empty()) {
        throw sys::InvalidOperationException(
            "Cannot pass a null or empty file name to Load/Clone. Use CreateAssetLoadGroup if a handle is required");
    }
}

std::shared_ptr<AssetManager::AssetLoader> AssetManager::CreateLoader(
    const std::string& assetName, const std::shared_ptr<IAsynchronousOperationFailure>& failure,
    const std::shared_ptr<IHandle>& parentHandle, std::function<void()> finaliseAction, bool persistDeactivate) {
    CheckName(assetName);
    std::shared_ptr<AssetLoader> loader = MakeLoader(assetName);
    // Null when the caller gave no operation or one without the failure interface. The actions
    // then stay empty, and the loader still finishes and finalises.
    if (failure) {
        loader->failedAction = [failure](std::shared_ptr<IError> error) { failure->OnFailed(std::move(error)); };
        loader->cancelledAction = [failure]() { failure->OnCancel(); };
        loader->exceptionAction = [failure](std::exception_ptr exception) { failure->OnException(exception); };
    }
    loader->finaliseAction = std::move(finaliseAction);
    Register(loader, parentHandle, persistDeactivate);
    return loader;
}

void AssetManager::Register(const std::shared_ptr<AssetLoader>& loader, const std::shared_ptr<IHandle>& parentHandle,
                            bool persistDeactivate) {
    // The parent rule first: a refused parent leaves nothing registered.
    loader->SetParent(parentHandle);
    RegisterManagedObject(loader);
    if (persistDeactivate) PersistManagedObject(loader.get());
}

std::shared_ptr<AssetManager::IHandle> AssetManager::LoadAssetScene(
    const std::string& sceneName, std::shared_ptr<IAsynchronousOperation<std::shared_ptr<IScene>>> asynchronousOperation,
    std::shared_ptr<IHandle> parentHandle, std::function<void()> finaliseAction, bool persistDeactivate) {
    auto loader = CreateLoader(sceneName, std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation),
                               parentHandle, std::move(finaliseAction), persistDeactivate);
    // The outer lambda may capture by reference because Start runs it before returning. The
    // completion outlives this call, so it holds the operation by value.
    Start(loader, [&]() {
        loader->LoadScene(sceneName, [asynchronousOperation](std::shared_ptr<IScene> scene) {
            if (asynchronousOperation) asynchronousOperation->OnComplete(std::move(scene));
        });
    });
    return loader;
}

std::shared_ptr<AssetManager::IHandle> AssetManager::CreateAssetLoadGroup(
    std::shared_ptr<IAsynchronousOperation<>> asynchronousOperation, std::shared_ptr<IHandle> parentHandle,
    std::function<void()> finaliseAction, bool persistDeactivate) {
    auto loader = std::make_shared<GroupAssetLoader>();
    // A group reports its cancel only: it has no completion or failure of its own.
    if (auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation)) {
        loader->cancelledAction = [failure]() { failure->OnCancel(); };
    }
    loader->finaliseAction = std::move(finaliseAction);
    // No Start follows: the group queues its own completion in GroupAssetLoader::OnInitialise.
    Register(loader, parentHandle, persistDeactivate);
    return loader;
}

void AssetManager::Start(const std::shared_ptr<AssetLoader>& loader, const std::function<void()>& start) {
    try {
        start();
    } catch (...) {
        loader->Abandon();
        throw;
    }
}

void AssetManager::Schedule(std::shared_ptr<AssetLoader> loader, std::function<void()> work) {
    // The entry owns the loader until its pass, while the work itself holds only a weak pointer.
    // The frame number keeps the work out of a pass later in this same frame.
    pending.push_back(Pending{std::move(loader), std::move(work), engine::Time::frameCount()});
    if (!IsRegisteredForUpdate(Execution::UpdateType::Update)) RegisterForUpdate(Execution::UpdateType::Update);
}

Execution::UpdateState AssetManager::OnUpdate() {
    const std::int64_t now = engine::Time::frameCount();
    std::vector<Pending> due;
    std::vector<Pending> later;
    // Work queued in frame 10 stays in the queue during frame 10 and runs in the pass of frame 11.
    for (auto& item : pending) (item.frame < now ? due : later).push_back(std::move(item));
    // The queue is settled before any work runs, because that work may call Schedule and add to
    // pending. Such additions are also counted in the return value below.
    pending = std::move(later);
    for (auto& item : due) {
        try {
            item.work();
        } catch (...) {
            // A completion callback that raised: logged here (the caller's operation may drop
            // exceptions), and the request ends with it so that its handle still finalises.
            DebugLogging::LogException(std::current_exception(), this);
            // The caller's exception callback can raise as well. Catching that here lets the
            // remaining due items run.
            try {
                item.loader->OnException(std::current_exception());
            } catch (...) {
                DebugLogging::LogException(std::current_exception(), this);
            }
        }
    }
    return pending.empty() ? Execution::UpdateState::Finished : Execution::UpdateState::Updating;
}

// ---- AssetLoader ----

Quorvale::Initialiser* AssetManager::AssetLoader::Initialiser() const {
    return manager ? manager->Initialiser() : nullptr;
}

void AssetManager::AssetLoader::OnInitialise(AssetManager* ownerManager) {
    // A second call with the same manager is accepted.
    if (manager && manager != ownerManager) throw sys::InvalidOperationException("Loader is owned by another manager");
    manager = ownerManager;
}

void AssetManager::AssetLoader::OnShutdown() {
    if (released) return;
    // Set before Cancel, so that the Finalise it leads to does not ask the manager to release a
    // loader already being shut down.
    released = true;
    Cancel();
}

bool AssetManager::AssetLoader::Cancel() {
    if (finished) return false;
    // Finalise may make the manager let go of the loader, so this reference keeps it alive until
    // the method returns.
    auto keepAlive = shared_from_this();
    if (cancelledAction) cancelledAction();
    finished = true;
    Finalise();
    return true;
}

void AssetManager::AssetLoader::OnComplete(const std::function<void()>& deliver) {
    if (finished) return;
    auto keepAlive = shared_from_this();
    // If this raises, finished is still false, which lets the catch in OnUpdate or in the bundle
    // Operation end the request through OnException.
    deliver();
    // The caller's completion may have cancelled its own handle: that outcome stands.
    if (finished) return;
    finished = true;
    Finalise();
}

void AssetManager::AssetLoader::OnFail(const std::shared_ptr<IError>& error) {
    if (finished) return;
    auto keepAlive = shared_from_this();
    // To the parent a failure is an end like any other: Finalise below gives its count back just
    // as after a success.
    if (failedAction) failedAction(error);
    finished = true;
    Finalise();
}

void AssetManager::AssetLoader::OnException(std::exception_ptr exception) {
    if (finished) return;
    auto keepAlive = shared_from_this();
    if (exceptionAction) exceptionAction(exception);
    finished = true;
    Finalise();
}

// Called once for the loader's own outcome and once by each child that reaches zero. A group with
// two loads starts at 1 and rises to 3; its own completion leaves 2, the first load 1, and the
// second 0, which runs the finalise action.
void AssetManager::AssetLoader::Finalise() {
    if (referenceCount == 0) throw sys::InvalidOperationException("Reference count error");
    auto keepAlive = shared_from_this();
    if (--referenceCount > 0) return;
    if (finaliseAction) finaliseAction();
    // The parent comes after this loader's finalise action, so actions run from child to parent.
    if (parent) parent->Finalise();
    if (!released) {
        released = true;
        if (manager) manager->ReleaseManagedObject(this);
    }
}

void AssetManager::AssetLoader::Abandon() {
    if (finished) return;
    cancelledAction = nullptr;
    failedAction = nullptr;
    exceptionAction = nullptr;
    // Cleared because Finalise would otherwise run it. The parent's count is still given back.
    finaliseAction = nullptr;
    finished = true;
    Finalise();
}

void AssetManager::AssetLoader::SetParent(const std::shared_ptr<IHandle>& parentHandle) {
    if (!parentHandle) return;
    if (parent) throw sys::InvalidOperationException("Parent has already been set");
    auto loader = std::dynamic_pointer_cast<AssetLoader>(parentHandle);
    if (!loader) throw sys::ArgumentException("The parent handle was not made by an asset manager", "parentHandle");
    // At zero the parent's finalise action has already run. A finished parent still waiting for
    // another child has a count above zero and can take more.
    if (loader->referenceCount == 0) throw sys::InvalidOperationException("Parent has already finalised");
    parent = std::move(loader);
    ++parent->referenceCount;
}

// ---- ResourceAssetLoader ----

void AssetManager::ResourceAssetLoader::RequireUnused(const std::string& assetName) {
    if (assetName.empty()) throw sys::ArgumentException("Loading an empty asset is not supported", "assetName");
    if (!manager) throw sys::InvalidOperationException("Loader is not registered with an asset manager");
    if (started) throw sys::InvalidOperationException("Cannot load two assets with the same AssetLoader");
    // Set only after the checks, so a refused call does not use the loader up. It is never
    // cleared: one loader serves one load.
    started = true;
}

// A null cause means that nothing was raised but no asset was found; then only the failure is
// reported.
void AssetManager::ResourceAssetLoader::ReportLoadFailure(const std::exception_ptr& cause) {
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
    OnFail(std::make_shared<LogError>(LogCategory, "Failed to load asset: '" + Asset() + "'."));
}

void AssetManager::ResourceAssetLoader::LoadScene(const std::string& sceneName,
                                                  std::function<void(std::shared_ptr<IScene>)> completion) {
    RequireUnused(sceneName);
    Quorvale::SceneManager* scenes = manager->SceneManager();
    if (!scenes) throw sys::NullReferenceException();
    // Weak, since the loader keeps the scene load's handle and a strong pointer in these callbacks
    // could make the two hold each other.
    std::weak_ptr<AssetLoader> weak = shared_from_this();
    auto handle = scenes->LoadSceneAdditive(
        sceneName,
        [weak, sceneName, completion = std::move(completion)](std::shared_ptr<IScene> scene) {
            auto self = weak.lock();
            if (!self) return;
            // A null scene is the scene manager's sign of failure.
            if (scene) {
                self->OnComplete([&]() {
                    if (completion) completion(scene);
                });
            } else {
                self->OnFail(std::make_shared<LogError>(LogCategory, "Failed to load scene: '" + sceneName + "'."));
            }
        },
        [weak]() {
            // The scene manager gave the load up; a cancel of our own is already under way.
            auto self = std::static_pointer_cast<ResourceAssetLoader>(weak.lock());
            if (self && !self->cancelled) self->Cancel();
        });
    sceneLoadHandle = std::move(handle);
}

bool AssetManager::ResourceAssetLoader::Cancel() {
    if (Finished()) return false;
    // Set before the scene load is cancelled, because that can call back into the cancel lambda of
    // LoadScene, which tests this flag to avoid a second Cancel.
    cancelled = true;
    if (auto handle = std::exchange(sceneLoadHandle, nullptr)) handle->Cancel();
    return AssetLoader::Cancel();
}

// ---- BundleAssetLoader ----

void AssetManager::BundleAssetLoader::RequireUnused() {
    if (started) throw sys::InvalidOperationException("Cannot load two assets with the same AssetLoader");
    started = true;
}

void AssetManager::BundleAssetLoader::LoadScene(const std::string&, std::function<void(std::shared_ptr<IScene>)>) {
    RequireUnused();
    // The error passes through AssetManager::Start, which abandons the loader, and so reaches the
    // caller of LoadAssetScene.
    throw sys::NotImplementedException("Asset bundle loading is not yet implemented");
}

bool AssetManager::BundleAssetLoader::Cancel() {
    // The loader is finished before the bundle manager's entry is cancelled, so an OnCancel coming
    // back from that entry finds it finished and reports nothing twice.
    if (!AssetLoader::Cancel()) return false;
    if (auto entry = std::exchange(handle, nullptr)) entry->Cancel();
    return true;
}

// ---- GroupAssetLoader ----

void AssetManager::GroupAssetLoader::LoadScene(const std::string&, std::function<void(std::shared_ptr<IScene>)>) {
    throw sys::InvalidOperationException("Group asset loaders cannot load assets themselves");
}

void AssetManager::GroupAssetLoader::OnInitialise(AssetManager* ownerManager) {
    // The base call sets manager, which Schedule below needs.
    AssetLoader::OnInitialise(ownerManager);
    std::weak_ptr<AssetLoader> weak = shared_from_this();
    manager->Schedule(shared_from_this(), [weak]() {
        auto self = std::static_pointer_cast<GroupAssetLoader>(weak.lock());
        if (!self || self->Finished() || self->cancelled) return;
        // Delivers nothing and only drops the group's own reference. A group made in frame 10
        // without children reaches zero in frame 11, and SetParent refuses it as a parent from
        // then on.
        self->OnComplete([]() {});
    });
}

bool AssetManager::GroupAssetLoader::Cancel() {
    if (Finished()) return false;
    cancelled = true;
    // The children are not cancelled. With two still loading the count goes from 3 to 2, and the
    // finalise action waits for both.
    return AssetLoader::Cancel();
}

}  // namespace Quorvale::AssetManagement
