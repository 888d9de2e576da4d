// The HUD's popup openers and the popup base: each opener hides the HUD where its popup needs the
// screen, loads the popup's scene through LoadPanel and calls its Setup in the load's completion.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/lang/enum.hpp"
#include "framework/platform/social/FacebookSocialPlatform.hpp"
#include "framework/platform/social/SocialManager.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/manager/MotdController.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

// ---- the popup base ----

std::shared_ptr<Hud::Panel> Hud::Panel::Self() {
    // Looks up the shared pointer that the UI manager already holds for this popup. Building a new
    // one from the raw pointer would create a second owner and destroy the popup twice. The search
    // works while the manager lists the popup; otherwise it throws.
    if (auto* ui = Manager())
        for (const auto& held : ui->Panels())
            if (held.get() == this) return std::static_pointer_cast<Panel>(held);
    throw sys::InvalidOperationException("The popup " + Name() + " is not open");
}

void Hud::Panel::Setup(MapHud* owner) {
    if (owner == nullptr) throw sys::ArgumentNullException("hud");
    hud = owner;
    // Registers the popup as open. Self throws if the manager does not list the popup yet, so
    // Setup belongs in the load's completion and not earlier. The list holds a strong pointer
    // until Close removes it.
    hud->panelList.push_back(Self());
    auto* social = hud->Map()->AcquiredManager<Quorvale::Social::SocialManager>();
    // Each popup's Setup refreshes the platform that FacebookLogin uses. Without a social manager
    // it becomes null, and a login then reports failure straight away.
    hud->facebookSocialPlatform =
        social ? social->GetMatchingSocialPlatform(typeid(Quorvale::Social::FacebookSocialPlatform)) : nullptr;
    // The popup holds this interaction object from here until Close disposes of it, so a popup
    // that is set up must also be closed.
    panelInteraction = hud->Map()->PlayerInteraction();
}

// First half of taking a popup down: it leaves the open list, joins the closing list and gives up
// its interaction, but stays loaded. Unload does the second half. A popup that was never set up
// has no HUD and is ignored.
void Hud::Panel::Close() {
    if (hud == nullptr) return;
    auto self = Self();
    auto& open = hud->panelList;
    open.erase(std::remove(open.begin(), open.end(), self), open.end());
    hud->panelClosingList.push_back(self);
    if (panelInteraction) {
        // The member is emptied before Dispose is called, so a nested or second Close finds
        // nothing to dispose of and the object is released once.
        auto held = std::move(panelInteraction);
        panelInteraction.reset();
        held->Dispose();
    }
}

void Hud::Panel::Unload(MapHudHideMode mode, bool keepHudHidden) {
    if (hud == nullptr) return;
    // The local pointer keeps the popup alive through the whole method, although both the closing
    // list and the UI manager may drop theirs on the way.
    auto self = Self();
    auto& closing = hud->panelClosingList;
    closing.erase(std::remove(closing.begin(), closing.end(), self), closing.end());
    // With keepHudHidden the HUD gets its input back but is not shown, for a caller that has
    // something else to put in front. Otherwise it returns when no active panel is left, so
    // closing one of two popups does not reveal it early.
    if (keepHudHidden)
        hud->SetInteractable(true);
    else if (hud->ActivePanelCount() == 0)
        hud->ShowHud(mode);
    if (auto* ui = Manager()) ui->Close(self);
}

// Clears the load handles of image and prefab nodes so that the popup no longer holds on to them.
// Nodes of other types are left as they are.
void Hud::Panel::DropPendingLoads(const std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNode>>& nodes) {
    const auto drop = [](const std::shared_ptr<Quorvale::Ui::UiDataStorageNode>& node) {
        if (auto image = std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeImageReference>(node))
            image->handle.reset();
        if (auto prefab = std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodePrefabReference>(node))
            prefab->handle.reset();
    };
    for (const auto& node : nodes) {
        drop(node);
        // A cell carries nodes of its own that are not reached by dropping the cell itself, so
        // these are searched and dropped as well.
        if (auto cell = std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeCell>(node))
            for (const auto& inner : cell->FindNodes<Quorvale::Ui::UiDataStorageNode>()) drop(inner);
    }
}

// ---- openers ----

namespace {
// Shared path for popups that need no cancelling: the handle from LoadPanel is discarded. A popup
// that must be stoppable while it loads has to call LoadPanel itself and keep the handle, as the
// two spend popups do.
template <class T, class F>
void OpenPopup(Hud& hud, const char* scene, F setup) {
    hud.LoadPanel<T>(scene, std::function<void(std::shared_ptr<T>)>(std::move(setup)), nullptr, nullptr);
}
}  // namespace

void Hud::OpenBuildMenu(std::function<void(std::string, BuildMenuCompletionMode)> completion) {
    // The HUD is hidden when the request is made and not when the scene arrives, so its buttons
    // are out of the way while the popup loads. The other openers that hide it follow the same
    // order.
    HideHud(MapHudHideMode::Quick);
    OpenPopup<BuildMenuPanel>(*this, "uiscene_build_menu",
                              [this, completion](std::shared_ptr<BuildMenuPanel> p) { p->Setup(this, completion); });
}

void Hud::OpenDecorationMenu(std::function<void(std::string)> completion) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<DecorationMenuPanel>(
        *this, "uiscene_decoration_menu",
        [this, completion](std::shared_ptr<DecorationMenuPanel> p) { p->Setup(this, completion); });
}

void Hud::OpenInfoPanel(const std::string& buildingId, BuildMenuCompletionMode mode,
                        std::shared_ptr<UiDataPanelBuildMenu> buildPanelData,
                        std::function<void(std::string, BuildMenuCompletionMode)> completion,
                        std::function<void()> quit) {
    if (buildPanelData) {
        // The build menu slides away and unloads itself; the HUD stays hidden behind both.
        if (buildPanelData->panelSwipe) buildPanelData->panelSwipe->SetAnimateState(Animate::State::Backward);
        if (buildPanelData->panelFade) buildPanelData->panelFade->SetAnimateState(Animate::State::Backward);
        if (buildPanelData->rootCanvasGroup) buildPanelData->rootCanvasGroup->interactable.SetValue(false);
        // Works on a copy of the list because Close erases the popup from panelList, which would
        // invalidate the iterators of a loop over the original.
        for (const auto& open : std::vector<std::shared_ptr<Panel>>(panelList))
            if (auto menu = std::dynamic_pointer_cast<BuildMenuPanel>(open)) menu->Close();
    } else {
        // Opened without a build menu, nothing has hidden the HUD yet, so it is done here.
        HideHud(MapHudHideMode::Quick);
    }
    OpenPopup<InfoPanel>(*this, "uiscene_info_panel",
                         [this, buildingId, mode, completion, quit](std::shared_ptr<InfoPanel> p) {
                             // The fields are filled before Open and Setup run, so both can rely
                             // on them. If the building has no data row, rarity keeps the value
                             // the panel was created with.
                             p->completionAction = completion;
                             p->buildingId = buildingId;
                             if (auto* data = DataManager()) {
                                 std::shared_ptr<DataStorageBuilding> row;
                                 if (data->BuildingMap().TryGetValue(buildingId, row) && row)
                                     p->rarity = row->cardRarity;
                             }
                             p->Open(quit);
                             p->Setup(this, mode);
                         });
}

// Opens over the HUD without hiding it. The same goes for the card spend, social decoration, next
// junction and quit popups.
void Hud::OpenDestroyBuilding(std::function<void()> completion, DestroyBuildingMode mode) {
    OpenPopup<PopupDestroyBuilding>(
        *this, "uiscene_popup_destroy_building",
        [this, completion, mode](std::shared_ptr<PopupDestroyBuilding> p) { p->Setup(this, completion, mode); });
}

void Hud::OpenStore(std::function<void(StoreResult, std::string, int)> completion, Section section) {
    HideHud(MapHudHideMode::Quick);
    // The notification goes out when the store is requested, before its scene has loaded, so
    // listeners must not expect the panel to exist yet.
    if (Map()) Map()->Trigger(NotificationStoreOpened(sys::EnumToString(section)));
    OpenPopup<StorePanel>(*this, "uiscene_store_menu", [this, completion, section](std::shared_ptr<StorePanel> p) {
        p->Setup(this, completion, section);
    });
}

void Hud::OpenPopupSpend(ReasonsForPurchasing reason, SpendPanelMode mode, int hardCost, int softExchangeAmount,
                         int endTime, int hardDisplayOffset, int softDisplayOffset, const std::string& confirmText,
                         const std::string& titleText, const std::string& bodyText,
                         std::function<void(SpendPanelResult)> completion, std::function<void(Section)> openStoreAction,
                         int accumulatedHardCost, const std::string& itemText, const std::string& buildingId) {
    // Just the Default mode hides the HUD; in other modes the popup appears over whatever is
    // already showing.
    if (mode == SpendPanelMode::Default) HideHud(MapHudHideMode::Quick);
    // The handle is kept so that ClosePopupSpend can cancel the load. On completion the handle is
    // cleared and the panel stored, which is how the closing code tells a loading popup from an
    // open one.
    popupSpendPanelHandle = LoadPanel<PopupSpendPanel>(
        "uiscene_small_popup_spend",
        std::function<void(std::shared_ptr<PopupSpendPanel>)>([=, this](std::shared_ptr<PopupSpendPanel> p) {
            popupSpendPanelHandle.reset();
            popupSpendPanel = p;
            p->Setup(reason, this, mode, hardCost, softExchangeAmount, endTime, hardDisplayOffset, softDisplayOffset,
                     confirmText, titleText, bodyText, completion, openStoreAction, accumulatedHardCost, itemText,
                     buildingId);
        }),
        nullptr, nullptr);
}

void Hud::OpenPopupSpendCard(const std::string& buildingId, int available,
                             std::function<void(SpendCardState, int)> completion) {
    popupSpendCardPanelHandle = LoadPanel<PopupSpendPanelCard>(
        "uiscene_small_popup_spend_cards",
        std::function<void(std::shared_ptr<PopupSpendPanelCard>)>([=, this](std::shared_ptr<PopupSpendPanelCard> p) {
            // Same handover as in OpenPopupSpend: the handle stands for a loading popup, the panel
            // for an open one. ClosePopupSpendCard depends on the handle being cleared here, since
            // it tests the handle first.
            popupSpendCardPanelHandle.reset();
            popupSpendCardPanel = p;
            p->Setup(this, buildingId, available, completion);
        }),
        nullptr, nullptr);
}

void Hud::ClosePopupSpend() {
    if (popupSpendPanelHandle) {
        // The handle is moved out before Cancel, so a call back into this method during the cancel
        // does not find it and cancel again.
        auto pending = std::move(popupSpendPanelHandle);
        popupSpendPanelHandle.reset();
        pending->Cancel();
    } else if (popupSpendPanel) {
        // Its caller still hears Closed: callers keep a "popup showing" state only the completion clears.
        auto open = popupSpendPanel;
        // The local copy keeps the panel alive while Close runs, even if closing clears the HUD's
        // own pointer.
        open->Close(SpendPanelResult::Closed, std::nullopt, open->completion, nullptr);
    }
}

// Handles three cases: a loading popup is cancelled and closed runs here, an open one receives
// closed through its Close, and with neither present closed runs at once. A caller can therefore
// chain its next step without knowing the popup's state.
void Hud::ClosePopupSpendCard(std::function<void()> closed) {
    if (popupSpendCardPanelHandle) {
        auto pending = std::move(popupSpendCardPanelHandle);
        popupSpendCardPanelHandle.reset();
        pending->Cancel();
        if (closed) closed();
    } else if (popupSpendCardPanel) {
        // A spend popup is closed before the card popup. This happens just when the card popup is
        // open, not when it is still loading.
        ClosePopupSpend();
        popupSpendCardPanel->Close(SpendCardState::Finished, std::move(closed));
    } else if (closed) {
        closed();
    }
}

void Hud::OpenTowerMenu(std::function<void(std::string)> completion) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<TowerMenuPanel>(*this, "uiscene_tower",
                              [this, completion](std::shared_ptr<TowerMenuPanel> p) { p->Setup(this, completion); });
}

void Hud::OpenMissionPopup(bool completedMission, const std::string& completeId, const std::string& nextId) {
    // Checked before the HUD is hidden, so a bad call throws and leaves the screen as it was. An
    // empty completeId is accepted when no mission was completed.
    if (completedMission && completeId.empty())
        throw sys::InvalidOperationException(
            "COMPUTER SAYS NO: You say you have completed a mission but have failed to provide both the completed and "
            "next mission Ids....");
    HideHud(MapHudHideMode::Quick);
    OpenPopup<PopupMissionPanel>(*this, "uiscene_small_popup_mayor_missions",
                                 [this, completedMission, completeId, nextId](std::shared_ptr<PopupMissionPanel> p) {
                                     p->Setup(this, completedMission, completeId, nextId);
                                 });
}

void Hud::OpenLevelUp(int cityLevel, std::function<void()> displayed, std::function<void()> completion) {
    // Open popups are closed before the level-up screen is requested, so it does not share the
    // screen with them.
    CloseAllPanels();
    HideHud(MapHudHideMode::Quick);
    OpenPopup<LevelUp>(*this, "uiscene_levelup", [this, cityLevel, displayed, completion](std::shared_ptr<LevelUp> p) {
        std::weak_ptr<bool> live = alive;
        // City level updates are allowed again when this action runs, not when the popup loads.
        // The flag is set before the caller's completion so that the completion already sees it.
        // If the HUD is gone the flag is skipped and the completion still runs.
        p->completionAction = [this, live, completion]() {
            if (live.lock()) canUpdateCityLevel = true;
            if (completion) completion();
        };
        p->Setup(this, cityLevel, displayed);
    });
}

void Hud::OpenMigration(bool isFacebook, std::function<void()> continueAction) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<FacebookMigration>(*this, "uiscene_facebook_migrate_popup",
                                 [this, isFacebook, continueAction](std::shared_ptr<FacebookMigration> p) {
                                     p->Setup(this, continueAction);
                                     p->facebookAssociate = isFacebook;
                                 });
}

void Hud::OpenNameTown(std::function<void()> completion) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<NameTownPanel>(*this, "uiscene_small_popup_town_naming",
                             [this, completion](std::shared_ptr<NameTownPanel> p) { p->Setup(this, completion); });
}

void Hud::OpenOffers(const Profile::Offer& offer, std::function<void()> completion) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<OffersPanel>(
        *this, "uiscene_small_popup_special_offer",
        [this, offer, completion](std::shared_ptr<OffersPanel> p) { p->Setup(this, offer, completion); });
}

// The caller's completion is stored as the popup's closedAction and is not passed to Setup, so
// Setup itself does not receive it.
void Hud::OpenSocialDecoration(std::function<void()> completion) {
    OpenPopup<SocialDecorationPanel>(*this, "uiscene_small_popup_social",
                                     [this, completion](std::shared_ptr<SocialDecorationPanel> p) {
                                         p->Setup(this);
                                         p->closedAction = completion;
                                     });
}

void Hud::OpenPremiumPrize(const std::string& prizeId, AgeMode ageMode,
                           std::function<void(PremiumPrizeOperation, std::string, AgeMode)> completion,
                           bool forDecoration) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<PremiumPrizePanel>(
        *this, "uiscene_premium_prize",
        [this, prizeId, ageMode, completion, forDecoration](std::shared_ptr<PremiumPrizePanel> p) {
            p->Setup(this, prizeId, ageMode, completion, forDecoration);
        });
}

void Hud::OpenEventFtuePopup(bool fromTower, std::function<void(std::string)> completion) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<EventFtuePanel>(
        *this, "uiscene_event_ftue_popup",
        [this, completion, fromTower](std::shared_ptr<EventFtuePanel> p) { p->Setup(this, completion, fromTower); });
}

void Hud::OpenMotd(std::vector<std::shared_ptr<DataStorageMotd>> messages, std::function<void()> completion) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<MotdPanel>(*this, "uiscene_motd", [this, messages, completion](std::shared_ptr<MotdPanel> p) {
        // Runs before the marking loop, which reads the panel's own list and not the messages
        // handed in. Marking happens when the panel has loaded, so a load that never completes
        // leaves the messages due.
        p->Setup(this, messages, completion);
        // Only what the panel showed: the rest of the due list stays due today.
        for (const auto& shown : p->messages)
            if (shown) MotdController::MarkSeen(*shown);
    });
}

void Hud::OpenSocialMenu(std::function<void(std::string)> completion) {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<SocialMenuPanel>(*this, "uiscene_temporary_social",
                               [this, completion](std::shared_ptr<SocialMenuPanel> p) { p->Setup(this, completion); });
}

void Hud::OpenChallengeMenu() {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<ChallengePanel>(*this, "uiscene_challenges_menu",
                              [this](std::shared_ptr<ChallengePanel> p) { p->Setup(this); });
}

void Hud::OpenAchievementMenu() {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<AchievementPanel>(*this, "uiscene_achievement_menu",
                                [this](std::shared_ptr<AchievementPanel> p) { p->Setup(this); });
}

void Hud::OpenRateGamePopup() {
    HideHud(MapHudHideMode::Quick);
    // There is no caller to inform, so Setup gets a null completion and has to accept one. The
    // next junction popup is opened the same way.
    OpenPopup<PopupRateGamePanel>(*this, "uiscene_popup_rate_game",
                                  [this](std::shared_ptr<PopupRateGamePanel> p) { p->Setup(this, nullptr); });
}

// Both the event unlock button and the next level button lead here; the state passed on to Setup
// is what tells the popup which of them it serves.
void Hud::OpenPopupNextJunction(PanelState state) {
    OpenPopup<PopupNextJunction>(
        *this, "uiscene_small_popup_next_junction",
        [this, state](std::shared_ptr<PopupNextJunction> p) { p->Setup(this, state, nullptr); });
}

void Hud::OpenQuitGame(DecisionMode mode, std::function<void()> completion) {
    // Each decision mode has its own scene but shares the PopupQuitGame class. A mode without a
    // scene throws before anything is loaded, so a new mode needs an entry here as well as
    // handling in the popup.
    const char* scene = mode == DecisionMode::QuitGame      ? "uiscene_small_popup_quitgame"
                        : mode == DecisionMode::IgnorePrize ? "uiscene_small_popup_ignoreprize"
                                                            : nullptr;
    if (scene == nullptr)
        throw sys::InvalidOperationException("Unknown decision mode: " + std::to_string(static_cast<int>(mode)));
    OpenPopup<PopupQuitGame>(
        *this, scene, [this, completion, mode](std::shared_ptr<PopupQuitGame> p) { p->Setup(this, completion, mode); });
}

// Named as a listener, but it works like the openers above: it hides the HUD and loads the
// settings popup, whose Setup also refreshes the platform its Facebook login needs.
void Hud::SettingsMenuButtonPressedListener() {
    HideHud(MapHudHideMode::Quick);
    OpenPopup<SettingsMenuPanel>(*this, "uiscene_settings_menu",
                                 [this](std::shared_ptr<SettingsMenuPanel> p) { p->Setup(this); });
}

}  // namespace Fennmoor
