#pragma once
// One shape for social networks: a platform with its local user and user profiles. Platforms are
// made by the social manager from the run-time type registry (every registered concrete subclass
// of SocialPlatform) and then initialised; a constructor cannot reach the subclass's
// initialisation, so it is a second step (SocialPlatform::Create).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "engine/platform/social.hpp"

namespace Quorvale::Social {

class SocialPlatform;

// The user states of a social service.
enum class UserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };

class IQuorvaleUserProfile {
public:
    virtual ~IQuorvaleUserProfile() = default;
    virtual std::string userName() const = 0;
    virtual std::string id() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
    virtual std::shared_ptr<engine::social::Picture> image() const = 0;
    virtual SocialPlatform* socialPlatform() const = 0;
    virtual void Invite() = 0;
};

using ProfileList = std::vector<std::shared_ptr<IQuorvaleUserProfile>>;

class IQuorvaleLocalUser {
public:
    virtual ~IQuorvaleLocalUser() = default;
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual void Authenticate(std::function<void(bool, std::string)> callback) = 0;
    virtual void LoadFriends(std::function<void(bool)> callback) = 0;
    virtual ProfileList friends() const = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
    virtual ProfileList GetFriends() const = 0;
};

class QuorvaleUserProfile : public virtual IQuorvaleUserProfile {
public:
    SocialPlatform* socialPlatform() const override { return cachedSocialPlatform; }
    virtual bool HasImage() const = 0;
    virtual void FetchImage(std::function<void(bool)> complete) = 0;

protected:
    explicit QuorvaleUserProfile(SocialPlatform* initialSocialPlatform) : cachedSocialPlatform(initialSocialPlatform) {}
    SocialPlatform* cachedSocialPlatform;
};

class SocialPlatform {
public:
    virtual ~SocialPlatform() = default;

    // Makes the platform of the given registered type and initialises it.
    static std::shared_ptr<SocialPlatform> Create(const sys::Type& type);

    IQuorvaleLocalUser* LocalUser() const { return localUser.get(); }

    virtual void InitialiseSocialPlatform() = 0;
    virtual bool HasScoreImplementation() const = 0;
    virtual bool CanPubliclyPost() const = 0;
    virtual void Authenticate(IQuorvaleLocalUser* user, std::function<void(bool)> callback) = 0;
    virtual void LoadFriends(IQuorvaleLocalUser* user, std::function<void(bool)> callback) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIDs, std::function<void(ProfileList)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress,
                                std::function<void(bool)> callback) = 0;
    virtual void ReportScore(long long score, const std::string& board, std::function<void(bool)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;

    static void Describe(sys::TypeBuilder<SocialPlatform>& t) { t.Named("Quorvale.Social.SocialPlatform", "Quorvale"); }

protected:
    SocialPlatform() = default;
    std::shared_ptr<IQuorvaleLocalUser> localUser;
};

}  // namespace Quorvale::Social
