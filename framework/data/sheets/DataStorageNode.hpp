#pragma once
// One row of a data sheet: an object of a record class. Rows are grouped in their sheet by the
// short name of their record class. Record classes describe themselves for the type registry
// (only registered classes can be read from a sheet file) and are made through RowFactory, so a
// row read from a file is an enabled data asset like any other.
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"

namespace Quorvale::DataManagement {

class DataStorageAsset;

class DataStorageNode : public KilnScriptableObject {
public:
    // ---- annotations that tie a record class to its spreadsheet (read by the sheet importer,
    // never by the program) ----
    struct SourceAttribute {
        virtual ~SourceAttribute() = default;
    };
    struct SheetAttribute : SourceAttribute {
        explicit SheetAttribute(std::string sheetName) : Name(std::move(sheetName)) {}
        std::string Name;
    };
    struct SheetConditionAttribute : SheetAttribute {
        SheetConditionAttribute(std::string sheetName, std::string selectCondition, std::string groupOrderQuery = {})
            : SheetAttribute(std::move(sheetName)), Condition(std::move(selectCondition)), Query(std::move(groupOrderQuery)) {}
        std::string Condition;
        std::string Query;
    };
    struct SheetGroupAttribute : SheetAttribute {
        SheetGroupAttribute(std::string sheetName, std::string groupColumnName, std::string secondaryColumnName = {})
            : SheetAttribute(std::move(sheetName)), Column(std::move(groupColumnName)),
              SecondaryColumn(std::move(secondaryColumnName)) {}
        std::string Column;
        std::string SecondaryColumn;
    };
    struct ColumnRangeAttribute : SourceAttribute {
        ColumnRangeAttribute(std::string startColumnId, std::string endColumnId)
            : StartColumn(std::move(startColumnId)), EndColumn(std::move(endColumnId)) {}
        std::string StartColumn;
        std::string EndColumn;
    };
    struct ColumnAttribute : SourceAttribute {
        explicit ColumnAttribute(std::string columnId) : Column(std::move(columnId)) {}
        std::string Column;
    };
    struct ColumnNameAttribute : SourceAttribute {};
    struct ColumnValueAttribute : SourceAttribute {};
    struct SelectColumnAttribute : SourceAttribute {
        SelectColumnAttribute(std::string sheetName, std::string columnId, std::string selectCondition)
            : Sheet(std::move(sheetName)), Column(std::move(columnId)), Condition(std::move(selectCondition)) {}
        std::string Sheet;
        std::string Column;
        std::string Condition;
    };
    struct QueryAttribute : SourceAttribute {
        QueryAttribute(std::string sheetName, std::string columnId, std::string selectCondition)
            : Sheet(std::move(sheetName)), Column(std::move(columnId)), Condition(std::move(selectCondition)) {}
        std::string Sheet;
        std::string Column;
        std::string Condition;
    };
    struct PrefixAttribute {
        explicit PrefixAttribute(std::string valuePrefix) : Prefix(std::move(valuePrefix)) {}
        std::string Prefix;
    };
    struct LowerCaseAttribute {};
    struct SingleElementAttribute {};

    // The sheet that owns the row (not serialised; null once the sheet is gone).
    std::shared_ptr<DataStorageAsset> asset() const { return asset_.lock(); }
    void SetAsset(const std::shared_ptr<DataStorageAsset>& owner) { asset_ = owner; }

    // The row's display name, given its position in its row array and that array.
    virtual std::string GetDisplayName(int index, const std::vector<std::shared_ptr<DataStorageNode>>& nodeList) const = 0;
    virtual std::string StorageIdentifier() const = 0;

    // The registry factory of a concrete record class: an enabled instance.
    template <class T>
    static std::shared_ptr<T> RowFactory() {
        return KilnScriptableObject::CreateInstance<T>();
    }

    std::string ToString() const override;

    static void Describe(sys::TypeBuilder<DataStorageNode>& t) {
        t.Named("Quorvale.DataManagement.DataStorageNode", "Quorvale");
    }

protected:
    DataStorageNode() = default;

    // The short name of the row's run-time class: the storage identifier of the meta-data and
    // application families.
    std::string RuntimeClassName() const;

private:
    // Weak: the sheet owns its rows.
    std::weak_ptr<DataStorageAsset> asset_;
};

// Game-balance rows.
class MetaDataStorageNode : public DataStorageNode {
public:
    std::string StorageIdentifier() const override { return RuntimeClassName(); }
    static void Describe(sys::TypeBuilder<MetaDataStorageNode>& t) {
        t.Named("Quorvale.DataManagement.MetaDataStorageNode", "Quorvale").Base<DataStorageNode>();
    }
};

// Client-settings rows.
class ApplicationDataStorageNode : public DataStorageNode {
public:
    std::string StorageIdentifier() const override { return RuntimeClassName(); }
    static void Describe(sys::TypeBuilder<ApplicationDataStorageNode>& t) {
        t.Named("Quorvale.DataManagement.ApplicationDataStorageNode", "Quorvale").Base<DataStorageNode>();
    }
};

}  // namespace Quorvale::DataManagement
