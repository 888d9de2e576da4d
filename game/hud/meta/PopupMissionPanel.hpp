#pragma once
// The mayor's mission popup: the current mission's dialogue, objective, progress and reward; opened
// for a just-completed mission it offers the claim, which flies the reward and hands the claim to
// the mission manager.
#include <memory>
#include <string>

#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class DataStorageMissions;
class DataStorageMissionsTriggers;
class IMissionManager;
class UiDataPanelMissionPopup;

class MapManager::MapHud::PopupMissionPanel : public MapManager::MapHud::Panel {
public:
    using Panel::Panel;
    using Panel::Setup;
    void Setup(MapHud* owner, bool missionCompleted, const std::string& completeMissionId,
               const std::string& nextMissionId);
    void Refresh() override {}
    void OpenStore(Section) override {}
    void Close() override;
    void Claim();

    // Shown as a fraction when the target is above 1.
    static bool GetShowFractionOfMissionComplete(const DataStorageMissionsTriggers& trigger);

    std::shared_ptr<UiDataPanelMissionPopup> panelData;
    bool completed = false;
    std::string completeId, nextId;
    std::shared_ptr<DataStorageMissions> missionData;

private:
    IMissionManager* MissionManager() const;
    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
};

}  // namespace Fennmoor
