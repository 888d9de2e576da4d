// The social manager against the recording social network: the association step at each start
// with every kind of backend answer, the friend-list fingerprint, the paged friend summaries kept
// between runs, and the gift-chest count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time/runtime.hpp"
#include "engine/platform/social.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "game/shell/FennmoorSocialManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/log_capture.hpp"

namespace Fennmoor::SocialAccountTests {
namespace {

using Prefs = Quorvale::Utilities::PlayerPreferences;
using Social = FennmoorSocialManager;
using State = Social::FacebookState;
using Data = FriendSummaryResponse::Data;
using engine::social::GraphResult;
using Json = nlohmann::ordered_json;

// Brings up the social manager alone; social is null until OnInitialise has run.
class SocialInitialiser : public engine::ComponentT<SocialInitialiser, Quorvale::Initialiser> {
public:
    Social* social = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        social = AcquireManager<Social>();
    }
};

GraphResult Answer(Json result) { return GraphResult{"", false, std::move(result), nullptr}; }
// Builds a friend-list reply: the id "1" gives an entry with id "1" and name "F1" in the "data"
// array.
Json Friends(const std::vector<std::string>& ids) {
    Json data = Json::array();
    for (const auto& id : ids) data.push_back({{"id", id}, {"name", "F" + id}});
    return {{"data", data}};
}

struct SentSummary {
    Social::SummaryKind kind;
    std::string cursor;
};

// The tests play the backend: the hooks collect the manager's requests and keep its callbacks, and
// a test calls those with the outcome it wants. Preferences last through Start and are wiped
// around each test, so one test can run several starts over the same stored state.
class SocialAccountTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        Prefs::DeleteAll();
        previous = engine::social::SetSdk(network);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::social::SetSdk(previous);
        Prefs::DeleteAll();
        ExecutionTest::TearDown();
    }
    // A new process: the manager reads the stored copies at initialise.
    Social& Start(bool loggedIn, const std::string& token = "tok-1") {
        // The reset ends the previous run while the preferences stay. associations and summaries
        // belong to the fixture and keep growing over several starts unless a test clears them.
        engine::Runtime::Reset();
        (void)Loop();
        Step();
        // Login state and the /me answer are in place before the manager is created; the Deliver
        // below hands over the profile, the source of the id fb-7 in later requests.
        network->SetInitialized(true);
        network->SetLoggedIn(loggedIn, token);
        network->AnswerGraph("/me", Answer({{"id", "fb-7"}, {"name", "Ada"}}));
        auto* shell = engine::SceneObject::Create("Shell")->AddComponent<SocialInitialiser>();
        Step();
        network->Deliver();
        social = shell->social;
        social->SetHooks(Hooks());
        return *social;
    }
    // Neither request hook answers. It records the request and keeps the callback, so the outcome
    // is open until the test calls associationAnswer or summaryAnswer.
    Social::Hooks Hooks() {
        Social::Hooks h;
        h.associate = [this](const Social::AssociationRequest& request, std::function<bool(Social::Outcome)> done) {
            associations.push_back(request);
            associationAnswer = std::move(done);
        };
        h.summaries = [this](Social::SummaryKind kind, const std::string& cursor,
                             std::function<void(Social::Outcome, Social::Summaries)> done) {
            summaries.push_back({kind, cursor});
            summaryAnswer = std::move(done);
        };
        h.migratePlayer = [this] { ++migrations; };
        h.chestTuning = [this] { return tuning; };
        return h;
    }
    // Writes the three values a start compares: the state, the token's digest and the friends'
    // fingerprint. With the same token and the same friends, in whatever order, the next start has
    // nothing to send.
    void StoreAssociated(const std::string& token, const std::vector<std::string>& friendIds) {
        Prefs::SetInt(Social::AssociationKey, static_cast<int>(State::Associated));
        Prefs::SetString(Social::TokenKey, Social::Sha256Hex(token));
        Prefs::SetString(Social::FriendsHashKey, Social::FriendsFingerprint(friendIds));
    }

    std::shared_ptr<engine::social::RecordingSocialNetwork> network =
        std::make_shared<engine::social::RecordingSocialNetwork>();
    std::shared_ptr<engine::social::ISocialNetworkSdk> previous;
    Social* social = nullptr;
    std::vector<Social::AssociationRequest> associations;
    // The result tells whether the manager dealt with the answer itself.
    std::function<bool(Social::Outcome)> associationAnswer;
    std::vector<SentSummary> summaries;
    std::function<void(Social::Outcome, Social::Summaries)> summaryAnswer;
    int migrations = 0;
    Social::ChestTuning tuning{3, 1000};
};

// The first member says whether an answer came at all and the second holds its status code, so a
// missing answer is told apart by the flag, not by the code.
constexpr Social::Outcome NoAnswer{false, 0};
constexpr Social::Outcome Status(int code) { return {true, code}; }

// One start each: the stored state, the player's login and friends, the backend's answer.
TEST_F(SocialAccountTest, TheAssociationStepAtEachStart) {
    struct Case {
        const char* name;
        std::optional<State> stored;  // none: never associated
        bool loggedIn;
        std::vector<std::string> friendsNow;  // the stored ones are {"1", "2"}
        bool force;
        std::optional<Social::Outcome> answer;  // none: nothing is expected to be sent
        State after;
        bool handled;        // the answer was dealt with here (no error dialog)
        bool readyAtOnce;    // ready right after the answer, not 2 s later
        bool migrating;
        int migrated;
    };
    // The reverse of the stored order, so the row with the same token and friends also shows that
    // order does not count.
    const std::vector<std::string> same{"2", "1"};
    // How an answer sets the outcome: an unforced 200 associates; a forced 200 calls the migration
    // hook and leaves the state at None; 409 opens a migration and counts as handled; 400 is kept
    // as AssociationFailed, which a further row shows is not sent again; 503 and no answer leave
    // None, from which a request still goes out.
    const Case cases[] = {
        {"not logged in", std::nullopt, false, same, false, std::nullopt, State::None, false, true, false, 0},
        {"same token and friends", State::Associated, true, same, false, std::nullopt, State::Associated, false, true,
         false, 0},
        {"a new friend", State::Associated, true, {"1", "2", "3"}, false, Status(200), State::Associated, true, false,
         false, 0},
        {"first association", std::nullopt, true, same, false, Status(200), State::Associated, true, false, false, 0},
        {"owned by another player", State::None, true, same, false, Status(409), State::None, true, true, true, 0},
        {"refused", State::None, true, same, false, Status(400), State::AssociationFailed, false, true, false, 0},
        {"backend down", State::None, true, same, false, Status(503), State::None, false, true, false, 0},
        {"no answer", State::None, true, same, false, NoAnswer, State::None, false, true, false, 0},
        {"forced and accepted", State::None, true, same, true, Status(200), State::None, true, false, false, 1},
        {"failed earlier", State::AssociationFailed, true, same, false, std::nullopt, State::AssociationFailed, false,
         true, false, 0},
        {"migration cancelled", State::MigrationCancelled, true, same, false, std::nullopt, State::MigrationCancelled,
         false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        associations.clear();
        migrations = 0;
        // Associated is compared with the token and the friend list, so it is stored with all
        // three values; the other states are the number alone, and an empty optional leaves the
        // key out.
        if (c.stored == State::Associated) StoreAssociated("tok-1", {"1", "2"});
        else if (c.stored) Prefs::SetInt(Social::AssociationKey, static_cast<int>(*c.stored));
        network->AnswerGraph("/me/friends", Answer(Friends(c.friendsNow)));
        Social& s = Start(c.loggedIn);
        s.SendFacebookCommand(c.force);
        network->Deliver();
        if (!c.answer) {
            EXPECT_TRUE(associations.empty());
            EXPECT_TRUE(s.FacebookReady());
            EXPECT_EQ(s.FacebookAssociation(), c.after);
            continue;
        }
        ASSERT_EQ(associations.size(), 1u);
        EXPECT_EQ(associations[0].facebookId, "fb-7");
        EXPECT_EQ(associations[0].forceAssociation, c.force);
        EXPECT_EQ(associations[0].grantedPermissions,
                  (std::vector<std::string>{"public_profile", "email", "user_friends"}));
        EXPECT_FALSE(s.FacebookReady());
        EXPECT_EQ(associationAnswer(*c.answer), c.handled);
        EXPECT_EQ(s.FacebookReady(), c.readyAtOnce);
        // 99 frames end just short of the 2 s and two more pass them, so a row that is not ready
        // at once is tested on both sides of the limit.
        Step(99);
        EXPECT_EQ(s.FacebookReady(), c.readyAtOnce) << "the wait after an acceptance is 2 s";
        Step(2);
        EXPECT_TRUE(s.FacebookReady());
        EXPECT_EQ(s.FacebookAssociation(), c.after);
        EXPECT_EQ(s.isTryingToMigrateFacebook, c.migrating);
        EXPECT_EQ(migrations, c.migrated);
    }
}

TEST_F(SocialAccountTest, OnlyTheTokensDigestIsKept) {
    test_support::LogCapture log;
    Social& s = Start(true, "secret-token");
    // No friend list is delivered here: with no association stored, the request goes out without
    // one.
    s.SendFacebookCommand(false);
    ASSERT_EQ(associations.size(), 1u);
    EXPECT_EQ(associations[0].authToken, "secret-token");
    associationAnswer(Status(200));
    EXPECT_EQ(s.FacebookToken(), Social::Sha256Hex("secret-token"));
    // SHA-256 gives 32 bytes, which is 64 hex digits.
    EXPECT_EQ(s.FacebookToken().size(), 64u);
    EXPECT_FALSE(log.Contains("secret-token"));
    // A later start with the same token and friends sends nothing.
    network->AnswerGraph("/me/friends", Answer(Friends({"5"})));
    Social& again = Start(true, "secret-token");
    again.SendFacebookCommand(false);
    network->Deliver();
    // This second request gets no answer, yet the next start sends nothing, so the new fingerprint
    // is kept without waiting for an acceptance.
    ASSERT_EQ(associations.size(), 2u) << "the first friend list is new";
    Social& third = Start(true, "secret-token");
    third.SendFacebookCommand(false);
    network->Deliver();
    EXPECT_EQ(associations.size(), 2u);
    EXPECT_TRUE(third.FacebookReady());
    // A new token is sent again.
    Social& fourth = Start(true, "other-token");
    fourth.SendFacebookCommand(false);
    EXPECT_EQ(associations.size(), 3u);
}

// The ids are sorted, joined with semicolons and hashed, and the digest is written as upper-case
// byte pairs with hyphens. A single id is hashed as it stands: the last value is the plain MD5 of
// "a".
TEST_F(SocialAccountTest, TheFriendFingerprintIsTheMd5OfTheSortedIds) {
    // MD5("") is d41d8cd98f00b204e9800998ecf8427e; MD5("1;2") is checked against the sort.
    EXPECT_EQ(Social::FriendsFingerprint({}), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
    EXPECT_EQ(Social::FriendsFingerprint({"2", "10", "1"}), Social::FriendsFingerprint({"1", "10", "2"}));
    EXPECT_NE(Social::FriendsFingerprint({"1", "2"}), Social::FriendsFingerprint({"1", "3"}));
    EXPECT_EQ(Social::FriendsFingerprint({"a"}), "0C-C1-75-B9-C0-F1-B6-A8-31-C3-99-E2-69-77-26-61");
}

// Begins with no association, where an unforced cancel changes nothing and a forced one holds
// until the reset.
TEST_F(SocialAccountTest, MigrationIsCancelledOnlyWhenForcedOrAssociated) {
    Social& s = Start(true);
    s.CancelFacebookMigration(false);
    EXPECT_EQ(s.FacebookAssociation(), State::None);
    s.CancelFacebookMigration(true);
    EXPECT_EQ(s.FacebookAssociation(), State::MigrationCancelled);
    s.ResetFacebookAssociation();
    EXPECT_EQ(s.FacebookAssociation(), State::None);
}

// ---- friend summaries ----

Social::Summaries Page(std::vector<Data> entries, std::optional<std::string> paginator, std::optional<std::string> since) {
    // A set paginator means that more pages follow; a null one ends the fetch. The list is created
    // even without entries, so an empty page carries an empty list, not a null one.
    auto page = std::make_shared<FriendSummaryResponse>();
    page->FriendSummaries = NewRecordList<Data>();
    for (auto& e : entries) page->FriendSummaries->push_back(std::make_shared<Data>(std::move(e)));
    page->paginator = std::move(paginator);
    page->since = std::move(since);
    return page;
}

Data Friend(int id, int level = 1) { return Data(level, "Town" + std::to_string(id), false, id, 0, "fb" + std::to_string(id)); }

std::vector<std::int64_t> Ids(const Social::SummaryList& list) {
    std::vector<std::int64_t> ids;
    if (list)
        for (const auto& d : *list) ids.push_back(d->friendId);
    return ids;
}

// Three pages make one fetch. An answer that names a paginator brings the next request with that
// value as its cursor, and the page without one stores the list and ends the wait.
TEST_F(SocialAccountTest, AFirstStartFetchesEveryPageAndStoresTheListOnce) {
    Social& s = Start(true);
    s.SendFriendSummaryCommand();
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].kind, Social::SummaryKind::Full);
    summaryAnswer(Status(200), Page({Friend(1), Friend(2)}, "p2", "100"));
    EXPECT_FALSE(s.FacebookFriendsReady());
    EXPECT_FALSE(Prefs::HasKey(Social::SummariesKey));
    // 16777216 is 2^24, and the next page's 16777217 is the first whole number a 32-bit float
    // cannot hold: it would round back to 16777216, and the check of the stored cursor would fail.
    summaryAnswer(Status(200), Page({Friend(3)}, "p3", "16777216"));
    // Friend 2 comes again with level 9 and takes its old place, so the order stays 1, 2, 3.
    summaryAnswer(Status(200), Page({Friend(2, 9)}, std::nullopt, "16777217"));
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[1].kind, Social::SummaryKind::Paginator);
    EXPECT_EQ(summaries[1].cursor, "p2");
    EXPECT_EQ(summaries[2].cursor, "p3");
    EXPECT_TRUE(s.FacebookFriendsReady());
    EXPECT_TRUE(s.giftChestReadyToCollect);
    EXPECT_EQ(Ids(s.friendDataList), (std::vector<std::int64_t>{1, 2, 3})) << "an updated friend is replaced";
    EXPECT_EQ((*s.friendDataList)[1]->level, 9);
    EXPECT_EQ(Prefs::GetString(Social::SinceKey), "16777217") << "cursors above 2^24 keep their digits";

    // A later start reads the list back and asks only for changes.
    Social& later = Start(true);
    EXPECT_EQ(Ids(later.friendDataList), (std::vector<std::int64_t>{1, 2, 3}));
    later.SendFriendSummaryCommand();
    ASSERT_EQ(summaries.size(), 4u);
    EXPECT_EQ(summaries[3].kind, Social::SummaryKind::Since);
    EXPECT_EQ(summaries[3].cursor, "16777217");
    // The page's entry is merged although its cursor is not a number, and the last good cursor
    // stays stored for the next start.
    summaryAnswer(Status(200), Page({Friend(4)}, std::nullopt, "not a number"));
    EXPECT_EQ(Prefs::GetString(Social::SinceKey), "16777217");
    EXPECT_EQ(Ids(later.friendDataList), (std::vector<std::int64_t>{1, 2, 3, 4}));
}

// A 200 with an empty page ends like the failures: the friends count as ready and no list is
// written, so a later start finds nothing to read.
TEST_F(SocialAccountTest, EveryOutcomeOfASummaryRequestEndsTheWait) {
    const std::pair<const char*, Social::Outcome> outcomes[] = {
        {"failed", Status(500)}, {"no answer", NoAnswer}, {"empty", Status(200)}};
    for (const auto& [name, outcome] : outcomes) {
        SCOPED_TRACE(name);
        Prefs::DeleteAll();
        Social& s = Start(true);
        s.SendFriendSummaryCommand();
        summaryAnswer(outcome, Page({}, std::nullopt, std::nullopt));
        EXPECT_TRUE(s.FacebookFriendsReady());
        EXPECT_FALSE(Prefs::HasKey(Social::SummariesKey));
    }
}

// SinceKey is not written here. Without a cursor there is no point to ask for changes from, so the
// stored list is read but the request is still Full.
TEST_F(SocialAccountTest, AStoredListWithoutACursorIsFetchedInFull) {
    Prefs::SetString(Social::SummariesKey, R"([{"level":2,"name":"T","chest":false,"friendId":5,"lastSeen":0,"facebookId":"f"}])");
    Social& s = Start(true);
    ASSERT_EQ(Ids(s.friendDataList), (std::vector<std::int64_t>{5}));
    s.SendFriendSummaryCommand();
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].kind, Social::SummaryKind::Full);
}

// Three ways to be unreadable: broken JSON, an object in place of the array, and an entry whose
// level is text. secret-content is in each, so a log line that quoted the stored text would be
// caught.
TEST_F(SocialAccountTest, AStoredListThatDoesNotReadIsDroppedWithoutItsContent) {
    const char* stored[] = {
        "{not json secret-content",
        R"({"objectTypeJsonParser":"Fennmoor.Profile","secret-content":1})",
        R"([{"objectTypeJsonParser":"Fennmoor.Profile","level":"secret-content"}])",
    };
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        Prefs::SetString(Social::SummariesKey, text);
        // A usable cursor is stored as well. Asking for changes since 42 without the list would
        // miss the older friends, so the dropped list must lead to a Full request.
        Prefs::SetString(Social::SinceKey, "42");
        test_support::LogCapture log;
        Social& s = Start(true);
        EXPECT_EQ(s.friendDataList, nullptr);
        EXPECT_FALSE(Prefs::HasKey(Social::SummariesKey));
        EXPECT_FALSE(log.Contains("secret-content"));
        summaries.clear();
        s.SendFriendSummaryCommand();
        ASSERT_EQ(summaries.size(), 1u);
        EXPECT_EQ(summaries[0].kind, Social::SummaryKind::Full);
    }
}

TEST_F(SocialAccountTest, GiftChestsAreCountedWithinTheWindowUpToTheBudget) {
    struct Case {
        const char* name;
        int budget;
        std::vector<int> available;  // time stamps; now is 5000, the window 1000 s
        bool loggedIn;
        int used;
        bool gift;
    };
    // Against 5000 the stamps 4500 and 4900 are 500 s and 100 s old: both are in the window, and
    // the budget of 1 caps the count. 4000 is exactly 1000 s old and already outside. The gift is
    // ready just in the row that is logged out with nothing used; when logged in, zero used does
    // not give it.
    const Case cases[] = {
        {"two in the window, budget 1", 1, {4500, 4900}, true, 1, false},
        {"outside the window and unset", 3, {4000, 0, 3000}, true, 0, false},
        {"not logged in, nothing used", 3, {}, false, 0, true},
        {"not logged in, one used", 3, {4800}, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tuning = {c.budget, 1000};
        Social& s = Start(c.loggedIn);
        auto stamps = NewRecordList<Profile::FriendTimeStamp>();
        for (int t : c.available) stamps->push_back(std::make_shared<Profile::FriendTimeStamp>(1, t));
        s.CalculateChestsUsed(stamps, 5000);
        EXPECT_EQ(s.friendChestsUsed, c.used);
        EXPECT_EQ(s.giftChestReadyToCollect, c.gift);
    }
}

}  // namespace
}  // namespace Fennmoor::SocialAccountTests
