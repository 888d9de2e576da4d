/*
 * Rebuilds the asset lookup table from two parallel stored lists after a read, and refills those
 * lists from the table before a store.
 */
#include "framework/assets/AssetBundleMapping.hpp"

#include "engine/assets/asset_bundle.hpp"
#include "engine/lang/errors.hpp"

namespace Quorvale::AssetManagement {

std::shared_ptr<AssetBundleMapping> AssetBundleMapping::FromBundledAsset(const engine::BundledAsset& asset) {
    if (asset.kind() != engine::AssetKind::Data) {
        throw sys::FormatException("'" + asset.name() + "' is a " + std::string(engine::AssetKindName(asset.kind())) +
                                   ", not a data asset");
    }
    auto mapping = std::make_shared<AssetBundleMapping>();
    sys::json::Populate(*mapping, sys::json::Parse(asset.bytes(), asset.name()));
    // Only the two lists are described to the JSON reader, so the table must be built from them
    // after Populate.
    mapping->OnAfterRead();
    return mapping;
}

void AssetBundleMapping::OnBeforeStore() {
    // The lists still hold the last read; without clearing, two entries would be stored as four.
    keyList.clear();
    valueList.clear();
    keyList.reserve(static_cast<std::size_t>(assetBundleMapping.Count()));
    valueList.reserve(static_cast<std::size_t>(assetBundleMapping.Count()));
    for (const auto& entry : assetBundleMapping) {
        keyList.push_back(entry.Key);
        valueList.push_back(entry.Value);
    }
}

void AssetBundleMapping::OnAfterRead() {
    // Clearing precedes the length check, so three keys with two values throw and leave an empty
    // table.
    assetBundleMapping.Clear();
    if (keyList.size() != valueList.size()) {
        throw sys::InvalidOperationException("Key and value lists do not match length");
    }
    // Keys a, b, a throw at the third Add, with a and b already in the table.
    for (std::size_t i = 0; i < keyList.size(); ++i) assetBundleMapping.Add(keyList[i], valueList[i]);
}

}  // namespace Quorvale::AssetManagement
