/*
 * Ties the application-data component to its asset class and row type, leaving the storage itself
 * to the DataStorage base classes. The asset names the row type, and the component names the asset
 * both as a type alias and at run time.
 */
#pragma once
// Application-data sheets: the client-settings rows.
#include <memory>
#include <string>

#include "framework/data/sheets/DataStorage.hpp"

namespace Quorvale::DataManagement {

class ApplicationDataStorageAsset : public DataStorageAsset {
public:
    const sys::Type& BaseNodeType() const override { return sys::TypeOf<ApplicationDataStorageNode>(); }

    static void Describe(sys::TypeBuilder<ApplicationDataStorageAsset>& t) {
        t.Named("Quorvale.DataManagement.ApplicationDataStorageAsset", "Quorvale").Base<DataStorageAsset>();
    }
};

class ApplicationDataStorage : public engine::ComponentT<ApplicationDataStorage, DataStorage> {
public:
    using AssetClass = ApplicationDataStorageAsset;

    // The asset as an application sheet, or null when it is of another kind.
    std::shared_ptr<ApplicationDataStorageAsset> ApplicationAsset() const {
        // The result shares ownership with `asset`, and an unset asset also gives null.
        return std::dynamic_pointer_cast<ApplicationDataStorageAsset>(asset);
    }

    // Must name the same class as AssetClass and the template arguments of the loaders below.
    const sys::Type& AssetType() const override { return sys::TypeOf<ApplicationDataStorageAsset>(); }

    static engine::SceneObject* LoadAssetTemplate(std::string_view fileName) {
        return MakeSheetTemplate<ApplicationDataStorage, ApplicationDataStorageAsset>(fileName);
    }
    // Same pairing of component and asset, with the sheet's text supplied by the caller.
    static engine::SceneObject* LoadAssetTemplateFromText(std::string_view fileName, std::string_view text) {
        return MakeSheetTemplate<ApplicationDataStorage, ApplicationDataStorageAsset>(fileName, text);
    }
};

}  // namespace Quorvale::DataManagement
