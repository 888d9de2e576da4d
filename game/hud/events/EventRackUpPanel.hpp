#pragma once
// The rewards of one event chest, one 3D model at a time: before the chest is opened only the
// chest itself, after chest opening each of its rewards that is a prize of the event. The last
// press of the second stage places the last reward, a decoration, on the town's grid, or for a
// league reward after the event loads the restart scene.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "game/hud/MapHud.hpp"

namespace engine {
class SceneObject;
}

namespace Fennmoor {

class UiDataPanelEventWin;

class MapManager::MapHud::EventRackUpPanel : public MapManager::MapHud::Panel {
public:
    static inline const char* const RewardNodeTag = "RewardNode";
    static constexpr int RewardLayer = 11;
    // The largest side of a shown model's box, in units.
    static constexpr float ModelSize = 5.0f;

    EventRackUpPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    void Setup(MapHud* owner, std::function<void()> completion, const std::string& event,
               std::map<std::string, int> cardMap, const std::string& chestId, bool chestOpened, bool isLeagueReward);
    void InitialiseRewardCell(const std::string& rewardId);
    void Continue();
    void Refresh() override {}
    void Close() override;
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }

    // The rewards of the card map that are prizes of the event, in the map's order: a key once per
    // tier prize that gives it, then once per league prize.
    static std::vector<std::string> PrizeRewards(Fennmoor::DataManager& data, const std::map<std::string, int>& cardMap,
                                                 bool& tierReward);
    // The scale that makes the model's renderers' box ModelSize on its largest side; 1 without renderers.
    static float ModelScale(const engine::SceneObject& model);

    std::shared_ptr<UiDataPanelEventWin> EventRackUpPanelData;
    std::string eventId;
    std::string eventChestId;
    bool openedChest = false;
    bool leagueReward = false;
    int rewardIndex = 0;
    engine::Ref<engine::SceneObject> rotationNode;
    // The model shown now, removed before the next one is shown.
    engine::Ref<engine::SceneObject> shownModel;
    std::function<void()> completionAction;

private:
    engine::SceneObject* Display() const;
    void ShowDisplay(bool on) const;
    static void PlaceDecorationFor(MapHud* owner, const std::string& decorationId);
    bool KnownPack() const;

    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor
