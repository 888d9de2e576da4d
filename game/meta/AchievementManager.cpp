/*
 * Counts game events towards staged achievements and answers how far each one has come.
 * OnInitialise subscribes the handlers, which add to the amount in the profile entry for a type.
 * The queries pair that entry's claimed count with the data row of the same stage number to find
 * the target, and collecting a stage raises claimed so that later queries read the next row. The
 * entries are created on demand in the player's own profile, so there is no separate copy of the
 * progress here.
 */
#include "game/meta/AchievementManager.hpp"

#include <algorithm>

#include "engine/lang/errors.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "game/meta/MetaManagerReads.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/ShellNotifications.hpp"

namespace Fennmoor {

namespace {

using Common = GameSessionManager::GameSessionCommon;
using ActionMode = Common::ActionNotification::Mode;

// Whether the profile has an entry of the currency, read afresh (only its presence counts).
bool HoldsCurrency(const Profile& profile, const std::string& id) {
    for (const auto& currency : profile.CurrencyList()) {
        if (currency.id == id) return true;
    }
    return false;
}

}  // namespace

Fennmoor::DataManager& AchievementManager::Data() const { return MetaManagerReads::Data(Initialiser()); }

// Throws when the session or its original profile is missing. Inside an event handler that ends as
// a log line and the event goes uncounted; direct callers get the exception.
Profile& AchievementManager::OwnProfile() const {
    auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
    const auto& session = common ? common->CommandSession() : nullptr;
    if (!session || !session->OriginalPlayerProfile()) throw sys::NullReferenceException();
    return *session->OriginalPlayerProfile();
}

// Without a common initialiser the answer is false, so games count as ordinary play.
bool AchievementManager::OnboardingGuided() const {
    auto* common = dynamic_cast<ICommonInitialiser*>(Initialiser());
    return common && common->OnboardingGuided();
}

// Each handler's failure is logged, never thrown back into whoever announced the event.
template <class TNotification, class F>
void AchievementManager::On(F&& handler) {
    // The notification type cannot be deduced from the handler, so each call of On names it.
    Listen<TNotification>(this, std::function<void(const TNotification&)>([this, handler = std::forward<F>(handler)](const TNotification& n) {
        try {
            handler(n);
        } catch (const std::exception& error) {
            Quorvale::DebugLogging::LogError(LogCategory, std::string("Counting an achievement: ") + error.what());
        }
    }));
}

void AchievementManager::OnInitialise() {
    CommonManager::OnInitialise();
    On<Common::UpgradeBuildingAction>([this](const auto& a) {
        // Only the After announcement counts; the action announced in another mode adds nothing.
        if (a.mode == ActionMode::After) IncrementAchievementAmount(AchievementType::Builder, 1);
    });
    On<Common::UpgradeInventoryAction>([this](const auto& a) {
        if (a.mode == ActionMode::After) IncrementAchievementAmount(AchievementType::Builder, 1);
    });
    On<Common::IncrementCityLevelAction>([this](const auto& a) {
        if (a.mode == ActionMode::After) IncrementAchievementAmount(AchievementType::Fennmoor, 1);
    });
    On<Common::AddCardsAction>([this](const auto& a) {
        // Collector is recounted instead of raised by one, so further cards for a building already
        // held do not inflate it.
        if (a.mode == ActionMode::After) RefreshInfo();
    });
    On<NotificationGamePlayStarted>([this](const auto&) {
        if (!OnboardingGuided()) IncrementAchievementAmount(AchievementType::PowerPlayer, 1);
    });
    On<NotificationEventGamePlayStarted>([this](const NotificationEventGamePlayStarted& n) {
        if (OnboardingGuided()) return;
        // An event game counts as a game played every time, but towards Festivals only while the
        // profile lacks the event's currency.
        IncrementAchievementAmount(AchievementType::PowerPlayer, 1);
        // The event's score currency appears with its first game.
        if (!HoldsCurrency(OwnProfile(), n.id)) IncrementAchievementAmount(AchievementType::Festivals, 1);
    });
    On<NotificationEventGamePlayEnded>([this](const NotificationEventGamePlayEnded& n) {
        // The finished game is counted before the end state is read, so a failure in reading it
        // cannot lose this count. A value of another type yields null and adds no victory.
        IncrementAchievementAmount(AchievementType::TicketBooth, 1);
        const sys::Any& end = n.parameters.Item("End_State");
        const GameState* state = end.GetIf<GameState>();
        if (state && *state == GameState::Victory) {
            IncrementAchievementAmount(AchievementType::PerfectHost, 1);
        }
    });
    On<Quorvale::NotificationEventPrizeEarned>([this](const auto&) { IncrementAchievementAmount(AchievementType::PrizeWinner, 1); });
    On<NotificationTargetScoreReached>([this](const NotificationTargetScoreReached& n) {
        if (n.forAchievement && !OnboardingGuided()) IncrementAchievementAmount(AchievementType::Flawless, 1);
    });
    // Shared by the bought and the waited unlock, so both count alike. A Friend chest adds to two
    // achievements, LockSmith and Social.
    const auto chest = [this](CardPackRank rank) {
        IncrementAchievementAmount(AchievementType::LockSmith, 1);
        if (rank == CardPackRank::Friend) IncrementAchievementAmount(AchievementType::Social, 1);
    };
    On<NotificationChestUnlockBought>([chest](const NotificationChestUnlockBought& n) { chest(n.chestRank); });
    On<NotificationChestUnlockWaited>([chest](const NotificationChestUnlockWaited& n) { chest(n.chestRank); });
    On<NotificationChallengeComplete>([this](const auto&) { IncrementAchievementAmount(AchievementType::Challenger, 1); });
    On<NotificationCardBought>([this](const NotificationCardBought& n) {
        // A rarity without a case here adds to no achievement.
        switch (n.rarity) {
            case Rarity::Common: IncrementAchievementAmount(AchievementType::Wholesale, 1); break;
            case Rarity::Rare: IncrementAchievementAmount(AchievementType::BulkBuy, 1); break;
            case Rarity::Epic: IncrementAchievementAmount(AchievementType::BigSpender, 1); break;
        }
    });
    On<NotificationRackupScreenConfirmed>([this](const NotificationRackupScreenConfirmed& n) {
        // This one grows by the cash collected, not by one for each event.
        IncrementAchievementAmount(AchievementType::BigMoney, n.cashCollected);
    });
}

// A lookup can write: a missing or null entry is added to the profile, even when the caller only
// asks a question. Callers change progress through the returned pointer.
std::shared_ptr<Profile::Achievement> AchievementManager::GetProfileAchievement(AchievementType type) {
    Profile& profile = OwnProfile();
    const std::string key = GetAchievementTypeKey(type);
    std::shared_ptr<Profile::Achievement> entry;
    if (profile.AchievementMap().TryGetValue(key, entry) && entry) return entry;
    return profile.AddAchievement(key);
}

std::shared_ptr<DataStorageAchievementNode> AchievementManager::GetAchievementData(const std::string& achievementId, int stage) {
    std::shared_ptr<DataStorageAchievementNode> row;
    // Id and stage are joined without a separator: id "abc" at stage 2 looks up "abc2".
    Data().AchievementData().TryGetValue(achievementId + std::to_string(stage), row);
    return row;
}

// Stages count from 0, so claimed is also the number of the next stage to collect. With rows 0 to
// 2, claimed 2 finds its row and is not complete; claimed 3 finds none, but row 2 exists, so it is
// complete. Claimed 5 finds neither and throws, because profile and data disagree.
bool AchievementManager::IsAchievementTypeComplete(AchievementType type) {
    const std::string key = GetAchievementTypeKey(type);
    const int claimed = GetProfileAchievement(type)->claimed;
    if (GetAchievementData(key, claimed)) return false;
    if (GetAchievementData(key, claimed - 1)) return true;
    throw sys::ArgumentOutOfRangeException("Cannot determine if achievement is complete. Cannot find meta for achievement: " +
                                           std::string(sys::EnumName(type)) + " at level " + std::to_string(claimed));
}

std::shared_ptr<DataStorageAchievementNode> AchievementManager::GetCurrentAchievementData(AchievementType type) {
    const int claimed = GetProfileAchievement(type)->claimed;
    // A complete type has no row at claimed, so it shows the last one: with rows 0 to 2 and
    // claimed 3, row 2.
    return GetAchievementData(GetAchievementTypeKey(type), IsAchievementTypeComplete(type) ? claimed - 1 : claimed);
}

float AchievementManager::GetAchievementCurrentStageCompleteFraction(AchievementType type) {
    const auto entry = GetProfileAchievement(type);
    const auto row = GetAchievementData(GetAchievementTypeKey(type), entry->claimed);
    // A complete type ends here too, so callers check IsAchievementTypeComplete first.
    if (!row) throw sys::ArgumentOutOfRangeException("No stage " + std::to_string(entry->claimed) + " for " + std::string(sys::EnumName(type)));
    // A target of 0 is met by any progress.
    if (row->amount <= 0) return entry->amount > 0 ? 1.0f : 0.0f;
    // The casts keep the division from truncating to whole numbers: 7 of 20 gives 0.35, and 25 of
    // 20 is held at 1.
    return std::clamp(static_cast<float>(entry->amount) / static_cast<float>(row->amount), 0.0f, 1.0f);
}

bool AchievementManager::IsCurrentAchievementStageComplete(AchievementType type) {
    // The exact comparison works because an amount equal to the target divides to exactly 1, and a
    // larger quotient is clamped to 1.
    return GetAchievementCurrentStageCompleteFraction(type) == 1.0f;
}

bool AchievementManager::IsAnAchievementReadyToCollect() {
    for (int value = 0; value < TypeCount; ++value) {
        const auto type = static_cast<AchievementType>(value);
        // The order matters: the completeness test shields the stage test, which throws for a type
        // with no stage left.
        if (!IsAchievementTypeComplete(type) && IsCurrentAchievementStageComplete(type)) return true;
    }
    return false;
}

void AchievementManager::RefreshInfo() {
    Profile& profile = OwnProfile();
    int count = 0;
    for (const auto& id : Data().BuildingIdList()) {
        // Holding the currency counts once, whatever its quantity.
        if (HoldsCurrency(profile, id)) ++count;
    }
    SetAchievementAmount(AchievementType::Collector, count);
}

void AchievementManager::IncrementAchievementAmount(AchievementType type, int amount) {
    auto entry = GetProfileAchievement(type);
    // The sum is made in 64 bits and then clamped, since overflow of a signed int is undefined:
    // 2147483600 + 100 stops at 2147483647.
    entry->amount = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{entry->amount} + amount, INT32_MIN, INT32_MAX));
}

void AchievementManager::SetAchievementAmount(AchievementType type, int amount) { GetProfileAchievement(type)->amount = amount; }

void AchievementManager::CollectAchievementReward(AchievementType type) {
    // The amount is not reset, so progress carries over and targets work as running totals: with
    // 25 counted and targets of 20 and 50, the next stage starts at 0.5.
    GetProfileAchievement(type)->claimed += 1;
    NotificationSendCustomAnalyticsEvent::Parameters parameters;
    parameters.Add("Type", std::string(sys::EnumName(type)));
    Trigger(NotificationSendCustomAnalyticsEvent("Achievment_Collected", parameters));
}

}  // namespace Fennmoor
