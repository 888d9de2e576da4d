#pragma once
// The social platforms of the program and their friends, loaded and merged across platforms.
#include <functional>
#include <memory>
#include <typeindex>

#include "framework/collections/generic/List.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/platform/social/SocialPlatform.hpp"

namespace Quorvale::Social {

class SocialManager : public Manager {
public:
    bool AllFriendsLoaded = false;

    // Loads friends on every platform; the callback gets whether all succeeded, once the last
    // platform has answered. A platform whose player is not logged in counts as done at once.
    void LoadAllFriends(std::function<void(bool)> callback);
    // "You must LoadAllFriends before calling this" before friends were loaded.
    Collections::Generic::List<std::shared_ptr<IQuorvaleUserProfile>> GetAllFriends() const;
    // The first platform of exactly this run-time type (no base types), or null.
    SocialPlatform* GetMatchingSocialPlatform(std::type_index type) const;
    SocialPlatform* GetFirstMatchingSocialPlatform(const std::function<bool(SocialPlatform&)>& predicate) const;
    Collections::Generic::List<SocialPlatform*> GetMatchingSocialPlatforms(
        const std::function<bool(SocialPlatform&)>& predicate) const;

    const Collections::Generic::List<std::shared_ptr<SocialPlatform>>& SocialPlatforms() const {
        return socialPlatforms;
    }

protected:
    SocialManager() = default;
    SocialManager(const SocialManager& other) : Manager(other) {}

    // Creates every registered concrete platform, then logs in to the first score platform.
    void OnInitialise() override;
    virtual void SocialScoreLoginCallback(bool success) = 0;

private:
    Collections::Generic::List<std::shared_ptr<SocialPlatform>> socialPlatforms;
};

}  // namespace Quorvale::Social
