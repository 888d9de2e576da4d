#pragma once
// What the map and its HUD ask of the missions: whether the mission system runs (the profile's
// current mission has a row) and the progress of a mission. The missions' triggers, progress and
// claims come with the meta-game, which keeps the current mission's count here.
#include <optional>
#include <string>

#include "engine/core/scene/component.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IMissionManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor {

class MissionManager : public engine::ComponentT<MissionManager, Quorvale::Manager>, public IMissionManager {
public:
    MissionManager() = default;
    MissionManager(const MissionManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other), IMissionManager(other) {}

    static void Bind() { Quorvale::ManagerBinding<IMissionManager>::Bind<MissionManager>(); }

    // The profile's current mission id is not empty and has a row of the missions sheet.
    bool MissionsSystemActive() const override {
        const std::optional<std::string> current = CurrentMissionId();
        Fennmoor::DataManager* data = Common() ? Common()->DataManager() : nullptr;
        return current && !current->empty() && data && data->MissionsMap().ContainsKey(*current);
    }
    // The progress of that mission: 0 unless it is the current one.
    int GetCurrentMissionAmountCollected(const std::string& missionId) const override {
        const std::optional<std::string> current = CurrentMissionId();
        return current && *current == missionId ? currentMissionAmountCollected : 0;
    }

    // The count gathered towards the current mission (kept by the missions' progress).
    int currentMissionAmountCollected = 0;

private:
    ICommonInitialiser* Common() const { return dynamic_cast<ICommonInitialiser*>(Initialiser()); }
    std::optional<std::string> CurrentMissionId() const {
        auto* common = Common();
        const auto& session = common ? common->CommandSession() : nullptr;
        const auto& profile = session ? session->PlayerProfile() : nullptr;
        return profile ? profile->currentMissionId : std::nullopt;
    }
};

}  // namespace Fennmoor
