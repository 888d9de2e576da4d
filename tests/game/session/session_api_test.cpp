// The session API: the operations that await an answer (which command each sends, how its answer
// reaches the rules or the bus, which failures it claims) and the visiting flow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/common/Profile.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/session/manager_fixture.hpp"
#include "tests/game/session/test_support.hpp"

namespace Fennmoor::SessionTests {
namespace {

using ::testing::ElementsAre;
using C = GameSessionManager::GameSessionCommon;

// The API over a fake sender; the answers' change steps record what they were given.
class ApiSession : public GameSessionManager::GameCommandSessionCommon {
public:
    // A fixed clock keeps results independent of when the test runs.
    std::int64_t CurrentTime() override { return 1'700'000'000; }
    std::string EventId() const override { return ""; }
    void MigratePlayer() override {}
    // One log for the overrides below, in the order they run. Tests compare the whole list, so an
    // extra or misplaced call fails as well as a missing one.
    std::vector<std::string> calls;

protected:
    // Keeps a missing answer apart from an empty pack id: the first is logged as "(none)", the
    // second leaves a trailing blank after the status code.
    void ChangeGameComplete(const Ref<GameCompleteAction>& a) override {
        calls.push_back("GameComplete " + std::to_string(a->StatusCode) + (a->Response ? " " + a->Response->packId : " (none)"));
    }
    void ChangeEventGameComplete(const Ref<EventGameCompleteAction>& a) override {
        calls.push_back("EventGameComplete " + std::string(a->Response ? a->Response->packId : "(none)"));
    }
    // A missing answer and a missing list both count as 0 entries.
    void ChangeGetLeague(const Ref<GetLeagueAction>& a) override {
        calls.push_back("GetLeague " + std::to_string(a->Response && a->Response->leagueSummary ? a->Response->leagueSummary->size() : 0));
    }
    // Logs the identifier from the command that was sent, not the pack id in the answer, which
    // shows that the request is still attached when its answer arrives.
    void ChangePurchaseChestComplete(const Ref<PurchaseChestCompeteAction>& a) override {
        calls.push_back("PurchaseChestComplete " + a->Command->identifier);
    }
    void ChangePurchaseChest(const Ref<PurchaseChestAction>&) override { calls.push_back("PurchaseChest"); }
    void ChangeRefreshDailyCards(const Ref<RefreshDailyCardsAction>&) override { calls.push_back("RefreshDailyCards"); }
    // These three leave no entry in calls.
    void ChangeCompleteChallenge(const Ref<CompleteChallengeAction>&) override {}
    void ChangeCollectJunction(const Ref<CollectJunctionAction>&) override {}
    void ChangeEventCollectJunction(const Ref<EventCollectJunctionAction>&) override {}
};

// Has no behaviour of its own; its address identifies the subscriptions made in the tests, so that
// StopListener can drop them together.
struct Bus : Quorvale::NotificationManagement::INotificationListener {};

class SessionApiTest : public GameSessionManagerTest {
protected:
    void SetUp() override {
        GameSessionManagerTest::SetUp();
        std::shared_ptr<Quorvale::Networking::CommandSessionManager::IApplicationCommandSession> created;
        std::shared_ptr<Quorvale::Networking::CommandSessionManager::ISessionAccessor> accessor;
        // The sender's address is handed over here. sender is declared before api, so it is
        // destroyed after the fixture's own handle to the session.
        sessions->Quorvale::Networking::CommandSessionManager::AcquireSession<ApiSession>(&sender, created, accessor);
        api = std::dynamic_pointer_cast<ApiSession>(created);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null api.
        ASSERT_TRUE(api);
        api->SetDataManager(data);
        own = std::make_shared<Profile>();
        // Emptied first, so the single motel card added next is a known starting count for the
        // gift test.
        EmptyCurrencies(*own);
        own->AddCurrency("motel", 1);
        api->SetOriginalPlayerProfile(own);
    }
    void TearDown() override {
        // Done while bus still exists and before the base teardown. The handlers also capture
        // locals of the test body by reference, and those are already gone by now.
        sessions->StopListener(&bus);
        GameSessionManagerTest::TearDown();
    }
    template <class T>
    T& Sent(std::size_t at = 0) {
        // Index 0 is the first message sent; at() throws if fewer were sent, so a missing command
        // fails the test.
        auto* command = dynamic_cast<T*>(sender.sent.at(at).message.get());
        EXPECT_NE(command, nullptr);
        return *command;
    }

    session_test::FakeSender sender;
    std::shared_ptr<ApiSession> api;
    std::shared_ptr<Profile> own;
    Bus bus;
};

TEST_F(SessionApiTest, GameCompleteAnswerReachesTheRulesWithOrWithoutAChest) {
    int rewarded = 0;
    sessions->Listen<NotificationChestRewarded>(&bus, std::function<void(const NotificationChestRewarded&)>(
                                                          [&](const NotificationChestRewarded&) { ++rewarded; }));
    api->CompleteGame(3, 40, 5, 80, {});
    // The extended form with a null chest must still be sent, with the null carried through to the
    // command.
    api->CompleteGameExtended(3, 40, 5, 80, {}, nullptr);
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].form, "SendMessageReceiveResponse");
    EXPECT_EQ(Sent<C::GameCompleteCommand>(0).collectedPercentage, 80);
    EXPECT_EQ(Sent<C::ExtendedGameCompleteCommand>(1).chest, nullptr);
    sender.Answer(R"({"cardMap":{},"packId":"","duration":0})");
    // The backend's answer without a body (204) is a success with no answer.
    auto empty = sender.sent.at(0);
    // Calls the stored operation directly, because this case needs a 204 status and a null answer
    // in place of a JSON body.
    empty.operation->OnResponse(empty.message, std::make_shared<Quorvale::Networking::DummyTransportResponse>(204), nullptr);
    // The blank after 200 is the empty pack id; the 204 has no answer object at all.
    EXPECT_THAT(api->calls, ElementsAre("GameComplete 200 ", "GameComplete 204 (none)"));
    EXPECT_EQ(rewarded, 0) << "a chest without a pack id rewards nothing";
}

TEST_F(SessionApiTest, EventGameIsFlawlessFromTheEventsGamePoints) {
    own->EventData = std::make_shared<Profile::Event>();
    // The yardstick for both calls below: 10 of 10 is flawless, 9 of 10 is not. It has to be set
    // before they are made.
    own->EventData->gamePoints = 10;
    api->CompleteEventGame(10, 0, {});
    api->CompleteEventGame(9, 0, {});
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_TRUE(Sent<C::EventGameCompleteCommand>(0).flawless);
    EXPECT_FALSE(Sent<C::EventGameCompleteCommand>(1).flawless);
    // Two commands were sent but one is answered, hence the single entry in calls.
    sender.Answer(R"({"cardMap":{"mill":1},"packId":"fair"})");
    EXPECT_THAT(api->calls, ElementsAre("EventGameComplete fair"));
}

TEST_F(SessionApiTest, OtherAnswersReachTheirRulesAndNotifications) {
    std::vector<std::string> heard;
    sessions->Listen<NotificationChestBought>(&bus, std::function<void(const NotificationChestBought&)>(
                                                        [&](const NotificationChestBought& n) { heard.push_back("bought " + n.rank); }));
    sessions->Listen<NotificationMultipleCountersRecieved>(
        &bus, std::function<void(const NotificationMultipleCountersRecieved&)>([&](const NotificationMultipleCountersRecieved& n) {
            heard.push_back("counters " + std::to_string(n.counters.Count()));
        }));
    api->GetLeagueInformation();
    // Its first change step runs at the call itself, before any answer, which is why
    // "PurchaseChest" precedes "GetLeague 1" in the log although the league was requested earlier.
    api->PurchaseChest("goldchest");
    api->RefreshDailyCards();
    api->GetCounterValues({{"name", "a"}, {"name", "b"}});
    // Answers are matched to requests in sending order, so these four must follow the order of the
    // calls above.
    sender.Answer(R"({"league":[{"playerName":"Ann","amount":30,"playerId":5}]})");
    sender.Answer(R"({"cardMap":{"mill":1},"packId":"gold","duration":60})");
    sender.Answer(R"({"dailyCards":{"cards":{"motel":1},"timeGenerated":86400}})");
    sender.Answer(R"({"items":[{"n":"a","c":2},{"n":"b","c":0}]})");
    EXPECT_THAT(api->calls, ElementsAre("PurchaseChest", "GetLeague 1", "PurchaseChestComplete goldchest", "RefreshDailyCards"));
    // The counters reach the bus and leave no entry in calls. Counter b has the value 0 and is
    // still counted, giving 2.
    EXPECT_THAT(heard, ElementsAre("bought goldchest", "counters 2"));
}

TEST_F(SessionApiTest, OfferReservationCountsA412AsReserved) {
    int reserved = 0;
    sessions->Listen<C::OfferReservedAction>(&bus, std::function<void(const C::OfferReservedAction&)>([&](const C::OfferReservedAction& a) {
                                                 // The same action type is also announced in other
                                                 // modes; counting After alone gives one per
                                                 // completed reservation.
                                                 if (a.mode == C::ActionNotification::Mode::After) ++reserved;
                                             }));
    // Three equal requests, one for each outcome below: a 412, a 500 and a success.
    api->ReserveOffer("offer1");
    api->ReserveOffer("offer1");
    api->ReserveOffer("offer1");
    EXPECT_EQ(Sent<C::ReserveOfferCommand>(0).offerId, "offer1");
    EXPECT_EQ(sender.sent[0].form, "SendMessage+operation");
    // Fail reports whether the operation claimed the error. The 412 is claimed and counts as
    // reserved; the 500 is not and becomes the one unhandled error. With the final success,
    // reserved reaches 2.
    EXPECT_TRUE(sender.Fail(412));
    EXPECT_FALSE(sender.Fail(500));
    sender.Answer();
    EXPECT_EQ(reserved, 2);
    EXPECT_EQ(sender.unhandledErrors, 1);
}

TEST_F(SessionApiTest, GiftAnswerCreditsTheOwnProfileAndReplacesTheFriendsCards) {
    api->GetFriendChest(42);
    api->GetFriendChest(42);
    EXPECT_EQ(Sent<C::ReceivedGiftCommand>(0).friendId, 42);
    sender.Answer(R"({"cardMap":{"motel":2,"mill":1},"coolDownTimes":[{"friendId":42,"timeAvailable":500},{"friendId":7,"timeAvailable":9}]})");
    // 1 motel card from SetUp plus 2 from the gift.
    EXPECT_EQ(own->GetCurrency("motel"), 3);
    ASSERT_TRUE(own->friendChestTimeStamps);
    EXPECT_EQ(own->friendChestTimeStamps->size(), 2u);
    sender.Answer(R"({"cardMap":{"mill":1},"coolDownTimes":[{"friendId":8,"timeAvailable":1}]})");
    // The second answer lists one friend, and the earlier two entries are gone: the cool-down list
    // is replaced, not merged.
    EXPECT_EQ(own->friendChestTimeStamps->size(), 1u);
    ASSERT_TRUE(api->FriendCardMap() && api->FriendCardMap()->cardMap);
    // The first gift held motel and mill, the second just mill, so a count of 1 shows that the
    // cards are those of the latest answer.
    EXPECT_EQ(api->FriendCardMap()->cardMap->Count(), 1);
}

TEST_F(SessionApiTest, VisitTakesEffectAtTheSceneChangeAndReturnRestoresTheOwnProfile) {
    auto town = std::make_shared<Profile>();
    // A return with no visit under way must have no effect, even once the scene changes.
    api->Return();  // no visit yet
    api->ModeChanged();
    EXPECT_FALSE(api->Visiting());
    EXPECT_EQ(api->VisitedPlayerProfile(), nullptr);

    api->PrepareVisit(town);
    EXPECT_EQ(api->PlayerProfile(), own) << "still the own profile until the scene changes";
    api->Return();
    api->ModeChanged();  // the prepared visit wins; the return stays prepared
    EXPECT_TRUE(api->Visiting());
    EXPECT_EQ(api->PlayerProfile(), town);
    // No second Return is needed: the one made before the previous scene change was kept and takes
    // effect now.
    api->ModeChanged();
    EXPECT_FALSE(api->Visiting());
    EXPECT_EQ(api->PlayerProfile(), own);
}

TEST_F(SessionApiTest, FriendVisitAsksTheBackendAndAFailureChangesNothing) {
    // The id is 2^53 + 1, the smallest positive integer a double cannot hold. Passing through a
    // double would turn it into 9007199254740992 and fail the check below. The explicit type
    // selects the overload that takes an id rather than a profile.
    api->PrepareVisit(std::int64_t{9'007'199'254'740'993});
    EXPECT_EQ(Sent<C::VisitFriendCommand>(0).friendId, 9'007'199'254'740'993);
    EXPECT_FALSE(sender.Fail(500));
    // The unclaimed failure must also leave no visit pending.
    EXPECT_FALSE(api->PreparingVisit());
}

}  // namespace
}  // namespace Fennmoor::SessionTests
