/*
 * Builds the list of social platforms from the type registry and offers friend loading and lookups
 * over it. Friends can be read only after a LoadAllFriends has finished; its answers are counted
 * in a record shared by the callbacks, since they may arrive after the call has returned.
 */
#include "framework/platform/social/SocialManager.hpp"

#include <typeinfo>

#include "engine/lang/errors.hpp"
#include "framework/platform/social/FacebookSocialPlatform.hpp"

namespace Quorvale::Social {

void SocialManager::OnInitialise() {
    Manager::OnInitialise();
    socialPlatforms.Clear();
    for (const sys::Type* type : sys::TypeRegistry::Instance().ConcreteSubclassesOf(sys::TypeOf<SocialPlatform>()))
        socialPlatforms.Add(SocialPlatform::Create(*type));
    for (const auto& platform : socialPlatforms) {
        // The loop stops at the first platform with scores, whether or not its user needed a
        // login, so later ones are not signed in here.
        if (!platform->HasScoreImplementation()) continue;
        IQuorvaleLocalUser* user = platform->LocalUser();
        if (user && !user->authenticated())
            platform->Authenticate(user, [this](bool success) { SocialScoreLoginCallback(success); });
        break;
    }
}

void SocialManager::LoadAllFriends(std::function<void(bool)> callback) {
    struct Count {
        int answered = 0;
        bool allSucceeded = true;
    };
    auto count = std::make_shared<Count>();
    const int platforms = socialPlatforms.Count();
    auto completion = [this, count, platforms, callback](bool success) {
        if (!success) count->allSucceeded = false;
        // With three platforms answering true, false, true, the third answer brings the count to
        // 3, sets the flag and reports false. The flag means that all have answered, not that all
        // succeeded.
        if (++count->answered == platforms) {
            AllFriendsLoaded = true;
            if (callback) callback(count->allSucceeded);
        }
    };
    // With no platforms no completion would ever run, so the caller is answered here.
    if (platforms == 0) {
        AllFriendsLoaded = true;
        if (callback) callback(true);
        return;
    }
    // A copy: a callback may change the list.
    auto platformsNow = socialPlatforms;
    for (const auto& platform : platformsNow) {
        IQuorvaleLocalUser* user = platform->LocalUser();
        // A platform with nobody signed in counts as a success, so that the total is still
        // reached.
        if (user && user->authenticated())
            user->LoadFriends(completion);
        else
            completion(true);
    }
}

Collections::Generic::List<std::shared_ptr<IQuorvaleUserProfile>> SocialManager::GetAllFriends() const {
    if (!AllFriendsLoaded) throw sys::InvalidOperationException("You must LoadAllFriends before calling this");
    Collections::Generic::List<std::shared_ptr<IQuorvaleUserProfile>> all;
    for (const auto& platform : socialPlatforms) {
        // Lists are joined in platform order without removing duplicates.
        if (IQuorvaleLocalUser* user = platform->LocalUser())
            for (const auto& profile : user->GetFriends()) all.Add(profile);
    }
    return all;
}

SocialPlatform* SocialManager::GetMatchingSocialPlatform(std::type_index type) const {
    // Compares the object's dynamic type exactly: asking for a base class does not find a platform
    // derived from it.
    return GetFirstMatchingSocialPlatform(
        [type](SocialPlatform& platform) { return std::type_index(typeid(platform)) == type; });
}

SocialPlatform* SocialManager::GetFirstMatchingSocialPlatform(
    const std::function<bool(SocialPlatform&)>& predicate) const {
    for (const auto& platform : socialPlatforms) {
        if (predicate(*platform)) return platform.get();
    }
    return nullptr;
}

Collections::Generic::List<SocialPlatform*> SocialManager::GetMatchingSocialPlatforms(
    const std::function<bool(SocialPlatform&)>& predicate) const {
    Collections::Generic::List<SocialPlatform*> found;
    for (const auto& platform : socialPlatforms) {
        if (predicate(*platform)) found.Add(platform.get());
    }
    return found;
}

}  // namespace Quorvale::Social
