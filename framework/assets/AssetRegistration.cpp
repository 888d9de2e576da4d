/*
 * Registers the types behind the asset-name mapping first, then the bundle mapping's value type
 * together with the mapping itself.
 */
#include "framework/assets/AssetRegistration.hpp"

#include "engine/lang/json.hpp"
#include "framework/assets/AssetBundleMapping.hpp"
#include "framework/assets/AssetMapping.hpp"

namespace Quorvale {

void RegisterAssetTypes() {
    Utilities::AssetManagement::AssetMapping::RegisterTypes();
    sys::RegisterTypes<AssetManagement::AssetBundleMapping::Value, AssetManagement::AssetBundleMapping>();
}

}  // namespace Quorvale
