/*
 * Raises a notification when the conditions for asking the player to rate the game hold and enough
 * time has passed since the last time. Setup subscribes to game notifications, which maintain the
 * gating flags and counters, and registers for updates. OnUpdate then collects time while checks
 * are allowed and tests the triggers once per interval. The time of the last invitation and the
 * one-shot triggers already used are kept in the preferences.
 */
#include "game/meta/RateGameManager.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/services/prefs.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/time/TimeHelper.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/metagame/DataStorageRateGameTriggers.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/meta/EvaluatingManager.hpp"
#include "game/meta/MetaManagerReads.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/MetaNotifications.hpp"

namespace Fennmoor {

using Quorvale::Execution::UpdateState;

// Uses the session's clock and throws when there is no session. During updates OnUpdate catches
// that and logs it.
std::int64_t RateGameManager::Now() const {
    auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
    const auto& session = common ? common->CommandSession() : nullptr;
    if (!session) throw sys::NullReferenceException();
    return session->CurrentTime();
}

void RateGameManager::Setup() {
    // A second call must not subscribe again, or each victory and each upgrade would be counted
    // twice.
    if (listening) return;
    listening = true;
    Listen<NotificationInteractingWithMissions>(
        this, std::function<void(const NotificationInteractingWithMissions&)>(
                  [this](const NotificationInteractingWithMissions& n) { interactingWithMissions = n.Interacting; }));
    Listen<NotificationPlayerInteracting>(this, std::function<void(const NotificationPlayerInteracting&)>([this](const NotificationPlayerInteracting& n) {
        // Every such notification restarts the wait, so a check needs a full interval since the
        // last one.
        completeCheckUpdateTimer = 0;
        auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
        const bool visiting = common && common->CommandSession() && common->CommandSession()->Visiting();
        // The preference is read only here, so a change to it takes effect at the next
        // notification and not at once.
        enableCheck = !n.Interacting && engine::Preferences::GetInt(hasPreviouslyPressedRateGameString, 0) < 1 && !visiting;
    }));
    Listen<NotificationGamePlayEnded>(this, std::function<void(const NotificationGamePlayEnded&)>([this](const NotificationGamePlayEnded& n) {
        if (n.state == GameState::Victory) ++completedJunctionCount;
    }));
    Listen<NotificationBuildingUpgraded>(
        this, std::function<void(const NotificationBuildingUpgraded&)>([this](const NotificationBuildingUpgraded&) { ++buildingUpgradedCount; }));
    if (!IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update)) RegisterForUpdate(Quorvale::Execution::UpdateType::Update);
}

bool RateGameManager::CheckIfConditionsAreMet() {
    return CheckIfConditionsAreMet(MetaManagerReads::Data(Initialiser()).RateGameTriggersList());
}

// Returns whether any trigger holds and, as a side effect, refills heldOneShots with the one-shot
// triggers that held in this pass. OnUpdate relies on that list, so it must be used before the
// next call.
bool RateGameManager::CheckIfConditionsAreMet(
    const Quorvale::Collections::Generic::List<std::shared_ptr<DataStorageRateGameTriggers>>& triggers) {
    heldOneShots.clear();
    auto* evaluating = AcquiredManager<EvaluatingManager>();
    if (!evaluating) throw sys::NullReferenceException();
    bool result = false;
    // Counter triggers take no part; every plain trigger is evaluated, in sheet order.
    for (const auto& trigger : triggers) {
        if (!trigger || trigger->counter) continue;
        // The trigger's id doubles as a preference key. OnUpdate writes it when an invitation goes
        // out, and from then on the trigger is skipped.
        if (!trigger->askMoreThanOnce && engine::Preferences::HasKey(trigger->triggerId)) continue;
        const int value = evaluating->EvaluateVariable(trigger->leftType, trigger->leftVariant);
        const bool held = EvaluatingManager::EvaluateComparison(value, trigger->condition, trigger->constantValue);
        if (held && !trigger->askMoreThanOnce) heldOneShots.push_back(trigger->triggerId);
        // There is no early exit: if two one-shot triggers hold together, both are recorded and a
        // single invitation uses up both.
        result = result || held;
    }
    return result;
}

bool RateGameManager::CheckTimeHasPassed() {
    // The sum is made in 64 bits: a stored 2147483000 plus 1000 would overflow an int. With
    // nothing stored the last time counts as 0.
    return Now() >= std::int64_t{engine::Preferences::GetInt(timeAskedPreviously, 0)} + reaskInterval;
}

UpdateState RateGameManager::OnUpdate() {
    if (!enableCheck || interactingWithMissions) return UpdateState::Updating;
    completeCheckUpdateTimer += Quorvale::Helper::TimeHelper::CappedUnscaledDeltaTime();
    if (completeCheckUpdateTimer > completeCheckUpdateInterval) {
        try {
            const bool met = CheckIfConditionsAreMet();
            const bool timePassed = CheckTimeHasPassed();
            if (met && timePassed) {
                // A one-shot trigger is used up only by an invitation it raised.
                for (const auto& id : heldOneShots) engine::Preferences::SetString(id, askedValue);
                // The preference holds an int, so a larger time is capped: 3000000000 is stored as
                // 2147483647 and doesn't wrap to a negative number.
                const std::int64_t now = std::clamp<std::int64_t>(Now(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                engine::Preferences::SetInt(timeAskedPreviously, static_cast<int>(now));
                Trigger(NotificationRateGameConditionMet());
            }
        } catch (const std::exception& error) {
            Quorvale::DebugLogging::LogError(LogCategory, std::string("Checking the rate triggers: ") + error.what());
        }
        // Subtracting keeps the overshoot: with an interval of 5, a timer at 5.02 continues from
        // 0.02. It also runs after a caught exception, so a failing check waits for the next
        // interval and doesn't log every frame.
        completeCheckUpdateTimer -= completeCheckUpdateInterval;
    }
    return UpdateState::Updating;
}

}  // namespace Fennmoor
