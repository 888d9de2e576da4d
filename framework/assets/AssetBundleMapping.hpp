#pragma once
// Which bundle holds each asset and under which file extension it is stored there. Travels as
// the data asset "data_assetbundle_mapping" in the bundle "assetbundle_mapping": stored as the two
// arrays keyList and valueList, index for index; the working table is rebuilt after every read.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"

namespace engine {
class BundledAsset;
}

namespace Quorvale::AssetManagement {

class AssetBundleMapping : public engine::ISerialisationHooks {
public:
    class Value {
    public:
        Value() = default;
        Value(std::string bundleName, std::string extension)
            : bundleName(std::move(bundleName)), extension(std::move(extension)) {}
        std::string bundleName;
        std::string extension;  // without the dot; empty: none
        bool operator==(const Value&) const = default;
        static void Describe(sys::TypeBuilder<Value>& t) {
            t.Named("Quorvale.AssetManagement.AssetBundleMapping+Value", "Quorvale");
            t.Field("bundleName", &Value::bundleName);
            t.Field("extension", &Value::extension);
        }
    };

    // The stored form read from a bundle entry (kind data), then the after-read step.
    static std::shared_ptr<AssetBundleMapping> FromBundledAsset(const engine::BundledAsset& asset);

    // keyList and valueList from the table, in the table's order.
    void OnBeforeStore() override;
    // The table from keyList and valueList: "Key and value lists do not match length" when they
    // differ in length; a repeated key is the dictionary's duplicate-key error.
    void OnAfterRead() override;

    Collections::Generic::Dictionary<std::string, Value> assetBundleMapping;
    std::vector<std::string> keyList;
    std::vector<Value> valueList;

    static void Describe(sys::TypeBuilder<AssetBundleMapping>& t) {
        t.Named("Quorvale.AssetManagement.AssetBundleMapping", "Quorvale");
        t.Field("keyList", &AssetBundleMapping::keyList);
        t.Field("valueList", &AssetBundleMapping::valueList);
    }
};

}  // namespace Quorvale::AssetManagement
