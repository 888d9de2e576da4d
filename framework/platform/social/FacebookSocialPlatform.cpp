/*
 * Signs the player in through the social SDK and turns its graph answers into an id, a name,
 * friends and pictures. The platform holds one local user, which passes login back to the platform
 * but requests its friends itself. Graph and login answers arrive in callbacks that may outlive
 * their object, so each first checks a shared flag that the destructor clears. Operations that are
 * not supported throw.
 */
#include "framework/platform/social/FacebookSocialPlatform.hpp"

#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale::Social {
namespace {

// Gives plain text for whatever JSON type a field has: the string "42" and the number 42 both give
// 42, and null gives an empty string. Dumping a string would keep its quotes, hence the separate
// case.
std::string TextOf(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

std::shared_ptr<SocialPlatform> SocialPlatform::Create(const sys::Type& type) {
    auto platform = type.CreateInstance<SocialPlatform>();
    platform->InitialiseSocialPlatform();
    return platform;
}

// ---- profiles ----

void FacebookUserProfile::FetchImage(std::function<void(bool)> complete) {
    std::weak_ptr<bool> live = alive;
    engine::social::Sdk().GraphGet("/" + cachedId + "/picture",
                                   [this, live, complete](const engine::social::GraphResult& answer) {
                                       auto still = live.lock();
                                       // Once the profile is gone, complete is not called at all,
                                       // so a caller must not count on an answer.
                                       if (!still || !*still) return;
                                       const bool came = answer.texture != nullptr;
                                       // When no picture came, the one cached earlier stays.
                                       if (came) cachedImage = answer.texture;
                                       if (complete) complete(came);
                                   });
}

void FacebookUserProfile::Invite() { throw sys::NotImplementedException(); }

FacebookLocalUser::FacebookLocalUser(FacebookSocialPlatform* initialSocialPlatform)
    : FacebookUserProfile(initialSocialPlatform), platform(initialSocialPlatform) {}

void FacebookLocalUser::Authenticate(std::function<void(bool)> callback) {
    platform->Authenticate(this, std::move(callback));
}

void FacebookLocalUser::Authenticate(std::function<void(bool, std::string)> callback) {
    // The platform reports only success or failure, so the text is empty in both cases.
    platform->Authenticate(this, [callback](bool success) {
        if (callback) callback(success, std::string());
    });
}

bool FacebookLocalUser::authenticated() const { return engine::social::Sdk().IsLoggedIn(); }

bool FacebookLocalUser::underage() const { throw sys::NotImplementedException(); }

void FacebookLocalUser::LoadFriends(std::function<void(bool)> callback) {
    std::weak_ptr<bool> live = alive;
    engine::social::Sdk().GraphGet("/me/friends", [this, live, callback](const engine::social::GraphResult& answer) {
        auto still = live.lock();
        if (!still || !*still) return;
        const bool success = answer.error.empty();
        if (success) {
            ProfileList loaded;
            // Anything but an object with a "data" member counts as an empty array. An answer with
            // no error and no "data" is therefore a success that empties the friend list. The
            // conditional yields a temporary, whose life the reference extends.
            const auto& data = answer.result.is_object() && answer.result.contains("data")
                                   ? answer.result["data"]
                                   : nlohmann::ordered_json::array();
            if (data.is_array()) {
                for (const auto& entry : data) {
                    // Entries that are not objects are left out, while an object lacking an id or
                    // name is kept with empty text for it.
                    if (!entry.is_object()) continue;
                    auto profile = std::make_shared<FacebookUserProfile>(platform);
                    profile->SetAsFriend();
                    profile->SetId(TextOf(entry.value("id", nlohmann::ordered_json())));
                    profile->SetUserName(TextOf(entry.value("name", nlohmann::ordered_json())));
                    loaded.push_back(profile);
                }
            }
            // Replaced before the callback runs, so the callback already sees the new friends.
            cachedFriends = std::move(loaded);
            friendsLoaded = true;
        }
        if (callback) callback(success);
    });
}

// ---- platform ----

void FacebookSocialPlatform::InitialiseSocialPlatform() {
    engine::social::ISocialNetworkSdk& sdk = engine::social::Sdk();
    if (!localUser) {
        // The user must exist before ReadPlayerDetails runs, because its answer writes to the user
        // without a null check. A repeated call keeps the user already there.
        localUser = std::make_shared<FacebookLocalUser>(this);
        if (sdk.IsInitialized() && sdk.IsLoggedIn()) ReadPlayerDetails();
    }
    if (!sdk.IsInitialized()) {
        std::weak_ptr<bool> live = alive;
        sdk.Init(
            [this, live] {
                auto still = live.lock();
                // A login the SDK already holds once it is up is picked up here, without going
                // through Authenticate.
                if (still && *still && engine::social::Sdk().IsLoggedIn()) ReadPlayerDetails();
            },
            [](bool) {});
    }
}

void FacebookSocialPlatform::ReadPlayerDetails() {
    std::weak_ptr<bool> live = alive;
    engine::social::Sdk().GraphGet("/me", [this, live](const engine::social::GraphResult& answer) {
        auto still = live.lock();
        // A failed answer leaves the id and name as they were; a valid object that lacks one of
        // them sets it to empty.
        if (!still || !*still || !answer.Valid() || !answer.result.is_object()) return;
        LocalUser()->SetId(TextOf(answer.result.value("id", nlohmann::ordered_json())));
        LocalUser()->SetUserName(TextOf(answer.result.value("name", nlohmann::ordered_json())));
    });
}

void FacebookSocialPlatform::Authenticate(IQuorvaleLocalUser*, std::function<void(bool)> callback) {
    engine::social::ISocialNetworkSdk& sdk = engine::social::Sdk();
    if (!sdk.IsInitialized()) {
        if (callback) callback(false);
        return;
    }
    std::weak_ptr<bool> live = alive;
    sdk.LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                 [this, live, callback](const engine::social::GraphResult& answer) {
                                     auto still = live.lock();
                                     if (!still || !*still) return;
                                     if (!answer.Valid()) {
                                         if (callback) callback(false);
                                         return;
                                     }
                                     // The details are requested but not waited for, so the
                                     // callback may receive true while the id and name are still
                                     // empty.
                                     ReadPlayerDetails();
                                     if (callback) callback(true);
                                 });
}

void FacebookSocialPlatform::LoadFriends(IQuorvaleLocalUser* user, std::function<void(bool)> callback) {
    if (!user) throw sys::ArgumentNullException("user");
    user->LoadFriends(std::move(callback));
}

namespace {
// The calls below throw at once and never run their callbacks. HasScoreImplementation returns
// false to match, which makes SocialManager pass this platform over when it looks for one to sign
// in for scores.
[[noreturn]] void NotSupported() { throw sys::NotSupportedException(); }
}  // namespace

void FacebookSocialPlatform::LoadUsers(const std::vector<std::string>&, std::function<void(ProfileList)>) {
    NotSupported();
}
void FacebookSocialPlatform::ReportProgress(const std::string&, double, std::function<void(bool)>) { NotSupported(); }
void FacebookSocialPlatform::ReportScore(long long, const std::string&, std::function<void(bool)>) { NotSupported(); }
void FacebookSocialPlatform::ShowAchievementsUI() { NotSupported(); }
void FacebookSocialPlatform::ShowLeaderboardUI() { NotSupported(); }

std::string FacebookSocialPlatform::AccessToken() const { return engine::social::Sdk().CurrentAccessToken(); }

}  // namespace Quorvale::Social
