#pragma once
// The application rows of the quality-settings feature, keyed by their id: "Quality Settings"
// holds one row per device model, "Quality Settings Ui Options" what a settings screen offers.
// Only the id is read here; the feature's own columns belong to it.
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "engine/lang/types.hpp"
#include "framework/data/sheets/BaseApplicationData.hpp"

namespace Quorvale::Utilities::QualitySettings {

class DataStorageQualitySettings : public ::Data::ApplicationData::BaseApplicationData {
public:
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<DataManagement::DataStorageNode>>&) const override {
        return "Quality Settings: " + id();
    }

    static void Describe(sys::TypeBuilder<DataStorageQualitySettings>& t) {
        t.Named("Quorvale.Utilities.QualitySettings.DataStorageQualitySettings", "Quorvale")
            .Base<::Data::ApplicationData::BaseApplicationData>();
        t.Factory(&DataManagement::DataStorageNode::RowFactory<DataStorageQualitySettings>);
    }
};

class DataStorageShowSettingsToUser : public ::Data::ApplicationData::BaseApplicationData {
public:
    // These rows have no label of their own in the data tools.
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<DataManagement::DataStorageNode>>&) const override {
        throw sys::NotImplementedException();
    }

    static void Describe(sys::TypeBuilder<DataStorageShowSettingsToUser>& t) {
        t.Named("Quorvale.Utilities.QualitySettings.DataStorageShowSettingsToUser", "Quorvale")
            .Base<::Data::ApplicationData::BaseApplicationData>();
        t.Factory(&DataManagement::DataStorageNode::RowFactory<DataStorageShowSettingsToUser>);
    }
};

}  // namespace Quorvale::Utilities::QualitySettings
