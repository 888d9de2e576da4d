// The bodies of the game commands: a body text read into every command the way a body is read
// (no private members, no type names), then written as the backend client writes a request body.
// Each command writes exactly its body fields, and a body it wrote reads back to the same body.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "engine/lang/json.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/network/RizArozarManager.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace {

using C = Fennmoor::GameSessionManager::GameSessionCommon;
using Quorvale::Json::JsonDrossikHelper;
using Quorvale::Networking::ISessionMessage;

// Turns the command into a pointer to the message interface before boxing it, so the serialiser is
// handed an ISessionMessage and has to find the command's own fields from the object's run-time
// type. A TCommand that doesn't derive from ISessionMessage fails to compile here.
template <class TCommand>
std::string Body(const std::shared_ptr<TCommand>& command) {
    std::shared_ptr<ISessionMessage> message = command;
    return Quorvale::RizArozar::JsonSerialiser().Serialise(sys::Any(message));
}

// Reads the text as one command, writes it, compares the keys written with fields, then reads and
// writes once more. For AddJunctionCommand the keys must be exactly "id": a body of {} fails, and
// so does one with "id" and a second key.
template <class TCommand>
void Check(std::string_view text, const char* name, std::initializer_list<const char*> fields) {
    std::shared_ptr<TCommand> command;
    fuzz::Expect(
        [&] { command = JsonDrossikHelper::DeserialiseObject<std::shared_ptr<TCommand>>(text, false, false); });
    // A read that yields no command ends this check, as there is no body to compare. The caller
    // goes on to try the same text on the next command.
    if (!command) return;
    const std::string body = fuzz::MustWrite(name, [&] { return Body(command); });
    std::set<std::string> keys;
    const auto json = sys::json::Parse(body);
    // Tested before the keys are collected, so an array or a bare value is reported as such and
    // not as a wrong set of fields.
    if (!json.is_object()) fuzz::Fail(std::string(name) + " wrote a body that is no object: " + body);
    for (const auto& item : json.items()) keys.insert(item.key());
    // Comparing sets ignores the order of the keys but catches a missing key as well as an extra
    // one.
    if (keys != std::set<std::string>(fields.begin(), fields.end()))
        fuzz::Fail(std::string(name) + " wrote other fields than its body's: " + body);
    std::shared_ptr<TCommand> again;
    fuzz::Expect([&] { again = JsonDrossikHelper::DeserialiseObject<std::shared_ptr<TCommand>>(body, false, false); });
    // The second body is compared with the first and not with the input, which may hold blanks,
    // unknown keys or another order. Comparing text needs no equality operator on the commands and
    // also catches a changed number form or field order. The null test comes first so that Body
    // never gets an empty pointer here.
    if (!again || fuzz::MustWrite(name, [&] { return Body(again); }) != body)
        fuzz::Fail(std::string(name) + " does not read back its own body: " + body);
}

}  // namespace

// libFuzzer calls this many times in one process, so the static surroundings are built on the
// first call and shared by later ones. One input is tried on all the commands in turn, since
// nothing in the text says which one it is meant for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string_view t = fuzz::Text(data, size);
    // The strings are JSON keys, not C++ member names, and each list must be complete: a field
    // added to a command's body needs its key here, or the first input that reads as that command
    // fails.
    Check<C::AddBuildingCommand>(t, "AddBuildingCommand", {"type", "junctionId", "location"});
    Check<C::MoveBuildingCommand>(t, "MoveBuildingCommand",
                                  {"fromJunctionId", "fromLocation", "toJunctionId", "toLocation"});
    Check<C::UpgradeBuildingCommand>(t, "UpgradeBuildingCommand", {"junctionId", "location"});
    Check<C::DemolishBuildingCommand>(t, "DemolishBuildingCommand", {"junctionId", "location"});
    Check<C::UpgradeInventoryCommand>(t, "UpgradeInventoryCommand", {"type"});
    Check<C::StartBuildingProductionCommand>(t, "StartBuildingProductionCommand",
                                             {"junctionId", "location", "productionId"});
    Check<C::FinishBuildingProductionCommand>(t, "FinishBuildingProductionCommand", {"junctionId", "location"});
    Check<C::AddDecorationCommand>(t, "AddDecorationCommand", {"decorationId", "x", "y", "r"});
    Check<C::MoveDecorationCommand>(t, "MoveDecorationCommand", {"decoration", "x", "y"});
    Check<C::DemolishDecorationCommand>(t, "DemolishDecorationCommand", {"decorations"});
    Check<C::PurchaseDecorationCommand>(t, "PurchaseDecorationCommand", {"decorationId", "amount", "hardCost"});
    Check<C::AddJunctionCommand>(t, "AddJunctionCommand", {"id"});
    Check<C::NameCityCommand>(t, "NameCityCommand", {"cityName"});
    Check<C::JunctionGameStartCommand>(t, "JunctionGameStartCommand", {"id"});
    // An empty list is a strict demand too: the body must be an object without keys, {}.
    Check<C::EventGameStartCommand>(t, "EventGameStartCommand", {});
    Check<C::GameCompleteCommand>(t, "GameCompleteCommand",
                                  {"id", "collected", "collectedPercentage", "bonusCollected", "dailyChallenges"});
    // The five keys of GameCompleteCommand plus "chest". As the comparison is exact, "chest" has
    // to be absent from the one body and present in the other, even when it has no value in the
    // input.
    Check<C::ExtendedGameCompleteCommand>(
        t, "ExtendedGameCompleteCommand",
        {"id", "collected", "collectedPercentage", "bonusCollected", "dailyChallenges", "chest"});
    Check<C::EventGameCompleteCommand>(t, "EventGameCompleteCommand",
                                       {"eventCollected", "flawless", "bonusCollected", "dailyChallenges"});
    Check<C::BuyCashVanCommand>(t, "BuyCashVanCommand", {});
    Check<C::OpenChestCommand>(t, "OpenChestCommand", {"index", "instant"});
    Check<C::OpenEventChestCommand>(t, "OpenEventChestCommand", {"index"});
    Check<C::CollectRetentionChestCommand>(t, "CollectRetentionChestCommand", {});
    Check<C::PurchaseChestCommand>(t, "PurchaseChestCommand", {"id"});
    Check<C::PurchaseCardCommand>(t, "PurchaseCardCommand", {"cardId", "amount"});
    Check<C::PurchaseExchangeCommand>(t, "PurchaseExchangeCommand", {"id"});
    Check<C::PurchaseIapCommand>(t, "PurchaseIapCommand", {"receipt"});
    Check<C::PurchaseOfferCommand>(t, "PurchaseOfferCommand", {});
    Check<C::PurchaseIapOfferCommand>(t, "PurchaseIapOfferCommand", {"receipt"});
    Check<C::ReserveOfferCommand>(t, "ReserveOfferCommand", {"offerId"});
    Check<C::RefreshDailyCardsCommand>(t, "RefreshDailyCardsCommand", {});
    Check<C::RepairEventJunctionCommand>(t, "RepairEventJunctionCommand", {});
    Check<C::SpeedUpEventJunctionCommand>(t, "SpeedUpEventJunctionCommand", {});
    Check<C::ClaimPremiumPrizeCommand>(t, "ClaimPremiumPrizeCommand", {"id", "email", "underage"});
    Check<C::RejectPremiumPrizeCommand>(t, "RejectPremiumPrizeCommand", {"id", "expired"});
    Check<C::ClaimAchievementCommand>(t, "ClaimAchievementCommand", {"achievementType", "type"});
    Check<C::ClaimChallengeCommand>(t, "ClaimChallengeCommand", {"challengeId"});
    Check<C::SetChallengeCommand>(t, "SetChallengeCommand", {"challengeIds"});
    Check<C::SetEventChallengeCommand>(t, "SetEventChallengeCommand", {"challengeIds", "eventId"});
    // These two keys are spelled with underscores, unlike the others in this list. The match is
    // exact, so "missionId" would fail.
    Check<C::MissionCompleteCommand>(t, "MissionCompleteCommand", {"mission_id", "next_mission_id"});
    Check<C::GetLeagueCommand>(t, "GetLeagueCommand", {});
    Check<C::GetGlobalLeagueCommand>(t, "GetGlobalLeagueCommand", {});
    Check<C::VisitFriendCommand>(t, "VisitFriendCommand", {"friendId"});
    Check<C::ReceivedGiftCommand>(t, "ReceivedGiftCommand", {"friendId"});
    Check<C::GetPlayerCounterCommand>(t, "GetPlayerCounterCommand", {});
    Check<C::IncrementPlayerCounterCommand>(t, "IncrementPlayerCounterCommand", {});
    Check<C::DecrementPlayerCounterCommand>(t, "DecrementPlayerCounterCommand", {});
    Check<C::GetMultiplePlayerCountersCommand>(t, "GetMultiplePlayerCountersCommand", {});
    Check<C::DeleteZeroMultiplePlayerCounters>(t, "DeleteZeroMultiplePlayerCounters", {});
    Check<C::ValidateCommand>(t, "ValidateCommand", {"previousEndpoint", "profile"});
    // With 0 libFuzzer may keep the input in its corpus if it reached new code, even when no
    // command could be read from it.
    return 0;
}
