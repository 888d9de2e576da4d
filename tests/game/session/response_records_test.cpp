// Answers read from sample texts of our own, as the senders read them, and the default data a
// new local profile is made from.
#include "game/session/DefaultData.hpp"
#include "tests/game/session/test_support.hpp"

namespace Fennmoor::SessionTests {
namespace {

using Quorvale::Networking::ResponseType;

// Finds the reader for T through ResponseType::Of, reads the text and casts the result to T, so an
// answer of another type comes back null and fails the check. The check is an EXPECT because
// GoogleTest's fatal ASSERT forms need a function that returns void.
template <class T>
std::shared_ptr<T> Read(const std::string& text) {
    auto answer = std::dynamic_pointer_cast<T>(ResponseType::Of<T>().Read(text, false, true));
    EXPECT_TRUE(answer);
    return answer;
}

TEST(ResponseRecords, EachAnswerReadsFromItsKeys) {
    auto chest = Read<Common::ChestResponse>(R"({"cardMap":{"mill":2,"bakery":1},"packId":"silver","duration":3600,"openTime":9})");
    EXPECT_EQ(chest->cardMap->Item("mill"), 2);
    EXPECT_EQ(chest->packId, "silver");
    EXPECT_EQ(chest->duration, 3600);
    EXPECT_EQ(chest->openTime, 9);

    auto eventChest = Read<Common::EventChestResponse>(
        R"({"cardMap":{"mill":1},"packId":"fair","eventPrizes":{"eventId":12345678901,"prizeId":"mug"},"serverEventId":"srv-1"})");
    EXPECT_EQ(eventChest->packId, "fair");
    ASSERT_TRUE(eventChest->eventPrizes);
    // The id is larger than 2147483647, so it comes through whole only if both the reader and the
    // member hold more than 32 bits.
    EXPECT_EQ(eventChest->eventPrizes->eventId, 12345678901);
    EXPECT_EQ(eventChest->serverEventId, "srv-1");

    auto gift = Read<Common::GiftResponse>(R"({"cardMap":{"mill":1},"coolDownTimes":[{"friendId":42,"timeAvailable":500}]})");
    ASSERT_EQ(gift->coolDownTimes->size(), 1u);
    EXPECT_EQ(gift->coolDownTimes->front()->friendId, 42);

    // Both spellings are in the text with different values: a reader that took the member names as
    // keys would give 9 and false in place of 7 and true.
    auto start = Read<Common::JunctionStartGameResponse>(R"({"game-id":7,"cash-van":true,"gameId":9,"cashVan":false})");
    EXPECT_EQ(start->gameId, 7);  // the member names are not keys
    EXPECT_TRUE(start->cashVan);

    auto cards = Read<Common::RefreshDailyCardsResponse>(R"({"dailyCards":{"cards":{"motel":1},"timeGenerated":86400}})");
    EXPECT_EQ(cards->dailyCards->timeGenerated, 86400);
    EXPECT_EQ(cards->dailyCards->cardMap->Item("motel"), 1);

    auto league = Read<LeaguePlayerSummaryResponse>(R"({"league":[{"playerName":"Ann","amount":30,"playerId":5.0}]})");
    EXPECT_EQ(league->leagueSummary->front()->playerName, "Ann");
    // The two league answers fill the same member from different keys: this one looks for league,
    // so a text with only globalLeaderboard leaves its list null, not empty.
    EXPECT_FALSE(Read<LeaguePlayerSummaryResponse>(R"({"globalLeaderboard":[]})")->leagueSummary);
    auto global = Read<GlobalLeaguePlayerSummaryResponse>(R"({"globalLeaderboard":[{"playerName":"Bo","amount":1,"playerId":2}]})");
    EXPECT_EQ(global->leagueSummary->front()->amount, 1);

    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. If the id passed
    // through one on the way it would come out as 9007199254740992.
    auto friends = Read<FriendResponse>(R"({"friends":[{"playerId":9007199254740993}]})");
    EXPECT_EQ(friends->FriendList->front()->id, 9007199254740993);
    auto summary = Read<FriendSummaryResponse>(
        R"({"friends":[{"level":3,"name":"Lowmarsh","chest":true,"friendId":8,"lastSeen":4102444800,"facebookId":"fb8"}],)"
        R"("paginator":"p2","since":"s1"})");
    EXPECT_EQ(summary->FriendSummaries->front()->timeSinceLastLogin, 4102444800);
    EXPECT_EQ(summary->paginator, "p2");
    auto challenges = Read<RefreshChallengeResponse>(R"({"dailyChallenges":{"timeGenerated":3,"challengeList":[]}})");
    EXPECT_EQ(challenges->Challenges->timeGenerated, 3);
    EXPECT_TRUE(Read<Common::ValidateResponse>("{}"));
    auto bootstrap = Read<BootstrapResponse>(R"({"manifest":"m-7","metadata":"rev-3"})");
    EXPECT_EQ(bootstrap->manifest, "m-7");
    EXPECT_EQ(bootstrap->metadata, "rev-3");
}

TEST(ResponseRecords, CountersKeepTheItemOrderAndRefuseARepeatedName) {
    // taxis stands before buses in the text, the reverse of alphabetical order, so a map that
    // sorted its keys would fail the comparison below.
    auto counters = Read<Common::MultipleCountersResponse>(R"({"items":[{"n":"taxis","c":4},{"n":"buses","c":1}]})");
    auto map = counters->Counters();
    std::vector<std::string> names;
    for (const auto& entry : map) names.push_back(entry.Key + "=" + std::to_string(entry.Value));
    EXPECT_EQ(names, (std::vector<std::string>{"taxis=4", "buses=1"}));
    // Reading does not look for repeated names; the refusal comes from Counters(), when it builds
    // the map.
    auto repeated = Read<Common::MultipleCountersResponse>(R"({"items":[{"n":"taxis","c":4},{"n":"taxis","c":1}]})");
    EXPECT_THROW(repeated->Counters(), sys::ArgumentException);
}

TEST(ResponseRecords, AChestAnswerMadeFromAnOpeningChestIsNotOpening) {
    Profile::Chest chest(std::make_shared<Profile::CardCounts>(), "gold", 60);
    // Set so that there is something to lose: the answer takes the pack and the duration (gold,
    // 60) but starts with openTime 0, not 1000.
    chest.openTime = 1000;
    Common::ChestResponse answer(chest);
    EXPECT_EQ(answer.packId, "gold");
    EXPECT_EQ(answer.duration, 60);
    EXPECT_EQ(answer.openTime, 0);
    EXPECT_FALSE(Common::ChestResponse().cardMap);
}

TEST_F(RulesFrameTest, DefaultDataMakesANewLocalProfileFromTheFirstGlobalRowWithAnEmptyWallet) {
    DefaultData defaults(session->GetDataManager());
    ASSERT_TRUE(defaults.DataStorageGlobal());
    EXPECT_EQ(defaults.GetDefaultBalance().Count(), 0);
    Profile profile;
    profile.MakeDefault(nullptr, defaults);
    ASSERT_TRUE(profile.Wallet());
    EXPECT_EQ(profile.Wallet()->balance.Count(), 0);
    EXPECT_EQ(profile.Version, Profile::CurrentVersion);
    // The junction count is compared with the data row, not with a literal, so the test still
    // holds when the data set changes.
    EXPECT_EQ(static_cast<int>(profile.JunctionList->size()), defaults.DataStorageGlobal()->unlockedJunctions);
}

}  // namespace
}  // namespace Fennmoor::SessionTests
