// The chest bar: one slot per chest of the profile's list, only one chest opening at a time; a
// tap starts a chest's timer, offers to finish the opening chest for hard currency, or reveals a
// finished chest. The event chest's claim is here too.
#include <memory>
#include <string>

#include "engine/core/time/runtime.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using ChestState = selector_states::ChestUnlock;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using hud_detail::InCell;
using panels_detail::OnceAt;

namespace {
// A null profile and a profile without a list both count as 0, so the loops built on this count do
// not run and the list is not dereferenced.
int ChestCount(const std::shared_ptr<Profile>& profile) {
    return profile && profile->ChestList ? static_cast<int>(profile->ChestList->size()) : 0;
}

// The number of slots comes from the global settings and is independent of how many chests the
// player holds. Without data it is 0, and PopulateChests then builds no cells.
int SlotCount(Fennmoor::DataManager* data) {
    const auto& globals = data ? data->Globals() : nullptr;
    return globals ? globals->maximumChestCount : 0;
}

Quorvale::Localisation::LocalisationString ChestCaption(const char* shortKey) {
    return Quorvale::Localisation::LocalisationString(Hud::GetLocalisationKey(shortKey));
}

// Returns null for an index outside the list. The range test also covers a null profile or list,
// because ChestCount is then 0 and no index passes.
std::shared_ptr<Profile::Chest> ChestAt(const std::shared_ptr<Profile>& profile, int index) {
    if (index < 0 || index >= ChestCount(profile)) return nullptr;
    return (*profile->ChestList)[static_cast<std::size_t>(index)];
}

}  // namespace

void Hud::PopulateChests() {
    // Clearing first lets the method run again for a new panel without keeping cells of the old
    // one. If the panel is missing, the list stays empty and the refresh methods have no cells to
    // draw.
    chestCellList.clear();
    if (!panelData || !panelData->chestList || !panel) return;
    auto& data = *panelData;
    std::weak_ptr<bool> live = alive;
    const int slots = SlotCount(DataManager());
    for (int i = 0; i < slots; ++i) {
        auto cell = UiManagerBase()->CloneListElement<Cell>(*panel, *data.chestList, std::to_string(i), false);
        // A failed clone throws instead of being skipped. Cell i must show chest i, and leaving
        // one out would shift all later cells against the profile's list and against the index
        // their buttons captured.
        if (!cell) throw sys::NullReferenceException();
        if (auto button = InCell(*cell, data.chestButton)) {
            // The button lives inside the cell and holds this callback, so a strong pointer to the
            // cell would form a cycle and keep both alive.
            std::weak_ptr<Cell> weakCell = cell;
            button->pressedAction.Subscribe([this, live, weakCell, i]() {
                auto pressed = weakCell.lock();
                if (live.lock() && pressed) OnChestPressed(*pressed, i);
            });
        }
        chestCellList.push_back(cell);
    }
}

void Hud::RefreshChests() {
    if (!panelData) return;
    auto& data = *panelData;
    auto* accessor = GameSession();
    const auto profile = PlayerProfile();
    // Without a game session the chest count is taken as 0, so the first two loops are skipped and
    // the last one draws each slot as empty.
    const int chests = accessor ? ChestCount(profile) : 0;
    const int slots = static_cast<int>(chestCellList.size());
    bool anyOpening = false;
    // All chests are checked before one is drawn, because the look of a waiting chest depends on
    // chests later in the list. If just chest 2 of three is opening, chests 0 and 1 must already
    // be drawn Inactive.
    for (int i = 0; i < chests; ++i) anyOpening = anyOpening || accessor->IsChestOpening(i);
    const ChestState waiting = anyOpening ? ChestState::Inactive : ChestState::Selectable;
    for (int i = 0; i < chests && i < slots; ++i) {
        Cell& cell = *chestCellList[static_cast<std::size_t>(i)];
        auto timer = InCell(cell, data.chestTimer);
        auto caption = InCell(cell, data.chestProgressText);
        auto state = InCell(cell, data.chestUnlockSelector);
        // A finished chest still counts as opening, so this case must come before the plain
        // opening one or Ready would never show. It also keeps the other chests Inactive until it
        // has been opened.
        if (accessor->IsChestOpening(i) && accessor->IsChestReady(i)) {
            if (timer) timer->ClearEndTime();
            if (caption) caption->text.SetValue(ChestCaption("chest_ready"));
            if (state) state->SetCurrentState(ChestState::Ready);
        } else if (accessor->IsChestOpening(i)) {
            if (timer) timer->SetEndTime(accessor->GetChestOpenTime(i));
            if (caption) caption->text.SetValue(ChestCaption("chest_open"));
            if (state) state->SetCurrentState(ChestState::Opening);
            if (auto cost = InCell(cell, data.chestHardCurrency))
                cost->text.SetValue(std::to_string(accessor->GetChestUnlockCost(i)));
        } else {
            // A waiting chest has no end time yet, so its timer shows the full duration. An
            // opening chest counts down to a fixed end time instead.
            if (timer) timer->SetDuration((*profile->ChestList)[static_cast<std::size_t>(i)]->duration);
            if (caption) caption->text.SetValue(ChestCaption("chest_open"));
            if (state) state->SetCurrentState(waiting);
            if (data.chestNotificationText) data.chestNotificationText->text.SetValue(ChestCaption("chest_notification"));
        }
        SetupChest(cell, i);
    }
    if (data.chestNotification) data.chestNotification->SetCurrentState(chests >= 1 && !anyOpening ? Toggle::On : Toggle::Off);
    // Slots beyond the last chest are drawn empty: with 4 slots and 2 chests these are slots 2 and
    // 3. With more chests than slots the loop does not run.
    for (int i = chests; i < slots; ++i) {
        Cell& cell = *chestCellList[static_cast<std::size_t>(i)];
        if (auto state = InCell(cell, data.chestUnlockSelector)) state->SetCurrentState(ChestState::Empty);
        SetupChest(cell, i);
    }
}

void Hud::SetupChest(Cell& cell, int index) {
    if (!panelData) return;
    auto& data = *panelData;
    auto* accessor = GameSession();
    // RefreshChests calls this for empty slots too. Their index is not below the chest count, so
    // the image is left alone and just the flip is put in its end state.
    if (accessor && index < ChestCount(PlayerProfile())) {
        if (auto image = InCell(cell, data.chestImage)) {
            const std::string packId = accessor->GetChestPackId(index);
            auto* dataManager = DataManager();
            std::shared_ptr<DataStorageCardPack> pack;
            // A chest whose pack has no data row stops the refresh with an exception that names
            // the pack, since neither rank nor image can be found without it.
            if (dataManager == nullptr || !dataManager->CardPackMap().TryGetValue(packId, pack) || !pack)
                throw sys::KeyNotFoundException("The chest's card pack " + packId + " has no data row");
            std::string rank = sys::EnumToString(pack->rank);
            for (char& c : rank) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            image->imageReference.SetValue(GetChestReference(packId, rank));
        }
    }
    if (auto flip = InCell(cell, data.chestFlipAnimate)) flip->SetAnimateState(Animate::State::End);
}

void Hud::UpdateChests() {
    // While the time scale is zero the timers are not updated. A timer that runs out in the
    // meantime is noticed on the first update after time moves again.
    if (!panelData || engine::Time::timeScale() <= 0.0) return;
    auto* accessor = GameSession();
    if (accessor == nullptr) return;
    const int chests = ChestCount(PlayerProfile());
    const int now = static_cast<int>(accessor->CurrentTime());
    bool ranOut = false;
    for (int i = 0; i < chests && i < static_cast<int>(chestCellList.size()); ++i)
        if (auto timer = InCell(*chestCellList[static_cast<std::size_t>(i)], panelData->chestTimer))
            ranOut = timer->UpdateTimer(now) || ranOut;
    if (ranOut) RefreshChests();
}

void Hud::OnChestPressed(Cell& cell, int index) {
    auto* accessor = GameSession();
    const auto profile = PlayerProfile();
    if (accessor == nullptr || index >= ChestCount(profile)) return;
    const bool opening = accessor->IsChestOpening(index);
    // A press acts at once in two cases: the pressed chest is opening and costs 0 to finish, or no
    // chest is opening and this one can start. If it is opening at a cost of 12, the popup below
    // is used instead.
    const bool freeToAct = (opening && accessor->GetChestUnlockCost(index) == 0) || accessor->ChestOpeningCount() == 0;
    if (freeToAct) {
        // Its time has run out: the reveal shows the chest the command then opens.
        if (opening) OpenChestOpening(ChestAt(profile, index), nullptr);
        // The second argument is the chest's state before the press: false starts the timer of a
        // waiting chest, true opens one whose time has run out.
        OpenChest(index, opening);
        if (auto flip = panelData ? InCell(cell, panelData->chestFlipAnimate) : nullptr) {
            std::weak_ptr<Animate> weak = flip;
            // The flip runs in three steps: backward, then forward once it arrives, then the end
            // state. Each listener is attached before its movement starts so that the arrival is
            // not missed.
            OnceAt(flip, false, [weak]() {
                auto node = weak.lock();
                if (!node) return;
                OnceAt(node, true, [weak]() {
                    if (auto again = weak.lock()) again->SetAnimateState(Animate::State::End);
                });
                node->SetAnimateState(Animate::State::Forward);
            });
            flip->SetAnimateState(Animate::State::Backward);
        }
        return;
    }
    int target = -1;
    if (opening) {
        target = index;
    } else {
        const int slots = SlotCount(DataManager());
        // A press on a waiting chest offers to finish the one that blocks it: with chest 0
        // opening, pressing chest 2 opens the popup for chest 0. The search stops at the first
        // match and looks just at chests that have a slot.
        for (int i = 0; i < slots && i < ChestCount(profile) && target < 0; ++i)
            if (accessor->IsChestOpening(i)) target = i;
    }
    if (target < 0) return;
    std::weak_ptr<bool> live = alive;
    OpenPopupChestOpening(
        [this, live, target](ChestOpeningResult result) {
            if (!live.lock() || result != ChestOpeningResult::Success) return;
            // The profile is fetched anew because the popup may have been open for a while. The
            // reveal gets the chest before the command is sent, while the index still names it.
            OpenChestOpening(ChestAt(PlayerProfile(), target), nullptr);
            OpenChest(target, true);
        },
        target);
}

// Just sends the command and changes nothing in the HUD. The bar is redrawn through
// OnOpenChestAction when the resulting action is reported.
void Hud::OpenChest(int index, bool instant) {
    auto* session = Session();
    if (session == nullptr) throw sys::InvalidOperationException("The HUD has no game session to send to");
    auto command = session->CreateCommand<Common::OpenChestCommand>();
    command->index = index;
    command->instant = instant;
    session->SendMessage(command);
}

void Hud::OnOpenChestAction(const Common::OpenChestAction& action) {
    // The redraw waits for the After notification, since RefreshChests reads the session and would
    // otherwise draw the state from before the action.
    if (action.mode == Common::ActionNotification::Mode::After) RefreshChests();
}

void Hud::OpenEventChest(int index, const std::string& prizeId, const std::string& cardRank) {
    auto* session = Session();
    if (session == nullptr) throw sys::InvalidOperationException("The HUD has no game session to send to");
    auto command = session->CreateCommand<Common::OpenEventChestCommand>();
    command->index = index;
    session->SendMessage(command);
    const auto profile = PlayerProfile();
    const std::string eventId =
        profile && profile->EventCards && profile->EventCards->eventId ? *profile->EventCards->eventId : "";
    // Without an event id the score is 0, and the prize notification is still sent with it. The
    // score is read after the command has gone out.
    const int score = profile && !eventId.empty() ? profile->GetCurrency(eventId) : 0;
    if (Map()) Map()->Trigger(Quorvale::NotificationEventPrizeEarned(prizeId, cardRank, score));
}

}  // namespace Fennmoor
