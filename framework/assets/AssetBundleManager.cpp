/*
 * Loads assets by name, fetching the bundles that hold them and those bundles' dependencies. Setup
 * first loads the manifest, then the mapping from asset to bundle; the manager is ready when both
 * are in. Each load joins a request kept per asset name, and OnUpdate runs the downloader and then
 * tries every request, which ends once its bundle and all dependencies are in memory. Downloads
 * report back through operations that fill the bundle map or clear the downloading mark. Callbacks
 * may call back into the manager, so loops over its maps work on copies.
 */
#include "framework/assets/AssetBundleManager.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "engine/assets/asset_bundle.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/text.hpp"
#include "framework/assets/AssetBundleDownloader.hpp"
#include "framework/assets/AssetBundleMapping.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/notifications/BaseNotification.hpp"

namespace Quorvale::AssetManagement {

namespace {

// One setting shared by all managers. An empty path means none was set, and CacheFolder then uses
// the persistent data path.
std::filesystem::path& CacheFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// Runs one caller's callback; what it raises is logged and keeps the others from harm.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (...) {
        DebugLogging::LogException(std::current_exception());
    }
}

}  // namespace

bool AssetBundleManager::IsHttpsAddress(const std::string& address) {
    static const std::string scheme = "https://";
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    }
    return true;
}

AssetBundleManager::AssetBundleManager() = default;

// Only the component base is copied. The copy starts with its members at their defaults, so it
// shares no downloads, requests or bundles with the source.
AssetBundleManager::AssetBundleManager(const AssetBundleManager& other)
    : NotificationManagement::INotificationListener(), engine::ComponentT<AssetBundleManager, Manager>(other) {}

AssetBundleManager::~AssetBundleManager() = default;

// Code below compares with this name to single out the manifest's bundle, which is checked by the
// CRC from Setup and has no dependencies looked up.
std::string AssetBundleManager::ManifestAssetBundleName() { return ApplicationHelper::CurrentPlatformName(); }

// Read when Setup makes the default downloader, so a later change does not move the cache of a
// manager already set up.
void AssetBundleManager::SetCacheFolder(std::filesystem::path folder) { CacheFolderSetting() = std::move(folder); }

std::filesystem::path AssetBundleManager::CacheFolder() {
    if (!CacheFolderSetting().empty()) return CacheFolderSetting();
    return engine::Application::PersistentDataPath() / "AssetBundleCache";
}

void AssetBundleManager::Setup(const std::string& baseUrl, std::uint32_t crc) {
    // Tested here as well as in the other overload, so a second call throws before a downloader is
    // built for nothing.
    if (downloader) throw sys::InvalidOperationException("Asset Bundle Manager has already been set up");
    Setup(baseUrl, crc, std::make_shared<DefaultDownloader>(CacheFolder()));
}

// Nothing is stored until the checks have passed, so a refused Setup can be called again with
// other arguments.
void AssetBundleManager::Setup(const std::string& baseUrl, std::uint32_t crc, std::shared_ptr<IDownloader> with) {
    if (downloader) throw sys::InvalidOperationException("Asset Bundle Manager has already been set up");
    if (!with) throw sys::ArgumentNullException("downloader");
    // Bundles are code-adjacent data: they come over verified HTTPS or not at all.
    if (!IsHttpsAddress(baseUrl)) throw sys::ArgumentException("Asset bundles are fetched over https only: " + baseUrl, "baseUrl");
    url = baseUrl;
    manifestCrc = crc;
    downloader = std::move(with);

    auto onManifest = std::make_shared<DefaultAsynchronousOperation<engine::AssetBundleManifest*>>();
    // The mapping is asked for only now because its bundle is downloaded by the hash the manifest
    // gives for it. Asking earlier would throw in ManifestHash.
    onManifest->completionAction += [this](engine::AssetBundleManifest* loaded) {
        manifest = Kept(loaded);
        auto onMapping = std::make_shared<DefaultAsynchronousOperation<AssetBundleMapping*>>();
        onMapping->completionAction += [this](AssetBundleMapping* read) { mapping = Kept(read); };
        onMapping->exceptionAction += [](std::exception_ptr e) { DebugLogging::LogException(e); };
        LoadAsset<AssetBundleMapping>(MappingAssetName, onMapping);
    };
    onManifest->exceptionAction += [](std::exception_ptr e) { DebugLogging::LogException(e); };
    LoadAsset<engine::AssetBundleManifest>(ManifestAssetName, onManifest);
    // The requests make no progress without OnUpdate, so the manager registers itself unless it
    // already is.
    if (!IsRegisteredForUpdate(Execution::UpdateType::Update)) RegisterForUpdate(Execution::UpdateType::Update);
}

// Null clears the handler, and replacing one takes a call with null first. The pointer is not
// owned, so the handler must be cleared before it is destroyed.
void AssetBundleManager::SetDownloadErrorHandler(BaseManager::IErrorHandler* handler) {
    if (handler && errorHandler) throw sys::InvalidOperationException("Download error handler has already been set");
    errorHandler = handler;
}

// The mapping arrives last, so between the two loads the manifest is present and this is still
// false.
bool AssetBundleManager::Ready() const noexcept { return manifest != nullptr && mapping != nullptr; }

void AssetBundleManager::CheckReady() const {
    if (!Ready()) throw sys::InvalidOperationException("AssetBundleManager is not yet ready");
}

bool AssetBundleManager::ContainsAsset(const std::string& assetName) const {
    CheckReady();
    std::string bundleName;
    return TryGetAssetBundleName(assetName, bundleName);
}

// The two fixed names are answered without the mapping, since the manager needs them to load the
// mapping itself. For an unknown asset it returns false and leaves bundleName as it was.
bool AssetBundleManager::TryGetAssetBundleName(const std::string& assetName, std::string& bundleName) const {
    if (assetName == ManifestAssetName) {
        bundleName = ManifestAssetBundleName();
        return true;
    }
    if (assetName == MappingAssetName) {
        bundleName = MappingAssetBundleName;
        return true;
    }
    if (!mapping) {
        throw sys::InvalidOperationException(
            "Cannot get an asset name before the asset mapping data has been loaded. Check 'Ready' before loading assets.");
    }
    AssetBundleMapping::Value value;
    if (!mapping->assetBundleMapping.TryGetValue(assetName, value)) return false;
    bundleName = value.bundleName;
    return true;
}

// False also when the asset has no extension; LoadRequest::Update then uses the plain asset name.
bool AssetBundleManager::TryGetAssetExtension(const std::string& assetName, std::string& extension) const {
    if (assetName == ManifestAssetName || assetName == MappingAssetName || !mapping) return false;
    AssetBundleMapping::Value value;
    if (!mapping->assetBundleMapping.TryGetValue(assetName, value) || value.extension.empty()) return false;
    extension = value.extension;
    return true;
}

Collections::Generic::List<std::string> AssetBundleManager::GetAssetBundleDependencies(const std::string& assetName) const {
    CheckReady();
    return DependenciesOf(assetName);
}

// Lists the asset's own bundle first and then its direct and indirect dependencies. It does not
// check Ready, because a cancelled download can call it while the manifest or mapping is still
// loading; without a manifest the list holds only the asset's own bundle.
Collections::Generic::List<std::string> AssetBundleManager::DependenciesOf(const std::string& assetName) const {
    std::string bundleName;
    if (!TryGetAssetBundleName(assetName, bundleName)) {
        throw sys::InvalidOperationException("Invalid call to GetAssetBundleDependencies: Asset: " + assetName +
                                             ": not found");
    }
    Collections::Generic::List<std::string> bundles;
    bundles.Add(bundleName);
    if (bundleName != ManifestAssetBundleName() && manifest) {
        for (const std::string& dependency : manifest->GetAllDependencies(bundleName)) bundles.Add(dependency);
    }
    return bundles;
}

// Loads of the same asset share one request, so the asset is loaded once and every caller's entry
// is told.
std::shared_ptr<AssetBundleManager::LoadRequest> AssetBundleManager::RequestFor(const std::string& assetName) {
    std::shared_ptr<LoadRequest> request;
    if (loadRequestMap.TryGetValue(assetName, request)) {
        // A finished request stays in the map until its callbacks have returned, so a callback
        // that loads the same asset again ends up here.
        if (request->Finished()) {
            throw sys::InvalidOperationException("It's not possible to load an asset during its own operation actions");
        }
        return request;
    }
    request = std::make_shared<LoadRequest>(assetName);
    loadRequestMap.Add(assetName, request);
    return request;
}

// A shared pointer to void still destroys the object as its real type, because it carries the
// deleter from its creation.
void AssetBundleManager::Keep(std::shared_ptr<void> object) { keptObjects.push_back(std::move(object)); }

Execution::UpdateState AssetBundleManager::OnUpdate() {
    // Runs before the requests, so a bundle that arrives in this update can complete its requests
    // in the same update.
    if (downloader && downloader->Ready()) downloader->Update();
    updateLoadRequestList.Clear();
    // Callbacks may add or remove requests during the pass, so it walks a copy of the names; a
    // request added meanwhile waits for the next update.
    for (const auto& entry : loadRequestMap) updateLoadRequestList.Add(entry.Key);
    for (const std::string& name : updateLoadRequestList) {
        std::shared_ptr<LoadRequest> request;
        if (!loadRequestMap.TryGetValue(name, request)) continue;
        if (request->Update(*this)) {
            std::shared_ptr<LoadRequest> current;
            // A callback may have cleared the map and started a new request under this name;
            // comparing the pointers keeps that new one.
            if (loadRequestMap.TryGetValue(name, current) && current == request) loadRequestMap.Remove(name);
        }
    }
    updateLoadRequestList.Clear();
    return Execution::UpdateState::Updating;
}

bool AssetBundleManager::TryGetAssetBundle(const std::string& bundleName, std::shared_ptr<engine::AssetBundle>& bundle) {
    // Lives for one walk only: the next update must look again, since downloads may have finished
    // in between.
    std::map<std::string, bool> visited;
    return TryGetAssetBundle(bundleName, bundle, visited);
}

// True only when the bundle and its whole dependency tree are loaded. The bundle may be set
// although the result is false, when it is loaded but a dependency is not, so callers go by the
// result. If A needs B and C and both need D, D is examined under B and its stored answer is
// reused under C.
bool AssetBundleManager::TryGetAssetBundle(const std::string& bundleName, std::shared_ptr<engine::AssetBundle>& bundle,
                                           std::map<std::string, bool>& visited) {
    // A bundle shared by several dependencies is asked for once per walk.
    if (auto it = visited.find(bundleName); it != visited.end()) {
        if (!assetBundleMap.TryGetValue(bundleName, bundle)) bundle = nullptr;
        return it->second;
    }
    bool dependenciesPresent = true;
    if (bundleName != ManifestAssetBundleName() && manifest) {
        // Every missing dependency starts its download now, not one per update.
        for (const std::string& dependency : manifest->GetDirectDependencies(bundleName)) {
            std::shared_ptr<engine::AssetBundle> ignored;
            if (!TryGetAssetBundle(dependency, ignored, visited)) dependenciesPresent = false;
        }
    }
    bool present = false;
    if (assetBundleMap.TryGetValue(bundleName, bundle)) {
        present = dependenciesPresent;
    } else {
        bundle = nullptr;
        // The downloading mark keeps later updates from starting the same download again while it
        // runs.
        if (!assetBundleDownloadMap.ContainsKey(bundleName)) DownloadAssetBundle(bundleName);
    }
    visited[bundleName] = present;
    return present;
}

// Starts one download and wires its four outcomes. Success stores the bundle and clears the mark,
// an error goes to HandleDownloadError, and a cancel also cancels a waiting request.
void AssetBundleManager::DownloadAssetBundle(const std::string& bundleName) {
    if (assetBundleDownloadMap.ContainsKey(bundleName)) {
        throw sys::InvalidOperationException("Asset bundle: " + bundleName + ": is already being downloaded");
    }
    // The operation can outlive the manager, so the callbacks hold a Ref and test it before
    // touching any map.
    engine::Ref<AssetBundleManager> self(this);
    auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<engine::AssetBundle>>>();
    operation->completionAction += [self, bundleName](std::shared_ptr<engine::AssetBundle> loaded) {
        if (!self) return;
        self->assetBundleMap.SetItem(bundleName, std::move(loaded));
        self->assetBundleDownloadMap.Remove(bundleName);
    };
    operation->failedAction += [self, bundleName](std::shared_ptr<IError> error) {
        if (!self) return;
        // The default downloader's errors log nothing here, since its Fail has already written the
        // message.
        if (error) error->Log();
        self->HandleDownloadError(bundleName);
    };
    operation->exceptionAction += [self, bundleName](std::exception_ptr) {
        if (self) self->HandleDownloadError(bundleName);
    };
    operation->cancelAction += [self, bundleName]() {
        if (!self) return;
        self->OnAssetBundleDownloadCancelled(bundleName);
        self->assetBundleDownloadMap.Remove(bundleName);
    };
    std::shared_ptr<IHandle> handle =
        bundleName == ManifestAssetBundleName()
            ? downloader->Download(url, bundleName, manifestCrc, operation)
            : downloader->Download(url, bundleName, ManifestHash(bundleName), operation);
    // Set after Download returns, so an exception from Download leaves no mark. A downloader must
    // therefore report its outcome later, not inside Download; otherwise a failed bundle would
    // stay marked. DefaultDownloader reports from Update or Cancel.
    assetBundleDownloadMap.SetItem(bundleName, handle);
}

std::string AssetBundleManager::ManifestHash(const std::string& bundleName) const {
    if (!manifest) throw sys::InvalidOperationException("AssetBundleManager is not yet ready");
    return manifest->GetAssetBundleHash(bundleName);
}

void AssetBundleManager::HandleDownloadError(const std::string& bundleName) {
    if (!errorHandler) {
        // Without a handler the mark goes at once, so a request still waiting for the bundle
        // starts the download again on its next try.
        assetBundleDownloadMap.Remove(bundleName);
        return;
    }
    // The bundle stays marked as downloading until the user asks for the retry.
    Trigger(NotificationDownloadOfAssetBundlesFailed());
    engine::Ref<AssetBundleManager> self(this);
    // Calling the function is the retry: it only clears the mark, and the next walk that needs the
    // bundle downloads it again.
    errorHandler->OnError(this, "Download of asset bundle failed: " + bundleName, [self, bundleName]() {
        if (self) self->assetBundleDownloadMap.Remove(bundleName);
    });
}

void AssetBundleManager::OnAssetBundleDownloadCancelled(const std::string& bundleName) {
    Collections::Generic::List<std::string> names;
    // Copied because the cancel callbacks may change the request map.
    for (const auto& entry : loadRequestMap) names.Add(entry.Key);
    for (const std::string& name : names) {
        Collections::Generic::List<std::string> bundles;
        try {
            bundles = DependenciesOf(name);
        } catch (const sys::InvalidOperationException&) {
            continue;  // an asset no bundle holds waits for nothing
        }
        if (!bundles.Contains(bundleName)) continue;
        std::shared_ptr<LoadRequest> request;
        // OnCancel returns false for a request that has already finished; that one is left for
        // OnUpdate to remove.
        if (loadRequestMap.TryGetValue(name, request) && request->OnCancel()) loadRequestMap.Remove(name);
        break;
    }
}

void AssetBundleManager::CancelRequests() {
    Collections::Generic::List<std::shared_ptr<LoadRequest>> requests;
    // The copy shares ownership, so each request stays alive while its callbacks run, even if they
    // change the map.
    for (const auto& entry : loadRequestMap) requests.Add(entry.Value);
    for (const auto& request : requests) request->OnCancel();
    loadRequestMap.Clear();
}

void AssetBundleManager::CancelDownloads() {
    Collections::Generic::List<std::shared_ptr<IHandle>> handles;
    // Cancelling a handle runs the cancel action, which removes its entry from this very map, so
    // the loop needs its own list. Each call is guarded, so one that throws does not stop the
    // rest.
    for (const auto& entry : assetBundleDownloadMap) handles.Add(entry.Value);
    for (const auto& handle : handles) Guarded([&] { handle->Cancel(); });
}

void AssetBundleManager::OnShutdown() {
    // Requests go first: the cancelled downloads then find no request left to cancel, and no
    // request can ask for a bundle again.
    CancelRequests();
    CancelDownloads();
    for (const auto& entry : assetBundleMap) entry.Value->Unload(false);
    assetBundleMap.Clear();
    assetBundleDownloadMap.Clear();
    Manager::OnShutdown();
}

int AssetBundleManager::RequestCount() const noexcept { return loadRequestMap.Count(); }

bool AssetBundleManager::IsBundleLoaded(const std::string& bundleName) const {
    return assetBundleMap.ContainsKey(bundleName);
}

bool AssetBundleManager::IsDownloading(const std::string& bundleName) const {
    return assetBundleDownloadMap.ContainsKey(bundleName);
}

// ---- requests ----

void AssetBundleManager::LoadRequest::Add(std::shared_ptr<ILoadEntry> entry) {
    // Finish has already taken the list, so an entry added now would never be told anything.
    if (finished) {
        throw sys::InvalidOperationException("It's not possible to load an asset during its own operation actions");
    }
    loadEntryList.push_back(std::move(entry));
}

// Closes the request before any callback runs and hands the entries out, so no entry is told twice
// and a callback that adds or cancels finds the request closed.
std::vector<std::shared_ptr<AssetBundleManager::ILoadEntry>> AssetBundleManager::LoadRequest::Finish() {
    finished = true;
    std::vector<std::shared_ptr<ILoadEntry>> taken;
    taken.swap(loadEntryList);
    return taken;
}

// Returns true when the request is over, whether it succeeded or failed, and false while a bundle
// is still missing. Errors go to the entries and not to OnUpdate, so one bad request does not hold
// up the others.
bool AssetBundleManager::LoadRequest::Update(AssetBundleManager& manager) {
    try {
        if (!assetBundle) {
            std::string bundleName;
            if (!manager.TryGetAssetBundleName(AssetName, bundleName)) {
                auto error = std::make_shared<Error>(AssetName, "No asset bundle holds the asset '" + AssetName + "'");
                for (auto& entry : Finish()) Guarded([&] { entry->OnFailed(error); });
                return true;
            }
            std::shared_ptr<engine::AssetBundle> bundle;
            // This call also starts any missing downloads; the request simply tries again in the
            // next update.
            if (!manager.TryGetAssetBundle(bundleName, bundle)) return false;
            assetBundle = std::move(bundle);
        }
        // Loading from a bundle in memory is done at once, so the request ends in this update.
        std::string entryName = AssetName;
        std::string extension;
        // The mapping holds the extension without its dot: asset "Hero" with extension "prefab" is
        // looked up as "Hero.prefab".
        if (manager.TryGetAssetExtension(AssetName, extension)) entryName += "." + extension;
        engine::Object* object = assetBundle->LoadAsset(entryName);
        auto entries = Finish();
        if (!object) {
            auto error = std::make_shared<Error>(
                AssetName, "Asset bundle '" + assetBundle->name() + "' holds no asset '" + entryName + "'");
            for (auto& entry : entries) Guarded([&] { entry->OnFailed(error); });
        } else {
            for (auto& entry : entries) Guarded([&] { entry->OnComplete(object); });
        }
        return true;
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        // Reached when a lookup, the start of a download or the load itself throws; what callbacks
        // throw is caught in Guarded. If the entries were already taken, or all of them cancelled,
        // there is nobody left to tell and the request just closes.
        if (!finished && !loadEntryList.empty()) {
            for (auto& entry : Finish()) Guarded([&] { entry->OnException(error); });
        } else {
            finished = true;
            loadEntryList.clear();
        }
        return true;
    }
}

bool AssetBundleManager::LoadRequest::OnCancel() {
    if (finished) return false;
    for (auto& entry : Finish()) Guarded([&] { entry->OnCancel(); });
    return true;
}

// Withdraws a single caller and leaves the others waiting. The request itself goes on even when
// its last entry has left, so the bundle is still fetched.
bool AssetBundleManager::LoadRequest::Cancel(ILoadEntry* entry) {
    if (finished) return false;
    auto it = std::find_if(loadEntryList.begin(), loadEntryList.end(),
                           [entry](const std::shared_ptr<ILoadEntry>& held) { return held.get() == entry; });
    if (it == loadEntryList.end()) return false;
    // Keeps the entry alive after the erase, so it can be told once it is out of the list.
    std::shared_ptr<ILoadEntry> held = *it;
    loadEntryList.erase(it);
    held->OnCancel();
    return true;
}

namespace detail {
std::string TypeName(const std::type_info& type) { return sys::text_detail::TypeText(type); }
// typeid on the reference gives the object's real class, not engine::Object.
std::string ObjectTypeName(const engine::Object& object) { return sys::text_detail::TypeText(typeid(object)); }
// Returns null for a null pointer as well as for an object that is not a BundledAsset.
const engine::BundledAsset* AsBundled(const engine::Object* object) {
    return dynamic_cast<const engine::BundledAsset*>(object);
}
}  // namespace detail

}  // namespace Quorvale::AssetManagement
