#pragma once
// The city level-up panel: the new level, then one card a second for every building the level
// unlocks and every junction that can now be unlocked; a tap closes it unless a junction unlock
// animation is loading or playing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeCell;
}

namespace Fennmoor {

class UiDataPanelLevelUp;

class MapManager::MapHud::LevelUp : public MapManager::MapHud::Panel {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"MapHud.LevelUp"};

    struct Card {
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
        float delayDuration = 0.0f;
        float delayTimer = 0.0f;
    };

    LevelUp(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    void Setup(MapHud* owner, int cityLevel, std::function<void()> displayedAction);
    std::vector<std::string> GetUnlockedCards(int previousLevel, int cityLevel) const;
    void Refresh() override;
    void Close() override;
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    bool Closing() const noexcept { return closing; }

    std::function<void()> completionAction;
    std::shared_ptr<UiDataPanelLevelUp> LevelUpData;
    std::vector<Card> cardList;
    int level = 0;

private:
    void BuildCards(const std::vector<std::string>& buildings);
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> AddCard(float delay);
    void FinishClosing();

    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
    bool finished = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
