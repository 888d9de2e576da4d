#pragma once
// Score services behind the engine's score-platform contract (engine/platform/social_scores.hpp):
// a platform, its local user and other players' profiles, each forwarding to the engine object it
// wraps. The classes are abstract: a concrete score service names its engine platform and turns
// engine profiles into its own. No concrete score platform is in the program.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/social_scores.hpp"
#include "framework/platform/social/SocialPlatform.hpp"

namespace Quorvale::Social {

class SocialScorePlatform : public SocialPlatform {
public:
    std::shared_ptr<engine::social::IScorePlatform> KilnDerivedSocialPlatform;

    // Takes the engine platform (GetInstanceOfKilnDerivedSocialPlatform); a subclass then makes its
    // local user.
    void InitialiseSocialPlatform() override;
    bool HasScoreImplementation() const override { return true; }
    // Authenticates the user's engine local user; false at once for a user of another kind.
    void Authenticate(IQuorvaleLocalUser* user, std::function<void(bool)> callback) override;
    // Loads the friends of the engine platform's own local user.
    void LoadFriends(IQuorvaleLocalUser* user, std::function<void(bool)> callback) override;
    // The engine profiles go to CastLoadedUsers with the callback.
    void LoadUsers(const std::vector<std::string>& userIDs, std::function<void(ProfileList)> callback) override;
    void ReportProgress(const std::string& achievementID, double progress, std::function<void(bool)> callback) override;
    void ReportScore(long long score, const std::string& board, std::function<void(bool)> callback) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    virtual std::shared_ptr<engine::social::IScorePlatform> GetInstanceOfKilnDerivedSocialPlatform() = 0;
    virtual void CastLoadedUsers(const engine::social::ScoreProfileList& users, std::function<void(ProfileList)> callback) = 0;

protected:
    SocialScorePlatform() = default;
    // The engine platform, or an InvalidOperationException before initialisation.
    engine::social::IScorePlatform& Engine() const;
};

class QuorvaleScorePlatformUserProfile : public QuorvaleUserProfile {
public:
    std::shared_ptr<engine::social::IScoreUserProfile> KilnDerivedUserProfile;

    std::string id() const override { return KilnDerivedUserProfile->id(); }
    bool isFriend() const override { return KilnDerivedUserProfile->isFriend(); }
    std::shared_ptr<engine::social::Picture> image() const override { return KilnDerivedUserProfile->image(); }
    UserState state() const override { return static_cast<UserState>(KilnDerivedUserProfile->state()); }
    std::string userName() const override { return KilnDerivedUserProfile->userName(); }
    bool HasImage() const override { return KilnDerivedUserProfile->image() != nullptr; }

protected:
    // A null engine profile is an ArgumentNullException.
    QuorvaleScorePlatformUserProfile(SocialPlatform* initialSocialPlatform,
                                     std::shared_ptr<engine::social::IScoreUserProfile> userProfile);
};

class QuorvaleScorePlatformLocalUser : public QuorvaleScorePlatformUserProfile, public IQuorvaleLocalUser {
public:
    std::shared_ptr<engine::social::IScoreLocalUser> KilnDerivedLocalUser;

    void Authenticate(std::function<void(bool)> callback) override;
    // The callback gets (success, an empty text).
    void Authenticate(std::function<void(bool, std::string)> callback) override;
    // Through the engine local user; on success the friends become CastAndGetFriends of its
    // friends before the callback runs; on failure the old ones stay.
    void LoadFriends(std::function<void(bool)> callback) override;
    ProfileList friends() const override { return cachedFriends; }
    ProfileList GetFriends() const override { return cachedFriends; }
    bool authenticated() const override { return KilnDerivedLocalUser->authenticated(); }
    bool underage() const override { return KilnDerivedLocalUser->underage(); }

    virtual ProfileList CastAndGetFriends(const engine::social::ScoreProfileList& friends) = 0;

protected:
    QuorvaleScorePlatformLocalUser(SocialPlatform* initialSocialPlatform,
                                   std::shared_ptr<engine::social::IScoreLocalUser> localUser,
                                   std::shared_ptr<engine::social::IScoreUserProfile> userProfile);

    ProfileList cachedFriends;
};

// The social network seen as a score service: it has none, so every member is an error. Nothing
// creates it.
class FacebookKilnDerivedSocialPlatform final : public engine::social::IScorePlatform {
public:
    std::shared_ptr<engine::social::IScoreLocalUser> localUser() const override;
    void Authenticate(engine::social::IScoreLocalUser&, std::function<void(bool)>) override;
    void LoadFriends(engine::social::IScoreLocalUser&, std::function<void(bool)>) override;
    void LoadUsers(const std::vector<std::string>&, std::function<void(engine::social::ScoreProfileList)>) override;
    void ReportProgress(const std::string&, double, std::function<void(bool)>) override;
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)>) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
};

}  // namespace Quorvale::Social
