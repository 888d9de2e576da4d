#pragma once
// What the town's HUD and panels ask of the social manager (game/shell), which sits above them:
// the manager implements it and binds itself with ManagerBinding<IFennmoorSocialManager>.
namespace Fennmoor {

class IFennmoorSocialManager {
public:
    virtual ~IFennmoorSocialManager() = default;

    // Sets the stored association state back to None, so the next start associates again.
    virtual void ResetFacebookAssociation() = 0;

    // The backend answered that the social account belongs to another player; the map HUD's
    // migration check reads and clears it.
    bool isTryingToMigrateFacebook = false;
    // Gift chests collected since the process started.
    int friendsChestsUsedThisSession = 0;
    // A gift chest can be collected (the HUD's gift badge).
    bool giftChestReadyToCollect = false;
    // The friend's town being visited offers a gift.
    bool visitingTownHasGift = false;
};

}  // namespace Fennmoor
