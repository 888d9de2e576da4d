#pragma once
// What the town's HUD and panels ask of the social manager (game/shell), which sits above them:
// the manager implements it and binds itself with ManagerBinding<IFennmoorSocialManager>.
#include <functional>

#include "framework/platform/social/SocialPlatform.hpp"
#include "game/common/FriendSummaryData.hpp"
#include "game/common/Profile.hpp"

namespace Fennmoor {

class IFennmoorSocialManager {
public:
    virtual ~IFennmoorSocialManager() = default;

    // Sets the stored association state back to None, so the next start associates again.
    virtual void ResetFacebookAssociation() = 0;
    // The association step; the migration prompt sends it forced when the player carries on.
    // The defaults are those of a program without a social account.
    virtual void SendFacebookCommand(bool /*forceAssociation*/) {}
    // The migration prompt's stop: the stored state becomes MigrationCancelled.
    virtual void CancelFacebookMigration(bool /*force*/) {}
    // The social network's app-invite dialog.
    virtual void InviteFriends() {}
    // The stored association state is Associated.
    virtual bool FacebookAssociated() const { return false; }
    // Loads the friends of every logged-in platform; done gets whether all of them answered.
    virtual void LoadAllFriends(std::function<void(bool)> done) {
        if (done) done(false);
    }
    // The social network's local user's friends, as last loaded.
    virtual Quorvale::Social::ProfileList FacebookFriends() const { return {}; }

    // The backend answered that the social account belongs to another player; the map HUD's
    // migration check reads and clears it.
    bool isTryingToMigrateFacebook = false;
    // Gift chests collected since the process started.
    int friendsChestsUsedThisSession = 0;
    // Gift chests collected within the cool-down window, as counted at session start.
    int friendChestsUsed = 0;
    // A gift chest can be collected (the HUD's gift badge).
    bool giftChestReadyToCollect = false;
    // The friend's town being visited offers a gift.
    bool visitingTownHasGift = false;
    // The friends' summaries; the friends panel drops non-friends and adds the built-in town.
    RecordList<FriendSummaryData> friendDataList;
};

}  // namespace Fennmoor
