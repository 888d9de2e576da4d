#pragma once
// The one door to assets by name: loads, copies, asset scenes and groups of loads, each with a
// counted handle (AssetManager::IHandle) whose children hold their parent. A name the ready bundle
// manager holds loads through it (BundleAssetLoader); any other name is a built-in resource
// (ResourceAssetLoader), loaded in the manager's next update pass (a later frame): the asset class
// may make its own object (LoadAssetTemplate for the sheet components, LoadResourceAsset for
// assets that are no scene object), otherwise the content folder's template of that name serves
// (TAsset = engine::SceneObject, engine::Object or one of the template's component classes).
// Scenes load additively through the scene manager.
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/errors.hpp"
#include "engine/assets/asset_bundle.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/execution/UpdateType.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/managers/IAssetLoader.hpp"
#include "framework/core/managers/IManaged.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/scenes/SceneManager.hpp"

namespace Quorvale::AssetManagement {

namespace detail {
// The sheet components: a new template object made from the sheet file for each request.
template <class T>
concept MakesAssetTemplate = requires(std::string_view name) {
    { T::LoadAssetTemplate(name) } -> std::convertible_to<engine::SceneObject*>;
};
// The same from the asset's bytes, for a sheet that came in a bundle.
template <class T>
concept MakesAssetTemplateFromText = requires(std::string_view name, std::string_view text) {
    { T::LoadAssetTemplateFromText(name, text) } -> std::convertible_to<engine::SceneObject*>;
};
// Assets that are no scene object: the class loads (and owns) them; null when there is none.
template <class T>
concept LoadsResourceAsset = requires(std::string_view name) {
    { T::LoadResourceAsset(name) } -> std::convertible_to<T*>;
};
// A new copy of an engine asset, at the active scene's root.
template <class TAsset>
TAsset* CopyAsset(TAsset* asset) {
    if constexpr (std::is_same_v<TAsset, engine::SceneObject> || std::is_base_of_v<engine::Component, TAsset>) {
        return engine::Instantiate(asset);
    } else {
        static_assert(std::is_same_v<TAsset, engine::Object>, "only scene objects and their components can be copied");
        auto* object = dynamic_cast<engine::SceneObject*>(asset);
        if (!object) throw sys::InvalidOperationException("Only scene objects can be copied");
        return engine::Instantiate(object);
    }
}

// The copy of an asset found on a template made for this one request; the template is destroyed
// either way (the copy shares its data). No template: just the copy.
template <class TAsset>
TAsset* CopyFromMadeTemplate(TAsset* found, engine::SceneObject* madeTemplate) {
    struct DestroyTemplate {
        engine::SceneObject* made;
        ~DestroyTemplate() {
            if (!made) return;
            try {
                engine::DestroyImmediate(made);
            } catch (...) {
                DebugLogging::LogException(std::current_exception());
            }
        }
    } destroy{madeTemplate};
    return CopyAsset(found);
}
}  // namespace detail

class AssetManager : public engine::ComponentT<AssetManager, Manager>, public IAssetLoader {
public:
    using IHandle = IAssetHandle;
    class AssetLoader;
    class ResourceAssetLoader;
    class BundleAssetLoader;
    class GroupAssetLoader;

    static inline const DebugLogging::Category LogCategory{"AssetManager"};

    // Makes the scene initialisers acquire this class as their asset manager.
    static void Bind();

    AssetManager() = default;
    AssetManager(const AssetManager& other);
    ~AssetManager() override;

    // Completes with the asset itself.
    template <class TAsset>
    std::shared_ptr<IHandle> LoadAsset(const std::string& assetName,
                                       std::shared_ptr<IAsynchronousOperation<TAsset*>> asynchronousOperation,
                                       const std::shared_ptr<IHandle>& parentHandle = nullptr,
                                       std::function<void()> finaliseAction = nullptr, bool persistDeactivate = false);
    // Completes with a new copy of the asset (at the active scene's root), owned by the caller.
    // Every request yields its own copy.
    template <class TAsset>
    std::shared_ptr<IHandle> CloneAsset(const std::string& assetName,
                                        std::shared_ptr<IAsynchronousOperation<TAsset*>> asynchronousOperation,
                                        const std::shared_ptr<IHandle>& parentHandle = nullptr,
                                        std::function<void()> finaliseAction = nullptr, bool persistDeactivate = false);
    // Loads the scene beside the current one and completes with it.
    std::shared_ptr<IHandle> LoadAssetScene(const std::string& sceneName,
                                            std::shared_ptr<IAsynchronousOperation<std::shared_ptr<IScene>>> asynchronousOperation,
                                            std::shared_ptr<IHandle> parentHandle = nullptr,
                                            std::function<void()> finaliseAction = nullptr,
                                            bool persistDeactivate = false) override;
    // Loads nothing: completes its own part one frame after creation, unless cancelled; its
    // finalise action runs once that has happened and every load parented to it has finished.
    // Children must be attached within that first frame.
    std::shared_ptr<IHandle> CreateAssetLoadGroup(std::shared_ptr<IAsynchronousOperation<>> asynchronousOperation = nullptr,
                                                  std::shared_ptr<IHandle> parentHandle = nullptr,
                                                  std::function<void()> finaliseAction = nullptr,
                                                  bool persistDeactivate = false) override;

    // A bundle manager is present, ready, and holds the name.
    bool IsAssetBundleAsset(const std::string& assetName) const;

    Quorvale::SceneManager* SceneManager() const noexcept { return sceneManager; }
    AssetManagement::AssetBundleManager* assetBundleManager() const noexcept { return bundleManager; }

    // Update pass: runs the work queued in earlier frames.
    Execution::UpdateState OnUpdate() override;

    // Work waiting for a later pass (for diagnostics and tests).
    int PendingCount() const noexcept { return static_cast<int>(pending.size()); }

protected:
    void OnInitialise() override;
    void OnActivate(bool firstActivation) override;

private:
    friend class ResourceAssetLoader;
    friend class GroupAssetLoader;

    struct Pending {
        std::shared_ptr<AssetLoader> loader;
        std::function<void()> work;
        std::int64_t frame;
    };

    // The bundle or resource loader for the name (which must not be empty), registered, with the
    // parent rule applied and the caller's callbacks other than the completion in place.
    std::shared_ptr<AssetLoader> CreateLoader(const std::string& assetName,
                                              const std::shared_ptr<IAsynchronousOperationFailure>& failure,
                                              const std::shared_ptr<IHandle>& parentHandle,
                                              std::function<void()> finaliseAction, bool persistDeactivate);
    std::shared_ptr<AssetLoader> MakeLoader(const std::string& assetName);
    AssetManagement::AssetBundleManager* LookUpBundleManager() const;
    void Register(const std::shared_ptr<AssetLoader>& loader, const std::shared_ptr<IHandle>& parentHandle,
                  bool persistDeactivate);
    // Starts the loader's load; a load that cannot start raises to the caller and leaves no handle
    // behind (its parent's count is given back, nothing is reported).
    static void Start(const std::shared_ptr<AssetLoader>& loader, const std::function<void()>& start);
    // Runs the work in the first update pass of a later frame, unless the loader has finished.
    void Schedule(std::shared_ptr<AssetLoader> loader, std::function<void()> work);
    static void CheckName(const std::string& assetName);

    Quorvale::SceneManager* sceneManager = nullptr;
    AssetManagement::AssetBundleManager* bundleManager = nullptr;
    std::vector<Pending> pending;
};

// One request's handle: counted, finished once (completed, failed, raised or cancelled).
class AssetManager::AssetLoader : public IAssetHandle,
                                  public IManaged<AssetManager>,
                                  public std::enable_shared_from_this<AssetLoader> {
public:
    explicit AssetLoader(std::string assetName) : asset(std::move(assetName)) {}

    bool Finalised() const override { return referenceCount == 0; }
    // False when already finished; otherwise the cancel callback, finished, finalise, true.
    bool Cancel() override;

    Quorvale::Initialiser* Initialiser() const override;
    void Dispose() override { OnShutdown(); }
    AssetManager* Manager() const override { return manager; }
    void OnInitialise(AssetManager* ownerManager) override;
    // Disposal: a loader that is still loading reports a cancel and finalises.
    void OnShutdown() override;

    // Starts the load of a scene; the completion gets the loaded scene.
    virtual void LoadScene(const std::string& sceneName, std::function<void(std::shared_ptr<IScene>)> completion) = 0;
    // Starts the load of an asset on the concrete loader; the completion gets the asset.
    template <class TAsset>
    void Load(const std::string& assetName, std::function<void(TAsset*)> completion);

    // Result delivery; only the first of them takes effect. OnComplete's deliver passes the
    // loaded object to the caller.
    void OnComplete(const std::function<void()>& deliver);
    void OnFail(const std::shared_ptr<IError>& error);
    // A raising exception callback leaves the loader unfinished and the error goes to the caller.
    void OnException(std::exception_ptr exception);
    // Drops one reference; at zero: the finalise callback, the parent's Finalise, the release.
    void Finalise();
    void SetParent(const std::shared_ptr<IHandle>& parentHandle);
    // Ends a loader whose load never started: silently finished and released.
    void Abandon();

    bool Finished() const noexcept { return finished; }
    bool Released() const noexcept { return released; }
    const std::string& Asset() const noexcept { return asset; }
    int ReferenceCount() const noexcept { return referenceCount; }
    const std::shared_ptr<AssetLoader>& Parent() const noexcept { return parent; }

    std::function<void()> cancelledAction;
    std::function<void(std::shared_ptr<IError>)> failedAction;
    std::function<void(std::exception_ptr)> exceptionAction;
    std::function<void()> finaliseAction;

protected:
    AssetManager* manager = nullptr;

private:
    std::shared_ptr<AssetLoader> parent;
    std::string asset;
    bool released = false;
    bool finished = false;
    int referenceCount = 1;
};

// Built-in resources and scenes through the engine.
class AssetManager::ResourceAssetLoader : public AssetManager::AssetLoader {
public:
    using AssetLoader::AssetLoader;

    // "Loading an empty asset is not supported" for an empty name; otherwise the load runs in a
    // later update pass of the manager.
    template <class TAsset>
    void Load(const std::string& assetName, std::function<void(TAsset*)> completion);
    template <class TAsset>
    void Clone(const std::string& assetName, std::function<void(TAsset*)> completion);
    void LoadScene(const std::string& sceneName, std::function<void(std::shared_ptr<IScene>)> completion) override;
    // Also cancels the scene load in flight.
    bool Cancel() override;

    bool Cancelled() const noexcept { return cancelled; }

private:
    // The built-in asset: its TAsset, or null with the failure reported (the reason logged).
    // madeTemplate is set when the asset class made a template object for this request.
    template <class TAsset>
    TAsset* LoadResource(engine::SceneObject*& madeTemplate);
    template <class TAsset>
    void Start(const std::string& assetName, std::function<void(TAsset*)> completion, bool copy);
    void ReportLoadFailure(const std::exception_ptr& cause);
    void RequireUnused(const std::string& assetName);

    bool cancelled = false;
    bool started = false;
    std::shared_ptr<Quorvale::SceneManager::ISceneLoadHandle> sceneLoadHandle;
};

// Assets through the bundle manager; scenes never come from bundles.
class AssetManager::BundleAssetLoader : public AssetManager::AssetLoader {
public:
    // The callback object given to the bundle manager: its outcomes go to the loader.
    template <class TAsset>
    class Operation;

    BundleAssetLoader(std::string assetName, AssetManagement::AssetBundleManager* bundleManager)
        : AssetLoader(std::move(assetName)), assetBundleManager(bundleManager) {}

    // "Cannot load two assets with the same AssetLoader" the second time. A class that makes its
    // template from text (the sheet components) is made from the bundle's bytes of the asset.
    template <class TAsset>
    void Load(const std::string& assetName, std::function<void(TAsset*)> completion);
    // The same with a copy of the asset (a template made for the request is then destroyed).
    template <class TAsset>
    void Clone(const std::string& assetName, std::function<void(TAsset*)> completion);
    // "Asset bundle loading is not yet implemented" (after the second-load check).
    void LoadScene(const std::string& sceneName, std::function<void(std::shared_ptr<IScene>)> completion) override;
    // When it cancelled, also cancels the bundle manager's entry.
    bool Cancel() override;

    const std::shared_ptr<IHandle>& Handle() const noexcept { return handle; }

private:
    template <class TAsset, bool Copy>
    void Start(const std::string& assetName, std::function<void(TAsset*)> completion);
    void RequireUnused();

    AssetManagement::AssetBundleManager* assetBundleManager;
    std::shared_ptr<IHandle> handle;
    bool started = false;
};

template <class TAsset>
class AssetManager::BundleAssetLoader::Operation : public IAsynchronousOperation<TAsset*>,
                                                   public IAsynchronousOperationFailure {
public:
    Operation(std::weak_ptr<AssetLoader> loader, std::function<void(TAsset*)> completion)
        : Loader(std::move(loader)), completion(std::move(completion)) {}

    void OnComplete(TAsset* asset) override {
        auto loader = Loader.lock();
        if (!loader) return;
        try {
            loader->OnComplete([&]() {
                if (completion) completion(asset);
            });
        } catch (...) {
            // As for built-in assets: logged, and the request ends with the exception.
            DebugLogging::LogException(std::current_exception(), nullptr);
            loader->OnException(std::current_exception());
        }
    }
    void OnFailed(std::shared_ptr<IError> error) override {
        if (auto loader = Loader.lock()) loader->OnFail(error);
    }
    void OnException(std::exception_ptr exception) override {
        if (auto loader = Loader.lock()) loader->OnException(exception);
    }
    void OnCancel() override {
        if (auto loader = Loader.lock()) loader->Cancel();
    }

    // Weak: the loader holds the bundle manager's entry, which holds this.
    std::weak_ptr<AssetLoader> Loader;

private:
    std::function<void(TAsset*)> completion;
};

// Loads nothing; completes one frame after its registration unless cancelled.
class AssetManager::GroupAssetLoader : public AssetManager::AssetLoader {
public:
    GroupAssetLoader() : AssetLoader(std::string()) {}

    // "Group asset loaders cannot load assets themselves".
    void LoadScene(const std::string& sceneName, std::function<void(std::shared_ptr<IScene>)> completion) override;
    void OnInitialise(AssetManager* ownerManager) override;
    bool Cancel() override;

    bool Cancelled() const noexcept { return cancelled; }

private:
    bool cancelled = false;
};

// ---- templates ----

template <class TAsset>
void AssetManager::AssetLoader::Load(const std::string& assetName, std::function<void(TAsset*)> completion) {
    if (auto* resource = dynamic_cast<ResourceAssetLoader*>(this)) {
        resource->Load<TAsset>(assetName, std::move(completion));
    } else if (auto* bundle = dynamic_cast<BundleAssetLoader*>(this)) {
        bundle->Load<TAsset>(assetName, std::move(completion));
    } else {
        throw sys::InvalidOperationException("Group asset loaders cannot load assets themselves");
    }
}

template <class TAsset>
void AssetManager::BundleAssetLoader::Load(const std::string& assetName, std::function<void(TAsset*)> completion) {
    Start<TAsset, false>(assetName, std::move(completion));
}

template <class TAsset>
void AssetManager::BundleAssetLoader::Clone(const std::string& assetName, std::function<void(TAsset*)> completion) {
    Start<TAsset, true>(assetName, std::move(completion));
}

template <class TAsset, bool Copy>
void AssetManager::BundleAssetLoader::Start(const std::string& assetName, std::function<void(TAsset*)> completion) {
    RequireUnused();
    if constexpr (detail::MakesAssetTemplateFromText<TAsset>) {
        std::weak_ptr<AssetLoader> weak = weak_from_this();
        auto made = [weak, assetName, completion = std::move(completion)](engine::BundledAsset* bundled) {
            engine::SceneObject* madeTemplate = nullptr;
            TAsset* found = nullptr;
            try {
                madeTemplate = TAsset::LoadAssetTemplateFromText(assetName, bundled->bytes());
                if (madeTemplate) found = madeTemplate->template GetComponent<TAsset>();
            } catch (const std::exception& e) {
                // As for a built-in asset: the reason is logged, the request fails.
                DebugLogging::LogError(LogCategory, e.what());
            }
            if (!found) {
                if (madeTemplate) engine::DestroyImmediate(madeTemplate);
                if (auto loader = weak.lock()) {
                    loader->OnFail(std::make_shared<LogError>(LogCategory, "Failed to load asset: '" + assetName + "'."));
                }
                return;
            }
            if constexpr (Copy) found = detail::CopyFromMadeTemplate(found, madeTemplate);
            if (completion) completion(found);
        };
        auto operation = std::make_shared<Operation<engine::BundledAsset>>(weak_from_this(), std::move(made));
        handle = assetBundleManager->LoadAsset<engine::BundledAsset>(assetName, operation);
    } else if constexpr (Copy) {
        // The bundle's object stays with its bundle; the caller gets a copy of it.
        auto copied = [completion = std::move(completion)](TAsset* asset) {
            if (completion) completion(detail::CopyAsset(asset));
        };
        auto operation = std::make_shared<Operation<TAsset>>(weak_from_this(), std::move(copied));
        handle = assetBundleManager->LoadAsset<TAsset>(assetName, operation);
    } else {
        auto operation = std::make_shared<Operation<TAsset>>(weak_from_this(), std::move(completion));
        handle = assetBundleManager->LoadAsset<TAsset>(assetName, operation);
    }
}

template <class TAsset>
TAsset* AssetManager::ResourceAssetLoader::LoadResource(engine::SceneObject*& madeTemplate) {
    madeTemplate = nullptr;
    TAsset* found = nullptr;
    try {
        if constexpr (detail::MakesAssetTemplate<TAsset>) {
            madeTemplate = TAsset::LoadAssetTemplate(Asset());
            if (madeTemplate) found = madeTemplate->GetComponent<TAsset>();
            if (!found && madeTemplate) {
                engine::DestroyImmediate(madeTemplate);
                madeTemplate = nullptr;
            }
        } else if constexpr (detail::LoadsResourceAsset<TAsset>) {
            found = TAsset::LoadResourceAsset(Asset());
        } else if constexpr (std::is_same_v<TAsset, engine::SceneObject> || std::is_same_v<TAsset, engine::Object>) {
            found = engine::Content::LoadTemplate(Asset());
        } else {
            static_assert(std::is_base_of_v<engine::Component, TAsset>,
                          "a built-in asset is a scene object, one of its components, or a class that loads it");
            if (engine::SceneObject* object = engine::Content::LoadTemplate(Asset())) found = object->GetComponent<TAsset>();
        }
    } catch (...) {
        ReportLoadFailure(std::current_exception());
        return nullptr;
    }
    if (!found) ReportLoadFailure(nullptr);
    return found;
}

template <class TAsset>
void AssetManager::ResourceAssetLoader::Load(const std::string& assetName, std::function<void(TAsset*)> completion) {
    Start<TAsset>(assetName, std::move(completion), false);
}

template <class TAsset>
void AssetManager::ResourceAssetLoader::Clone(const std::string& assetName, std::function<void(TAsset*)> completion) {
    Start<TAsset>(assetName, std::move(completion), true);
}

template <class TAsset>
void AssetManager::ResourceAssetLoader::Start(const std::string& assetName, std::function<void(TAsset*)> completion,
                                              bool copy) {
    RequireUnused(assetName);
    std::weak_ptr<AssetLoader> weak = shared_from_this();
    manager->Schedule(shared_from_this(), [weak, copy, completion = std::move(completion)]() {
        auto self = std::static_pointer_cast<ResourceAssetLoader>(weak.lock());
        if (!self || self->Finished() || self->cancelled) return;
        engine::SceneObject* madeTemplate = nullptr;
        TAsset* found = self->template LoadResource<TAsset>(madeTemplate);
        if (!found) return;
        if (copy) found = detail::CopyFromMadeTemplate(found, madeTemplate);
        self->OnComplete([&]() {
            if (completion) completion(found);
        });
    });
}

template <class TAsset>
std::shared_ptr<AssetManager::IHandle> AssetManager::LoadAsset(
    const std::string& assetName, std::shared_ptr<IAsynchronousOperation<TAsset*>> asynchronousOperation,
    const std::shared_ptr<IHandle>& parentHandle, std::function<void()> finaliseAction, bool persistDeactivate) {
    auto loader = CreateLoader(assetName, std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation),
                               parentHandle, std::move(finaliseAction), persistDeactivate);
    Start(loader, [&]() {
        loader->template Load<TAsset>(assetName, [asynchronousOperation](TAsset* asset) {
            if (asynchronousOperation) asynchronousOperation->OnComplete(asset);
        });
    });
    return loader;
}

template <class TAsset>
std::shared_ptr<AssetManager::IHandle> AssetManager::CloneAsset(
    const std::string& assetName, std::shared_ptr<IAsynchronousOperation<TAsset*>> asynchronousOperation,
    const std::shared_ptr<IHandle>& parentHandle, std::function<void()> finaliseAction, bool persistDeactivate) {
    auto loader = CreateLoader(assetName, std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation),
                               parentHandle, std::move(finaliseAction), persistDeactivate);
    auto deliver = [asynchronousOperation](TAsset* copy) {
        if (asynchronousOperation) asynchronousOperation->OnComplete(copy);
    };
    Start(loader, [&]() {
        if (auto* resource = dynamic_cast<ResourceAssetLoader*>(loader.get())) {
            resource->template Clone<TAsset>(assetName, std::move(deliver));
        } else if (auto* bundle = dynamic_cast<BundleAssetLoader*>(loader.get())) {
            bundle->template Clone<TAsset>(assetName, std::move(deliver));
        } else {
            throw sys::InvalidOperationException("Group asset loaders cannot load assets themselves");
        }
    });
    return loader;
}

}  // namespace Quorvale::AssetManagement
