#pragma once
// The mayor's mission chain: the profile's current mission, its counter triggers kept on the
// backend and its evaluated triggers. Activities are counted as they are announced; while the
// player is idle on the own map the current mission is checked every two seconds and a completed
// one is announced (the HUD opens the mission popup); the claim clears the backend's counters and
// sends the mission-complete command, which moves the profile on.
#include <optional>
#include <string>

#include "engine/core/scene/component.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/IMissionManager.hpp"
#include "game/common/MetaTypes.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor {

class DataManager;
class DataStorageMissions;
class EvaluatingManager;
class Profile;

class MissionManager : public engine::ComponentT<MissionManager, CommonManager>, public IMissionManager {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"MissionManager"};
    static constexpr float completeCheckUpdateInterval = 2.0f;
    static inline const char* const EndMissionsId = "endmissions";

    MissionManager() = default;
    MissionManager(const MissionManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), IMissionManager(other) {}

    static void Bind() { Quorvale::ManagerBinding<IMissionManager>::Bind<MissionManager>(); }

    // Once; nothing when the chain has ended or was never started.
    void Setup();
    // The start may go on: the counters arrived or their request failed, or there is no mission.
    bool Ready() const noexcept { return countersFetched; }

    bool MissionsSystemActive() const override;
    std::optional<std::string> CurrentMissionId() const;
    int GetCurrentMissionAmountCollected(const std::string& missionId) const override;
    // One "name[]" pair per counter, in the counters' order.
    GameSessionManager::IGameCommandSession::CounterParameters ListOfCountersQueryParameters() const;
    // One of the "|"-separated parts equals the type exactly.
    static bool CompareTypes(const std::string& dataType, const std::string& type);
    // The counter's name as kept, sent and queried: the variable in lower case and the variant,
    // without "|".
    static std::string CounterName(EvaluatingVariable variable, const std::string& variant);

    bool CheckIfMissionIsComplete(const std::string& missionId);
    // Raises the completion with the first mission after it that is not already met.
    void RecursivelyCheckSubsequentMissions(const std::string& missionId);
    void PopulateListOfCounters(const std::string& missionId);
    void IncrementCounter(const std::string& name, int amount);

    Quorvale::Execution::UpdateState OnUpdate() override;

    std::string nextMissionId;
    bool countersFetched = false;
    Quorvale::Collections::Generic::Dictionary<std::string, int> counters;
    Quorvale::Collections::Generic::Dictionary<EvaluatingVariable, std::string> counterVariants;
    bool listening = false;
    bool missionActive = false;
    bool enableCheck = false;
    float completeCheckUpdateTimer = 0;

private:
    ICommonInitialiser* Common() const { return dynamic_cast<ICommonInitialiser*>(Initialiser()); }
    Fennmoor::DataManager& Data() const;
    Fennmoor::EvaluatingManager& Evaluating() const;
    const std::shared_ptr<GameSessionManager::IGameCommandSession>& Session() const;
    const DataStorageMissions& MissionRow(const std::string& missionId) const;
    void Count(EvaluatingVariable variable, const std::string& value, int amount);
    void Claim(const std::string& completedId);
    template <class F>
    void Guarded(const char* what, F&& step);
};

}  // namespace Fennmoor
