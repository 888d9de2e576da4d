#include "game/data/manager/DataManager.hpp"
#include "game/data/manager/DataManagerCaches.hpp"

#include <cctype>

#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/random.hpp"
#include "framework/assets/AssetMapping.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/data/manager/MotdController.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/economy/DataStorageCardPurchase.hpp"
#include "game/data/records/economy/DataStorageCardRankCompletion.hpp"
#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/economy/DataStorageCohort.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/economy/DataStorageEventLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageExchange.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/economy/DataStorageLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/economy/DataStoragePremiumPrize.hpp"
#include "game/data/records/economy/DataStoragePurchase.hpp"
#include "game/data/records/economy/DataStorageRandomCardRarity.hpp"

namespace Fennmoor {

using namespace DataManagerCaches;

// ---------------------------------------------------------------- economy, cards and experiments

const DataManager::Map<DataStorageIap>& DataManager::IapMap() {
    return FillMap(cachedIapMap, [this] { return GetVariantList<DataStorageIap>(IapVariantSet()); },
                   [](const DataStorageIap& row) { return row.id; });
}

const DataManager::Map<DataStoragePurchase>& DataManager::PurchaseMap() {
    return FillMap(cachedPurchaseMap, [this] { return GetVariantList<DataStoragePurchase>(PurchaseVariantSet()); },
                   [](const DataStoragePurchase& row) { return row.id; });
}

const DataManager::Map<DataStorageExchange>& DataManager::ExchangeMap() {
    return FillMap(cachedExchangeMap, [this] { return GetVariantList<DataStorageExchange>(ExchangeVariantSet()); },
                   [](const DataStorageExchange& row) { return row.id; });
}

const DataManager::Map<DataStorageOffer>& DataManager::OfferMap() {
    return FillMap(cachedOfferMap, [this] { return GetVariantList<DataStorageOffer>(OfferVariantSet()); },
                   [](const DataStorageOffer& row) { return row.id; });
}

const DataManager::RowList<DataStorageLevelExperiment>& DataManager::LevelExperimentList() {
    return FillList(cachedLevelExperimentList,
                    [this] { return GetVariantList<DataStorageLevelExperiment>(LevelVariantSet()); });
}

const DataManager::RowList<DataStorageEventLevelExperiment>& DataManager::EventLevelExperimentList() {
    return FillList(cachedEventLevelExperimentList,
                    [this] { return GetVariantList<DataStorageEventLevelExperiment>(EventLevelVariantSet()); });
}

const DataManager::RowList<DataStorageCohort>& DataManager::CohortList() {
    return FillList(cachedCohortList, [this] { return GetVariantList<DataStorageCohort>(CohortVariantSet()); });
}

const DataManager::RowList<DataStorageCardPack>& DataManager::CardPackList() {
    return FillList(cachedCardPackList, [this] { return GetMetaDataStorage<DataStorageCardPack>(); });
}

const DataManager::Map<DataStorageCardPack>& DataManager::CardPackMap() {
    return FillMap(cachedCardPackMap, [this] { return CardPackList(); },
                   [](const DataStorageCardPack& row) { return row.id; });
}

const DataManager::RowList<DataStorageCardPurchase>& DataManager::CardPurchaseList() {
    return FillList(cachedCardPurchaseList, [this] { return GetMetaDataStorage<DataStorageCardPurchase>(); });
}

const DataManager::Map<DataStorageCardPurchase>& DataManager::CardPurchaseMap() {
    if (cachedCardPurchaseMap) return *cachedCardPurchaseMap;
    // Built whole before it is kept: a building without a row leaves no partial map behind.
    auto built = std::make_shared<Map<DataStorageCardPurchase>>();
    const auto& buildings = BuildingMap();
    for (const auto& entry : buildings) {
        const std::string& buildingId = entry.Key;
        const auto& building = entry.Value;
        std::shared_ptr<DataStorageCardPurchase> match;
        for (const auto& row : CardPurchaseList()) {
            if (row && row->cardRarity == building->cardRarity) {
                match = row;
                break;
            }
        }
        if (!match) throw sys::InvalidOperationException("Cannot find card purchase data for building: " + buildingId);
        built->Add(buildingId, match);
    }
    cachedCardPurchaseMap = std::move(built);
    return *cachedCardPurchaseMap;
}

const DataManager::RowList<DataStorageCardRankCompletion>& DataManager::CardRankCompletionList() {
    return FillList(cachedCardRankCompletionList, [this] { return GetMetaDataStorage<DataStorageCardRankCompletion>(); });
}

const DataManager::RowList<DataStorageRandomCardRarity>& DataManager::RandomCardRarityList() {
    return FillList(cachedRandomCardRarityList, [this] { return GetMetaDataStorage<DataStorageRandomCardRarity>(); });
}

const DataManager::Map<DataStorageChestPurchase>& DataManager::ChestPurchaseMap() {
    return FillMap(cachedChestPurchaseMap, [this] { return GetMetaDataStorage<DataStorageChestPurchase>(); },
                   [](const DataStorageChestPurchase& row) { return row.id; });
}

const DataManager::Map<DataStoragePremiumPrize>& DataManager::PremiumPrizeMap() {
    return FillMap(cachedPremiumPrizeMap, [this] { return GetMetaDataStorage<DataStoragePremiumPrize>(); },
                   [](const DataStoragePremiumPrize& row) { return row.id; });
}

const DataManager::Map<DataStorageEventCardPack>& DataManager::EventCardPackMap() {
    return FillMap(cachedEventCardPackMap,
                   [this] { return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventCardPack>(); },
                   [](const DataStorageEventCardPack& row) { return row.id; });
}

}  // namespace Fennmoor
