#pragma once
// The production panel beside a selected building: its resources to start, the running slot to
// collect or finish early, and the detail popup of one resource. The HUD holds at most one
// (MapManager::MapHud::OpenProduction).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/hud/MapHud.hpp"

namespace Fennmoor {

class UiDataPanelProduction;

class MapManager::MapHud::ProductionPanel : public MapManager::MapHud::Panel {
public:
    using Slot = selector_states::Production;

    ProductionPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    void Setup(MapHud* owner) override;
    void Populate(const std::shared_ptr<Profile::Building>& building);
    void Refresh() override;
    void Close() override;
    // Store requests must not reach this panel.
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    void ClosePopup();
    void OnAddProduction(const std::shared_ptr<Profile::Building>& building, const std::string& resourceId);
    void DisplayPopup(const std::shared_ptr<Profile::Building>& building, const std::string& resourceId, Slot slot,
                      const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& slotTransform);
    bool CheckValidUiTapOnChild(const Quorvale::Ui::TouchedObjectInfo& info);
    // The HUD forwards the session's finish actions while the panel listens.
    void OnFinishBuildingProduction(
        const GameSessionManager::GameSessionCommon::FinishBuildingProductionAction& action);

    bool BlockerEnabled() const;
    void SetBlockerEnabled(bool value);
    Slot CurrentPopupSlot() const;
    bool PopupOpen() const { return CurrentPopupSlot() != Slot::None; }
    bool Closing() const noexcept { return closing; }

    std::shared_ptr<UiDataPanelProduction> ProductionPanelData;
    bool showingSpendDialog = false;
    std::function<void()> refreshSlotAction;
    bool listeningToFinish = false;

private:
    void PressResource(const std::shared_ptr<Profile::Building>& building, const std::string& resourceId, Slot slot,
                       const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform);
    void PressSlot(const std::shared_ptr<Profile::Building>& building);
    void RefreshSlotCost(const std::shared_ptr<Profile::Building>& building);
    std::string ResourceKey(const std::string& resourceId) const;

    bool closing = false;
    std::string popupResource;
    // The slot cost's configured prefix, restored when the cost is above 0 again.
    std::optional<std::string> slotCostPrefix;
    bool slotCostPrefixKept = false;
};

}  // namespace Fennmoor
