#pragma once
// What the record classes share: the row-array type their display names receive, and the
// localisation key form.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/sheets/DataStorageNode.hpp"

namespace Fennmoor {

using DataStorageNodeList = std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>;

namespace Records {

// "loc_" + the key in lower case.
inline std::string FormatLocalisationKey(std::string_view unformattedKey) {
    return Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(unformattedKey);
}

}  // namespace Records
}  // namespace Fennmoor
