#pragma once
// The achievements panel: one cell a type, with the stages collected as stars, the current
// stage's progress, target and reward, and a collect button once the stage is reached. A claim
// goes through the session's claim command and plays the star it earned.
#include <map>
#include <memory>
#include <vector>

#include "engine/lang/event.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeCell;
class UiDataStorageNodeList;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class UiDataPanelAchievementMenu;

// The panel listens to the claims as the notification listener its panel base is.
class MapManager::MapHud::AchievementPanel : public MapManager::MapHud::Panel {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"MapHud AchievementPanel"};
    static inline const char* const LocalisationSheet = "achievements";
    static constexpr int ColumnCount = 1;

    class AchievementCell {
    public:
        explicit AchievementCell(AchievementType cellType) : Type(cellType) {}
        AchievementType Type;
        sys::Event<AchievementType> PressedAction;
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
        void CollectButtonPressed() { PressedAction.Raise(Type); }
    };

    using Panel::Panel;
    using Panel::Setup;
    ~AchievementPanel() override;
    void Setup(MapHud* owner) override;
    void Refresh() override {}
    void OpenStore(Section section) override;
    void Close() override;
    void Claim(AchievementType type);

    std::shared_ptr<UiDataPanelAchievementMenu> AchievementPanelData;
    std::map<AchievementType, std::shared_ptr<AchievementCell>> achievementCells;
    std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList>> rowList;

private:
    IAchievementManager* AchievementManager() const;
    void InitialiseCell(AchievementType type, bool animateStars, bool withCollectAction);
    void AnimateStar(AchievementType type);
    engine::Ref<MapManager> listeningOn;
    bool closing = false;
};

}  // namespace Fennmoor
