#pragma once
// The building information panel: one building type's rarity, levels, cards, next-level cost and
// time, hourly rate and capacity with the next level's gain, the vehicles its level brings, its
// affinities and a 3D view, with the upgrade. The panel never upgrades itself: it hands the type
// to the opener's completion.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/records/Rarity.hpp"
#include "game/hud/MapHud.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

class MapManager::MapHud::InfoPanel : public MapManager::MapHud::Panel {
public:
    using Completion = std::function<void(std::string, BuildMenuCompletionMode)>;

    InfoPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);
    ~InfoPanel() override;

    // What the opener does before Setup: the close button (a close, then `quit`), the opening
    // swipe and fade, and the 3D view once the swipe ends.
    void Open(std::function<void()> quit);
    using Panel::Setup;
    void Setup(MapHud* owner, BuildMenuCompletionMode completionMode);
    // The construction timer hides under two seconds.
    void Refresh() override;
    void Close() override { Close(std::nullopt); }
    void Close(std::optional<Section> storeSection);
    void OpenStore(Section section) override { Close(section); }

    void SetupCosts(const Profile::Building* building);
    void SetupAdvert(const Profile::Building* building, int level);
    void AddVehicles(const Profile::Building* building, int level);
    void AddAffinities(const Profile::Building* building);
    void SetupBuildingPrefab(int level);
    void SetupRates(int level);
    int ProductionRatePerHour(int productionRate) const;
    // The vehicles of the type's level, in the level's order, less those of the level below
    // (none below level 0) when `newOnly`.
    std::vector<std::string> LevelVehicles(int level, bool newOnly) const;
    // The building ids an affinity list stands for, each once, in the order first reached.
    std::vector<std::string> AffinityBuildings() const;

    Completion completionAction;
    std::string buildingId;
    Rarity rarity = Rarity::Common;
    std::shared_ptr<UiDataPanelInfoPanel> InfoPanelData;

private:
    void Confirm();
    void Upgrade();
    GameSessionManager::IGameSessionAccessor& Accessor() const;
    const Profile::Building* Upgradable() const;
    int PlayerSoft() const;
    // The cost queries answer only for a level below the class's last (a type never owned: level 1).
    bool HasNextLevel() const;

    BuildMenuCompletionMode mode = BuildMenuCompletionMode::Default;
    std::shared_ptr<Profile::Building> building_;
    int level_ = 0;
    bool closing = false;
};

}  // namespace Fennmoor
