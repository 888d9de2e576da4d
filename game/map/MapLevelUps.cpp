// Level-ups on the map: the counted blockers that hold them behind the building animations, the
// level-up chain, the junction unlock check and sequence, and the unlock animation's load.
#include <memory>
#include <string>
#include <utility>

#include "game/map/MapManager.hpp"

namespace Fennmoor {

// ---- blockers ----

MapManager::LevelUpBlocker::LevelUpBlocker(MapManager& map) {
    engine::Ref<MapManager> owner(&map);
    ++map.levelUpBlockerCount;
    token = Quorvale::ReleaseToken([owner]() {
        if (owner) owner->ReleaseLevelUpBlocker();
    });
}

bool MapManager::LevelUpBlocker::Cancel() {
    if (token.Disposed()) return false;
    token.Release();
    return true;
}

std::shared_ptr<MapManager::LevelUpBlocker> MapManager::BlockLevelUp() { return std::make_shared<LevelUpBlocker>(*this); }

void MapManager::ReleaseLevelUpBlocker() {
    if (--levelUpBlockerCount != 0) return;
    // Each waiting action runs once, in order; one added while they run waits for the next release
    // or runs at once when nothing blocks.
    auto waiting = std::exchange(levelUpUnblocked, {});
    for (auto& action : waiting)
        if (action) action();
}

void MapManager::DelayLevelUp(std::function<void()> action) {
    if (!action) return;
    if (levelUpBlockerCount == 0) action();
    else levelUpUnblocked.push_back(std::move(action));
}

}  // namespace Fennmoor
