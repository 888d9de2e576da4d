/*
 * Tracks progress on the current mission and carries it from counting to completion to claim.
 * Setup derives the counters from the mission's triggers, subscribes to the game's notifications
 * and then asks the session for the stored values. Matching activities pass through Count to
 * IncrementCounter, which changes the local dictionary and sends a command. OnUpdate polls for
 * completion; RecursivelyCheckSubsequentMissions then stores nextMissionId and clears
 * missionActive, which stops the polling until Claim uses that id and loads the next mission's
 * counters.
 */
#include "game/meta/MissionManager.hpp"

#include <cctype>

#include "engine/lang/errors.hpp"
#include "framework/core/time/TimeHelper.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/meta/EvaluatingManager.hpp"
#include "game/meta/MetaManagerReads.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/RulesNotifications.hpp"

namespace Fennmoor {

namespace {

using Common = GameSessionManager::GameSessionCommon;
using ActionMode = Common::ActionNotification::Mode;
using Quorvale::Execution::UpdateState;

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string WithoutBars(std::string text) {
    std::erase(text, '|');
    return text;
}

}  // namespace

// Logs a std::exception under the given label instead of letting it leave the notification handler
// or update that ran the step.
template <class F>
void MissionManager::Guarded(const char* what, F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        Quorvale::DebugLogging::LogError(LogCategory, std::string(what) + ": " + error.what());
    }
}

Fennmoor::DataManager& MissionManager::Data() const { return MetaManagerReads::Data(Initialiser()); }

Fennmoor::EvaluatingManager& MissionManager::Evaluating() const {
    auto* evaluating = AcquiredManager<EvaluatingManager>();
    if (!evaluating) throw sys::NullReferenceException();
    return *evaluating;
}

const std::shared_ptr<GameSessionManager::IGameCommandSession>& MissionManager::Session() const {
    auto* common = Common();
    if (!common || !common->CommandSession()) throw sys::NullReferenceException();
    return common->CommandSession();
}

const DataStorageMissions& MissionManager::MissionRow(const std::string& missionId) const {
    const auto& row = Data().MissionsMap().Item(missionId);
    if (!row) throw sys::NullReferenceException();
    return *row;
}

// Yields no value when the initialiser, session or profile is absent, where Session() would throw,
// so it can be asked before a session exists.
std::optional<std::string> MissionManager::CurrentMissionId() const {
    auto* common = Common();
    const auto& session = common ? common->CommandSession() : nullptr;
    const auto& profile = session ? session->PlayerProfile() : nullptr;
    return profile ? profile->currentMissionId : std::nullopt;
}

// An id without a row in the missions map counts as inactive, as does an empty one.
bool MissionManager::MissionsSystemActive() const {
    const std::optional<std::string> current = CurrentMissionId();
    auto* common = Common();
    Fennmoor::DataManager* data = common ? common->DataManager() : nullptr;
    return current && !current->empty() && data && data->MissionsMap().ContainsKey(*current);
}

// For "gold|silver" and "silver", the first pass compares "gold", start moves to 5 and the second
// pass matches. A part must match whole and in the same case, so "silv" fails. After a trailing
// bar, start equals the length, which compare accepts as an empty last part.
bool MissionManager::CompareTypes(const std::string& dataType, const std::string& type) {
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = dataType.find('|', start);
        if (dataType.compare(start, bar == std::string::npos ? std::string::npos : bar - start, type) == 0) return true;
        if (bar == std::string::npos) return false;
        start = bar + 1;
    }
}

// A variant listing alternatives gives one shared counter: "gold|silver" ends the name with
// "goldsilver".
std::string MissionManager::CounterName(EvaluatingVariable variable, const std::string& variant) {
    return WithoutBars(Records::VariableTypeString(variable) + variant);
}

GameSessionManager::IGameCommandSession::CounterParameters MissionManager::ListOfCountersQueryParameters() const {
    GameSessionManager::IGameCommandSession::CounterParameters parameters;
    for (const auto& entry : counters) parameters.Add({"name[]", Lower(WithoutBars(entry.Key))});
    return parameters;
}

// Without an active mission, listening stays false, so a later call can still set the manager up.
// Once it is true, further calls return at once and no listener is registered twice.
void MissionManager::Setup() {
    if (listening) return;
    if (!MissionsSystemActive()) {
        // Nothing to wait for: the start goes on without missions.
        countersFetched = true;
        return;
    }
    countersFetched = false;
    Listen<NotificationBuildingBuilt>(this, std::function<void(const NotificationBuildingBuilt&)>([this](const auto& n) {
        Count(EvaluatingVariable::BuildBuildings, n.type, 1);
    }));
    Listen<NotificationGamePlayEnded>(this, std::function<void(const NotificationGamePlayEnded&)>([this](const auto&) {
        Count(EvaluatingVariable::PlayMinigames, EvaluatingManager::StandardVariant, 1);
    }));
    Listen<NotificationEventGamePlayEnded>(this, std::function<void(const NotificationEventGamePlayEnded&)>([this](const auto&) {
        Count(EvaluatingVariable::PlayMinigames, EvaluatingManager::EventMiniGameVariant, 1);
    }));
    // Bought and waited-for unlocks feed the same variable. The rank is lowered before a
    // case-sensitive comparison, so a trigger's variant has to be in lower case to match it.
    Listen<NotificationChestUnlockBought>(this, std::function<void(const NotificationChestUnlockBought&)>([this](const auto& n) {
        Count(EvaluatingVariable::OpenChests, Lower(std::string(sys::EnumName(n.chestRank))), 1);
    }));
    Listen<NotificationChestUnlockWaited>(this, std::function<void(const NotificationChestUnlockWaited&)>([this](const auto& n) {
        Count(EvaluatingVariable::OpenChests, Lower(std::string(sys::EnumName(n.chestRank))), 1);
    }));
    Listen<NotificationClaimMissionRewardButtonPressed>(
        this, std::function<void(const NotificationClaimMissionRewardButtonPressed&)>([this](const auto& n) {
            Guarded("Claiming the mission", [&] { Claim(n.completedId); });
        }));
    Listen<Common::AddCurrencyAction>(this, std::function<void(const Common::AddCurrencyAction&)>([this](const auto& action) {
        // Only the After mode counts, so an action announced in other modes as well is not counted
        // again.
        if (action.mode == ActionMode::After) Count(EvaluatingVariable::EarnCurrency, action.Type, action.Amount);
    }));
    Listen<NotificationPlayerInteracting>(this, std::function<void(const NotificationPlayerInteracting&)>([this](const auto& n) {
        // Each such notification restarts the interval, so a check comes only after more than two
        // further seconds. enableCheck starts false and is set only here, so nothing is checked
        // before the first notification that reports no interaction.
        completeCheckUpdateTimer = 0;
        auto* common = Common();
        const bool visiting = common && common->CommandSession() && common->CommandSession()->Visiting();
        enableCheck = !n.Interacting && !visiting;
    }));
    // Has to precede the request below, whose parameters are built from the counters filled here.
    // The dereference relies on MissionsSystemActive having found an id above.
    PopulateListOfCounters(*CurrentMissionId());
    Listen<NotificationMultipleCountersRecieved>(
        this, std::function<void(const NotificationMultipleCountersRecieved&)>([this](const auto& n) {
            Quorvale::Collections::Generic::Dictionary<std::string, int> fetched;
            for (const auto& entry : n.counters) fetched.Add(entry.Key, entry.Value);
            // The reply replaces the whole dictionary. A counter it lacks is then absent, which
            // IncrementCounter and the completion check treat as 0.
            counters = std::move(fetched);
            countersFetched = true;
        }));
    // A failed request leaves the counters at 0 rather than holding the start for good.
    Listen<NotificationMultipleCountersFailed>(this, std::function<void(const NotificationMultipleCountersFailed&)>([this](const auto&) {
        Quorvale::DebugLogging::LogError(LogCategory, "The mission counters could not be fetched; they start at 0");
        countersFetched = true;
    }));
    listening = true;
    missionActive = true;
    // Sent after the reply and failure listeners are in place, so even an immediate answer reaches
    // them and Ready() can turn true.
    Session()->GetCounterValues(ListOfCountersQueryParameters());
    if (!IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update)) RegisterForUpdate(Quorvale::Execution::UpdateType::Update);
}

void MissionManager::PopulateListOfCounters(const std::string& missionId) {
    counterVariants = {};
    counters = {};
    // The row itself is not needed; the call is made because it throws when the mission's row is
    // null.
    static_cast<void>(MissionRow(missionId));
    for (const auto& trigger : Data().GetTriggersForMission(missionId)) {
        if (!trigger || !trigger->counter) continue;
        // Keyed by variable, so a mission has at most one counted variant for each variable.
        // Evaluated triggers are left out, as their values are read on demand.
        counterVariants.Add(trigger->leftType, trigger->leftVariant);
        counters.Add(CounterName(trigger->leftType, trigger->leftVariant), 0);
    }
}

// Drops activities the mission does not count. The counter is named after the trigger's variant
// and not after the value: with "gold|silver", a "silver" chest raises the counter that "gold"
// also raises.
void MissionManager::Count(EvaluatingVariable variable, const std::string& value, int amount) {
    std::string variant;
    if (!counterVariants.TryGetValue(variable, variant)) return;
    if (variant != EvaluatingManager::AnyVariant && !CompareTypes(variant, value)) return;
    Guarded("Counting", [&] { IncrementCounter(Records::VariableTypeString(variable) + variant, amount); });
}

// The local total changes at once, so the next check sees it without a reply from the session. The
// command carries the increase and not the total: from 3, an amount of 2 stores 5 here and sends
// 2. Zero and negative amounts are ignored.
void MissionManager::IncrementCounter(const std::string& name, int amount) {
    if (amount <= 0) return;
    const std::string key = WithoutBars(name);
    int value = 0;
    counters.TryGetValue(key, value);
    counters.SetItem(key, value + amount);
    const auto& session = Session();
    auto command = session->CreateCommand<Common::IncrementPlayerCounterCommand>();
    command->name = key;
    command->amount = amount;
    session->SendMessage(command);
}

// One satisfied trigger is enough, and a mission without triggers is never complete. Counter
// triggers can pass only for the current mission, because the counters belong to it; evaluated
// triggers can pass for later missions too. A counter at 5 meets a constant of 5.
bool MissionManager::CheckIfMissionIsComplete(const std::string& missionId) {
    static_cast<void>(MissionRow(missionId));
    const bool current = CurrentMissionId() == missionId;
    for (const auto& trigger : Data().GetTriggersForMission(missionId)) {
        if (!trigger) continue;
        if (trigger->counter) {
            int value = 0;
            if (current && counters.TryGetValue(CounterName(trigger->leftType, trigger->leftVariant), value) &&
                value >= trigger->constantValue) {
                return true;
            }
        } else {
            auto& evaluating = Evaluating();
            const int value = evaluating.EvaluateVariable(trigger->leftType, trigger->leftVariant);
            if (EvaluatingManager::EvaluateComparison(value, trigger->condition, trigger->constantValue)) return true;
        }
    }
    return false;
}

// Walks the chain in a loop. If A is complete, B is already met through an evaluated trigger and C
// is not, nextMissionId becomes C and the notification carries A and C. The id ends up empty when
// the last mission in the chain is met too.
void MissionManager::RecursivelyCheckSubsequentMissions(const std::string& missionId) {
    std::string id = missionId;
    while (MissionsSystemActive() && !id.empty() && CheckIfMissionIsComplete(id)) id = MissionRow(id).nextMissionId;
    // Stored before the notification goes out, because Claim reads it. Clearing missionActive
    // keeps OnUpdate from announcing the same completion again.
    nextMissionId = id;
    missionActive = false;
    Trigger(NotificationMissionComplete(CurrentMissionId().value_or(""), nextMissionId));
}

UpdateState MissionManager::OnUpdate() {
    if (!missionActive || !enableCheck) return UpdateState::Updating;
    completeCheckUpdateTimer += Quorvale::Helper::TimeHelper::CappedUnscaledDeltaTime();
    if (completeCheckUpdateTimer > completeCheckUpdateInterval) {
        Guarded("Checking the mission", [this] {
            const std::string current = CurrentMissionId().value_or("");
            if (CheckIfMissionIsComplete(current)) RecursivelyCheckSubsequentMissions(current);
        });
        // Subtracting keeps the remainder: a timer at 2.03 runs the check and continues from about
        // 0.03. It stands outside the guarded step, so a check that throws still uses up its
        // interval.
        completeCheckUpdateTimer -= completeCheckUpdateInterval;
    }
    return UpdateState::Updating;
}

void MissionManager::Claim(const std::string& completedId) {
    const auto& session = Session();
    auto clear = session->CreateCommand<Common::DeleteZeroMultiplePlayerCounters>();
    // Taken while counters still describes the completed mission; PopulateListOfCounters below
    // replaces them.
    clear->counterParameters = ListOfCountersQueryParameters();
    session->SendMessage(clear);
    const DataStorageMissions& row = MissionRow(completedId);
    auto complete = session->CreateCommand<Common::MissionCompleteCommand>();
    complete->currentMisssionId = completedId;
    // An empty nextMissionId means the chain is finished, so the end marker is sent in its place.
    // The method then returns with missionActive still false, and polling stays off.
    complete->nextMissionId = nextMissionId.empty() ? EndMissionsId : nextMissionId;
    complete->rewardType = row.rewardType;
    complete->rewardAmount = row.rewardAmount;
    session->SendMessage(complete);
    if (nextMissionId.empty()) return;
    PopulateListOfCounters(nextMissionId);
    missionActive = true;
}

// Gives 0 for a mission other than the current one. With several triggers the last non-null one
// decides and nothing is summed: values of 3 and then 7 give 7.
int MissionManager::GetCurrentMissionAmountCollected(const std::string& missionId) const {
    static_cast<void>(MissionRow(missionId));
    if (CurrentMissionId() != missionId) return 0;
    int result = 0;
    for (const auto& trigger : Data().GetTriggersForMission(missionId)) {
        if (!trigger) continue;
        if (trigger->counter) {
            // Reset so that a missing counter reads as 0 instead of keeping the previous trigger's
            // value.
            result = 0;
            counters.TryGetValue(CounterName(trigger->leftType, trigger->leftVariant), result);
        } else {
            result = Evaluating().EvaluateVariable(trigger->leftType, trigger->leftVariant);
        }
    }
    return result;
}

}  // namespace Fennmoor
