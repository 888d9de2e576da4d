// The HUD's openers of the chest reveal, the chest confirmation popup and the event rack-up: each
// loads its scene through LoadPanel and sets the panel up in the load's completion.
#include <map>
#include <memory>
#include <string>

#include "game/hud/MapHud.hpp"
#include "game/hud/MapHudPopups.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;

namespace {
// The normal, received, event, purchased and offer reveals share this one scene; the mode and the
// ids passed to Setup tell them apart.
constexpr const char* kChestOpeningScene = "uiscene_chest_opening";

// Callers give either a chest or a card map and leave the other null or empty. The arguments are
// captured by value because the panel is set up in a load callback that may outlive this call.
void OpenReveal(Hud& hud, Hud::ChestOpeningMode mode, std::shared_ptr<Profile::Chest> chest,
                std::map<std::string, int> cardMap, std::string chestId, std::function<void()> completion) {
    hud.HideHud(MapHudHideMode::Quick);
    // Captured as a raw pointer, so the HUD has to outlive the pending load.
    Hud* self = &hud;
    hud.LoadPanel<Hud::ChestOpening>(
        kChestOpeningScene,
        std::function<void(std::shared_ptr<Hud::ChestOpening>)>(
            [self, mode, chest, cardMap, chestId, completion](std::shared_ptr<Hud::ChestOpening> panel) {
                // Assigned before Setup, so the callback is already in place for whatever Setup
                // starts.
                panel->completionAction = completion;
                panel->Setup(self, mode, chest, cardMap, chestId);
            }),
        nullptr, nullptr);
}

// The three confirmation popups differ in scene and mode but share one panel class. Which of
// index, id and cost matters depends on the mode, and the openers below pass 0 or an empty id for
// the rest.
void OpenConfirmation(Hud& hud, const char* scene, std::function<void(Hud::ChestOpeningResult)> completion,
                      Hud::PopupChestOpeningPanel::Mode mode, int index, std::string id, int cost) {
    hud.HideHud(MapHudHideMode::Quick);
    Hud* self = &hud;
    hud.LoadPanel<Hud::PopupChestOpeningPanel>(
        scene,
        std::function<void(std::shared_ptr<Hud::PopupChestOpeningPanel>)>(
            [self, completion, mode, index, id, cost](std::shared_ptr<Hud::PopupChestOpeningPanel> panel) {
                panel->Setup(self, completion, mode, index, id, cost);
            }),
        nullptr, nullptr);
}
}  // namespace

void Hud::OpenChestOpening(std::shared_ptr<Profile::Chest> chest, std::function<void()> completion) {
    OpenReveal(*this, ChestOpeningMode::Normal, std::move(chest), {}, std::string(), std::move(completion));
}

void Hud::OpenReceivedChest(std::map<std::string, int> cardMap, ChestOpeningMode mode, std::function<void()> completion) {
    OpenReveal(*this, mode, nullptr, std::move(cardMap), std::string(), std::move(completion));
}

// Copies the profile's counts into a plain map and forwards to the overload above. Null cards give
// an empty map, and the reveal is still opened; a key met twice would keep its last value, not the
// sum.
void Hud::OpenReceivedChest(std::shared_ptr<Profile::CardCounts> cards, ChestOpeningMode mode,
                            std::function<void()> completion) {
    std::map<std::string, int> cardMap;
    if (cards)
        for (const auto& entry : *cards) cardMap[entry.Key] = entry.Value;
    OpenReceivedChest(std::move(cardMap), mode, std::move(completion));
}

void Hud::OpenEventChest(std::map<std::string, int> cardMap, const std::string& eventChestId,
                         std::function<void()> completion) {
    OpenReveal(*this, ChestOpeningMode::Event, nullptr, std::move(cardMap), eventChestId, std::move(completion));
}

void Hud::OpenPurchasedChest(std::map<std::string, int> cardMap, const std::string& chestId,
                             std::function<void()> completion) {
    OpenReveal(*this, ChestOpeningMode::Purchased, nullptr, std::move(cardMap), chestId, std::move(completion));
}

void Hud::OpenOfferChest(std::map<std::string, int> cardMap, std::function<void()> completion) {
    OpenReveal(*this, ChestOpeningMode::Offer, nullptr, std::move(cardMap), std::string(), std::move(completion));
}

// The 0 passed as cost is not the price: in Open mode the popup asks the session for the unlock
// cost of this slot.
void Hud::OpenPopupChestOpening(std::function<void(ChestOpeningResult)> completion, int chestIndex) {
    OpenConfirmation(*this, "uiscene_small_popup_chest_opening", std::move(completion),
                     PopupChestOpeningPanel::Mode::Open, chestIndex, std::string(), 0);
}

// The price is fixed here for the popup's lifetime, and the slot index 0 goes unread in Purchase
// mode.
void Hud::OpenPopupBuyChest(const std::string& id, int hardCost, std::function<void(ChestOpeningResult)> completion) {
    OpenConfirmation(*this, "uiscene_small_popup_buy_chest", std::move(completion),
                     PopupChestOpeningPanel::Mode::Purchase, 0, id, hardCost);
}

// Event mode has no price, so the popup's cost stays 0; the prize id and the player's city level
// together select the pack shown.
void Hud::OpenPopupEventChest(std::function<void(ChestOpeningResult)> completion, const std::string& prizeId) {
    OpenConfirmation(*this, "uiscene_small_popup_event_chest", std::move(completion),
                     PopupChestOpeningPanel::Mode::Event, 0, prizeId, 0);
}

void Hud::OpenEventRackUp(std::map<std::string, int> cardMap, const std::string& eventChestId, const std::string& eventId,
                          std::function<void()> completion, bool openedChest, bool leagueReward) {
    // Over the view it follows: the HUD stays as it is.
    MapHud* self = this;
    LoadPanel<EventRackUpPanel>(
        "uiscene_event_win",
        std::function<void(std::shared_ptr<EventRackUpPanel>)>(
            [self, cardMap, eventChestId, eventId, completion, openedChest,
             leagueReward](std::shared_ptr<EventRackUpPanel> panel) {
                // Setup takes the event id before the card map and the chest id after it, unlike
                // this opener's own parameters. Both ids are strings, so swapping them would still
                // compile.
                panel->Setup(self, completion, eventId, cardMap, eventChestId, openedChest, leagueReward);
            }),
        nullptr, nullptr);
}

}  // namespace Fennmoor
