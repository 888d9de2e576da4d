#pragma once
// What the town's HUD asks of the mission manager (game/meta), a peer it cannot include: the
// manager implements it and binds itself with ManagerBinding<IMissionManager>.
#include <string>

namespace Fennmoor {

class IMissionManager {
public:
    virtual ~IMissionManager() = default;

    // The profile's current mission id is not empty and has a row of the missions sheet.
    virtual bool MissionsSystemActive() const = 0;
    // The progress of that mission: 0 unless it is the current one.
    virtual int GetCurrentMissionAmountCollected(const std::string& missionId) const = 0;
};

}  // namespace Fennmoor
