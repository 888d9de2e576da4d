#include "framework/assets/AssetBundleManager.hpp"

#include "engine/lang/text.hpp"

namespace Quorvale::AssetManagement {

AssetBundleManager::AssetBundleManager() = default;
AssetBundleManager::AssetBundleManager(const AssetBundleManager& other)
    : NotificationManagement::INotificationListener(), engine::ComponentT<AssetBundleManager, Manager>(other) {}
AssetBundleManager::~AssetBundleManager() = default;

std::string AssetBundleManager::ManifestAssetBundleName() { return "Android"; }

void AssetBundleManager::Setup(const std::string&, std::uint32_t) {
    throw sys::NotImplementedException("AssetBundleManager::Setup");
}
void AssetBundleManager::Setup(const std::string&, std::uint32_t, std::shared_ptr<IDownloader>) {
    throw sys::NotImplementedException("AssetBundleManager::Setup");
}
void AssetBundleManager::SetDownloadErrorHandler(BaseManager::IErrorHandler* handler) { errorHandler = handler; }
bool AssetBundleManager::Ready() const noexcept { return false; }
bool AssetBundleManager::ContainsAsset(const std::string&) const {
    throw sys::InvalidOperationException("AssetBundleManager is not yet ready");
}
Collections::Generic::List<std::string> AssetBundleManager::GetAssetBundleDependencies(const std::string&) const {
    throw sys::InvalidOperationException("AssetBundleManager is not yet ready");
}
void AssetBundleManager::SetCacheFolder(std::filesystem::path) {}
std::filesystem::path AssetBundleManager::CacheFolder() { return {}; }
int AssetBundleManager::RequestCount() const noexcept { return 0; }
bool AssetBundleManager::IsBundleLoaded(const std::string&) const { return false; }
bool AssetBundleManager::IsDownloading(const std::string&) const { return false; }
Execution::UpdateState AssetBundleManager::OnUpdate() { return Execution::UpdateState::Finished; }
void AssetBundleManager::OnShutdown() { Manager::OnShutdown(); }
std::shared_ptr<AssetBundleManager::LoadRequest> AssetBundleManager::RequestFor(const std::string& assetName) {
    return std::make_shared<LoadRequest>(assetName);
}
void AssetBundleManager::Keep(std::shared_ptr<void> object) { keptObjects.push_back(std::move(object)); }

void AssetBundleManager::LoadRequest::Add(std::shared_ptr<ILoadEntry> entry) { loadEntryList.push_back(std::move(entry)); }
bool AssetBundleManager::LoadRequest::Cancel(ILoadEntry*) { return false; }

namespace detail {
std::string TypeName(const std::type_info& type) { return sys::text_detail::TypeText(type); }
std::string ObjectTypeName(const engine::Object& object) { return sys::text_detail::TypeText(typeid(object)); }
const engine::BundledAsset* AsBundled(const engine::Object*) { return nullptr; }
}  // namespace detail

}  // namespace Quorvale::AssetManagement
