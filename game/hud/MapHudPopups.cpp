#include "game/hud/MapHudPopups.hpp"

#include <utility>

#include "framework/ui/nodes/UiInteractionNodes.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

namespace hud_detail {

void StandInPopup::Close() {
    if (closing) return;
    closing = true;
    Panel::Close();
    auto fade = FindDataStorageNode<Animate>("panelFade");
    if (!fade || fade->AnimationLength() <= 0.0f) {
        FinishClosing();
        return;
    }
    auto self = Self();
    auto once = std::make_shared<sys::SubscriptionId>();
    std::weak_ptr<Panel> weak = self;
    *once = fade->reachedStartOfPlaybackEvent.Subscribe([weak, fade, once]() {
        fade->reachedStartOfPlaybackEvent.Unsubscribe(*once);
        if (auto popup = std::static_pointer_cast<StandInPopup>(weak.lock())) popup->FinishClosing();
    });
    fade->SetAnimateState(Animate::State::Backward);
}

void StandInPopup::FinishClosing() {
    MapManager::MapHud* owner = hud;
    auto closed = std::move(closedAction);
    closedAction = nullptr;
    const auto store = storeOnClose;
    Unload(unloadMode, keepHudHidden);
    if (closed) closed();
    if (store && owner) owner->OpenStore(nullptr, *store);
}

void StandInPopup::CloseThenOpenStore(Section section) {
    MapManager::MapHud* owner = hud;
    Close();
    if (owner) owner->OpenStore(nullptr, section);
}

}  // namespace hud_detail

void Hud::StorePanel::Setup(MapHud* owner, std::function<void(StoreResult, std::string, int)> storeCompletion,
                            Section section) {
    Popup::Setup(owner);
    completion = std::move(storeCompletion);
    currentSection = section;
    closedAction = [this]() {
        if (completion) completion(StoreResult::Closed, std::string(), 0);
    };
}

void Hud::PopupSpendPanel::Setup(ReasonsForPurchasing purchaseReason, MapHud* owner, SpendPanelMode spendMode, int hard,
                                 int, int, int, int, const std::string&, const std::string&, const std::string&,
                                 std::function<void(SpendPanelResult)> spendCompletion,
                                 std::function<void(Section)> openStore, int, const std::string&,
                                 const std::string& building) {
    Popup::Setup(owner);
    reason = purchaseReason;
    mode = spendMode;
    hardCost = hard;
    buildingId = building;
    completion = std::move(spendCompletion);
    openStoreAction = std::move(openStore);
}

void Hud::PopupSpendPanel::Close(SpendPanelResult result, std::optional<Section> section,
                                 std::function<void(SpendPanelResult)> closeCompletion,
                                 std::function<void(Section)> openStore) {
    if (hud && hud->popupSpendPanel.get() == this) hud->popupSpendPanel.reset();
    // Without a completion of its own the close reports to the one given at Setup.
    auto report = closeCompletion ? std::move(closeCompletion) : std::exchange(completion, nullptr);
    if (report) report(result);
    if (section) {
        if (openStore)
            closedAction = [openStore, s = *section]() { openStore(s); };
        else
            storeOnClose = section;
    }
    Popup::Close();
}

void Hud::PopupSpendPanel::Close() { Close(SpendPanelResult::Closed, std::nullopt, nullptr, nullptr); }

void Hud::PopupSpendPanelCard::Setup(MapHud* owner, const std::string& building, int count,
                                     std::function<void(SpendCardState, int)> cardCompletion) {
    Popup::Setup(owner);
    buildingId = building;
    available = count;
    completion = std::move(cardCompletion);
}

void Hud::PopupSpendPanelCard::Close(SpendCardState state, std::function<void()> closed) {
    if (hud && hud->popupSpendCardPanel.get() == this) hud->popupSpendCardPanel.reset();
    if (auto done = std::move(completion)) done(state, 0);
    completion = nullptr;
    closedAction = std::move(closed);
    Popup::Close();
}

void Hud::PopupSpendPanelCard::Close() { Close(SpendCardState::Cancelled, nullptr); }

void Hud::ChestOpening::Setup(MapHud* owner, ChestOpeningMode chestMode, std::shared_ptr<Profile::Chest> openedChest,
                              std::map<std::string, int> cards, const std::string& openedChestId) {
    Popup::Setup(owner);
    mode = chestMode;
    chest = std::move(openedChest);
    cardMap = std::move(cards);
    chestId = openedChestId;
    closedAction = [this]() {
        if (completionAction) completionAction();
    };
}

void Hud::PopupChestOpeningPanel::Setup(MapHud* owner, std::function<void(ChestOpeningResult)> completion,
                                        Mode chestMode, int index, const std::string&, int) {
    Popup::Setup(owner);
    completionAction = std::move(completion);
    mode = chestMode;
    chestIndex = index;
}

void Hud::EventRackUpPanel::Setup(MapHud* owner, std::function<void()> completion, const std::string& event,
                                  std::map<std::string, int>, const std::string&, bool, bool) {
    Popup::Setup(owner);
    eventId = event;
    closedAction = std::move(completion);
}

void Hud::LevelUp::Setup(MapHud* owner, int cityLevel, std::function<void()> displayed) {
    Popup::Setup(owner);
    level = cityLevel;
    closedAction = [this]() {
        if (completionAction) completionAction();
    };
    if (displayed) displayed();
}

void Hud::OffersPanel::Setup(MapHud* owner, const Profile::Offer& shownOffer, std::function<void()> completion) {
    Popup::Setup(owner);
    offer = shownOffer;
    closedAction = std::move(completion);
}

void Hud::SocialDecorationPanel::Continue() {
    MapHud* owner = hud;
    auto closed = std::move(closedAction);
    closedAction = [owner, closed]() {
        if (closed) closed();
        if (owner) owner->OpenDecorationMenu(nullptr);
    };
    Close();
}

void Hud::MotdPanel::Setup(MapHud* owner, std::vector<std::shared_ptr<DataStorageMotd>> shown,
                           std::function<void()> completion) {
    Popup::Setup(owner);
    messages = std::move(shown);
    closedAction = std::move(completion);
}

void Hud::FacebookMigration::Setup(MapHud* owner, std::function<void()> continueAction) {
    Popup::Setup(owner);
    closedAction = std::move(continueAction);
}

void Hud::PremiumPrizePanel::Setup(MapHud* owner, const std::string& shownPrizeId, AgeMode ageMode,
                                   std::function<void(PremiumPrizeOperation, std::string, AgeMode)> completion,
                                   bool decoration) {
    Popup::Setup(owner);
    prizeId = shownPrizeId;
    selectedAgeMode = ageMode;
    completionAction = std::move(completion);
    forDecoration = decoration;
}

void Hud::PremiumPrizePanel::Close(PremiumPrizeOperation operation) {
    closedAction = [this, operation, done = completionAction, age = selectedAgeMode]() {
        if (done) done(operation, std::string(), age);
    };
    Popup::Close();
}

void Hud::EventFtuePanel::Setup(MapHud* owner, std::function<void(std::string)> completion, bool tower) {
    Popup::Setup(owner);
    completionAction = std::move(completion);
    fromTower = tower;
}

void Hud::PopupMissionPanel::Setup(MapHud* owner, bool missionCompleted, const std::string& completeMissionId,
                                   const std::string& nextMissionId) {
    Popup::Setup(owner);
    completed = missionCompleted;
    completeId = completeMissionId;
    nextId = nextMissionId;
}

void Hud::PopupNextJunction::Setup(MapHud* owner, PanelState panelState, std::function<void()> completion) {
    Popup::Setup(owner);
    state = panelState;
    closedAction = std::move(completion);
}

void Hud::PopupQuitGame::Setup(MapHud* owner, std::function<void()> completion, DecisionMode decisionMode) {
    Popup::Setup(owner);
    mode = decisionMode;
    closedAction = std::move(completion);
}

void Hud::SocialMenuPanel::Setup(MapHud* owner, std::function<void(std::string)> completion) {
    Popup::Setup(owner);
    completionAction = std::move(completion);
}

void Hud::TowerMenuPanel::Setup(MapHud* owner, std::function<void(std::string)> completion) {
    Popup::Setup(owner);
    completionAction = std::move(completion);
}

void Hud::BuildMenuPanel::Setup(MapHud* owner, std::function<void(std::string, BuildMenuCompletionMode)> completion) {
    Popup::Setup(owner);
    completionAction = std::move(completion);
}

void Hud::DecorationMenuPanel::Setup(MapHud* owner, std::function<void(std::string)> completion) {
    Popup::Setup(owner);
    completionAction = std::move(completion);
}

void Hud::InfoPanel::Setup(MapHud* owner, BuildMenuCompletionMode completionMode) {
    Popup::Setup(owner);
    mode = completionMode;
}

void Hud::PopupDestroyBuilding::Setup(MapHud* owner, std::function<void()> completion,
                                      DestroyBuildingMode destroyMode) {
    Popup::Setup(owner);
    mode = destroyMode;
    closedAction = std::move(completion);
}

}  // namespace Fennmoor
