#pragma once
// The fields of the game commands that the rules read: the command set proper (resources,
// methods, bodies and process steps) derives its wire form from these same names.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/session/CommandSessionManager.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/common/Profile.hpp"
#include "game/session/GameSessionCommon.hpp"

namespace Fennmoor {

class GameSessionManager::GameSessionCommon::GameCommand
    : public Quorvale::Networking::CommandSessionManager::CommandSession::Command {
public:
    void Process() override {}
};

class GameSessionManager::GameSessionCommon::AddBuildingCommand : public GameCommand {
public:
    std::string type;
    int junctionId = 0;
    int location = 0;
};

class GameSessionManager::GameSessionCommon::MoveBuildingCommand : public GameCommand {
public:
    int fromJunctionId = 0;
    int fromLocation = 0;
    int toJunctionId = 0;
    int toLocation = 0;
};

class GameSessionManager::GameSessionCommon::UpgradeBuildingCommand : public GameCommand {
public:
    int junctionId = 0;
    int location = 0;
};

class GameSessionManager::GameSessionCommon::UpgradeInventoryCommand : public GameCommand {
public:
    std::string type;
};

class GameSessionManager::GameSessionCommon::StartBuildingProductionCommand : public GameCommand {
public:
    int junctionId = 0;
    int location = 0;
    std::string productionId;
};

class GameSessionManager::GameSessionCommon::FinishBuildingProductionCommand : public GameCommand {
public:
    int junctionId = 0;
    int location = 0;
};

class GameSessionManager::GameSessionCommon::AddDecorationCommand : public GameCommand {
public:
    std::string decorationId;
    int x = 0;
    int y = 0;
    int r = 0;
};

// decoration: the target position and rotation; x, y: where it stands now.
class GameSessionManager::GameSessionCommon::MoveDecorationCommand : public GameCommand {
public:
    std::shared_ptr<Profile::Decoration> decoration;
    int x = 0;
    int y = 0;
};

class GameSessionManager::GameSessionCommon::DemolishDecorationCommand : public GameCommand {
public:
    std::vector<Profile::Coordinate> decorations;
};

class GameSessionManager::GameSessionCommon::PurchaseDecorationCommand : public GameCommand {
public:
    std::string decorationId;
    int amount = 0;
    int hardCost = 0;
};

class GameSessionManager::GameSessionCommon::AddJunctionCommand : public GameCommand {
public:
    int id = 0;
};

class GameSessionManager::GameSessionCommon::NameCityCommand : public GameCommand {
public:
    std::string cityName;
};

class GameSessionManager::GameSessionCommon::OpenChestCommand : public GameCommand {
public:
    int index = 0;
    bool instant = false;
};

class GameSessionManager::GameSessionCommon::OpenEventChestCommand : public GameCommand {
public:
    int index = 0;
};

class GameSessionManager::GameSessionCommon::CollectRetentionChestCommand : public GameCommand {};

// identifier: the chest purchase id.
class GameSessionManager::GameSessionCommon::PurchaseChestCommand : public GameCommand {
public:
    std::string identifier;
};

// Id: the purchase table's id.
class GameSessionManager::GameSessionCommon::PurchaseCommand : public GameCommand {
public:
    virtual std::string Id() const = 0;
};

// identifier: the card id.
class GameSessionManager::GameSessionCommon::PurchaseCardCommand : public PurchaseCommand {
public:
    std::string identifier;
    int amount = 0;
    std::string Id() const override { return identifier; }
};

class GameSessionManager::GameSessionCommon::PurchaseOfferCommand : public GameCommand {
public:
    std::string offerId;
};

class GameSessionManager::GameSessionCommon::PurchaseIapOfferCommand : public PurchaseOfferCommand {};

class GameSessionManager::GameSessionCommon::ReserveOfferCommand : public GameCommand {
public:
    std::string offerId;
};

class GameSessionManager::GameSessionCommon::RefreshDailyCardsCommand : public GameCommand {};
class GameSessionManager::GameSessionCommon::RepairEventJunctionCommand : public GameCommand {};
class GameSessionManager::GameSessionCommon::SpeedUpEventJunctionCommand : public GameCommand {};
class GameSessionManager::GameSessionCommon::GetLeagueCommand : public GameCommand {};

// id: the prize id.
class GameSessionManager::GameSessionCommon::PremiumPrizeCommand : public GameCommand {
public:
    std::string id;
};

class GameSessionManager::GameSessionCommon::ClaimAchievementCommand : public GameCommand {
public:
    AchievementType type = AchievementType::Collector;
};

class GameSessionManager::GameSessionCommon::ClaimChallengeCommand : public GameCommand {
public:
    std::string challengeId;
};

class GameSessionManager::GameSessionCommon::SetChallengeCommand : public GameCommand {
public:
    std::vector<std::string> challengeIds;
};

class GameSessionManager::GameSessionCommon::SetEventChallengeCommand : public GameCommand {
public:
    std::vector<std::string> challengeIds;
    std::optional<std::string> eventId;
};

}  // namespace Fennmoor
