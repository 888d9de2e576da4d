/*
 * Builds a row's language map on first request and afterwards hands out the same shared map, so
 * later changes to localisationList don't reach it.
 */
#include "framework/data/localisation/LocalisationDataStorageNode.hpp"

namespace Quorvale::DataManagement {

std::shared_ptr<const LocalisationDataStorageNode::LanguageMap> LocalisationDataStorageNode::Map() const {
    if (cachedMap) return cachedMap;
    cachedMap = std::make_shared<LanguageMap>();
    for (const Localisation& localisation : localisationList) cachedMap->Add(localisation.language, localisation.translation);
    return cachedMap;
}

}  // namespace Quorvale::DataManagement
