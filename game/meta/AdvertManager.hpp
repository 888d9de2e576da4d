#pragma once
// Where rewarded video adverts would attach to the game. No advert service exists and no scene
// initialiser acquires this manager, so it never runs; it keeps the shape an advert service would
// plug into. Header-only, so the meta-game's folder needs no target for it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene/component.hpp"
#include "framework/core/managers/Manager.hpp"
#include "game/data/manager/DataManager.hpp"

namespace Fennmoor {

enum class AdType : int { Interstitial = 0, OfferWall = 1, VideoReward = 2 };
enum class AdWatchFailReason : int { PlatformError = 0, UserCancelled = 1 };

// What an advert service implements.
class IAdvertPlatform {
public:
    virtual ~IAdvertPlatform() = default;
    virtual void Initialise(const std::string& applicationId, const std::string& securityToken) = 0;
    virtual bool HasAdOfType(AdType type) = 0;
    virtual void RequestAd(AdType type) = 0;
    virtual void DisplayAd(AdType type, std::function<void()> watched,
                           std::function<void(AdWatchFailReason)> failed) = 0;
    virtual void RequestAndDisplayAd(AdType type, std::function<void()> watched,
                                     std::function<void(AdWatchFailReason)> failed) = 0;
};

class AdvertManager : public engine::ComponentT<AdvertManager, Quorvale::Manager> {
public:
    enum class BonusType : int { none = 0 };

    AdvertManager() = default;
    AdvertManager(const AdvertManager& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    void DisplayVideoAdvert(BonusType bonusType) {
        if (!advertPlatform) return;
        advertPlatform->RequestAndDisplayAd(
            AdType::VideoReward, [this, bonusType] { OnWatchedAdvert(bonusType); },
            [this, bonusType](AdWatchFailReason) { OnFailedToWatchAdvert(bonusType); });
    }

protected:
    void OnInitialise() override {
        Quorvale::Manager::OnInitialise();
        SetupPlatform();
    }

private:
    // With no platform installed (always, here) the data sheet is never read.
    void SetupPlatform() {
        if (hasInitialised || !advertPlatform) return;
        auto* data = Initialiser() ? Initialiser()->AcquireManager<DataManager>() : nullptr;
        if (!data) return;
        const auto& row = data->AdvertPlatformData();
        advertPlatform->Initialise(row->appIdAndroid, row->securityTokenAndroid.Value());
        hasInitialised = true;
    }
    void OnWatchedAdvert(BonusType) {}
    void OnFailedToWatchAdvert(BonusType) {}

    static inline bool hasInitialised = false;
    static inline std::shared_ptr<IAdvertPlatform> advertPlatform;
};

}  // namespace Fennmoor
