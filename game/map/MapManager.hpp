#pragma once
// The map's manager: the owner of the map scene's components, which forward their taps to it.
// For now only the tap entry points (they do nothing yet: the map's tap handling comes with its
// selection and move rules) and the shell that its nested HUD (game/hud/MapHud.hpp) hangs on.
#include "game/common/MapTypes.hpp"
#include "game/junction/shared/SharedManager.hpp"

namespace Fennmoor {

class BuildingHighlightAccessor;
class BuildingLocator;
class MapBuilding;

class MapManager : public engine::ComponentT<MapManager, SharedManager> {
public:
    class MapHud;
    using BuildingSize = Fennmoor::BuildingSize;
    using ReasonsForPurchasing = Fennmoor::ReasonsForPurchasing;

    MapManager() = default;
    MapManager(const MapManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    virtual void OnBuildingLocatorTouched(BuildingLocator* /*locator*/) {}
    virtual void OnBuildingTouched(MapBuilding* /*building*/, bool /*pressureTouch*/, bool /*hadPressureTouch*/) {}
    virtual void OnBuildingHighlightTouched(BuildingHighlightAccessor* /*accessor*/, int /*location*/) {}
    virtual void EventBuildingPressed() {}
};

}  // namespace Fennmoor
