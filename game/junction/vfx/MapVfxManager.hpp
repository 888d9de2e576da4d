#pragma once
// The map's building effects: destroyed-building and dust-cloud copies, eight of each.
#include <optional>
#include <string>

#include "game/junction/vfx/VfxManager.hpp"

namespace Fennmoor {

enum class MapVfxType {
    BuildingDestroyedSmall = 0,
    BuildingDestroyedMedium = 1,
    BuildingDestroyedLarge = 2,
    BuildingDustCloudSmall = 3,
    BuildingDustCloudMedium = 4,
    BuildingDustCloudLarge = 5,
};

class MapVfxManager : public engine::ComponentT<MapVfxManager, VfxManager<MapVfxType>> {
public:
    static constexpr const char* DustPrefix = "BuildingDustCloud";
    static constexpr const char* DestroyedPrefix = "BuildingDestroyed";

    MapVfxManager() = default;
    MapVfxManager(const MapVfxManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // The type named prefix + size, ignoring letter case; none for an unknown size.
    static std::optional<MapVfxType> GetDustVfxType(const std::string& size);
    static std::optional<MapVfxType> GetDestroyedVfxType(const std::string& size);

protected:
    std::vector<MapVfxType> GetExcludeVfxTypes() override { return {}; }
    int GetVfxCachedCopyTotal(MapVfxType) override { return 8; }
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::MapVfxType, "Fennmoor.MapVfxManager+MapVfxType", BuildingDestroyedSmall, BuildingDestroyedMedium,
         BuildingDestroyedLarge, BuildingDustCloudSmall, BuildingDustCloudMedium, BuildingDustCloudLarge)
