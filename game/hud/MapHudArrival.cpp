// The on-arrival chain: from the end of the HUD's fade-in on the player's own town, each check may
// show one popup before the next runs; the map counts the player as interacting until the chain
// ends, so the missions and the rate prompt wait behind these popups.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/prefs.hpp"
#include "engine/lang/enum.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "game/common/IFennmoorSocialManager.hpp"
#include "game/common/ILocalNotificationRequest.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/manager/MotdController.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/junction/shared/SharedManager.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Prefs = engine::Preferences;

// Each step captures its successor, so the chain is built from the last step back to the first. It
// runs the other way: migration, rename, event chests, premium prizes, offers, social decorations,
// message of the day, notification request, end. To insert a check, build it between its two
// neighbours and pass it the later one.
void Hud::StartArrivalChain() {
    if (OnboardingGuided()) return;  // the handle stays held for the visit
    // Steps can be called back after the HUD is gone. The weak pointer tells them so without
    // keeping the HUD's token alive, and a step that finds it expired drops the rest of the chain.
    std::weak_ptr<bool> live = alive;
    const auto step = [this, live](auto next) {
        return [this, live, next]() {
            if (live.lock()) next();
        };
    };
    auto end = step([this] { EndArrivalChain(); });
    auto notification = step([this, end] { CheckForNotificationRequest(end); });
    auto motd = step([this, notification] { CheckForMotd(notification); });
    auto social = step([this, motd] { CheckForSocialDecorations(motd); });
    auto offers = step([this, social] { CheckForOffers(social); });
    auto prizes = step([this, offers] { CheckForPremiumPrizes(offers); });
    // This check takes no continuation. When it returns true, prizes is not called, so neither the
    // later steps nor EndArrivalChain run from here.
    auto rewards = step([this, prizes] {
        if (!CheckForEventChests()) prizes();
    });
    auto rename = step([this, rewards] { CheckForTownRename(rewards); });
    CheckForMigration(rename);
}

void Hud::EndArrivalChain() {
    arrivalContinuation = nullptr;
    arrivalHandle.reset();
    if (!arrivalInteraction) return;
    // The member is emptied before Dispose runs, so a nested or repeated call finds nothing held
    // and returns early.
    auto held = std::move(arrivalInteraction);
    arrivalInteraction.reset();
    if (!held->Disposed()) held->Dispose();
}

// Runs one popup of the chain and guarantees that next is called at most once, whether the popup's
// own callback, the stored arrivalContinuation or the load failure path gets there first.
void Hud::ArrivalPopup(const std::function<void(std::function<void()>)>& open, std::function<void()> next) {
    // The flag is shared because std::function copies its target: the copy given to open and the
    // one in arrivalContinuation must see the same value.
    auto done = std::make_shared<bool>(false);
    std::weak_ptr<bool> live = alive;
    auto once = [this, live, done, next = std::move(next)]() {
        if (*done) return;
        *done = true;
        // The members are cleared before next, which may open another popup and store its own
        // values there. Next is called even when the HUD is gone, so a continuation passed in must
        // do its own liveness check.
        if (live.lock()) {
            arrivalContinuation = nullptr;
            arrivalHandle.reset();
        }
        if (next) next();
    };
    arrivalContinuation = once;
    arrivalHandle.reset();
    // A failure left over from an earlier popup would otherwise skip this one.
    arrivalLoadFailed = false;
    const std::size_t before = panelHandleList.size();
    arrivalOpening = true;
    open(once);
    arrivalOpening = false;
    // The failure was raised while open ran. Continuing here keeps a popup that never appeared
    // from stalling the chain; if open already called once, this does nothing.
    if (arrivalLoadFailed) {
        arrivalLoadFailed = false;
        once();
        return;
    }
    // Growth of the list shows that open added a panel: with 2 before and 3 after, the last one is
    // taken. If the popup already finished inside open, the last panel may belong to a later step,
    // so it is left alone.
    if (!*done && panelHandleList.size() > before) arrivalHandle = panelHandleList.back();
}

bool Hud::CheckForMigration(std::function<void()> continueAction) {
    auto* social = SocialManager();
    const bool facebook = social && social->isTryingToMigrateFacebook;
    const bool gameCenter = social && social->isTryingToMigrateGameCenter;
    // Both requests are cleared once read, so a later arrival does not repeat the popup unless
    // they are set again. If both were set, one popup opens, with facebook true.
    if (social) {
        social->isTryingToMigrateGameCenter = false;
        social->isTryingToMigrateFacebook = false;
    }
    if (!facebook && !gameCenter) {
        continueAction();
        return false;
    }
    ArrivalPopup([this, facebook](std::function<void()> next) { OpenMigration(facebook, std::move(next)); },
                 std::move(continueAction));
    return true;
}

bool Hud::CheckForTownRename(std::function<void()> completionAction) {
    // A stored value of 0 counts as not yet checked. Before onboarding is complete the check
    // passes without setting its key, so the rename can still be offered on a later arrival.
    if ((Prefs::HasKey(CheckedForRenameKey) && Prefs::GetInt(CheckedForRenameKey) > 0) ||
        !Prefs::HasKey(OnboardingCompleteKey)) {
        completionAction();
        return false;
    }
    Prefs::SetInt(CheckedForRenameKey, 1);
    ArrivalPopup([this](std::function<void()> next) { OpenNameTown(std::move(next)); }, std::move(completionAction));
    return true;
}

// Returns true when it has taken over the screen with the prize sequence or the tower menu, and
// false when the chain should go on.
bool Hud::CheckForEventChests() {
    const auto profile = PlayerProfile();
    auto* accessor = GameSession();
    const auto& pack = profile ? profile->EventCards : nullptr;
    if (!pack || !accessor || !pack->eventId || pack->eventId->empty() || !pack->cardMapList ||
        pack->cardMapList->empty())
        return false;
    const std::string eventId = *pack->eventId;
    if (accessor->CanAwardEventPrizes()) {
        // Only the first entry of the card list is awarded. Its cards and id are copied, so the
        // callback does not depend on the profile's list still holding them.
        const auto first = pack->cardMapList->front();
        std::map<std::string, int> cards;
        if (first && first->cardMap)
            for (const auto& entry : *first->cardMap) cards[entry.Key] = entry.Value;
        const std::string packId = first ? first->packId : std::string();
        std::weak_ptr<bool> live = alive;
        HideHud(MapHudHideMode::Quick);
        OpenEventRackUp(
            cards, packId, eventId,
            [this, live, cards, packId, eventId]() {
                if (!live.lock()) return;
                auto* data = DataManager();
                const auto row = data->EventCardPackMap()[packId];
                const auto owner = PlayerProfile();
                Prefs::SetInt(PreviousEventScoreKey, owner ? owner->GetCurrency(eventId) : 0);
                OpenEventChest(0, row->prizeId, std::string(sys::EnumName(row->chestType)));
                OpenEventChest(cards, packId, [this, live]() {
                    // The scene restarts only when no reward ids remain; otherwise this callback
                    // leaves the scene as it is.
                    if (!live.lock() || !rewardIds.empty()) return;
                    if (auto* scenes = Map() ? Map()->SceneManager() : nullptr)
                        scenes->LoadScene(SharedManager::RestartScene);
                });
            },
            false, false);
        return true;
    }
    if (accessor->EventActive()) {
        Prefs::SetString(WhichMenuKey, "InPrizeMenu");
        OpenTowerMenu(nullptr);
        return true;
    }
    return false;
}

void Hud::CheckForPremiumPrizes(std::function<void()> completionAction) {
    ShowNextPremiumPrize(std::make_shared<std::vector<std::string>>(), std::move(completionAction));
}

// Shows one prize, then calls itself from the popup's continuation, reading the profile's list
// afresh each round. With prizes A and B, the first round shows A, the second skips A and shows B,
// and the third finds none and completes. Repeated ids are shown once.
void Hud::ShowNextPremiumPrize(std::shared_ptr<std::vector<std::string>> shown, std::function<void()> completionAction) {
    const auto profile = PlayerProfile();
    const auto& list = profile ? profile->PremiumPrizeList : nullptr;
    // The first listed prize not shown yet: a prize its popup left in the list is not offered again.
    std::string prizeId;
    bool found = false;
    if (list)
        for (const auto& prize : *list) {
            if (!prize || std::find(shown->begin(), shown->end(), prize->prizeId) != shown->end()) continue;
            prizeId = prize->prizeId;
            found = true;
            break;
        }
    if (!found) {
        completionAction();
        return;
    }
    // Recorded before the popup opens, so a prize that fails to load is passed over in the next
    // round instead of being retried forever.
    shown->push_back(prizeId);
    std::weak_ptr<bool> live = alive;
    ArrivalPopup(
        [this, prizeId](std::function<void()> next) {
            OpenPremiumPrize(
                prizeId, AgeMode::Confirm,
                [next](PremiumPrizeOperation, std::string, AgeMode) {
                    if (next) next();
                },
                false);
        },
        [this, live, shown, completionAction]() {
            if (live.lock()) ShowNextPremiumPrize(shown, completionAction);
        });
}

void Hud::CheckForOffers(std::function<void()> completionAction) {
    const auto profile = PlayerProfile();
    const auto offer = profile ? profile->CurrentOffer() : nullptr;
    // An offer the data does not know is no offer (OfferEndTime says so once).
    if (!offer || Prefs::HasKey(SeenOfferKeyPrefix + offer->offerId) || !OfferEndTime(profile)) {
        completionAction();
        return;
    }
    // The key includes the offer id, so a different offer gets its own popup. It is set before
    // opening, so a popup that fails to load still counts as seen.
    Prefs::SetInt(SeenOfferKeyPrefix + offer->offerId, 1);
    const Profile::Offer shown = *offer;
    ArrivalPopup([this, shown](std::function<void()> next) { OpenOffers(shown, std::move(next)); },
                 std::move(completionAction));
}

void Hud::CheckForSocialDecorations(std::function<void()> completionAction) {
    const auto profile = PlayerProfile();
    auto* data = DataManager();
    int unlock = 0;
    // A feature the data gives no unlock level is not unlocked.
    const bool known = data && data->UnlockLevels().TryGetValue("Social Decorations", unlock);
    // The seen key is untouched while the city level is too low. With an unlock level of 8, a
    // level 5 city passes on, and an arrival at level 8 shows the popup once.
    if (!known || !profile || profile->CityLevel() < unlock || Prefs::HasKey(SeenSocialDecorationKey)) {
        completionAction();
        return;
    }
    Prefs::SetInt(SeenSocialDecorationKey, 1);
    ArrivalPopup([this](std::function<void()> next) { OpenSocialDecoration(std::move(next)); },
                 std::move(completionAction));
}

// Unlike the other checks, this accepts an empty completionAction; the popup then opens outside
// ArrivalPopup and leaves the chain's members alone.
bool Hud::CheckForMotd(std::function<void()> completionAction) {
    auto* data = DataManager();
    auto* motd = data ? data->MotdController() : nullptr;
    auto* session = Session();
    MotdController::MessageList due;
    if (Map() && !Map()->motdDisabled && motd && session) {
        const auto profile = PlayerProfile();
        std::optional<MotdController::LiveEvent> live;
        if (profile && profile->EventData)
            live = MotdController::LiveEvent{profile->EventData->eventId, profile->EventData->startTime,
                                             profile->EventData->endTime};
        due = motd->GetActiveMessageList(session->CurrentTime(), live);
    }
    if (due.empty()) {
        if (completionAction) completionAction();
        return false;
    }
    // Marked on opening: a popup that never loads does not come back the same day.
    for (const auto& shown : MotdController::ShownMessages(due))
        if (shown) MotdController::MarkSeen(*shown);
    if (completionAction)
        ArrivalPopup([this, due](std::function<void()> next) { OpenMotd(due, std::move(next)); },
                     std::move(completionAction));
    else
        OpenMotd(due, nullptr);
    return true;
}

void Hud::CheckForNotificationRequest(std::function<void()> completionAction) {
    auto* owner = Map() ? Map()->Initialiser() : nullptr;
    auto* notifications = owner ? Quorvale::ManagerBinding<ILocalNotificationRequest>::Get(*owner) : nullptr;
    if (!notifications) {
        completionAction();
        return;
    }
    // The manager receives the continuation directly, without ArrivalPopup's once-only guard, and
    // the chain ends when it calls back.
    notifications->CheckForNotificationRequest(completionAction);
}

}  // namespace Fennmoor
