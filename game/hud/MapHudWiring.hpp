#pragma once
// The HUD's creation and wiring on the map: the loader installed on MapManager, the map's listeners
// subscribed to the HUD's events (own town only) and the listeners that open the HUD's popups.
#include <memory>

#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class MapHudWiring {
public:
    static inline const char* const SeenStoreMenuKey = "seenStoreMenu";
    static inline const char* const ShopBadgeRefreshTimeStampKey = "shopBadgeRefreshTimeStamp";
    static inline const char* const NextLevelInformationScene = "uiscene_next_level_information_popup";

    // Creates the HUD as a managed object of the map, wires it unless visiting, starts its load.
    static std::shared_ptr<Quorvale::IAssetHandle> LoadHud(MapManager& map,
                                                           const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle);
    static void Subscribe(MapManager& map, MapManager::MapHud& hud);

    // The map's listeners that open popups of the HUD.
    static void ShopPressed(MapManager& map, MapManager::MapHud& hud);
    static void OffersPressed(MapManager& map, MapManager::MapHud& hud);
    static void DecorationPressed(MapManager& map, MapManager::MapHud& hud);
    static void NextLevelInformationButtonPressedListener(MapManager& map);
    static void MissionInfoPressedListener(MapManager::MapHud& hud);
};

}  // namespace Fennmoor
