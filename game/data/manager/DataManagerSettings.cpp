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
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"
#include "game/data/records/event/DataStorageEventPrize.hpp"
#include "game/data/records/event/DataStorageSocialURL.hpp"
#include "game/data/records/event/DataStorageTowerMenu.hpp"
#include "game/data/records/event/DataStorageURL.hpp"
#include "game/data/records/guidance/DataStorageEventOnboarding.hpp"
#include "game/data/records/guidance/DataStorageOnboarding.hpp"
#include "game/data/records/guidance/DataStorageTip.hpp"
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageEventChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/data/records/metagame/DataStorageMotd.hpp"
#include "game/data/records/metagame/DataStorageRateGameTriggers.hpp"
#include "game/data/records/settings/DataStorageAdvertPlatform.hpp"
#include "game/data/records/settings/DataStorageEventLocalNotificationNode.hpp"
#include "game/data/records/settings/DataStorageFeatureUnlockLevels.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/settings/DataStorageLocalNotificationNode.hpp"
#include "game/data/records/settings/DataStorageNetworkError.hpp"
#include "game/data/records/settings/DataStorageNodeLoadingScreens.hpp"

namespace Fennmoor {

using Quorvale::Collections::Generic::Dictionary;

using namespace DataManagerCaches;

// ---------------------------------------------------------------- settings, events, guidance, meta

const std::shared_ptr<DataStorageGlobal>& DataManager::Globals() {
    return FillSingle(cachedGlobals, [this] { return GetMetaDataStorage<DataStorageGlobal>()[0]; });
}

const DataManager::StringSet& DataManager::AvailableCurrencies() {
    if (cachedAvailableCurrencies) return *cachedAvailableCurrencies;
    cachedAvailableCurrencies = std::make_shared<StringSet>();
    for (const auto& id : Globals()->AvailableCurrenctList()) cachedAvailableCurrencies->Add(id);
    return *cachedAvailableCurrencies;
}

const Dictionary<std::string, int>& DataManager::UnlockLevels() {
    if (cachedUnlockLevels) return *cachedUnlockLevels;
    cachedUnlockLevels = std::make_shared<Dictionary<std::string, int>>();
    for (const auto& row : GetMetaDataStorage<DataStorageFeatureUnlockLevels>()) {
        cachedUnlockLevels->Add(row->featureName, row->unlockLevel);
    }
    return *cachedUnlockLevels;
}

const std::shared_ptr<DataStorageNodeLoadingScreens>& DataManager::LoadingScreens() {
    return FillSingle(cachedLoadingScreens,
                      [this] { return GetSingleApplicationDataStorage<DataStorageNodeLoadingScreens>(); });
}

const std::shared_ptr<DataStorageAdvertPlatform>& DataManager::AdvertPlatformData() {
    return FillSingle(cachedAdvertPlatformData, [this] {
        auto rows = GetApplicationDataStorage<DataStorageAdvertPlatform>();
        if (rows.Count() != 1) ThrowCount("advert platform data", rows.Count());
        return rows[0];
    });
}

const DataManager::RowList<DataStorageNetworkError>& DataManager::NetworkErrorDataList() {
    return FillList(cachedNetworkErrorDataList, [this] {
        if (loadComplete) return GetApplicationDataStorage<DataStorageNetworkError>();
        return Require(localApplicationDataStorage, "LocalApplicationDataStorage").GetDataStorage<DataStorageNetworkError>();
    });
}

const DataManager::Map<DataStorageLocalNotificationNode>& DataManager::LocalNotificationData() {
    return FillMap(cachedLocalNotificationData,
                   [this] { return GetApplicationDataStorage<DataStorageLocalNotificationNode>(); },
                   [](const DataStorageLocalNotificationNode& row) { return row.key; });
}

const DataManager::Map<DataStorageEventLocalNotificationNode>& DataManager::EventLocalNotificationData() {
    return FillMap(cachedEventLocalNotificationData,
                   [this] { return GetEventApplicationDataStorage<DataStorageEventLocalNotificationNode>(); },
                   [](const DataStorageEventLocalNotificationNode& row) { return row.key; });
}

const std::shared_ptr<DataStorageEventGlobals>& DataManager::EventGlobals() {
    return FillSingle(cachedEventGlobals, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetSingleDataStorage<DataStorageEventGlobals>();
    });
}

const DataManager::RowList<DataStorageEventLeaguePrize>& DataManager::leaguePrizeList() {
    return FillList(cachedLeaguePrizeList, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventLeaguePrize>();
    });
}

const DataManager::Map<DataStorageEventLeaguePrize>& DataManager::leaguePrizeMap() {
    return FillMap(cachedLeaguePrizeMap,
                   [this] { return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventLeaguePrize>(); },
                   [](const DataStorageEventLeaguePrize& row) { return row.id; });
}

const DataManager::RowList<DataStorageEventPrize>& DataManager::eventPrizeList() {
    return FillList(cachedEventPrizeList, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventPrize>();
    });
}

const DataManager::Map<DataStorageEventPrize>& DataManager::prizeMap() {
    return FillMap(cachedPrizeMap,
                   [this] { return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventPrize>(); },
                   [](const DataStorageEventPrize& row) { return row.id; });
}

const DataManager::RowList<DataStorageTowerMenu>& DataManager::towerData() {
    return FillList(cachedtowerMenuData, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageTowerMenu>();
    });
}

const DataManager::RowList<DataStorageURL>& DataManager::urlData() {
    return FillList(cachedUrlData,
                    [this] { return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageURL>(); });
}

const DataManager::RowList<DataStorageSocialURL>& DataManager::socialUrlData() {
    return FillList(cachedSocialUrlData, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageSocialURL>();
    });
}

const DataManager::RowList<DataStorageEventChallengeNode>& DataManager::EventChallengeData() {
    return FillList(cachedEventChallengeData, [this] {
        return Require(eventMetaDataStorage, "EventMetaDataStorage").GetDataStorage<DataStorageEventChallengeNode>();
    });
}

const DataManager::RowList<DataStorageChallengeNode>& DataManager::ChallengeNodeList() {
    return FillList(cachedChallengeNodeList, [this] { return GetMetaDataStorage<DataStorageChallengeNode>(); });
}

const DataManager::Map<DataStorageChallengeNode>& DataManager::ChallengeNodeMap() {
    return FillMap(cachedChallengeNodeMap, [this] { return ChallengeNodeList(); },
                   [](const DataStorageChallengeNode& row) { return row.challengeId; });
}

const DataManager::Map<DataStorageAchievementNode>& DataManager::AchievementData() {
    return FillMap(cachedAchievementData, [this] { return GetMetaDataStorage<DataStorageAchievementNode>(); },
                   [](const DataStorageAchievementNode& row) { return row.achievementId; });
}

const DataManager::Map<DataStorageMissions>& DataManager::MissionsMap() {
    return FillMap(cachedMissionsMap, [this] { return GetMetaDataStorage<DataStorageMissions>(); },
                   [](const DataStorageMissions& row) { return row.missionId; });
}

const DataManager::RowList<DataStorageMissionsTriggers>& DataManager::MissionsTriggersList() {
    return FillList(cachedMissionsTriggersList, [this] { return GetApplicationDataStorage<DataStorageMissionsTriggers>(); });
}

const DataManager::RowList<DataStorageRateGameTriggers>& DataManager::RateGameTriggersList() {
    return FillList(cachedRateGameTriggersList, [this] { return GetApplicationDataStorage<DataStorageRateGameTriggers>(); });
}

const DataManager::RowList<DataStorageMotd>& DataManager::MotdDataList() {
    return FillList(cachedMotdDataList, [this] { return GetApplicationDataStorage<DataStorageMotd>(); });
}

const DataManager::Map<DataStorageTip>& DataManager::TipMap() {
    return FillMap(cachedTipMap, [this] { return Require(tipDataStorage, "TipDataStorage").GetDataStorage<DataStorageTip>(); },
                   [](const DataStorageTip& row) { return row.Identifier(); });
}

const std::shared_ptr<DataStorageOnboarding>& DataManager::Onboarding() {
    return FillSingle(cachedOnboarding, [this] {
        return Require(onboardingMetaDataStorage, "OnboardingMetaDataStorage").GetSingleDataStorage<DataStorageOnboarding>();
    });
}

const std::shared_ptr<DataStorageGlobal>& DataManager::OnboardingGlobals() {
    return FillSingle(cachedOnboardingGlobals, [this] {
        return Require(onboardingMetaDataStorage, "OnboardingMetaDataStorage").GetSingleDataStorage<DataStorageGlobal>();
    });
}

const std::shared_ptr<DataStorageEventOnboarding>& DataManager::EventOnboarding() {
    return FillSingle(cachedEventOnboarding, [this] {
        return Require(eventOnboardingMetaDataStorage, "EventOnboardingMetaDataStorage")
            .GetSingleDataStorage<DataStorageEventOnboarding>();
    });
}

}  // namespace Fennmoor
