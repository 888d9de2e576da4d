// The social layer against the recording stand-in network: start-up with and without an
// initialised SDK and a logged-in player, login answers, friends loads and merges, pictures, and
// the access token kept out of the log.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/services/log.hpp"
#include "framework/platform/social/FacebookSocialPlatform.hpp"
#include "framework/platform/social/SocialManager.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace social_test {
namespace {

using namespace Quorvale::Social;
using engine::social::GraphResult;
using engine::social::RecordingSocialNetwork;
using Json = nlohmann::ordered_json;

// Runs a social manager in a scripted scene against a recording network that SetUp installs as the
// SDK. Tests set the network's state before Start, because start-up decides from it whether to
// initialise the SDK and read the player's details. Answers are set next, a call is made on the
// platform or the manager, and Deliver then runs the pending callbacks. Some calls are answered
// within the call itself, and those tests leave Deliver out to prove it.
class TownSocialManager : public engine::ComponentT<TownSocialManager, SocialManager> {
public:
    // Filled by the callback below; start-up is expected to leave it empty, since the platform has
    // no score implementation.
    std::vector<bool> scoreLogins;

protected:
    void SocialScoreLoginCallback(bool success) override { scoreLogins.push_back(success); }
};

// Builds a successful answer: no error text, not cancelled, no picture.
GraphResult Answer(Json result) { return GraphResult{"", false, std::move(result), nullptr}; }

class SocialTest : public Quorvale::testing::ManagersTest {
protected:
    // Keeps the earlier SDK for TearDown and only registers the scene. The manager is acquired
    // when Start runs the scene, so a test can still change the network before then.
    void SetUp() override {
        ManagersTest::SetUp();
        previous = engine::social::SetSdk(network);
        RegisterScene("Social", [this](Quorvale::testing::ScriptedInitialiser& initialiser) {
            manager = initialiser.AcquireManager<TownSocialManager>();
        });
    }
    void TearDown() override {
        engine::social::SetSdk(previous);
        ManagersTest::TearDown();
    }
    // Runs the scene, then finds the platform by its exact type, which is what the static_cast
    // relies on. The checks are EXPECT because ASSERT can only be used in functions returning
    // void.
    FacebookSocialPlatform* Start() {
        FirstScene("Social");
        EXPECT_NE(manager, nullptr);
        auto* platform =
            static_cast<FacebookSocialPlatform*>(manager->GetMatchingSocialPlatform(typeid(FacebookSocialPlatform)));
        EXPECT_NE(platform, nullptr);
        return platform;
    }

    std::shared_ptr<RecordingSocialNetwork> network = std::make_shared<RecordingSocialNetwork>();
    std::shared_ptr<engine::social::ISocialNetworkSdk> previous;
    // Null until the scene has run; each further Start points it at the manager of the new run.
    TownSocialManager* manager = nullptr;
};

TEST_F(SocialTest, StartUpReadsThePlayersDetailsWhenLoggedIn) {
    struct Case {
        const char* name;
        bool initialised, loggedIn;
        std::vector<std::string> calls;
        std::string playerName;
    };
    // Init is expected only where the SDK was not up yet, and the /me request only where the
    // player is logged in. The two conditions are independent, so the table covers all four
    // combinations.
    const Case cases[] = {
        {"ready and logged in", true, true, {"GraphGet(/me)"}, "Ada"},
        {"logged in once the SDK is up", false, true, {"Init", "GraphGet(/me)"}, "Ada"},
        {"not logged in", false, false, {"Init"}, ""},
        {"ready, not logged in", true, false, {}, ""},
    };
    for (const Case& c : cases) {
        // A new network per case starts with an empty call list. It is installed before Start, so
        // that start-up meets this case's state and not that of the case before.
        network = std::make_shared<RecordingSocialNetwork>();
        engine::social::SetSdk(network);
        network->SetInitialized(c.initialised);
        network->SetLoggedIn(c.loggedIn, "token");
        network->AnswerGraph("/me", Answer({{"id", "1001"}, {"name", "Ada"}}));
        engine::Runtime::Reset();
        FacebookSocialPlatform* platform = Start();
        // One Deliver is enough for the whole chain: in the second case the SDK comes up, /me is
        // asked and its answer is applied.
        network->Deliver();
        EXPECT_EQ(network->Calls(), c.calls) << c.name;
        // The /me answer is set in all four cases, so an empty name shows that it was never asked
        // for, not that it was lacking.
        EXPECT_EQ(platform->LocalUser()->userName(), c.playerName) << c.name;
        // A count of 1 in each case also shows that platforms from earlier cases do not pile up.
        EXPECT_EQ(manager->SocialPlatforms().Count(), 1) << c.name;
        EXPECT_TRUE(manager->scoreLogins.empty()) << c.name << ": this network keeps no scores";
    }
}

TEST_F(SocialTest, LoginAnswers) {
    network->SetInitialized(true);
    FacebookSocialPlatform* platform = Start();
    struct Case {
        const char* name;
        GraphResult answer;
        bool success;
    };
    // Each failure shows differently: the cancelled flag with no error text, an error text without
    // the flag, and a default result with neither. All three have to end as a failed login.
    const Case cases[] = {
        {"accepted", Answer({{"granted", true}}), true},
        {"cancelled", GraphResult{"", true, Json{{"granted", false}}, nullptr}, false},
        {"error", GraphResult{"network down", false, Json{}, nullptr}, false},
        {"no result", GraphResult{}, false},
    };
    for (const Case& c : cases) {
        // The cases share one platform and user, so the login left by the accepted case is cleared
        // before the next one.
        network->SetLoggedIn(false);
        network->AnswerLogin(c.answer, "token-1");
        // The id is a number here and text in the start-up test; the check for "42" below shows
        // that a numeric id is turned into text.
        network->AnswerGraph("/me", Answer({{"id", 42}, {"name", "Ada"}}));
        std::vector<bool> results;
        std::vector<std::string> withMessage;
        platform->LocalUser()->Authenticate([&](bool ok, std::string message) {
            results.push_back(ok);
            withMessage.push_back(message);
        });
        EXPECT_TRUE(results.empty()) << c.name << ": the answer comes later";
        network->Deliver();
        EXPECT_EQ(results, std::vector<bool>{c.success}) << c.name;
        // The message stays empty even for "network down": the error text does not reach the
        // caller.
        EXPECT_EQ(withMessage, std::vector<std::string>{""}) << c.name;
        EXPECT_EQ(platform->LocalUser()->authenticated(), c.success) << c.name;
        // Calls pile up over the cases, so only the last one is compared. A good login goes on to
        // read /me, while a failed one stops at the login request.
        EXPECT_EQ(network->Calls().back(),
                  c.success ? "GraphGet(/me)" : "LogInWithReadPermissions(public_profile,email,user_friends)")
            << c.name;
        // Checked on success only, because a failed login reads no details and the user may still
        // hold the id of an earlier case.
        if (c.success) {
            EXPECT_EQ(platform->LocalUser()->id(), "42") << c.name;
        }
    }
}

TEST_F(SocialTest, LoginBeforeTheSdkIsUpFailsOnceAndAsksNothing) {
    FacebookSocialPlatform* platform = Start();
    std::vector<bool> results;
    // There is no Deliver here, so the false comes from within the call. Init is the only request
    // recorded, which shows that no login was sent.
    platform->Authenticate(nullptr, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"Init"});
}

TEST_F(SocialTest, FriendsAreReplacedOnSuccessAndKeptOnFailure) {
    network->SetInitialized(true);
    network->SetLoggedIn(true, "token");
    FacebookSocialPlatform* platform = Start();
    // Before the first load the list is refused with an exception, so an unloaded list cannot be
    // mistaken for an empty one.
    EXPECT_THROW(manager->GetAllFriends(), sys::InvalidOperationException);

    network->AnswerGraph(
        "/me/friends", Answer({{"data", Json::array({{{"id", "7"}, {"name", "Bo"}}, {{"id", "8"}, {"name", "Cy"}}})}}));
    std::vector<bool> results;
    manager->LoadAllFriends([&](bool ok) { results.push_back(ok); });
    EXPECT_FALSE(manager->AllFriendsLoaded);
    network->Deliver();
    EXPECT_EQ(results, std::vector<bool>{true});
    auto friends = manager->GetAllFriends();
    ASSERT_EQ(friends.Count(), 2);
    EXPECT_EQ(friends[0]->id(), "7");
    EXPECT_EQ(friends[1]->userName(), "Cy");
    // The answer holds only id and name; the friend flag, the offline state and the platform
    // pointer are filled in by the load.
    EXPECT_TRUE(friends[1]->isFriend());
    EXPECT_EQ(friends[1]->state(), UserState::Offline);
    EXPECT_EQ(friends[1]->socialPlatform(), platform);

    // After an error the callback gets false, but the two friends stay and GetAllFriends still
    // answers instead of throwing.
    network->AnswerGraph("/me/friends", GraphResult{"rate limited", false, Json{}, nullptr});
    manager->LoadAllFriends([&](bool ok) { results.push_back(ok); });
    network->Deliver();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(manager->GetAllFriends().Count(), 2);

    // An empty array is a good answer and replaces the list, unlike the error above: two friends
    // become none and the list still counts as loaded.
    network->AnswerGraph("/me/friends", Answer({{"data", Json::array()}}));
    platform->LocalUser()->LoadFriends([&](bool ok) { results.push_back(ok); });
    network->Deliver();
    EXPECT_EQ(results.back(), true);
    EXPECT_TRUE(platform->LocalUser()->FriendsLoaded());
    EXPECT_TRUE(platform->LocalUser()->GetFriends().empty());
}

TEST_F(SocialTest, FriendsOfAPlayerNotLoggedInAreLoadedAtOnce) {
    Start();
    // Written with try and catch because the message text is checked too; ADD_FAILURE reports the
    // case where nothing is thrown.
    try {
        manager->GetAllFriends();
        ADD_FAILURE();
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "You must LoadAllFriends before calling this");
    }
    std::vector<bool> results;
    // With nobody logged in there is nothing to wait for: the callback gets true within the call,
    // and the friends list is loaded but empty.
    manager->LoadAllFriends([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(manager->AllFriendsLoaded);
    EXPECT_EQ(manager->GetAllFriends().Count(), 0);
}

TEST_F(SocialTest, PlatformLookUpsAndUnsupportedOperations) {
    FacebookSocialPlatform* platform = Start();
    // The look-up matches the exact type, so asking for the base class finds nothing although the
    // platform derives from it.
    EXPECT_EQ(manager->GetMatchingSocialPlatform(typeid(SocialPlatform)), nullptr);
    EXPECT_EQ(manager->GetFirstMatchingSocialPlatform([](SocialPlatform& p) { return p.CanPubliclyPost(); }), platform);
    EXPECT_EQ(manager->GetMatchingSocialPlatforms([](SocialPlatform& p) { return p.HasScoreImplementation(); }).Count(),
              0);
    // The score calls throw NotSupportedException, in line with the empty look-up above, while
    // Invite and underage throw NotImplementedException.
    EXPECT_THROW(platform->ReportScore(10, "board", nullptr), sys::NotSupportedException);
    EXPECT_THROW(platform->ShowLeaderboardUI(), sys::NotSupportedException);
    EXPECT_THROW(platform->LocalUser()->Invite(), sys::NotImplementedException);
    EXPECT_THROW((void)platform->LocalUser()->underage(), sys::NotImplementedException);
}

TEST_F(SocialTest, PicturesAreFetchedByTheProfilesId) {
    network->SetInitialized(true);
    network->SetLoggedIn(true, "token");
    network->AnswerGraph("/me", Answer({{"id", "1001"}, {"name", "Ada"}}));
    FacebookSocialPlatform* platform = Start();
    // The /me answer must be in before the picture is asked for, because the request path is built
    // from the profile's id, here /1001/picture.
    network->Deliver();
    auto picture = std::make_shared<engine::social::Picture>(engine::social::Picture{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}});
    network->AnswerGraph("/1001/picture", GraphResult{"", false, Json::object(), picture});
    std::vector<bool> results;
    platform->LocalUser()->FetchImage([&](bool came) { results.push_back(came); });
    network->Deliver();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(platform->LocalUser()->HasImage());
    // Compares the shared pointers, so the profile has to hold the very picture that was delivered
    // and not a copy.
    EXPECT_EQ(platform->LocalUser()->image(), picture);

    // No answer is set for the picture of id 9, so the callback still runs, with false, and the
    // profile stays without an image.
    FacebookUserProfile stranger(platform);
    stranger.SetId("9");
    stranger.FetchImage([&](bool came) { results.push_back(came); });
    network->Deliver();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(stranger.HasImage());
}

TEST_F(SocialTest, TheAccessTokenNeverReachesTheLog) {
    // Created before Start, so entries logged during start-up are searched as well.
    engine::ScopedLogCapture capture;
    network->SetInitialized(true);
    FacebookSocialPlatform* platform = Start();
    EXPECT_EQ(platform->AccessToken(), "");
    network->AnswerLogin(Answer({{"granted", true}}), "SECRET-TOKEN");
    // Lets the request after the login fail, so the log is also checked on an error path; the
    // token is kept all the same.
    network->AnswerGraph("/me", GraphResult{"expired", false, Json{}, nullptr});
    platform->LocalUser()->Authenticate([](bool) {});
    network->Deliver();
    EXPECT_EQ(platform->AccessToken(), "SECRET-TOKEN");
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.text.find("SECRET-TOKEN"), std::string::npos) << entry.text;
    for (const auto& call : network->Calls()) EXPECT_EQ(call.find("SECRET-TOKEN"), std::string::npos) << call;
}

}  // namespace
}  // namespace social_test
