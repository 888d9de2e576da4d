/*
 * Fills rows of friend cells from the social manager and starts a visit to the town whose cell is
 * pressed. Setup binds the buttons, blocks input until the opening fade ends and, when the SDK is
 * initialised, refreshes the access token; that callback chooses between the loaded friends and
 * the lone built-in town. Both paths build FriendCell entries and hand them to PlaceCell, which
 * clones the nodes and copies the values in, so an entry must be filled before it is placed.
 * Token, friend, picture and fade callbacks hold the panel weakly and do nothing once it is gone.
 */
#include "game/hud/social/SocialMenuPanel.hpp"

#include "framework/platform/social/SocialPlatform.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "game/hud/overlay/MapHudOverlay.hpp"
#include "game/hud/social/FriendList.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Friends = MapManager::MapHud::SocialMenuPanel;
using hud_social::Animate;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using List = Quorvale::Ui::UiDataStorageNodeList;

// Without panel data only the base setup and the stored completion remain: no button is bound, no
// input is blocked and no list is requested.
void Friends::Setup(MapHud* owner, std::function<void(std::string)> completion) {
    Panel::Setup(owner);
    completionAction = std::move(completion);
    SocialPanelData = GetPanelData<UiDataPanelSocialMenu>();
    if (!SocialPanelData) return;
    auto& d = *SocialPanelData;
    auto self = std::static_pointer_cast<SocialMenuPanel>(Self());
    std::weak_ptr<SocialMenuPanel> weak = self;
    hud_social::Bind<SocialMenuPanel>(d.closeButton, self, [](SocialMenuPanel& p) { p.Close(); });
    hud_social::SetKey(d.titleText, hud_social::LocKey("social_title"));
    // The offer stays off until PopulateFriendsList knows the login state.
    ShowOffer(false);
    hud_social::Bind<SocialMenuPanel>(d.facebookLoginButton, self, [](SocialMenuPanel& p) { p.ConnectToFacebook(); });
    auto& sdk = engine::social::Sdk();
    // The refresh result is ignored on purpose of the flow: PopulateFriendsList asks the SDK for
    // the login state itself, so a failed refresh still fills the list.
    if (sdk.IsInitialized())
        sdk.RefreshCurrentAccessToken([weak](const engine::social::GraphResult&) {
            if (auto p = weak.lock()) p->PopulateFriendsList();
        });
    hud_social::Bind<SocialMenuPanel>(d.inviteButton, self, [](SocialMenuPanel& p) {
        if (auto* social = hud_social::SocialManager(p.hud)) social->InviteFriends();
    });
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    // The end handler is registered before the fade starts. When OnceAt returns false there is no
    // end to wait for, so the blocker is dropped at once; otherwise input would stay blocked.
    if (hud_social::OnceAt(d.panelFade, true, [weak]() {
            if (auto p = weak.lock()) p->inputBlocker.reset();
        }))
        d.panelFade->SetAnimateState(Animate::State::Forward);
    else
        inputBlocker.reset();
    if (hud && hud->Map()) hud->Map()->Trigger(NotificationSocialMenuOpened());
    Refresh();
}

void Friends::Refresh() {
    if (!SocialPanelData) return;
    hud_social::SetKey(SocialPanelData->locVisitText, hud_social::LocKey("social_visit"));
    hud_social::SetKey(SocialPanelData->locConnectText, hud_social::LocKey("social_connect"));
    hud_social::SetKey(SocialPanelData->locMessageText, hud_social::LocKey("social_message"));
}

// On shows the connect offer and Off hides it, whatever the state of the login button itself.
void Friends::ShowOffer(bool offer) {
    if (SocialPanelData && SocialPanelData->buttonSelector)
        SocialPanelData->buttonSelector->SetCurrentState(offer ? Toggle::On : Toggle::Off);
}

void Friends::ConnectToFacebook() {
    // Disabled before the login starts, so a second press cannot start another one.
    // OnFriendsLoaded enables it again when loading the friends fails.
    if (SocialPanelData && SocialPanelData->facebookLoginButton)
        SocialPanelData->facebookLoginButton->pressEnabled.SetValue(false);
    auto& sdk = engine::social::Sdk();
    // The callback captures the HUD pointer and not the panel, so the login still goes ahead if
    // this panel closes while the SDK initialises.
    MapHud* owner = hud;
    if (sdk.IsInitialized())
        hud_social::FacebookLogin(owner);
    else
        sdk.Init([owner]() { hud_social::FacebookLogin(owner); }, [](bool) {});
    // Sent as soon as the button is pressed, without waiting for the login's outcome.
    if (owner && owner->Map()) owner->Map()->Trigger(NotificationConnectToFacebookButtonPressed());
}

void Friends::PopulateFriendsList() {
    auto* social = hud_social::SocialManager(hud);
    // An SDK login alone is not enough: the manager must exist and report the account as
    // associated, or the player gets the built-in town and the offer.
    if (engine::social::Sdk().IsLoggedIn() && social && social->FacebookAssociated()) {
        if (SocialPanelData && SocialPanelData->facebookLoginButton)
            SocialPanelData->facebookLoginButton->pressEnabled.SetValue(false);
        ShowOffer(false);
        Populate();
        return;
    }
    PopulateFakeFriend();
    ShowOffer(true);
}

void Friends::PopulateFakeFriend() {
    auto* data = hud ? hud->DataManager() : nullptr;
    const auto custom = data ? data->customProfile() : nullptr;
    if (!custom) return;
    auto* social = hud_social::SocialManager(hud);
    // One chest used at any time, stored or in this session, removes the gift: 0 + 0 gives one, 0
    // + 1 does not. With no social manager the gift is shown.
    const bool gift = !social || social->friendChestsUsed + social->friendsChestsUsedThisSession <= 0;
    if (social) social->giftChestReadyToCollect = gift;
    auto entry = std::make_shared<FriendCell>();
    entry->username = custom->playerName;
    entry->townLevel = custom->townLevel;
    entry->townName = custom->townName;
    entry->hasGift = gift;
    entry->id = static_cast<std::uint64_t>(custom->playerId);
    // Index 0 puts the cell in the first row. The entry joins friendCellList afterwards, which is
    // soon enough because the press handler searches that list only when pressed.
    PlaceCell(*entry, 0);
    friendCellList.push_back(std::move(entry));
}

void Friends::Populate() {
    auto* social = hud_social::SocialManager(hud);
    if (!social) return;
    std::weak_ptr<SocialMenuPanel> weak = std::static_pointer_cast<SocialMenuPanel>(Self());
    social->LoadAllFriends([weak](bool loaded) {
        if (auto p = weak.lock()) p->OnFriendsLoaded(loaded);
    });
}

// Joins the network's profiles with the summaries and makes one cell for each summary. A failed
// load does not stop it: the profile list is then empty, the offer returns, and the built-in town
// is still appended and listed.
void Friends::OnFriendsLoaded(bool loaded) {
    auto* social = hud_social::SocialManager(hud);
    auto* data = hud ? hud->DataManager() : nullptr;
    const auto custom = data ? data->customProfile() : nullptr;
    if (!social || !custom) return;
    friendList = loaded ? social->FacebookFriends() : Quorvale::Social::ProfileList{};
    if (!loaded) {
        ShowOffer(true);
        if (SocialPanelData && SocialPanelData->facebookLoginButton)
            SocialPanelData->facebookLoginButton->pressEnabled.SetValue(true);
    }
    // Taken by reference, so a list created here, the filtering and the appended town all change
    // the social manager's own list.
    auto& summaries = social->friendDataList;
    if (!summaries) summaries = NewRecordList<FriendSummaryData>();
    std::vector<std::string> ids;
    ids.reserve(friendList.size());
    // A null profile adds an empty id instead of being skipped, which keeps positions in ids equal
    // to positions in friendList; the matched indices below rely on that.
    for (const auto& f : friendList) ids.push_back(f ? f->id() : std::string());
    // For summary i, matched[i] is the position of its profile in friendList. The built-in town
    // must be appended after this call so that its index falls past the end of matched.
    const auto matched = hud_social::KeepFriendsOnly(*summaries, ids);
    // The built-in town carries its own player id, so that its visit needs no request.
    summaries->push_back(std::make_shared<FriendSummaryData>(custom->townLevel, custom->townName, false, custom->playerId,
                                                             0, std::string()));

    const auto& globals = data->Globals();
    const int chestCount = globals ? globals->friendChestCount : 0;
    // Stored and current-session use both count: with 5 chests, 2 used before and 1 in this
    // session, 2 are left. Missing globals count as 0 chests.
    const int chestsLeft = chestCount - (social->friendChestsUsed + social->friendsChestsUsedThisSession);
    auto* session = hud->Session();
    const auto& profile = session ? session->PlayerProfile() : nullptr;
    const auto stamps = profile ? profile->friendChestTimeStamps : nullptr;
    const std::int64_t now = session ? session->CurrentTime() : 0;

    for (std::size_t index = 0; index < summaries->size(); ++index) {
        const auto& summary = (*summaries)[index];
        const auto gift = hud_social::FriendHasGift(index, summary->friendId, chestsLeft, chestCount, stamps, now);
        // Only a result with a value updates the manager's flag; an empty one leaves the flag
        // alone and the cell shows no gift.
        if (gift) social->giftChestReadyToCollect = *gift;
        auto entry = std::make_shared<FriendCell>();
        entry->townLevel = summary->level;
        entry->townName = summary->name;
        entry->hasGift = gift.value_or(false);
        entry->id = static_cast<std::uint64_t>(summary->friendId);
        std::shared_ptr<Quorvale::Social::IQuorvaleUserProfile> friendProfile;
        // Indices past matched have no network profile: that is the built-in town, which takes the
        // player's own name and no picture.
        if (index < matched.size()) {
            friendProfile = friendList[matched[index]];
            entry->username = friendProfile->userName();
            entry->image = friendProfile->image();
        } else {
            entry->username = custom->playerName;
        }
        PlaceCell(*entry, index);
        friendCellList.push_back(entry);
        // The cast of a null profile is null too, so the built-in town is skipped here, as is an
        // entry whose cell could not be cloned.
        auto* fetchable = dynamic_cast<Quorvale::Social::QuorvaleUserProfile*>(friendProfile.get());
        if (!fetchable || !entry->cell) continue;
        std::weak_ptr<FriendCell> weakEntry = entry;
        std::weak_ptr<SocialMenuPanel> weak = std::static_pointer_cast<SocialMenuPanel>(Self());
        // The profile is captured strongly so it lives until its picture arrives; the panel and
        // entry are weak. The test of e->cell matters because closing resets the cells while
        // entries may still exist.
        fetchable->FetchImage([weak, weakEntry, friendProfile](bool) {
            auto p = weak.lock();
            auto e = weakEntry.lock();
            if (!p || !e || !e->cell || !p->SocialPanelData || !friendProfile->image()) return;
            e->image = friendProfile->image();
            // The texture name must be the one InitialiseCell builds from the same id, for example
            // social_picture_42 for id 42.
            if (auto picture = hud_detail::InCell(*e->cell, p->SocialPanelData->profileImage))
                picture->SetTexture(std::make_shared<Quorvale::Ui::Texture>("social_picture_" + std::to_string(e->id)));
            if (auto selector = hud_detail::InCell(*e->cell, p->SocialPanelData->facebookSelector))
                selector->SetCurrentState(selector_states::FacebookImage::hasImage);
        });
    }
}

// Cells must be placed in ascending index order, because a row is added only when it is the next
// one. With five columns, index 4 goes to row 0 and index 5 opens row 1; index 10 with a single
// row present asks for row 2 and gets no cell. A row that failed to clone stays in the list as
// null, and its later cells are skipped.
void Friends::PlaceCell(FriendCell& entry, std::size_t index) {
    auto* ui = Manager();
    if (!ui || !SocialPanelData || !SocialPanelData->verticalList) return;
    const std::size_t row = index / CollumnCount;
    if (row == rowList.size())
        rowList.push_back(ui->CloneListElement<List>(*this, *SocialPanelData->verticalList, std::string(), false));
    if (row >= rowList.size() || !rowList[row]) return;
    entry.cell = ui->CloneListElement<Cell>(*this, *rowList[row], std::string(), false);
    if (entry.cell) InitialiseCell(entry);
}

// Dereferences the panel data and the entry's cell unchecked, so it may be called only after
// PlaceCell has tested both. Template nodes are looked up inside the clone, and one that is not
// found is passed over.
void Friends::InitialiseCell(FriendCell& entry) {
    auto& d = *SocialPanelData;
    auto& cell = *entry.cell;
    const bool invite = entry.id == InviteId;
    if (auto selector = hud_detail::InCell(cell, d.inviteCellSelector))
        selector->SetCurrentState(invite ? Toggle::Off : Toggle::On);
    if (auto text = hud_detail::InCell(cell, d.nameText)) text->text.SetValue(entry.username);
    if (auto selector = hud_detail::InCell(cell, d.facebookSelector))
        selector->SetCurrentState(entry.image ? selector_states::FacebookImage::hasImage
                                              : selector_states::FacebookImage::noImage);
    // A known picture is used straight away; otherwise the cell gets a stock sprite, which differs
    // for the invite cell.
    if (entry.image) {
        if (auto picture = hud_detail::InCell(cell, d.profileImage))
            picture->SetTexture(std::make_shared<Quorvale::Ui::Texture>("social_picture_" + std::to_string(entry.id)));
    } else if (auto stock = hud_detail::InCell(cell, d.customImage); stock && hud) {
        stock->imageReference.SetValue(
            hud->GetSocialSpriteReference(invite ? TypeOfSocialMedia::Invite : TypeOfSocialMedia::Pellbrook));
    }
    // Levels are stored from zero and shown from one: a stored 0 reads "1".
    if (auto text = hud_detail::InCell(cell, d.friendLevelText)) text->text.SetValue(std::to_string(entry.townLevel + 1));
    if (auto text = hud_detail::InCell(cell, d.townNameText)) text->text.SetValue(entry.townName);
    if (auto gift = hud_detail::InCell(cell, d.giftOnOff)) gift->SetCurrentState(entry.hasGift ? Toggle::On : Toggle::Off);
    std::weak_ptr<SocialMenuPanel> weak = std::static_pointer_cast<SocialMenuPanel>(Self());
    const auto id = entry.id;
    // Captures the id, not the values, and finds the entry when pressed, so a picture fetched
    // after the cell was built is passed on to the visit. The first entry with that id wins.
    auto press = [weak, id, invite]() {
        auto p = weak.lock();
        if (!p) return;
        if (invite) {
            if (auto* social = hud_social::SocialManager(p->hud)) social->InviteFriends();
            return;
        }
        for (const auto& e : p->friendCellList)
            if (e && e->id == id) return p->VisitFriend(e->id, e->username, e->townLevel, e->hasGift, e->image);
    };
    // The whole cell and its visit button do the same thing.
    for (const auto& button : {d.cellButton, d.visitButoon})
        if (auto clone = hud_detail::InCell(cell, button)) clone->pressedAction.Subscribe(press);
}

// Hands the visit's details to the session and the social manager first and shows the map loading
// screen last, so they are in place before loading is displayed. Without a session nothing
// happens.
void Friends::VisitFriend(std::uint64_t playerId, const std::string& username, int townLevel, bool hasGift,
                          std::shared_ptr<engine::social::Picture> image) {
    auto* session = hud ? hud->Session() : nullptr;
    if (!session) return;
    session->PrepareVisit(static_cast<std::int64_t>(playerId));
    // The visited id and level are the common session's own; the interface only reads them.
    if (auto* common = dynamic_cast<GameSessionManager::GameSessionCommon*>(session)) {
        common->SetVisitedPlayerId(playerId);
        common->SetFriendLevel(townLevel);
    }
    session->SetFriendImage(std::move(image));
    session->SetFriendName(username);
    if (auto* social = hud_social::SocialManager(hud)) social->visitingTownHasGift = hasGift;
    if (auto* loading = hud->Map() ? hud->Map()->AcquiredManager<GameLoadingScreenManager>() : nullptr)
        loading->Display(GameLoadingScreenManager::LoadedToState::Map, Quorvale::Ui::LoadingScreen::DisplayFlags::None,
                         nullptr);
}

void Friends::Close() { Close(std::nullopt); }

void Friends::OpenStore(Section section) { Close(section); }

void Friends::Close(std::optional<Section> storeSection) {
    // A second close, from a repeated press or during the fade, returns here, so the store opens
    // and the panel unloads once.
    if (closing || hud == nullptr) return;
    closing = true;
    // The panel may be closed while its opening fade still holds the input block.
    inputBlocker.reset();
    if (storeSection) hud->OpenStore(nullptr, *storeSection);
    Panel::Close();
    // Stops presses on the panel while it fades out.
    if (SocialPanelData && SocialPanelData->rootCanvasGroup) SocialPanelData->rootCanvasGroup->interactable.SetValue(false);
    auto fade = SocialPanelData ? SocialPanelData->panelFade : nullptr;
    // The locked pointer keeps the panel alive through Unload and the release of the cells.
    // Dropping the cells also makes late picture callbacks give up.
    auto finish = [weak = std::weak_ptr<Panel>(Self())]() {
        auto self = std::static_pointer_cast<SocialMenuPanel>(weak.lock());
        if (!self) return;
        self->Unload(MapHudHideMode::Quick, false);
        for (auto& entry : self->friendCellList)
            if (entry) entry->cell.reset();
    };
    // Playing backward finishes at the animation's start, hence false. With nothing to play, the
    // finishing step runs immediately.
    if (!hud_social::OnceAt(fade, false, finish)) return finish();
    fade->SetAnimateState(Animate::State::Backward);
}

}  // namespace Fennmoor
