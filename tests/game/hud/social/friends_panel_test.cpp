// The friends panel opened by the HUD over a scripted social manager and social network: which
// summaries stay, the grid the cells fill, the gifts the budget and cool-downs allow, and what a
// cell's press visits or invites.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/social.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/platform/social/SocialPlatform.hpp"
#include "game/common/IFennmoorSocialManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "game/hud/social/FriendList.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Toggle = Quorvale::Ui::selector_detail::ToggleState;

// A social-network friend whose picture arrives when fetched.
class ScriptedFriend : public Quorvale::Social::QuorvaleUserProfile {
public:
    // The base class gets a null pointer, so what the panel reads about a friend has to come from
    // the overrides below.
    ScriptedFriend(std::string friendId, std::string name) : QuorvaleUserProfile(nullptr), id_(std::move(friendId)), name_(std::move(name)) {}
    std::string userName() const override { return name_; }
    std::string id() const override { return id_; }
    bool isFriend() const override { return true; }
    Quorvale::Social::UserState state() const override { return Quorvale::Social::UserState::Online; }
    std::shared_ptr<engine::social::Picture> image() const override { return picture_; }
    void Invite() override {}
    bool HasImage() const override { return picture_ != nullptr; }
    // The picture does not exist until this call, so HasImage is false at first. The answer
    // arrives before the call returns, which lets a test check the cell without waiting for a
    // download.
    void FetchImage(std::function<void(bool)> complete) override {
        picture_ = std::make_shared<engine::social::Picture>();
        complete(true);
    }

private:
    std::string id_, name_;
    std::shared_ptr<engine::social::Picture> picture_;
};

// The answers are static so that tests can set them without holding the instance the binding
// makes. They outlive a test, and SetUp puts each of them back to its default.
class FriendsSocial : public engine::ComponentT<FriendsSocial, Quorvale::Manager>, public IFennmoorSocialManager {
public:
    static inline bool associated = true;
    static inline bool loads = true;
    static inline Quorvale::Social::ProfileList friends;
    static inline int invites = 0;
    void ResetFacebookAssociation() override {}
    bool FacebookAssociated() const override { return associated; }
    void InviteFriends() override { ++invites; }
    // Answers at once, so the panel's callback runs inside this call.
    void LoadAllFriends(std::function<void(bool)> done) override { done(loads); }
    Quorvale::Social::ProfileList FacebookFriends() const override { return friends; }
};

// The id is used again as the town's level, which is why the visit test expects level 11 for
// friend 11. The name "town 11" differs from the network's "name B", so a test can tell which
// source a cell shows.
std::shared_ptr<FriendSummaryData> Summary(std::int64_t id, const std::string& socialId) {
    return std::make_shared<FriendSummaryData>(static_cast<int>(id), "town " + std::to_string(id), false,
                                               static_cast<int>(id), 0, socialId);
}

// A test sets up two lists, the stored summaries and the friends of the social network, opens the
// panel with OpenFriends and reads its cells in order. Summaries and friends are joined by the
// social id, and the built-in town with id 77 is expected as the last cell.
class FriendsPanelTest : public HudTest {
protected:
    static constexpr int BuiltInId = 77;
    void SetUp() override {
        // The manager is bound and the scripted network installed before the base SetUp, so that
        // whatever starts there already meets both of them.
        Quorvale::ManagerBinding<IFennmoorSocialManager>::Bind<FriendsSocial>();
        FriendsSocial::associated = true;
        FriendsSocial::loads = true;
        FriendsSocial::friends.clear();
        FriendsSocial::invites = 0;
        network = std::make_shared<engine::social::RecordingSocialNetwork>();
        network->SetInitialized(true);
        network->SetLoggedIn(true, "token");
        previousSdk = engine::social::SetSdk(network);
        HudTest::SetUp();
        // The built-in town is changed before Arrive, so the HUD comes up with these values.
        auto& custom = *initialiser->dataManager->customProfile();
        custom.playerId = BuiltInId;
        custom.playerName = "Pell";
        custom.townLevel = 2;
        // The built-in town's own layout is not under test.
        custom.customDefaultBuildings.clear();
        custom.customDefaultDecorations.clear();
        Arrive();
        social = Quorvale::ManagerBinding<IFennmoorSocialManager>::Get(*initialiser);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test uses a null
        // manager.
        ASSERT_NE(social, nullptr);
    }
    void TearDown() override {
        // The base is taken down while the scripted network and the binding are still in place;
        // after that the earlier SDK is put back.
        HudTest::TearDown();
        engine::social::SetSdk(previousSdk);
        FriendsSocial::friends.clear();
        Quorvale::ManagerBinding<IFennmoorSocialManager>::Unbind();
    }
    void SetFriends(const std::vector<std::string>& ids) {
        FriendsSocial::friends.clear();
        for (const auto& id : ids) FriendsSocial::friends.push_back(std::make_shared<ScriptedFriend>(id, "name " + id));
    }
    // The list is replaced, not extended, so a built-in town that an earlier opening added is gone
    // as well.
    void SetSummaries(const std::vector<std::pair<std::int64_t, std::string>>& rows) {
        social->friendDataList = NewRecordList<FriendSummaryData>();
        for (const auto& [id, socialId] : rows) social->friendDataList->push_back(Summary(id, socialId));
    }
    // Opens the panel and answers the access-token refresh.
    std::shared_ptr<Hud::SocialMenuPanel> OpenFriends() {
        hud->OpenSocialMenu(nullptr);
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<Hud::SocialMenuPanel>() != nullptr; }));
        auto panel = Open<Hud::SocialMenuPanel>();
        // Delivery starts after the panel is open, since opening it is what asks for the refresh.
        // The loop goes on until nothing is left to answer, so requests made by an answer are
        // delivered too.
        while (network->Deliver()) {
        }
        return panel;
    }
    // The ids come in the order of the cells, so comparing the lists checks the order as well.
    std::vector<std::uint64_t> CellIds(const Hud::SocialMenuPanel& panel) const {
        std::vector<std::uint64_t> ids;
        for (const auto& c : panel.friendCellList) ids.push_back(c->id);
        return ids;
    }
    std::vector<bool> Gifts(const Hud::SocialMenuPanel& panel) const {
        std::vector<bool> gifts;
        for (const auto& c : panel.friendCellList) gifts.push_back(c->hasGift);
        return gifts;
    }
    // This reads the selector inside the cell, that is, what the player sees, while Gifts reads
    // the flag stored with the cell. The gift test compares both.
    Toggle GiftToggle(const Hud::SocialMenuPanel& panel, std::size_t index) const {
        return hud_detail::InCell(*panel.friendCellList[index]->cell, panel.SocialPanelData->giftOnOff)->CurrentState();
    }

    std::shared_ptr<engine::social::RecordingSocialNetwork> network;
    std::shared_ptr<engine::social::ISocialNetworkSdk> previousSdk;
    // Looked up through the binding and not owned by the fixture.
    IFennmoorSocialManager* social = nullptr;
};

TEST_F(FriendsPanelTest, SummariesOfPlayersWhoAreNotFriendsAreDroppedAndTheBuiltInTownAdded) {
    SetSummaries({{10, "A"}, {11, "B"}, {12, "C"}});
    SetFriends({"B"});
    auto panel = OpenFriends();
    ASSERT_TRUE(panel && panel->SocialPanelData);
    // The stored list itself is shortened: of A, B and C only B stays, and the built-in town is
    // added behind it.
    ASSERT_EQ(social->friendDataList->size(), 2u);
    EXPECT_EQ((*social->friendDataList)[0]->facebookId, "B");
    EXPECT_EQ((*social->friendDataList)[1]->friendId, BuiltInId) << "the built-in town carries its own id";
    EXPECT_EQ(CellIds(*panel), (std::vector<std::uint64_t>{11, BuiltInId}));
    EXPECT_EQ(panel->rowList.size(), 1u);
    // The name comes from the social network, not from the summary, which says "town 11".
    EXPECT_EQ(panel->friendCellList[0]->username, "name B");
    EXPECT_EQ(panel->friendCellList[1]->username, "Pell");
    EXPECT_EQ(panel->SocialPanelData->buttonSelector->CurrentState(), Toggle::Off);
    auto level = hud_detail::InCell(*panel->friendCellList[1]->cell, panel->SocialPanelData->friendLevelText);
    EXPECT_EQ(level->text.Value().Key(), "3") << "the shown level is one above the stored";
    // The fetched picture reaches the friend's cell.
    EXPECT_TRUE(panel->friendCellList[0]->image);
    EXPECT_EQ(hud_detail::InCell(*panel->friendCellList[0]->cell, panel->SocialPanelData->facebookSelector)->CurrentState(),
              selector_states::FacebookImage::hasImage);

    // A second opening keeps one built-in town.
    panel->Close();
    ASSERT_TRUE(Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); }));
    OpenFriends();
    EXPECT_EQ(social->friendDataList->size(), 2u);
}

TEST_F(FriendsPanelTest, SixFriendsFillTheFirstRowAndStartTheSecond) {
    SetSummaries({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}});
    SetFriends({"a", "b", "c", "d", "e", "f"});
    auto panel = OpenFriends();
    ASSERT_TRUE(panel);
    // Six friends and the built-in town make seven cells. With five to a row, cells 0 to 4 fill
    // the first row and cells 5 and 6 go to the second.
    ASSERT_EQ(panel->friendCellList.size(), 7u);
    ASSERT_EQ(panel->rowList.size(), 2u);
    // Finds the row by looking for the cell's node in each row; -1 means that no row holds it,
    // which fails the comparison.
    auto rowOf = [&](std::size_t i) {
        for (std::size_t r = 0; r < panel->rowList.size(); ++r)
            if (panel->rowList[r]->nodeList.Contains(panel->friendCellList[i]->cell)) return static_cast<int>(r);
        return -1;
    };
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(rowOf(i), i < 5 ? 0 : 1) << "cell " << i;
    // Id 1 is the invite cell: its press opens the invite dialog, not a visit.
    EXPECT_EQ(hud_detail::InCell(*panel->friendCellList[0]->cell, panel->SocialPanelData->inviteCellSelector)->CurrentState(),
              Toggle::Off);
    EXPECT_EQ(hud_detail::InCell(*panel->friendCellList[1]->cell, panel->SocialPanelData->inviteCellSelector)->CurrentState(),
              Toggle::On);
    hud_detail::InCell(*panel->friendCellList[0]->cell, panel->SocialPanelData->cellButton)->pressedAction.Raise();
    EXPECT_EQ(FriendsSocial::invites, 1);
    // Nothing was sent to the backend, so the press did not start a visit.
    EXPECT_TRUE(sender.sent.empty());
}

TEST_F(FriendsPanelTest, GiftsFollowTheBudgetAndTheFriendsCoolDowns) {
    // Gifts go by position. With a count of 3, cells 0 to 2 may have one, even with one chest
    // used; at three used, none has. A blocked friend's gift is not passed on: with friend 2
    // cooling down the result is true, false, true, and cell 3 stays without. In the last case the
    // count of 9 reaches the built-in town at index 5, so its own cool-down decides there.
    struct Case {
        const char* name;
        int chestCount, used;
        std::vector<std::pair<std::int64_t, std::int64_t>> stamps;  // friend id, seconds from now
        std::vector<bool> gifts;  // five friends, then the built-in town
        // The flag follows the last cell within the count, not whether any gift exists: in the
        // last case five friends have gifts, yet the built-in town's false is what remains.
        bool flag;
    };
    const Case cases[] = {
        {"three chests, one used", 3, 1, {}, {true, true, true, false, false, false}, true},
        {"a running cool-down blocks that friend", 3, 0, {{2, 60}}, {true, false, true, false, false, false}, true},
        {"a cool-down ending now does not block", 3, 0, {{2, 0}}, {true, true, true, false, false, false}, true},
        {"no chest left", 3, 3, {}, {false, false, false, false, false, false}, false},
        {"the built-in town within the count", 9, 0, {{BuiltInId, 60}}, {true, true, true, true, true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSummaries({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}});
        SetFriends({"a", "b", "c", "d", "e"});
        initialiser->dataManager->Globals()->friendChestCount = c.chestCount;
        social->friendChestsUsed = c.used;
        social->friendsChestsUsedThisSession = 0;
        // Preset to the opposite of the expected value, so the later check passes only if opening
        // the panel has written the flag.
        social->giftChestReadyToCollect = !c.flag;
        town->friendChestTimeStamps = NewRecordList<Profile::FriendTimeStamp>();
        // The stamps are absolute times built from the session's clock: {2, 60} ends a minute from
        // now. {2, 0} ends exactly now and no longer blocks.
        for (const auto& [id, after] : c.stamps)
            town->friendChestTimeStamps->push_back(
                std::make_shared<Profile::FriendTimeStamp>(id, static_cast<int>(session->now + after)));

        auto panel = OpenFriends();
        ASSERT_TRUE(panel);
        EXPECT_EQ(Gifts(*panel), c.gifts);
        for (std::size_t i = 0; i < c.gifts.size(); ++i)
            EXPECT_EQ(GiftToggle(*panel, i), c.gifts[i] ? Toggle::On : Toggle::Off) << "cell " << i;
        EXPECT_EQ(social->giftChestReadyToCollect, c.flag) << "the last gift set";
        panel->Close();
        ASSERT_TRUE(Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); }));
    }
}

TEST_F(FriendsPanelTest, WithoutTheConnectedListOnlyTheBuiltInTownShows) {
    // The three cases break the connection at different steps: login, association and loading of
    // the friends. In each of them friend "a" is present in both lists, so a lone built-in cell
    // shows that the friends were left out on purpose.
    struct Case {
        const char* name;
        bool loggedIn, associated, loads;
        int used;
        bool gift;
        Toggle offer;
        bool loginEnabledAgain;  // otherwise the connect button is left as it was
    };
    const Case cases[] = {
        {"not logged in, no chest used", false, true, true, 0, true, Toggle::On, false},
        {"not associated, a chest used", true, false, true, 1, false, Toggle::On, false},
        {"the friends do not load", true, true, false, 0, false, Toggle::On, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network->SetLoggedIn(c.loggedIn, "token");
        FriendsSocial::associated = c.associated;
        FriendsSocial::loads = c.loads;
        SetFriends({"a"});
        SetSummaries({{1, "a"}});
        social->friendChestsUsed = c.used;
        // The count is 0, yet the first case expects a gift: without a login the built-in town's
        // gift does not depend on the count. In the third case it has none, although no chest is
        // used there either.
        initialiser->dataManager->Globals()->friendChestCount = 0;

        auto panel = OpenFriends();
        ASSERT_TRUE(panel);
        EXPECT_EQ(CellIds(*panel), std::vector<std::uint64_t>{BuiltInId});
        EXPECT_EQ(panel->friendCellList[0]->hasGift, c.gift);
        EXPECT_EQ(panel->SocialPanelData->buttonSelector->CurrentState(), c.offer);
        // The button is checked in the failed-load case alone, where the player must be able to
        // try again.
        if (c.loginEnabledAgain) {
            EXPECT_TRUE(panel->SocialPanelData->facebookLoginButton->pressEnabled.Value());
        }
        panel->Close();
        ASSERT_TRUE(Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); }));
    }
}

TEST_F(FriendsPanelTest, AnSdkNotInitialisedBuildsNoList) {
    network->SetInitialized(false);
    SetSummaries({{1, "a"}});
    SetFriends({"a"});
    auto panel = OpenFriends();
    ASSERT_TRUE(panel);
    // Not even the built-in town gets a cell here, unlike the cases without a connection, and the
    // connect offer stays off.
    EXPECT_TRUE(panel->friendCellList.empty());
    EXPECT_EQ(panel->SocialPanelData->buttonSelector->CurrentState(), Toggle::Off);
}

TEST_F(FriendsPanelTest, AFriendsVisitAsksTheBackendAndTheBuiltInTownsDoesNot) {
    SetSummaries({{11, "B"}});
    SetFriends({"B"});
    // A count of 3 covers both cells, so friend 11 has a gift and the visit carries it into
    // visitingTownHasGift.
    initialiser->dataManager->Globals()->friendChestCount = 3;
    auto panel = OpenFriends();
    ASSERT_TRUE(panel && panel->friendCellList.size() == 2u);
    hud_detail::InCell(*panel->friendCellList[0]->cell, panel->SocialPanelData->visitButoon)->pressedAction.Raise();
    ASSERT_EQ(sender.sent.size(), 1u) << "a friend's profile is asked for";
    EXPECT_EQ(session->VisitedPlayerId(), 11u);
    EXPECT_EQ(session->FriendName(), "name B");
    EXPECT_EQ(session->FriendLevel(), 11);
    EXPECT_TRUE(social->visitingTownHasGift);

    // Cleared so that the next check sees only what the second press sends.
    sender.sent.clear();
    // This press uses the cell's own button where the first used the visit button; here too the
    // session takes over the visited id and name.
    hud_detail::InCell(*panel->friendCellList[1]->cell, panel->SocialPanelData->cellButton)->pressedAction.Raise();
    EXPECT_TRUE(sender.sent.empty()) << "the built-in town needs no request";
    EXPECT_EQ(session->VisitedPlayerId(), static_cast<std::uint64_t>(BuiltInId));
    EXPECT_EQ(session->FriendName(), "Pell");
}

// The merge works in place and keeps the order: "y" has no friend and the null entry is dropped,
// leaving ids 1, 3 and 4. The result holds one friend index for each summary left. "x" stands at 0
// and 2 in the friend list and the later one wins, so both "x" summaries get 2, and "z" gets 3.
TEST(FriendListMerge, KeepsOnlyFriendsAndPointsAtTheLastFriendOfAnId) {
    std::vector<std::shared_ptr<FriendSummaryData>> summaries{Summary(1, "x"), Summary(2, "y"), nullptr, Summary(3, "x"),
                                                              Summary(4, "z")};
    const auto matched = hud_social::KeepFriendsOnly(summaries, {"x", "q", "x", "z"});
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0]->friendId, 1);
    EXPECT_EQ(summaries[1]->friendId, 3);
    EXPECT_EQ(summaries[2]->friendId, 4);
    EXPECT_EQ(matched, (std::vector<std::size_t>{2, 2, 3}));
}

}  // namespace
}  // namespace Fennmoor::HudTests
