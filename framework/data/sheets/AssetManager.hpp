#pragma once
// The least asset loader the data sheets need: loads, copies and groups of loads by name, each
// with a counted handle (AssetManager::IHandle) whose children hold their parent. A load is
// requested at once and carried out in the manager's next update pass (a later frame): the
// named object template is found (an asset class may make its own, as the sheet components do
// from their sheet files; otherwise the content folder's template of that name), and the
// request completes with its TAsset component, or with a copy of the template for CloneAsset.
// Asset bundles are not served here.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/object.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/execution/UpdateType.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/managers/IManaged.hpp"
#include "framework/core/managers/Manager.hpp"

namespace Quorvale::AssetManagement {

class AssetManager : public engine::ComponentT<AssetManager, Manager> {
public:
    using IHandle = IAssetHandle;
    class AssetLoader;

    static inline const DebugLogging::Category LogCategory{"AssetManager"};

    AssetManager() = default;
    AssetManager(const AssetManager& other);
    ~AssetManager() override;

    // Completes with the template's TAsset component itself.
    template <class TAsset>
    std::shared_ptr<IHandle> LoadAsset(const std::string& assetName,
                                       std::shared_ptr<IAsynchronousOperation<TAsset*>> asynchronousOperation,
                                       const std::shared_ptr<IHandle>& parentHandle = nullptr,
                                       std::function<void()> finaliseAction = nullptr, bool persistDeactivate = false);
    // Completes with the TAsset component of a new copy of the template (at the active scene's
    // root), owned by the caller. Every request yields its own copy.
    template <class TAsset>
    std::shared_ptr<IHandle> CloneAsset(const std::string& assetName,
                                        std::shared_ptr<IAsynchronousOperation<TAsset*>> asynchronousOperation,
                                        const std::shared_ptr<IHandle>& parentHandle = nullptr,
                                        std::function<void()> finaliseAction = nullptr, bool persistDeactivate = false);
    // Loads nothing: completes its own part one frame after creation, unless cancelled; its
    // finalise action runs once that has happened and every load parented to it has finished.
    std::shared_ptr<IHandle> CreateAssetLoadGroup(std::shared_ptr<IAsynchronousOperation<>> asynchronousOperation,
                                                  const std::shared_ptr<IHandle>& parentHandle = nullptr,
                                                  std::function<void()> finaliseAction = nullptr,
                                                  bool persistDeactivate = false);

    // Update pass: runs the requests made in earlier frames.
    Execution::UpdateState OnUpdate() override;

    // Requests waiting for the next pass (for diagnostics and tests).
    int PendingCount() const noexcept { return static_cast<int>(pending.size()); }

private:
    struct Pending {
        std::shared_ptr<AssetLoader> loader;
        std::function<void()> work;
        std::int64_t frame;
    };

    std::shared_ptr<AssetLoader> CreateLoader(const std::string& assetName,
                                              const std::shared_ptr<IAsynchronousOperationFailure>& failure,
                                              const std::shared_ptr<IHandle>& parentHandle,
                                              std::function<void()> finaliseAction, bool persistDeactivate);
    void Schedule(std::shared_ptr<AssetLoader> loader, std::function<void()> work);
    static void CheckName(const std::string& assetName);
    // The loaded template: its TAsset component, or null (the reason logged) with the failure reported.
    template <class TAsset>
    static TAsset* LoadTemplate(AssetLoader& loader, engine::SceneObject*& templateObject, bool& madeForRequest);
    static void ReportLoadFailure(AssetLoader& loader, const std::exception_ptr& cause);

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

    void OnComplete(const std::function<void()>& deliver);
    void OnFail(const std::shared_ptr<IError>& error);
    void OnException(std::exception_ptr exception);
    void Finalise();
    void SetParent(const std::shared_ptr<IHandle>& parentHandle);

    bool Finished() const noexcept { return finished; }
    bool Cancelled() const noexcept { return cancelled; }
    const std::string& Asset() const noexcept { return asset; }
    int ReferenceCount() const noexcept { return referenceCount; }

    std::function<void()> cancelledAction;
    std::function<void(std::shared_ptr<IError>)> failedAction;
    std::function<void(std::exception_ptr)> exceptionAction;
    std::function<void()> finaliseAction;

private:
    AssetManager* manager = nullptr;
    std::shared_ptr<AssetLoader> parent;
    std::string asset;
    bool released = false;
    bool finished = false;
    bool cancelled = false;
    int referenceCount = 1;
};

// ---- templates ----

template <class TAsset>
TAsset* AssetManager::LoadTemplate(AssetLoader& loader, engine::SceneObject*& templateObject, bool& madeForRequest) {
    TAsset* found = nullptr;
    try {
        if constexpr (requires(std::string_view name) {
                          { TAsset::LoadAssetTemplate(name) } -> std::convertible_to<engine::SceneObject*>;
                      }) {
            templateObject = TAsset::LoadAssetTemplate(loader.Asset());
            madeForRequest = true;
        } else {
            templateObject = engine::Content::LoadTemplate(loader.Asset());
            madeForRequest = false;
        }
        if (templateObject) found = templateObject->GetComponent<TAsset>();
        if (!found) {
            if (madeForRequest && templateObject) engine::DestroyImmediate(templateObject);
            templateObject = nullptr;
            ReportLoadFailure(loader, nullptr);
        }
    } catch (...) {
        ReportLoadFailure(loader, std::current_exception());
        return nullptr;
    }
    return found;
}

template <class TAsset>
std::shared_ptr<AssetManager::IHandle> AssetManager::LoadAsset(
    const std::string& assetName, std::shared_ptr<IAsynchronousOperation<TAsset*>> asynchronousOperation,
    const std::shared_ptr<IHandle>& parentHandle, std::function<void()> finaliseAction, bool persistDeactivate) {
    CheckName(assetName);
    auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation);
    auto loader = CreateLoader(assetName, failure, parentHandle, std::move(finaliseAction), persistDeactivate);
    std::weak_ptr<AssetLoader> weak = loader;
    Schedule(loader, [weak, asynchronousOperation]() {
        auto self = weak.lock();
        if (!self || self->Finished()) return;
        engine::SceneObject* templateObject = nullptr;
        bool madeForRequest = false;
        TAsset* found = LoadTemplate<TAsset>(*self, templateObject, madeForRequest);
        if (!found) return;
        self->OnComplete([&]() {
            if (asynchronousOperation) asynchronousOperation->OnComplete(found);
        });
    });
    return loader;
}

template <class TAsset>
std::shared_ptr<AssetManager::IHandle> AssetManager::CloneAsset(
    const std::string& assetName, std::shared_ptr<IAsynchronousOperation<TAsset*>> asynchronousOperation,
    const std::shared_ptr<IHandle>& parentHandle, std::function<void()> finaliseAction, bool persistDeactivate) {
    CheckName(assetName);
    auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation);
    auto loader = CreateLoader(assetName, failure, parentHandle, std::move(finaliseAction), persistDeactivate);
    std::weak_ptr<AssetLoader> weak = loader;
    Schedule(loader, [weak, asynchronousOperation]() {
        auto self = weak.lock();
        if (!self || self->Finished()) return;
        engine::SceneObject* templateObject = nullptr;
        bool madeForRequest = false;
        TAsset* found = LoadTemplate<TAsset>(*self, templateObject, madeForRequest);
        if (!found) return;
        TAsset* copy = nullptr;
        try {
            copy = engine::Instantiate(found);
        } catch (...) {
            if (madeForRequest) engine::DestroyImmediate(templateObject);
            throw;
        }
        // A template made for this request has served its purpose; the copy shares its data.
        if (madeForRequest) engine::DestroyImmediate(templateObject);
        self->OnComplete([&]() {
            if (asynchronousOperation) asynchronousOperation->OnComplete(copy);
        });
    });
    return loader;
}

}  // namespace Quorvale::AssetManagement
