#pragma once
// Downloads asset bundles through a disk cache, keeps them loaded, and serves per-asset load
// requests with the bundles' dependencies loaded first. Set up once with the base address of the
// bundles and the CRC-32 the manifest bundle must have; the manifest then gives every other
// bundle's SHA-256, and a bundle whose bytes do not match is discarded and reported, never loaded
// or cached. Only https base addresses are accepted.
//
// Every request is answered from a later per-frame update, on the main thread. One request per
// asset name: every caller of one name gets the same loaded object.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/scene/engine_object.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/errors.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Manager.hpp"

namespace engine {
class AssetBundle;
class AssetBundleManifest;
class BundledAsset;
}  // namespace engine

namespace Quorvale::AssetManagement {

class AssetBundleMapping;

class AssetBundleManager : public engine::ComponentT<AssetBundleManager, Manager> {
public:
    class Error;
    class ILoadEntry;
    template <class TAsset>
    class LoadEntry;
    class LoadRequest;
    class IDownloader;
    class DefaultDownloader;

    static inline const DebugLogging::Category LogCategory{"AssetBundleManager"};
    static inline const char* const ManifestAssetName = "AssetBundleManifest";
    static inline const char* const MappingAssetBundleName = "assetbundle_mapping";
    static inline const char* const MappingAssetName = "data_assetbundle_mapping";
    // The bundle that holds the manifest: the current platform's name.
    static std::string ManifestAssetBundleName();

    AssetBundleManager();
    AssetBundleManager(const AssetBundleManager& other);
    ~AssetBundleManager() override;

    // Sets up once with the default downloader (bundles from "<baseUrl>/<bundle>", cached under
    // CacheFolder()). "Asset Bundle Manager has already been set up" the second time; a base
    // address that is not https is an ArgumentException.
    void Setup(const std::string& baseUrl, std::uint32_t crc);
    // The same with a downloader of the caller's (tests).
    void Setup(const std::string& baseUrl, std::uint32_t crc, std::shared_ptr<IDownloader> downloader);
    // "Download error handler has already been set" while another one is set; null clears it.
    void SetDownloadErrorHandler(BaseManager::IErrorHandler* handler);
    BaseManager::IErrorHandler* DownloadErrorHandler() const noexcept { return errorHandler; }

    // Both the manifest and the mapping are loaded.
    bool Ready() const noexcept;
    // "AssetBundleManager is not yet ready" before Ready.
    bool ContainsAsset(const std::string& assetName) const;
    // The entry is the handle; the result reaches the operation (which may also be an
    // IAsynchronousOperationFailure) from a later per-frame update. TAsset is engine::SceneObject
    // (a template's root), a component type (that component of a template's root),
    // engine::BundledAsset (a named asset's bytes) or a type with
    // `static std::shared_ptr<TAsset> FromBundledAsset(const engine::BundledAsset&)`.
    template <class TAsset>
    std::shared_ptr<IHandle> LoadAsset(const std::string& assetName,
                                       std::shared_ptr<IAsynchronousOperation<TAsset*>> operation);
    // The asset's bundle followed by every bundle it depends on, directly or not.
    Collections::Generic::List<std::string> GetAssetBundleDependencies(const std::string& assetName) const;

    // Where the default downloader keeps its cache: the setting given here, else
    // "<persistent data>/AssetBundleCache".
    static void SetCacheFolder(std::filesystem::path folder);
    static std::filesystem::path CacheFolder();

    // Diagnostics and tests: requests waiting, bundles loaded, downloads in flight.
    int RequestCount() const noexcept;
    bool IsBundleLoaded(const std::string& bundleName) const;
    bool IsDownloading(const std::string& bundleName) const;

    Execution::UpdateState OnUpdate() override;

protected:
    void OnShutdown() override;

private:
    friend class LoadRequest;
    // "https://" in any case, followed by something.
    static bool IsHttpsAddress(const std::string& address);
    // The request of the name, made when missing; "It's not possible to load an asset during its
    // own operation actions" when it has finished and is delivering.
    std::shared_ptr<LoadRequest> RequestFor(const std::string& assetName);
    bool TryGetAssetBundleName(const std::string& assetName, std::string& bundleName) const;
    bool TryGetAssetExtension(const std::string& assetName, std::string& extension) const;
    bool TryGetAssetBundle(const std::string& bundleName, std::shared_ptr<engine::AssetBundle>& bundle);
    bool TryGetAssetBundle(const std::string& bundleName, std::shared_ptr<engine::AssetBundle>& bundle,
                           std::map<std::string, bool>& visited);
    void DownloadAssetBundle(const std::string& bundleName);
    void HandleDownloadError(const std::string& bundleName);
    void OnAssetBundleDownloadCancelled(const std::string& bundleName);
    void CancelRequests();
    void CancelDownloads();
    void CheckReady() const;
    // Keeps a converted object alive as long as the manager (every caller shares it).
    void Keep(std::shared_ptr<void> object);
    // The kept object behind a pointer a conversion gave.
    template <class T>
    std::shared_ptr<T> Kept(T* raw) const {
        for (const auto& kept : keptObjects) {
            if (kept.get() == static_cast<const void*>(raw)) return std::shared_ptr<T>(kept, raw);
        }
        return nullptr;
    }
    // As GetAssetBundleDependencies, without the readiness check (the two set-up assets).
    Collections::Generic::List<std::string> DependenciesOf(const std::string& assetName) const;
    std::string ManifestHash(const std::string& bundleName) const;

    std::string url;
    std::uint32_t manifestCrc = 0;
    std::shared_ptr<IDownloader> downloader;
    std::shared_ptr<engine::AssetBundleManifest> manifest;
    std::shared_ptr<AssetBundleMapping> mapping;
    Collections::Generic::Dictionary<std::string, std::shared_ptr<LoadRequest>> loadRequestMap;
    Collections::Generic::Dictionary<std::string, std::shared_ptr<engine::AssetBundle>> assetBundleMap;
    Collections::Generic::Dictionary<std::string, std::shared_ptr<IHandle>> assetBundleDownloadMap;
    Collections::Generic::List<std::string> updateLoadRequestList;
    BaseManager::IErrorHandler* errorHandler = nullptr;
    std::vector<std::shared_ptr<void>> keptObjects;
};

// A failure of this manager, with its text. Logging it writes nothing (the text reaches the
// caller's failure callback).
class AssetBundleManager::Error : public IError {
public:
    explicit Error(std::string message) : Message(std::move(message)) {}
    void Log() const override {}
    std::string Message;
};

// One caller's wait for an asset; the handle given back by LoadAsset.
class AssetBundleManager::ILoadEntry : public IHandle {
public:
    // The object loaded from the bundle: a template's root (engine::SceneObject) or a named
    // asset (engine::BundledAsset).
    virtual void OnComplete(engine::Object* object) = 0;
    virtual void OnFailed(std::shared_ptr<IError> error) = 0;
    virtual void OnException(std::exception_ptr exception) = 0;
    virtual void OnCancel() = 0;
};

// One asset name's load, shared by every caller waiting for it.
class AssetBundleManager::LoadRequest {
public:
    class Error;

    explicit LoadRequest(std::string assetName) : AssetName(std::move(assetName)) {}

    // True when the request is done (it then leaves the manager's table).
    bool Update(AssetBundleManager& manager);
    // False when finished; otherwise every entry's cancel callback, and true.
    bool OnCancel();
    // False when finished or the entry is not waiting here; otherwise the entry leaves, its
    // caller's cancel callback runs, and true.
    bool Cancel(ILoadEntry* entry);
    void Add(std::shared_ptr<ILoadEntry> entry);
    bool Finished() const noexcept { return finished; }
    int EntryCount() const noexcept { return static_cast<int>(loadEntryList.size()); }

    const std::string AssetName;

private:
    // Marks the request finished and hands over the waiting entries.
    std::vector<std::shared_ptr<ILoadEntry>> Finish();

    std::shared_ptr<engine::AssetBundle> assetBundle;
    std::vector<std::shared_ptr<ILoadEntry>> loadEntryList;
    bool finished = false;
};

class AssetBundleManager::LoadRequest::Error : public IError {
public:
    explicit Error(std::string assetName, std::string message)
        : Request(std::move(assetName)), Message(std::move(message)) {}
    void Log() const override {}
    std::string Request;  // the asset name
    std::string Message;
};

// A caller's entry: converts the loaded object to TAsset for the caller's operation.
template <class TAsset>
class AssetBundleManager::LoadEntry final : public AssetBundleManager::ILoadEntry,
                                            public std::enable_shared_from_this<LoadEntry<TAsset>> {
public:
    LoadEntry(AssetBundleManager* manager, std::weak_ptr<LoadRequest> request,
              std::shared_ptr<IAsynchronousOperation<TAsset*>> operation)
        : Manager(manager),
          Request(std::move(request)),
          Operation(std::move(operation)),
          Failure(std::dynamic_pointer_cast<IAsynchronousOperationFailure>(Operation)) {}

    void OnComplete(engine::Object* object) override;
    void OnFailed(std::shared_ptr<IError> error) override {
        if (Failure) Failure->OnFailed(std::move(error));
    }
    void OnException(std::exception_ptr exception) override {
        if (Failure) Failure->OnException(exception);
    }
    void OnCancel() override {
        if (Failure) Failure->OnCancel();
    }
    bool Cancel() override {
        auto request = Request.lock();
        return request && request->Cancel(this);
    }

    AssetBundleManager* Manager;
    std::weak_ptr<LoadRequest> Request;
    std::shared_ptr<IAsynchronousOperation<TAsset*>> Operation;
    std::shared_ptr<IAsynchronousOperationFailure> Failure;

private:
    void Deliver(TAsset* asset) {
        if (Operation) Operation->OnComplete(asset);
    }
};

// Fetches bundle files. Operations report on the main thread from Update.
class AssetBundleManager::IDownloader {
public:
    using Operation = IAsynchronousOperation<std::shared_ptr<engine::AssetBundle>>;
    virtual ~IDownloader() = default;
    virtual bool Ready() const = 0;
    // A bundle whose bytes must have this SHA-256 (hex); the hash is its cache version too.
    virtual std::shared_ptr<IHandle> Download(const std::string& baseUrl, const std::string& assetBundleName,
                                              const std::string& hash, std::shared_ptr<Operation> operation) = 0;
    // The manifest bundle, whose bytes must have this CRC-32; never served from the cache.
    virtual std::shared_ptr<IHandle> Download(const std::string& baseUrl, const std::string& assetBundleName,
                                              std::uint32_t crc, std::shared_ptr<Operation> operation) = 0;
    virtual void Update() = 0;
};

// ---- templates ----

namespace detail {
// Converts a named asset to TAsset; null when TAsset cannot be made from one.
template <class TAsset>
std::shared_ptr<TAsset> FromBundled(const engine::BundledAsset& asset) {
    if constexpr (requires(const engine::BundledAsset& a) {
                      { TAsset::FromBundledAsset(a) } -> std::convertible_to<std::shared_ptr<TAsset>>;
                  }) {
        return TAsset::FromBundledAsset(asset);
    } else {
        (void)asset;
        return nullptr;
    }
}
std::string TypeName(const std::type_info& type);
std::string ObjectTypeName(const engine::Object& object);
const engine::BundledAsset* AsBundled(const engine::Object* object);
}  // namespace detail

template <class TAsset>
std::shared_ptr<IHandle> AssetBundleManager::LoadAsset(const std::string& assetName,
                                                       std::shared_ptr<IAsynchronousOperation<TAsset*>> operation) {
    std::shared_ptr<LoadRequest> request = RequestFor(assetName);
    auto entry = std::make_shared<LoadEntry<TAsset>>(this, request, std::move(operation));
    request->Add(entry);
    return entry;
}

template <class TAsset>
void AssetBundleManager::LoadEntry<TAsset>::OnComplete(engine::Object* object) {
    if (auto* asset = dynamic_cast<TAsset*>(object)) {
        Deliver(asset);
        return;
    }
    if constexpr (std::is_base_of_v<engine::Component, TAsset>) {
        if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object)) {
            if (auto* component = sceneObject->GetComponent<TAsset>()) {
                Deliver(component);
            } else {
                OnFailed(std::make_shared<AssetBundleManager::Error>(
                    "Cannot find component of type: " + detail::TypeName(typeid(TAsset)) +
                    ": on the scene object '" + sceneObject->name() + "'"));
            }
            return;
        }
    }
    if (const engine::BundledAsset* bundled = detail::AsBundled(object)) {
        std::shared_ptr<TAsset> made;
        try {
            made = detail::FromBundled<TAsset>(*bundled);
        } catch (...) {
            OnException(std::current_exception());
            return;
        }
        if (made) {
            TAsset* raw = made.get();
            Manager->Keep(std::move(made));
            Deliver(raw);
            return;
        }
    }
    OnFailed(std::make_shared<AssetBundleManager::Error>(
        "Cannot convert requested object type: Requested type: " + detail::TypeName(typeid(TAsset)) +
        ": Recieved type: " + (object ? detail::ObjectTypeName(*object) : std::string("null"))));
}

}  // namespace Quorvale::AssetManagement
