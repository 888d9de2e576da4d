#pragma once
// What the town's HUD asks of the achievements manager (game/meta) for its badge: whether a stage
// waits for its claim. The manager is reached through the game session; one that does not
// implement this shows no badge.
namespace Fennmoor {

class IAchievementReadiness {
public:
    virtual ~IAchievementReadiness() = default;
    virtual bool IsAnAchievementReadyToCollect() = 0;
};

}  // namespace Fennmoor
