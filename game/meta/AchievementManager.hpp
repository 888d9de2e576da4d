#pragma once
// The sixteen staged achievements: game events add progress to the player's own profile (also
// while visiting), the panel's claim command collects a stage through this manager while the
// rules apply it. Progress is kept in memory only; the next start answer brings the profile again.
#include <memory>
#include <string>

#include "engine/core/scene/component.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/common/Profile.hpp"

namespace Fennmoor {

class DataManager;

class AchievementManager : public engine::ComponentT<AchievementManager, CommonManager>, public IAchievementManager {
public:
    using AchievementType = Fennmoor::AchievementType;
    static inline const Quorvale::DebugLogging::Category LogCategory{"AchievementManager"};
    static constexpr int TypeCount = 16;

    AchievementManager() = default;
    static void Bind() { Quorvale::ManagerBinding<IAchievementManager>::Bind<AchievementManager>(); }
    AchievementManager(const AchievementManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), IAchievementManager(other) {}

    // The own profile's entry, created when missing.
    std::shared_ptr<Profile::Achievement> GetProfileAchievement(AchievementType type) override;
    // The stage row achievementId + stage, or null.
    std::shared_ptr<DataStorageAchievementNode> GetAchievementData(const std::string& achievementId, int stage);
    // Stage `claimed`, or the last one when the type is complete.
    std::shared_ptr<DataStorageAchievementNode> GetCurrentAchievementData(AchievementType type) override;
    bool IsAchievementTypeComplete(AchievementType type) override;
    // Progress over the stage's target, clamped to 0..1; for a type that is not complete.
    float GetAchievementCurrentStageCompleteFraction(AchievementType type) override;
    bool IsCurrentAchievementStageComplete(AchievementType type) override;
    bool IsAnAchievementReadyToCollect();
    // Recomputes Collector from the building cards the own profile holds.
    void RefreshInfo() override;
    void IncrementAchievementAmount(AchievementType type, int amount);
    void SetAchievementAmount(AchievementType type, int amount);
    void CollectAchievementReward(AchievementType type) override;

protected:
    void OnInitialise() override;

private:
    Fennmoor::DataManager& Data() const;
    Profile& OwnProfile() const;
    bool OnboardingGuided() const;
    template <class TNotification, class F>
    void On(F&& handler);
};

}  // namespace Fennmoor
