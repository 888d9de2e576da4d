/*
 * Registers the game's session commands with the type registry in one call, so that data which
 * names a command can be matched to its class. The list holds the concrete commands; the bases
 * they share, such as GameCommand and PurchaseCommand, are left out of it.
 */
#include "game/session/SessionRegistration.hpp"

#include "engine/lang/json.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

// Takes the registered names from each command's own Describe in GameCommands.cpp, so no name is
// repeated here.
void RegisterGameSessionTypes() {
    using Common = GameSessionManager::GameSessionCommon;
    // A new command needs both a Describe and an entry in this list. Intermediate bases such as
    // BaseOpenChestCommand or PremiumPrizeCommand have a Describe too, but they are reached
    // through the Base<> link of the commands built on them.
    sys::RegisterTypes<
        Common::AddBuildingCommand, Common::MoveBuildingCommand, Common::UpgradeBuildingCommand,
        Common::DemolishBuildingCommand, Common::UpgradeInventoryCommand, Common::StartBuildingProductionCommand,
        Common::FinishBuildingProductionCommand, Common::AddDecorationCommand, Common::MoveDecorationCommand,
        Common::DemolishDecorationCommand, Common::PurchaseDecorationCommand, Common::AddJunctionCommand,
        Common::NameCityCommand, Common::JunctionGameStartCommand, Common::EventGameStartCommand,
        Common::GameCompleteCommand, Common::ExtendedGameCompleteCommand, Common::EventGameCompleteCommand,
        Common::BuyCashVanCommand, Common::OpenChestCommand, Common::OpenEventChestCommand,
        Common::CollectRetentionChestCommand, Common::PurchaseChestCommand, Common::PurchaseCardCommand,
        Common::PurchaseExchangeCommand, Common::PurchaseIapCommand, Common::PurchaseOfferCommand,
        Common::PurchaseIapOfferCommand, Common::ReserveOfferCommand, Common::RefreshDailyCardsCommand,
        Common::RepairEventJunctionCommand, Common::SpeedUpEventJunctionCommand, Common::ClaimPremiumPrizeCommand,
        Common::RejectPremiumPrizeCommand, Common::ClaimAchievementCommand, Common::ClaimChallengeCommand,
        Common::SetChallengeCommand, Common::SetEventChallengeCommand, Common::MissionCompleteCommand,
        Common::GetLeagueCommand, Common::GetGlobalLeagueCommand, Common::VisitFriendCommand,
        Common::ReceivedGiftCommand, Common::GetPlayerCounterCommand, Common::IncrementPlayerCounterCommand,
        Common::DecrementPlayerCounterCommand, Common::GetMultiplePlayerCountersCommand,
        Common::DeleteZeroMultiplePlayerCounters, Common::ValidateCommand, Common::RegisterPushNotificationCommand>();
}

}  // namespace Fennmoor
