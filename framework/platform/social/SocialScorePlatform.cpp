/*
 * Forwards every score-platform call to an engine object taken once, in InitialiseSocialPlatform,
 * and reached afterwards through Engine(), which throws while none is set. User profiles and the
 * local user wrap engine objects in the same way and refuse null ones on construction. Engine
 * profiles become the program's own through two subclass hooks, CastLoadedUsers and
 * CastAndGetFriends. The Facebook variant at the end answers each call with an exception.
 */
#include "framework/platform/social/SocialScorePlatform.hpp"

#include "engine/lang/errors.hpp"

namespace Quorvale::Social {

void SocialScorePlatform::InitialiseSocialPlatform() { KilnDerivedSocialPlatform = GetInstanceOfKilnDerivedSocialPlatform(); }

// The check runs on each access, so a call made before initialisation, or after a subclass
// supplied a null platform, ends in an exception and not in a null dereference.
engine::social::IScorePlatform& SocialScorePlatform::Engine() const {
    if (!KilnDerivedSocialPlatform) throw sys::InvalidOperationException("The score platform has no engine platform");
    return *KilnDerivedSocialPlatform;
}

void SocialScorePlatform::Authenticate(IQuorvaleLocalUser* user, std::function<void(bool)> callback) {
    // A null user fails the cast as well and gets false. This test comes before Engine(), so an
    // unsuitable user is answered through the callback even when the platform is not initialised.
    auto* scoreUser = dynamic_cast<QuorvaleScorePlatformLocalUser*>(user);
    if (!scoreUser || !scoreUser->KilnDerivedLocalUser) {
        if (callback) callback(false);
        return;
    }
    Engine().Authenticate(*scoreUser->KilnDerivedLocalUser, std::move(callback));
}

void SocialScorePlatform::LoadFriends(IQuorvaleLocalUser*, std::function<void(bool)> callback) {
    // The user argument is ignored. An engine without a local user is reported as false.
    auto own = Engine().localUser();
    if (!own) {
        if (callback) callback(false);
        return;
    }
    Engine().LoadFriends(*own, std::move(callback));
}

void SocialScorePlatform::LoadUsers(const std::vector<std::string>& userIDs, std::function<void(ProfileList)> callback) {
    // The callback is handed on untested, so CastLoadedUsers has to cope with an empty one.
    Engine().LoadUsers(userIDs, [this, callback = std::move(callback)](engine::social::ScoreProfileList users) {
        CastLoadedUsers(users, callback);
    });
}

void SocialScorePlatform::ReportProgress(const std::string& achievementID, double progress,
                                         std::function<void(bool)> callback) {
    Engine().ReportProgress(achievementID, progress, std::move(callback));
}

void SocialScorePlatform::ReportScore(long long score, const std::string& board, std::function<void(bool)> callback) {
    Engine().ReportScore(score, board, std::move(callback));
}

void SocialScorePlatform::ShowAchievementsUI() { Engine().ShowAchievementsUI(); }
void SocialScorePlatform::ShowLeaderboardUI() { Engine().ShowLeaderboardUI(); }

QuorvaleScorePlatformUserProfile::QuorvaleScorePlatformUserProfile(
    SocialPlatform* initialSocialPlatform, std::shared_ptr<engine::social::IScoreUserProfile> userProfile)
    : QuorvaleUserProfile(initialSocialPlatform), KilnDerivedUserProfile(std::move(userProfile)) {
    // Tests the member, because the parameter has been moved from by now.
    if (!KilnDerivedUserProfile) throw sys::ArgumentNullException("userProfile");
}

QuorvaleScorePlatformLocalUser::QuorvaleScorePlatformLocalUser(
    SocialPlatform* initialSocialPlatform, std::shared_ptr<engine::social::IScoreLocalUser> localUser,
    std::shared_ptr<engine::social::IScoreUserProfile> userProfile)
    : QuorvaleScorePlatformUserProfile(initialSocialPlatform, std::move(userProfile)),
      KilnDerivedLocalUser(std::move(localUser)) {
    // The base constructor has run already, so when both arguments are null the exception names
    // userProfile.
    if (!KilnDerivedLocalUser) throw sys::ArgumentNullException("localUser");
}

void QuorvaleScorePlatformLocalUser::Authenticate(std::function<void(bool)> callback) {
    KilnDerivedLocalUser->Authenticate(std::move(callback));
}

void QuorvaleScorePlatformLocalUser::Authenticate(std::function<void(bool, std::string)> callback) {
    // The engine reports only a bool, so the text is filled in here. The wrapper itself is never
    // empty, which is why the caller's callback is tested inside it.
    KilnDerivedLocalUser->Authenticate([callback = std::move(callback)](bool success) {
        if (callback) callback(success, std::string());
    });
}

void QuorvaleScorePlatformLocalUser::LoadFriends(std::function<void(bool)> callback) {
    KilnDerivedLocalUser->LoadFriends([this, callback = std::move(callback)](bool success) {
        // The list is replaced before the callback runs, so a callback that reads friends() sees
        // the new one.
        if (success) cachedFriends = CastAndGetFriends(KilnDerivedLocalUser->friends());
        if (callback) callback(success);
    });
}

namespace {
// [[noreturn]] lets localUser() below end without returning a value.
[[noreturn]] void NotImplemented() {
    throw sys::NotImplementedException("The social network has no score service");
}
}  // namespace

std::shared_ptr<engine::social::IScoreLocalUser> FacebookKilnDerivedSocialPlatform::localUser() const { NotImplemented(); }
void FacebookKilnDerivedSocialPlatform::Authenticate(engine::social::IScoreLocalUser&, std::function<void(bool)>) { NotImplemented(); }
void FacebookKilnDerivedSocialPlatform::LoadFriends(engine::social::IScoreLocalUser&, std::function<void(bool)>) { NotImplemented(); }
void FacebookKilnDerivedSocialPlatform::LoadUsers(const std::vector<std::string>&,
                                                  std::function<void(engine::social::ScoreProfileList)>) {
    NotImplemented();
}
void FacebookKilnDerivedSocialPlatform::ReportProgress(const std::string&, double, std::function<void(bool)>) { NotImplemented(); }
void FacebookKilnDerivedSocialPlatform::ReportScore(std::int64_t, const std::string&, std::function<void(bool)>) { NotImplemented(); }
void FacebookKilnDerivedSocialPlatform::ShowAchievementsUI() { NotImplemented(); }
void FacebookKilnDerivedSocialPlatform::ShowLeaderboardUI() { NotImplemented(); }

}  // namespace Quorvale::Social
