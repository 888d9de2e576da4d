#pragma once
// The chest reveal: the chest flies in from its HUD button and opens, then its building cards come
// one at a time, each counting the cards owned up from the old total with a sound per step and
// filling its level bar; a tap skips to the next card, a tap after the last ends the view. In the
// event mode it shows only building cards and hands over to the rack-up panel when it closes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UiManager.hpp"
#include "game/hud/MapHud.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeAnimate;
class UiDataStorageNodeCell;
class UiDataStorageNodeNumberCountText;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class UiDataPanelChestOpening;
class UiDataStorageNodeSelectorInOutAnimation;

class MapManager::MapHud::ChestOpening : public MapManager::MapHud::Panel {
public:
    static constexpr float CardDelayDuration = 1.0f;
    static constexpr float ChestTranslateDuration = 0.5f;
    static inline const Quorvale::DebugLogging::Category LogCategory{"MapHud.ChestOpening"};

    ChestOpening(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    using Panel::Setup;
    void Setup(MapHud* owner, ChestOpeningMode chestMode, std::shared_ptr<Profile::Chest> chest,
               std::map<std::string, int> cards, const std::string& chestId);
    void Refresh() override;
    void Close() override;
    void OpenStore(Section section) override;
    bool HasStoreRoute() const override { return false; }
    void EnableButton(bool enabled);
    void CycleCards();
    // The root button's tap.
    void OnTap();
    bool Closing() const noexcept { return closing; }

    std::function<void()> completionAction;
    std::shared_ptr<UiDataPanelChestOpening> ChestOpeningData;
    float chestAnimationTimer = 1.0f;
    int cardIndex = 0;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> currentCardCell;
    std::shared_ptr<UiDataStorageNodeSelectorInOutAnimation> currentCardAnimate;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeNumberCountText> ownedTextItem;
    std::map<std::string, int> cardMap;
    std::vector<std::string> buildingIdList;
    std::vector<std::string> buildingCardMapKeys;
    bool updatingNumbers = false;
    float previousNumberOwned = 0.0f;
    float currentNumberOwned = 0.0f;
    float wholeNumber = 1.0f;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeNumberCountText> numberCount;
    int maximumValue = 0;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeAnimate> textAnimation;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeAnimate> barFilledAnimation;
    bool playedAnimationOnce = false;
    ChestOpeningMode mode = ChestOpeningMode::Normal;
    std::string eventChestId;
    int cardLevelPitch = 0;
    ChestType chestType = ChestType::None;

private:
    void OpenChest();
    void ApplyEventColours();
    void ShowCard(const std::string& buildingId);
    void Settle(const std::string& buildingId, int oldTotal, int newTotal, int copies);
    // A card that cannot be shown ends the view instead of leaving it blocked.
    void Abandon(const std::exception& error);
    void PlayClip(const std::string& clip);
    void FinishClosing();
    const Profile::Building* FindBuilding(const std::string& buildingId) const;
    std::shared_ptr<Profile> OwnProfile() const;

    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
    bool completed = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace hud_rewards {
// The UI rarity of a card rarity: uiRarity1..3 of the global row give 0..2, tested in that order;
// none is the invalid-operation error naming the rarity.
int UiRarity(const DataStorageGlobal& globals, Rarity rarity);
}  // namespace hud_rewards

}  // namespace Fennmoor
