#pragma once
// Rows identified by a text id: application rows (column "Id") and meta-data rows (column "id").
#include <string>

#include "framework/data/sheets/DataStorageNode.hpp"

namespace Data {

class IDataStorageNode {
public:
    virtual ~IDataStorageNode() = default;
    virtual const std::string& id() const = 0;
};

}  // namespace Data

namespace Data::ApplicationData {

class BaseApplicationData : public Quorvale::DataManagement::ApplicationDataStorageNode, public Data::IDataStorageNode {
public:
    const std::string& id() const override { return _id; }

    static void Describe(sys::TypeBuilder<BaseApplicationData>& t) {
        t.Named("Data.ApplicationData.BaseApplicationData", "Quorvale").Base<Quorvale::DataManagement::ApplicationDataStorageNode>();
        t.Field("_id", &BaseApplicationData::_id).NonPublic().Include();
    }

protected:
    std::string _id;
};

}  // namespace Data::ApplicationData

namespace Data::MetaData {

class BaseTuningData : public Quorvale::DataManagement::MetaDataStorageNode, public Data::IDataStorageNode {
public:
    const std::string& id() const override { return _id; }

    static void Describe(sys::TypeBuilder<BaseTuningData>& t) {
        t.Named("Data.MetaData.BaseTuningData", "Quorvale").Base<Quorvale::DataManagement::MetaDataStorageNode>();
        t.Field("_id", &BaseTuningData::_id).NonPublic().Include();
    }

protected:
    std::string _id;
};

}  // namespace Data::MetaData

namespace Quorvale::Data {

// The base of the game's rows that carry shared defaults.
class SharedDefaultDataStorage : public DataManagement::MetaDataStorageNode {
public:
    static void Describe(sys::TypeBuilder<SharedDefaultDataStorage>& t) {
        t.Named("Quorvale.Data.SharedDefaultDataStorage", "Quorvale").Base<DataManagement::MetaDataStorageNode>();
    }
};

}  // namespace Quorvale::Data
