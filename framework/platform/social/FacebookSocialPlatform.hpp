#pragma once
// The social network the program carries: login with read permissions, the player's id and name
// from "/me", friends from "/me/friends", pictures from "/<id>/picture", and the current access
// token, which the game sends to its backend. The token is a credential and is never logged.
#include <functional>
#include <memory>
#include <string>

#include "framework/platform/social/SocialPlatform.hpp"

namespace Quorvale::Social {

class FacebookSocialPlatform;

class FacebookUserProfile : public QuorvaleUserProfile {
public:
    static constexpr const char* LogCategory = "Social/Facebook";

    explicit FacebookUserProfile(SocialPlatform* initialSocialPlatform) : QuorvaleUserProfile(initialSocialPlatform) {}
    ~FacebookUserProfile() override { *alive = false; }

    std::string id() const override { return cachedId; }
    std::shared_ptr<engine::social::Picture> image() const override { return cachedImage; }
    bool isFriend() const override { return cachedIsFriend; }
    std::string userName() const override { return cachedUserName; }
    UserState state() const override { return UserState::Offline; }
    bool HasImage() const override { return cachedImage != nullptr; }
    // GET "/<id>/picture"; complete receives whether a picture came.
    void FetchImage(std::function<void(bool)> complete) override;
    // Not implemented on this network.
    void Invite() override;

    void SetAsFriend() { cachedIsFriend = true; }
    void SetId(std::string value) { cachedId = std::move(value); }
    void SetUserName(std::string value) { cachedUserName = std::move(value); }

protected:
    std::string cachedId;
    std::shared_ptr<engine::social::Picture> cachedImage;
    bool cachedIsFriend = false;
    std::string cachedUserName;
    // Answers may come after the profile is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class FacebookLocalUser final : public FacebookUserProfile, public IQuorvaleLocalUser {
public:
    explicit FacebookLocalUser(FacebookSocialPlatform* initialSocialPlatform);

    ProfileList GetFriends() const override { return cachedFriends; }
    void Authenticate(std::function<void(bool)> callback) override;
    void Authenticate(std::function<void(bool, std::string)> callback) override;
    // GET "/me/friends": on success the friends are replaced, on failure the old ones stay.
    void LoadFriends(std::function<void(bool)> callback) override;
    ProfileList friends() const override { return cachedFriends; }
    bool authenticated() const override;
    bool underage() const override;
    bool FriendsLoaded() const { return friendsLoaded; }

private:
    FacebookSocialPlatform* platform;
    ProfileList cachedFriends;
    bool friendsLoaded = false;
};

class FacebookSocialPlatform final : public SocialPlatform {
public:
    static constexpr const char* LogCategory = "Social/Facebook";

    FacebookSocialPlatform() = default;

    void InitialiseSocialPlatform() override;
    bool HasScoreImplementation() const override { return false; }
    bool CanPubliclyPost() const override { return true; }
    // Logs in with "public_profile", "email", "user_friends"; false at once before the SDK is
    // initialised. The user is not used.
    void Authenticate(IQuorvaleLocalUser* user, std::function<void(bool)> callback) override;
    void LoadFriends(IQuorvaleLocalUser* user, std::function<void(bool)> callback) override;
    void LoadUsers(const std::vector<std::string>& userIDs, std::function<void(ProfileList)> callback) override;
    void ReportProgress(const std::string& achievementID, double progress, std::function<void(bool)> callback) override;
    void ReportScore(long long score, const std::string& board, std::function<void(bool)> callback) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    FacebookLocalUser* LocalUser() const { return static_cast<FacebookLocalUser*>(localUser.get()); }
    // The SDK's current token; empty while nobody is logged in.
    std::string AccessToken() const;

    static void Describe(sys::TypeBuilder<FacebookSocialPlatform>& t) {
        t.Named("Quorvale.Social.FacebookSocialPlatform", "Quorvale").Base<SocialPlatform>();
    }

private:
    // GET "/me": a valid answer fills the local user's id and name.
    void ReadPlayerDetails();
    // Answers may come after the platform is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

public:
    ~FacebookSocialPlatform() override { *alive = false; }
};

}  // namespace Quorvale::Social
