#pragma once
// One key of a localisation sheet: the full key and its text per language column.
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/generic/Dictionary.hpp"
#include "framework/data/sheets/DataStorageNode.hpp"

namespace Quorvale::DataManagement {

class LocalisationDataStorageNode : public DataStorageNode {
public:
    using LanguageMap = Collections::Generic::Dictionary<std::string, std::string>;

    // One language column of the row.
    struct Localisation {
        std::string language;
        std::string translation;
        friend bool operator==(const Localisation&, const Localisation&) = default;
        static void Describe(sys::TypeBuilder<Localisation>& t) {
            t.Named("Quorvale.DataManagement.LocalisationDataStorageNode+Localisation", "Quorvale");
            t.Field("language", &Localisation::language);
            t.Field("translation", &Localisation::translation);
        }
    };

    // "loc_" + the sheet name in lower case without spaces + "_" + the row's key in lower case.
    std::string key;
    std::vector<Localisation> localisationList;

    std::string GetDisplayName(int index, const std::vector<std::shared_ptr<DataStorageNode>>& nodeList) const override {
        (void)index;
        (void)nodeList;
        return key;
    }
    std::string StorageIdentifier() const override { return RuntimeClassName(); }

    // Language code to text, built on first read in column order. A language named twice raises
    // the dictionary's duplicate-key error; the map is stored before it is filled, so later reads
    // see the part that was filled.
    std::shared_ptr<const LanguageMap> Map() const;

    static void Describe(sys::TypeBuilder<LocalisationDataStorageNode>& t) {
        t.Named("Quorvale.DataManagement.LocalisationDataStorageNode", "Quorvale").Base<DataStorageNode>();
        t.Field("key", &LocalisationDataStorageNode::key);
        t.Field("localisationList", &LocalisationDataStorageNode::localisationList);
    }

private:
    mutable std::shared_ptr<LanguageMap> cachedMap;
};

}  // namespace Quorvale::DataManagement
