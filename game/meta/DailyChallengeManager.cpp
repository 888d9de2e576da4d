/*
 * Picks the daily challenges, counts passing vehicles towards them and tells how far along each
 * one is. A junction notification reaches CalculateCorrectChallenge, which matches the vehicle
 * with the data rows of the profile's challenges and adds to challengeAmounts. Progress and claims
 * are read from the profile's entries instead, through a cache keyed by lower-cased id.
 * GenerateChallenges draws new ids once they are due, sends them as a command and then empties the
 * counts.
 */
#include "game/meta/DailyChallengeManager.hpp"

#include <algorithm>
#include <cctype>

#include "engine/lang/errors.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IMissionManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/meta/EvaluatingManager.hpp"
#include "game/meta/MetaManagerReads.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;

Fennmoor::DataManager& DailyChallengeManager::Data() const { return MetaManagerReads::Data(Initialiser()); }

// Throws instead of returning null, so callers can use the reference at once. A null initialiser
// passes through dynamic_cast as null and ends in the same exception as a missing session or
// profile.
Profile& DailyChallengeManager::ShownProfile() const {
    auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
    const auto& session = common ? common->CommandSession() : nullptr;
    if (!session || !session->PlayerProfile()) throw sys::NullReferenceException();
    return *session->PlayerProfile();
}

IMissionManager* DailyChallengeManager::Missions() const {
    auto* initialiser = Initialiser();
    return initialiser ? Quorvale::ManagerBinding<IMissionManager>::Get(*initialiser) : nullptr;
}

void DailyChallengeManager::OnInitialise() {
    CommonManager::OnInitialise();
    Listen<NotificationVehiclePassedJunction>(
        this, std::function<void(const NotificationVehiclePassedJunction&)>([this](const NotificationVehiclePassedJunction& n) {
            // A vehicle that passes while no profile or data can be reached is logged and goes
            // uncounted; the exception does not travel back to the sender of the notification.
            try {
                if (n.Vehicle) CalculateCorrectChallenge(n.Vehicle->VehicleTypeId());
            } catch (const std::exception& error) {
                Quorvale::DebugLogging::LogError(LogCategory, std::string("Counting a vehicle: ") + error.what());
            }
        }));
}

std::string DailyChallengeManager::GetChallengeTypeKey(const std::string& id) {
    std::string key = id;
    // The step through unsigned char is needed because tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

void DailyChallengeManager::RefreshCache() {
    const auto& daily = ShownProfile().DailyChallenges;
    RecordList<Profile::DailyChallenge> list = daily ? daily->challengeList : nullptr;
    // The lists are compared by pointer, so a replaced list rebuilds the cache but a change inside
    // the same list does not. The flag tells a cache never built from one built for a null list;
    // both have a null cachedList.
    if (cacheBuilt && list == cachedList) return;
    cachedChallengeMap.Clear();
    if (list) {
        for (const auto& entry : *list) {
            if (entry) cachedChallengeMap.SetItem(GetChallengeTypeKey(entry->challengeId), entry);
        }
    }
    cachedList = std::move(list);
    cacheBuilt = true;
}

std::shared_ptr<Profile::DailyChallenge> DailyChallengeManager::GetProfileChallenge(const std::string& challengeId) {
    RefreshCache();
    const std::string key = GetChallengeTypeKey(challengeId);
    std::shared_ptr<Profile::DailyChallenge> entry;
    if (cachedChallengeMap.TryGetValue(key, entry) && entry) return entry;
    // An id absent from the profile gets an unclaimed entry with amount 0, so callers need no null
    // check. It lives in the cache alone and is dropped when the profile's list is replaced.
    entry = std::make_shared<Profile::DailyChallenge>(key, 0, false, "");
    cachedChallengeMap.SetItem(key, entry);
    return entry;
}

std::shared_ptr<DataStorageChallengeNode> DailyChallengeManager::GetChallengeData(const std::string& challengeId) {
    return Data().ChallengeNodeMap().Item(challengeId);
}

float DailyChallengeManager::GetChallengeCompleteFraction(const std::string& challengeId) {
    const auto row = GetChallengeData(challengeId);
    if (!row) throw sys::NullReferenceException();
    const int amount = GetProfileChallenge(challengeId)->amount;
    // A row that asks for no vehicles would divide by zero, so there any progress counts as
    // complete. Otherwise 3 of 12 gives 0.25, and 15 of 12 is held at 1.
    if (row->numberOfVehiclesToPass <= 0) return amount > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(amount) / static_cast<float>(row->numberOfVehiclesToPass), 0.0f, 1.0f);
}

bool DailyChallengeManager::IsCurrentChallengeComplete(const std::string& challengeId) {
    // Exact comparison works here: an amount equal to the target divides to exactly 1, and a
    // larger one is clamped to it.
    return GetChallengeCompleteFraction(challengeId) == 1.0f;
}

bool DailyChallengeManager::IsAChallengeReadyToCollect() const {
    // The lookups may rebuild or extend the cache, which this const method could not do otherwise.
    auto& self = const_cast<DailyChallengeManager&>(*this);
    // An exception during the scan is logged and reads as nothing to collect.
    try {
        const auto& daily = ShownProfile().DailyChallenges;
        if (!daily || !daily->challengeList) return false;
        for (const auto& entry : *daily->challengeList) {
            if (!entry) continue;
            const auto shown = self.GetProfileChallenge(entry->challengeId);
            if (!shown->claimed && self.IsCurrentChallengeComplete(entry->challengeId)) return true;
        }
    } catch (const std::exception& error) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string("Reading the challenges: ") + error.what());
    }
    return false;
}

void DailyChallengeManager::CollectChallengeReward(const std::string& challengeId) {
    // Marks the shared entry, which is the profile's own object when its list holds the id.
    // Neither the amount nor an earlier claim is checked, so the caller decides whether collecting
    // is allowed.
    GetProfileChallenge(challengeId)->claimed = true;
}

void DailyChallengeManager::CalculateCorrectChallenge(const std::string& vehicleId) {
    if (!Active) return;
    // Without a mission manager the missions count as over and vehicles are counted.
    if (auto* missions = Missions(); missions && missions->MissionsSystemActive()) return;
    const auto& daily = ShownProfile().DailyChallenges;
    if (!daily || !daily->challengeList) return;
    for (const auto& entry : *daily->challengeList) {
        if (!entry) continue;
        const auto row = GetChallengeData(entry->challengeId);
        // There is no early exit: a vehicle counts towards every listed challenge whose row names
        // its type.
        if (row && row->vehicleId == vehicleId) IncrementChallengeAmount(entry->challengeId, 1);
    }
}

void DailyChallengeManager::IncrementChallengeAmount(const std::string& challengeId, int amount) {
    int value = 0;
    // An id not counted yet starts from 0, so its first vehicle stores 1.
    challengeAmounts.TryGetValue(challengeId, value);
    challengeAmounts.SetItem(challengeId, value + amount);
}

void DailyChallengeManager::GenerateChallenges() {
    auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
    const auto& session = common ? common->CommandSession() : nullptr;
    if (!session) throw sys::NullReferenceException();
    const auto& daily = ShownProfile().DailyChallenges;
    // A profile without a daily record is treated as generated at time 0, so its challenges are
    // due from the first midnight after that.
    const std::int64_t due = MidnightAfter(daily ? daily->timeGenerated : 0);
    if (session->CurrentTime() < due) return;
    // The counts are cleared last: if picking or sending throws, the progress made so far is kept.
    SetChallenges(GenerateChallengeIds(Data().ChallengeNodeList()));
    challengeAmounts.Clear();
}

// Each difficulty filters the rows by city level, by vehicles already taken and by the player's
// buildings, then draws one at random. A difficulty without candidates is left out, so the result
// can hold fewer than three ids, or none.
std::vector<std::string> DailyChallengeManager::GenerateChallengeIds(const Rows& rows) {
    auto* evaluating = AcquiredManager<EvaluatingManager>();
    if (!evaluating) throw sys::NullReferenceException();
    const int cityLevel = ShownProfile().CityLevel();
    std::vector<std::string> chosenVehicles;
    std::vector<std::string> ids;
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        std::vector<std::shared_ptr<DataStorageChallengeNode>> candidates;
        for (const auto& row : rows) {
            if (!row || row->challengeDifficulty != difficulty) continue;
            if (cityLevel < row->minCityLevel || cityLevel > row->maxCityLevel) continue;
            // An easier pick removes its vehicle from the harder passes, so the order of
            // difficulties affects which rows remain.
            if (std::find(chosenVehicles.begin(), chosenVehicles.end(), row->vehicleId) != chosenVehicles.end()) continue;
            // The level test is strict: with minBuildingLevel 2, a placed type of the class must
            // have its first building at level 3 or higher.
            if (evaluating->GetNumberOfBuildingsBuiltOfClassAboveLevel(row->buildingClass, row->minBuildingLevel) <= 0) continue;
            candidates.push_back(row);
        }
        if (candidates.empty()) {
            // Bad data: the day goes on with the other difficulties' challenges.
            Quorvale::DebugLogging::LogError(LogCategory, "No daily challenge of difficulty " + std::to_string(difficulty) +
                                                              " for city level " + std::to_string(cityLevel));
            continue;
        }
        const int count = static_cast<int>(candidates.size());
        // The clamp keeps the index inside the candidates whatever the generator returns.
        const int index = random ? random->Range(0, count) : sys::Random::Range(0, count);
        const auto& pick = candidates[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
        chosenVehicles.push_back(pick->vehicleId);
        ids.push_back(pick->challengeId);
    }
    return ids;
}

void DailyChallengeManager::SetChallenges(const std::vector<std::string>& ids) {
    auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
    const auto& session = common ? common->CommandSession() : nullptr;
    if (!session) throw sys::NullReferenceException();
    auto command = session->CreateCommand<Common::SetChallengeCommand>();
    command->challengeIds = ids;
    session->SendMessage(command);
}

}  // namespace Fennmoor
