#pragma once
// The HUD's widgets over the town: junction rings, upgrade markers and coin icons that follow the
// buildings, and production icons. Included by game/hud/MapHud.hpp, which declares them.
#include <memory>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Fennmoor {

// One ring over an unlocked junction: its cell and the fill shown, smoothed over time.
class MapManager::MapHud::Junction {
public:
    Junction(std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> ringCell, float startProgress)
        : cell(std::move(ringCell)), progress(startProgress) {}
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
    float progress = 0.0f;
};

// An icon cell that follows a scene transform, projected by the map camera.
class MapManager::MapHud::BuildingIcon {
public:
    BuildingIcon(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>& cell, engine::Camera* mapCamera,
                 float scaleMultiplier, const sys::Vector3& setWorldOffset);
    void SetTargetTransform(engine::Transform* setTargetTransform);
    void UpdatePosition();

    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> UiTransform;
    engine::Camera* Camera = nullptr;
    // Held through its object, so a destroyed target reads as unset.
    engine::Ref<engine::SceneObject> targetObject;
    engine::Transform* targetTransform = nullptr;
    sys::Vector3 worldOffset;
};

class MapManager::MapHud::BuildingCoinIcon : public BuildingIcon {
public:
    BuildingCoinIcon(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>& cell, engine::Camera* mapCamera,
                     float scaleMultiplier, const sys::Vector3& setWorldOffset);
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeAnimate> uiAnimate;
};

class MapManager::MapHud::BuildingUpgradeIcon : public BuildingIcon {
public:
    BuildingUpgradeIcon(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>& cell, engine::Camera* mapCamera,
                        float scaleMultiplier, const sys::Vector3& setWorldOffset);
    bool IsEnabled() const;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeSelectorToggle> selectorData;
};

// The icon over a producing building.
class MapManager::MapHud::ProductionIcon {
public:
    ProductionIcon(std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> iconCell,
                   std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> iconTransform,
                   std::shared_ptr<Quorvale::Ui::UiDataStorageNodeSelectorToggle> productionActiveToggle)
        : cell(std::move(iconCell)),
          transform(std::move(iconTransform)),
          activeToggle(std::move(productionActiveToggle)) {}
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> transform;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeSelectorToggle> activeToggle;
};

namespace hud_detail {

// The clone of a cell's template node (the node the record names), null when the cell has none.
template <class T>
std::shared_ptr<T> InCell(const Quorvale::Ui::UiDataStorageNodeCell& cell, const std::shared_ptr<T>& templateNode) {
    if (!templateNode) return nullptr;
    return cell.FindNode<T>(templateNode.get());
}

// A building's running productions (the profile makes the list on first use).
inline const Profile::Building::ProductionList& Slots(const Profile::Building& building) {
    return *building.Productions();
}

}  // namespace hud_detail

}  // namespace Fennmoor
