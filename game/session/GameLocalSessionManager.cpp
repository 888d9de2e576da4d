/*
 * Answers the game's commands on the device: the server half builds the bootstrap and start models
 * and passes commands its base leaves unhandled to the session half, which replies with a status
 * and, where one is due, a chest. OnInitialise ties the halves together and has to run first,
 * since the server holds the session only weakly and throws when it is gone. A command then
 * travels from ProcessUnhandledRemoteCommand to ProcessResource and back through completeAction.
 * Chest contents are drawn with the server's random generator from the data manager's tables,
 * limited by the city level and chest count of the player's profile.
 */
#include "game/session/GameLocalSessionManager.hpp"

#include "framework/session/models/SessionIdentityStorage.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/economy/DataStorageCardRankCompletion.hpp"
#include "game/data/records/economy/DataStorageRandomCardRarity.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/session/DefaultData.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

using Quorvale::Networking::DummyTransportResponse;
using Quorvale::Networking::ISessionMessage;
using Local = GameSessionManager::GameSessionLocal;
using C = GameSessionManager::GameSessionCommon;

namespace {

// The first row whose weight is greater than r, a uniform integer in [0, sum of weights); none
// when the weights add up to nothing.
template <class Row, class Weight>
std::shared_ptr<Row> WeightedPick(const std::vector<std::shared_ptr<Row>>& rows, Weight weight, sys::SystemRandom& random) {
    // Summed in 64 bits so that many large weights cannot overflow before the check against the
    // int range that Next takes. A negative weight counts as 0.
    std::int64_t total = 0;
    for (const auto& row : rows) total += std::max(0, weight(*row));
    if (total <= 0 || total > std::numeric_limits<int>::max()) return nullptr;
    int r = random.Next(static_cast<int>(total));
    for (const auto& row : rows) {
        // The clamp must match the one in the sum. With weights 50, 30, 20 and r = 60, the first
        // row is passed and leaves r = 10, then 30 > 10 picks the second.
        const int chance = std::max(0, weight(*row));
        if (chance > r) return row;
        r -= chance;
    }
    return nullptr;
}

// These names are the pool keys in EmulateGenerateChest, so a pack group draws from a pool only
// when its id is spelled the same way.
std::string RarityPoolName(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return "common";
        case Rarity::Rare: return "rare";
        case Rarity::Epic: return "epic";
    }
    return {};
}

}  // namespace

// ---------------------------------------------------------------- the emulated server

GameLocalSessionManager::GameLocalSessionManager(const GameLocalSessionManager& other)
    : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

// The processor must already be owned by a shared_ptr, or weak_from_this gives an empty reference.
// With no live processor the state model is null and game commands throw.
void GameLocalSessionManager::Initialise(DataManager* dataManager, GameSessionManager* sessionManager,
                                         GameSessionManager::GameSessionLocal* processor, const std::string& profilePath) {
    LocalSessionManager::Initialise(dataManager, profilePath);
    resourceProcessor = processor ? processor->weak_from_this() : std::weak_ptr<Quorvale::Networking::CommandSessionManager::CommandSession>();
    baseSessionManager = sessionManager;
}

// Goes through OwnProfile, so asking for the state can itself make the start answer the session's
// profile. Null once the session is gone.
GameLocalSessionManager::StartModel GameLocalSessionManager::GetCurrentStateDataModel() {
    auto processor = std::dynamic_pointer_cast<GameSessionManager::GameSessionLocal>(resourceProcessor.lock());
    return processor ? processor->OwnProfile() : nullptr;
}

// Does nothing until Initialise has supplied the manager. A missing transport is reported as
// status 0.
void GameLocalSessionManager::HandleError(const std::shared_ptr<ISessionMessage>&, const Transport& transport) {
    if (!baseSessionManager) return;
    const int status = transport ? transport->StatusCodeValue() : 0;
    baseSessionManager->HandleCommandError("error", 0, std::nullopt, "Emulated server error\nStatus Code: " + std::to_string(status),
                                           nullptr);
}

std::shared_ptr<Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse>
GameLocalSessionManager::CreateBootstrapModel() {
    // The same type OnInitialise names when it starts the bootstrap.
    return std::make_shared<BootstrapResponse>();
}

std::shared_ptr<Quorvale::Data::ISharedDefaultData> GameLocalSessionManager::CreateDefaultData(
    Quorvale::DataManagement::BaseDataManager* manager) {
    // The cast gives null both for a null manager and for one of another type, and either one
    // throws.
    auto* game = dynamic_cast<DataManager*>(manager);
    if (!game) throw sys::InvalidOperationException("The local game server needs the game's data manager");
    return std::make_shared<DefaultData>(game);
}

void GameLocalSessionManager::InitiateStartResponseModelCreation(CompleteAction completeAction) {
    // OwnProfile casts the start answer to Profile, so a model of another type would never be
    // adopted. CreateStartSessionModel has to agree with this type.
    LoadStartResponseModel<Profile>(std::move(completeAction));
}

GameLocalSessionManager::StartModel GameLocalSessionManager::CreateStartSessionModel() { return std::make_shared<Profile>(); }

void GameLocalSessionManager::ProcessUnhandledRemoteCommand(const std::shared_ptr<ISessionMessage>& message,
                                                            CompleteAction completeAction) {
    // The locked pointer keeps the session alive until ProcessResource returns.
    auto processor = std::dynamic_pointer_cast<GameSessionManager::GameSessionLocal>(resourceProcessor.lock());
    if (!processor) throw sys::InvalidOperationException("The local game server has no session to answer game commands");
    processor->ProcessResource(message, std::move(completeAction));
}

// ---------------------------------------------------------------- the local session

void Local::OnInitialise(Quorvale::Networking::CommandSessionManager* ownerManager) {
    GameSessionCommon::OnInitialise(ownerManager);
    auto* manager = dynamic_cast<GameSessionManager*>(ownerManager);
    if (!manager) throw sys::InvalidOperationException("The local game session belongs to the game session manager");
    // A virtual call: a derived session can put another server here, and the rest of the set-up
    // then works on that one.
    auto* server = LocalSessionManager();
    if (!server) throw sys::InvalidOperationException("The game session manager has no emulated server");
    SetDataManager(manager->GetDataManager());
    const std::string fileName = ProfileFileName();
    // The name comes from the session identity: nothing but a plain file name may reach the path.
    Quorvale::Game::SessionIdentityStorage::CheckPathSafe(SessionIdentity());
    server->Initialise(manager->GetDataManager(), manager, this, fileName);
    // The callback holds a weak reference, so a session dropped before the update runs is neither
    // kept alive nor bootstrapped.
    std::weak_ptr<CommandSession> self = weak_from_this();
    AsynchronousExecutors().DeferExecution(
        [self] {
            if (auto alive = std::dynamic_pointer_cast<Local>(self.lock())) alive->Bootstrap<BootstrapResponse>();
        },
        Quorvale::Execution::UpdateType::Update);
}

// Adopts the start answer once and returns that same profile afterwards. Before the start answer
// is there the result is empty, and the next call tries again.
const Local::Ref<Profile>& Local::OwnProfile() {
    if (!OriginalPlayerProfile()) {
        if (auto started = std::dynamic_pointer_cast<Profile>(BasePlayerProfile())) SetOriginalPlayerProfile(started);
    }
    return OriginalPlayerProfile();
}

GameSessionManager* Local::OwningGameSessionManager() const { return dynamic_cast<GameSessionManager*>(OwningSessionManager()); }

// Null when the session has no game session manager, so callers check the result before using it.
GameLocalSessionManager* Local::LocalSessionManager() const {
    auto* manager = OwningGameSessionManager();
    return manager ? manager->GetSessionManager<GameLocalSessionManager>() : nullptr;
}

std::int64_t Local::CurrentTime() {
    auto* manager = OwningSessionManager();
    if (!manager) throw sys::InvalidOperationException("The session has ended.");
    return manager->UtcTime();
}

void Local::MigratePlayer() { throw sys::NotImplementedException("Local session does not support player migration"); }

std::string Local::EventId() const {
    // No profile and no event data both give an empty id.
    const auto& profile = PlayerProfile();
    return profile && profile->EventData ? profile->EventData->eventId : std::string();
}

// Starts from status 200 with no answer, and the branches change only what differs; a resource
// that matches none of them is therefore accepted as it stands. Completion happens inside this
// call except for "visit-friend".
void Local::ProcessResource(const std::shared_ptr<ISessionMessage>& message, CompleteAction completeAction) {
    Transport transport = std::make_shared<DummyTransportResponse>(200);
    Answer answer;
    // A message that is not a RestCommand has no resource name, matches no branch and is answered
    // with 200.
    auto command = std::dynamic_pointer_cast<Quorvale::Networking::CommandSessionManager::CommandSession::RestCommand>(message);
    const std::string resource = command ? command->Resource() : std::string();
    if (resource == "game-complete") {
        // This command already says whether there is a chest, so nothing is drawn: its chest is
        // returned, or an empty response with 204.
        if (auto extended = std::dynamic_pointer_cast<C::ExtendedGameCompleteCommand>(message)) {
            if (extended->chest) {
                answer = std::make_shared<C::ChestResponse>(*extended->chest);
            } else {
                answer = std::make_shared<C::ChestResponse>();
                transport = std::make_shared<DummyTransportResponse>(204);
            }
        } else {
            // The transport goes in by reference, because the emulation replaces it with 204 when
            // no chest can be made.
            answer = EmulateGenerateChest(message, transport, std::nullopt);
        }
    } else if (resource == "game-start") {
        // The device never offers the cash van.
        answer = std::make_shared<C::JunctionStartGameResponse>();
    } else if (resource == "event-game-complete") {
        answer = std::make_shared<C::EventChestResponse>();
        transport = std::make_shared<DummyTransportResponse>(204);
    } else if (resource == "visit-friend") {
        // The callback reads the profile when it runs, not when the command arrives. If the
        // session is gone by then, completeAction is not called.
        std::weak_ptr<CommandSession> self = weak_from_this();
        AsynchronousExecutors().DeferExecution(
            [self, completeAction, transport] {
                auto alive = std::dynamic_pointer_cast<Local>(self.lock());
                if (alive) completeAction(alive->PlayerProfile(), transport);
            },
            Quorvale::Execution::UpdateType::Update);
        // Leaves here because the deferred callback completes the command; falling through would
        // complete it a second time.
        return;
    } else if (resource == "friend-town-chest" || resource == "purchase-chest") {
        // Both resources take the fixed pack "friend0", so the collected percentage plays no part.
        answer = EmulateGenerateChest(message, transport, std::string("friend0"));
    } else if (resource == "visit") {
        // No friend's town exists on the device: the visit fails at once rather than wait for ever.
        transport = std::make_shared<DummyTransportResponse>(VisitUnavailableStatus);
    } else if (resource == "purchase-iap") {
        // Answered as a gateway timeout with no answer object, so the receiver gets a null answer
        // here.
        transport = std::make_shared<DummyTransportResponse>(504);
    }
    completeAction(answer, transport);
}

// Works in three stages: choose a pack, turn its "random" groups into rarity groups, then draw a
// building for each rarity group. All draws come from one generator, so for a given seed the chest
// depends on the order of the draws; moving or adding one changes the later results.
Local::Answer Local::EmulateGenerateChest(const std::shared_ptr<ISessionMessage>& message, Transport& transport,
                                          const std::optional<std::string>& overridePack) {
    auto answer = std::make_shared<C::ChestResponse>();
    auto* server = LocalSessionManager();
    auto* manager = OwningGameSessionManager();
    DataManager* data = manager ? manager->GetDataManager() : nullptr;
    // Called for its side effect: the start answer has to be adopted before PlayerProfile is read.
    OwnProfile();
    const auto& profile = PlayerProfile();
    if (!server || !data || !profile) throw sys::InvalidOperationException("The local game session is not started");
    sys::SystemRandom& random = server->Random();
    const int cityLevel = profile->CityLevel();
    const std::size_t chests = profile->ChestList ? profile->ChestList->size() : 0;

    std::shared_ptr<DataStorageCardPack> pack;
    const auto& globals = data->Globals();
    // The limit is clamped before the cast, since a negative one would turn into a huge unsigned
    // number and lift the cap. With a limit of 4, a player holding 3 chests can get another and
    // one holding 4 cannot; this holds for an override pack too.
    if (globals && chests < static_cast<std::size_t>(std::max(0, globals->maximumChestCount))) {
        if (!overridePack) {
            auto finished = std::dynamic_pointer_cast<C::GameCompleteCommand>(message);
            // A message of another type counts as 0 percent collected.
            const int p = finished ? finished->collectedPercentage : 0;
            std::vector<std::shared_ptr<DataStorageCardRankCompletion>> ranks;
            for (const auto& row : data->CardRankCompletionList()) {
                // Both ends are inclusive. With rows 0 to 49 and 50 to 100, p = 50 fits only the
                // second; where ranges overlap, the rows compete by chance.
                if (row && row->completionMinimum <= p && p <= row->completionMaximum) ranks.push_back(row);
            }
            auto rank = WeightedPick(ranks, [](const DataStorageCardRankCompletion& row) { return row.chance; }, random);
            // If no rank fits, the pack stays null and the answer is 204.
            if (rank) {
                std::vector<std::shared_ptr<DataStorageCardPack>> candidates;
                for (const auto& row : data->CardPackList()) {
                    if (row && row->rank == rank->rank && row->minimumCityLevel <= cityLevel && cityLevel <= row->maximumCityLevel) {
                        candidates.push_back(row);
                    }
                }
                pack = WeightedPick(candidates, [](const DataStorageCardPack& row) { return row.chance; }, random);
            }
        } else {
            for (const auto& row : data->CardPackList()) {
                // An override is taken by id alone: rank, city level and chance are not looked at,
                // and the first match wins.
                if (row && row->id == *overridePack) {
                    pack = row;
                    break;
                }
            }
        }
    }
    // No pack, and so no chest: a backend answers "no content".
    auto noChest = [&transport, &answer]() -> Answer {
        // Writes through the caller's reference, so ProcessResource sends this status with the
        // still empty response.
        transport = std::make_shared<DummyTransportResponse>(204);
        return answer;
    };
    if (!pack) return noChest();

    // Buildings grouped by rarity name, in the order of the id list, which keeps the later index
    // draw repeatable for a seed.
    Quorvale::Collections::Generic::Dictionary<std::string, std::vector<std::shared_ptr<DataStorageBuilding>>> pools;
    const auto& buildings = data->BuildingMap();
    for (const auto& id : data->BuildingIdList()) {
        std::shared_ptr<DataStorageBuilding> building;
        // At city level 4 a building of card tier 4 can be drawn and one of tier 5 cannot. Ids
        // without a building are skipped.
        if (!buildings.TryGetValue(id, building) || !building || building->cardTier > cityLevel) continue;
        const std::string name = RarityPoolName(building->cardRarity);
        // The pool is edited as a copy, so it has to be stored back or the new building would be
        // lost.
        std::vector<std::shared_ptr<DataStorageBuilding>> pool;
        pools.TryGetValue(name, pool);
        pool.push_back(building);
        pools.SetItem(name, pool);
    }

    // A copy, because the groups are erased and extended below while the pack's row is shared game
    // data.
    std::vector<DataStorageBaseCardPack::Group> groups(pack->groupList.begin(), pack->groupList.end());
    std::vector<DataStorageBaseCardPack::Group> merged;
    std::vector<std::shared_ptr<DataStorageRandomCardRarity>> rarities;
    for (const auto& row : data->RandomCardRarityList()) {
        if (row) rarities.push_back(row);
    }
    // Walks from the end so that erasing an entry does not shift those still to be visited. For
    // common 3, random 2, random 1, with both random groups drawing rare, merged becomes rare 1
    // and then rare 3, and the final list is common 3, rare 3.
    for (std::size_t i = groups.size(); i-- > 0;) {
        if (groups[i].id != "random") continue;
        // A random group with no rarity to pick from gives no cards.
        if (auto rarity = WeightedPick(rarities, [](const DataStorageRandomCardRarity& row) { return row.chance; }, random)) {
            // Random groups that land on the same rarity become one group and so share one
            // building.
            auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& group) { return group.id == rarity->id; });
            if (same == merged.end()) {
                merged.emplace_back(rarity->id, groups[i].count);
            } else {
                same->count += groups[i].count;
            }
        }
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Merged groups are not joined with the pack's own groups: a fixed common 3 and a merged
    // common 2 stay separate and draw a building each.
    groups.insert(groups.end(), merged.begin(), merged.end());

    auto cards = std::make_shared<Profile::CardCounts>();
    // Sums the counts, since two groups can name or draw the same building: 3 and then 2 cards of
    // it give 5.
    auto add = [&cards](const std::string& id, int count) {
        int held = 0;
        cards->TryGetValue(id, held);
        cards->SetItem(id, held + count);
    };
    for (const auto& group : groups) {
        std::vector<std::shared_ptr<DataStorageBuilding>> pool;
        // A group id that names a building gives that card directly, without the city level test
        // that the pools apply. An id that is neither a building nor a filled pool adds nothing.
        if (buildings.ContainsKey(group.id)) {
            add(group.id, group.count);
        } else if (pools.TryGetValue(group.id, pool) && !pool.empty()) {
            // One draw serves the whole group: a count of 10 gives ten cards of one building, not
            // ten separate picks.
            add(pool[static_cast<std::size_t>(random.Next(static_cast<int>(pool.size())))]->id, group.count);
        }
    }
    // An empty chest never reaches the profile: it is answered like no chest at all.
    if (cards->Count() == 0) return noChest();
    // Set here as well, so the status is right whatever transport the caller passed in.
    transport = std::make_shared<DummyTransportResponse>(200);
    return std::make_shared<C::ChestResponse>(cards, pack->id, pack->secondsToOpen);
}

}  // namespace Fennmoor
