// Score platforms over the engine's score contract: logins, friends, players and reports reach the
// engine platform and come back cast into the framework's profiles; the social network's score side
// refuses everything.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/platform/social/SocialScorePlatform.hpp"

namespace social_scores_test {
namespace {

using engine::social::RecordedScoreProfile;
using engine::social::RecordingScorePlatform;
using Quorvale::Social::ProfileList;
using ::testing::ElementsAre;

// Puts a score platform on top of a recording engine service and checks both directions of
// traffic. ScorePlatform hands the shared service to its base class and wraps the engine's users
// in profiles that point back to the platform. The first test sets an answer, makes a call and
// runs Deliver, which is when the callbacks fire. The second test needs no delivery, because each
// call is expected to throw at once.
class ScoreProfile final : public Quorvale::Social::QuorvaleScorePlatformUserProfile {
public:
    ScoreProfile(Quorvale::Social::SocialPlatform* platform, std::shared_ptr<engine::social::IScoreUserProfile> profile)
        : QuorvaleScorePlatformUserProfile(platform, std::move(profile)) {}
    void Invite() override {}
    void FetchImage(std::function<void(bool)> complete) override { complete(HasImage()); }
};

class ScoreLocalUser final : public Quorvale::Social::QuorvaleScorePlatformLocalUser {
public:
    // The one engine user is passed for both base parameters, so both refer to the same object.
    ScoreLocalUser(Quorvale::Social::SocialPlatform* platform, std::shared_ptr<engine::social::IScoreLocalUser> user)
        : QuorvaleScorePlatformLocalUser(platform, user, user) {}
    void Invite() override {}
    void FetchImage(std::function<void(bool)> complete) override { complete(false); }
    // Keeps the engine's order, so friend 0 of the cast list is friend 0 of the answer; an empty
    // list gives an empty list. Each profile gets this user's own platform, which the test
    // compares with the address of its platform.
    ProfileList CastAndGetFriends(const engine::social::ScoreProfileList& friends) override {
        ProfileList cast;
        for (const auto& f : friends) cast.push_back(std::make_shared<ScoreProfile>(socialPlatform(), f));
        return cast;
    }
};

class ScorePlatform final : public Quorvale::Social::SocialScorePlatform {
public:
    // The initialiser list fills service before the body runs; until then
    // GetInstanceOfKilnDerivedSocialPlatform would return null. The virtual call from the
    // constructor reaches the override below because the object is already a ScorePlatform at this
    // point.
    explicit ScorePlatform(std::shared_ptr<RecordingScorePlatform> service) : service(std::move(service)) {
        InitialiseSocialPlatform();
    }
    // The base call has to come first, since the next line reads KilnDerivedSocialPlatform to get
    // the engine user it wraps.
    void InitialiseSocialPlatform() override {
        SocialScorePlatform::InitialiseSocialPlatform();
        localUser = std::make_shared<ScoreLocalUser>(this, KilnDerivedSocialPlatform->localUser());
    }
    bool CanPubliclyPost() const override { return false; }
    std::shared_ptr<engine::social::IScorePlatform> GetInstanceOfKilnDerivedSocialPlatform() override { return service; }
    // Runs the callback once, before returning, even for an empty list. The profiles follow the
    // order of the users.
    void CastLoadedUsers(const engine::social::ScoreProfileList& users, std::function<void(ProfileList)> callback) override {
        ProfileList cast;
        for (const auto& u : users) cast.push_back(std::make_shared<ScoreProfile>(this, u));
        callback(cast);
    }
    // Shared with the test, so an answer set through the test's pointer reaches the object that
    // the platform calls.
    std::shared_ptr<RecordingScorePlatform> service;
};

// Marks each player as a friend, which is why p9, loaded as a plain user, also prints with the
// friend suffix.
RecordedScoreProfile Player(std::string id, std::string name) {
    RecordedScoreProfile p;
    p.identifier = std::move(id);
    p.name = std::move(name);
    p.friendFlag = true;
    return p;
}

// Joins id, name and an optional suffix into one string per profile, for example p1/Ann/friend, so
// one matcher checks content and order together.
std::vector<std::string> Ids(const ProfileList& profiles) {
    std::vector<std::string> ids;
    for (const auto& p : profiles) ids.push_back(p->id() + "/" + p->userName() + (p->isFriend() ? "/friend" : ""));
    return ids;
}

TEST(SocialScorePlatform, LoginFriendsPlayersAndReportsGoThroughTheEnginePlatform) {
    auto service = std::make_shared<RecordingScorePlatform>();
    ScorePlatform platform(service);
    auto* user = platform.LocalUser();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(platform.HasScoreImplementation());

    // Collects the outcome of each call up to the final check, so that check also proves the order
    // in which the answers arrive.
    std::vector<std::string> answers;
    platform.Authenticate(user, [&](bool ok) { answers.push_back(std::string("login ") + (ok ? "yes" : "no")); });
    EXPECT_TRUE(answers.empty()) << "never within the call";
    EXPECT_FALSE(user->authenticated());
    service->Deliver();
    EXPECT_THAT(answers, ElementsAre("login yes"));
    EXPECT_TRUE(user->authenticated());

    service->AnswerFriends(true, {Player("p1", "Ann"), Player("p2", "Bo")});
    user->LoadFriends([&](bool ok) { answers.push_back(std::string("friends ") + (ok ? "yes" : "no")); });
    service->Deliver();
    EXPECT_THAT(Ids(user->GetFriends()), ElementsAre("p1/Ann/friend", "p2/Bo/friend"));
    EXPECT_EQ(user->GetFriends()[0]->socialPlatform(), &platform);
    // A failed load keeps the friends of the last good one.
    service->AnswerFriends(false, {});
    // The failed load still runs its callback, with false, and adds "friends no" to the answers.
    user->LoadFriends([&](bool ok) { answers.push_back(std::string("friends ") + (ok ? "yes" : "no")); });
    service->Deliver();
    EXPECT_THAT(Ids(user->friends()), ElementsAre("p1/Ann/friend", "p2/Bo/friend"));

    service->AddUser(Player("p9", "Cy"));
    // Only p9 is known to the service. The callback records the first profile, and at(0) throws if
    // the list comes back empty.
    platform.LoadUsers({"p9", "unknown"}, [&](ProfileList users) { answers.push_back("users " + Ids(users).at(0)); });
    platform.ReportScore(1200, "weekly", [&](bool ok) { answers.push_back(std::string("score ") + (ok ? "yes" : "no")); });
    // Placed between the two reports on purpose: both are delivered by the same Deliver below, yet
    // the score ends in yes and the progress in no. The answer is therefore fixed when the report
    // is made, not when it is delivered.
    service->AnswerReports(false);
    platform.ReportProgress("a1", 50.0, [&](bool ok) { answers.push_back(std::string("progress ") + (ok ? "yes" : "no")); });
    platform.ShowLeaderboardUI();
    service->Deliver();
    EXPECT_THAT(answers, ElementsAre("login yes", "friends yes", "friends no", "users p9/Cy/friend", "score yes",
                                     "progress no"));
    // One platform login leaves two entries, Authenticate and LocalUser.Authenticate, and the
    // failed friends load is listed like the good one. The list is read before the second login
    // below, which would add to it.
    EXPECT_THAT(service->Calls(),
                ElementsAre("Authenticate", "LocalUser.Authenticate", "LocalUser.LoadFriends", "LocalUser.LoadFriends",
                            "LoadUsers p9 unknown", "ReportScore 1200 weekly", "ReportProgress a1 50.000000",
                            "ShowLeaderboardUI"));

    std::vector<std::string> withMessage;
    // The overload with a message passes an empty text on success, so the entry reads yes[].
    user->Authenticate([&](bool ok, std::string message) { withMessage.push_back((ok ? "yes[" : "no[") + message + "]"); });
    service->Deliver();
    EXPECT_THAT(withMessage, ElementsAre("yes[]"));
}

TEST(SocialScorePlatform, TheSocialNetworksScoreSideRefusesEveryCall) {
    Quorvale::Social::FacebookKilnDerivedSocialPlatform platform;
    auto service = std::make_shared<RecordingScorePlatform>();
    // Only supplies a valid object for the calls that take a user by reference; the refusing
    // platform cannot provide one, as its own localUser throws.
    auto user = service->localUser();
    // Each call sits in a lambda so that nothing runs until the loop, where a throw is checked per
    // entry and the name tells which one failed.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"localUser", [&] { (void)platform.localUser(); }},
        {"Authenticate", [&] { platform.Authenticate(*user, nullptr); }},
        {"LoadFriends", [&] { platform.LoadFriends(*user, nullptr); }},
        {"LoadUsers", [&] { platform.LoadUsers({"a"}, nullptr); }},
        {"ReportProgress", [&] { platform.ReportProgress("a", 1, nullptr); }},
        {"ReportScore", [&] { platform.ReportScore(1, "b", nullptr); }},
        {"ShowAchievementsUI", [&] { platform.ShowAchievementsUI(); }},
        {"ShowLeaderboardUI", [&] { platform.ShowLeaderboardUI(); }},
    };
    for (const auto& [name, call] : calls) EXPECT_THROW(call(), sys::NotImplementedException) << name;
}

}  // namespace
}  // namespace social_scores_test
