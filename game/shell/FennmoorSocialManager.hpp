#pragma once
// The game's social manager: keeps the game account associated with the social account, fetches
// the friends' summaries page by page and keeps them between runs, and counts the friend gift
// chests of the cool-down window. The backend requests and the migration restart are joined by the
// common initialiser (none joined: nothing is sent, and the start is not held up). No score
// service is in the program, so the score login's answer is not used.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/platform/social/SocialManager.hpp"
#include "game/common/IFennmoorSocialManager.hpp"
#include "game/common/Profile.hpp"
#include "game/session/ResponseRecords.hpp"

namespace Quorvale::Social {
class FacebookSocialPlatform;
}

namespace Fennmoor {

class FennmoorSocialManager : public engine::ComponentT<FennmoorSocialManager, Quorvale::Social::SocialManager>,
                              public IFennmoorSocialManager {
public:
    static inline const Quorvale::DebugLogging::Category LogCategory{"FennmoorSocialManager"};
    static inline const char* const AssociationKey = "socialmanager_facebookassociation";
    static inline const char* const TokenKey = "socialmanager_facebooktoken";
    static inline const char* const FriendsHashKey = "socialmanager_facebookfriends_hash";
    static inline const char* const SummariesKey = "facebookFriendSummaries1";
    static inline const char* const SinceKey = "facebookFriendSince";
    static constexpr float ReadyDelaySeconds = 2.0f;

    // The stored association with the social account ("socialmanager_facebookassociation").
    enum class FacebookState { None = 0, Associated = 1, AssociationFailed = 2, MigrationCancelled = 3 };

    // The body of "associate/facebook", in the order it is written.
    struct AssociationRequest {
        std::string facebookId;
        std::string authToken;  // a credential: never stored, logged or shown
        std::vector<std::string> grantedPermissions{"public_profile", "email", "user_friends"};
        bool forceAssociation = false;
    };
    // How a request ended: answered with a status, or no answer at all (no connection, time-out).
    struct Outcome {
        bool answered = false;
        int status = 0;
        bool Succeeded() const { return answered && status >= 200 && status < 300; }
    };
    enum class SummaryKind { Full, Paginator, Since };
    using Summaries = std::shared_ptr<FriendSummaryResponse>;
    using SummaryList = RecordList<FriendSummaryResponse::Data>;
    // The handler answers whether it dealt with a failure itself (true: no error dialog).
    using AssociationSender = std::function<void(const AssociationRequest&, std::function<bool(Outcome)> done)>;
    using SummarySender =
        std::function<void(SummaryKind, const std::string& cursor, std::function<void(Outcome, Summaries)> done)>;
    struct ChestTuning {
        int friendChestCount = 0;
        int friendChestCooldown = 0;
    };
    struct Hooks {
        AssociationSender associate;
        SummarySender summaries;
        // Drops the stored backend login and loads "Restart" (an accepted forced association).
        std::function<void()> migratePlayer;
        std::function<ChestTuning()> chestTuning;
        // Opens the social network's app-invite dialog with the game's page link.
        std::function<void()> inviteFriends;
    };

    FennmoorSocialManager() = default;
    FennmoorSocialManager(const FennmoorSocialManager& other) : ComponentT(other), IFennmoorSocialManager(other) {}

    static void Bind();
    void SetHooks(Hooks value) { hooks = std::move(value); }

    // The start-up association step; the migration prompt calls it with true.
    void SendFacebookCommand(bool forceAssociation) override;
    FacebookState FacebookAssociation() const;
    // The stored digest of the last accepted token.
    std::string FacebookToken() const;
    void CancelFacebookMigration(bool force) override;
    void ResetFacebookAssociation() override;
    void InviteFriends() override;
    bool FacebookAssociated() const override { return FacebookAssociation() == FacebookState::Associated; }
    bool FacebookReady() const noexcept { return facebookReady; }
    void LoadAllFriends(std::function<void(bool)> done) override { SocialManager::LoadAllFriends(std::move(done)); }
    Quorvale::Social::ProfileList FacebookFriends() const override;

    // Paginator empty: the first fetch, or the changes since the stored cursor.
    void SendFriendSummaryCommand(const std::string& paginator = {});
    bool FacebookFriendsReady() const noexcept { return facebookFriendsReady; }
    void CalculateChestsUsed(const RecordList<Profile::FriendTimeStamp>& stamps, std::int64_t now);

    // The friend-list fingerprint: sorted ids joined with ";", MD5, upper-case pairs joined by "-".
    static std::string FriendsFingerprint(std::vector<std::string> ids);
    // Lower-case hexadecimal SHA-256 of the text.
    static std::string Sha256Hex(const std::string& text);
    // A change cursor as a 64-bit number; a text that is not one counts as 0.
    static std::int64_t CursorValue(const std::string& text);
    // Adds the summaries to the list, an updated friend replacing its earlier entry.
    static void MergeSummaries(SummaryList& list, const SummaryList& incoming);

    std::string since;

protected:
    void OnInitialise() override;
    void SocialScoreLoginCallback(bool) override {}

private:
    Quorvale::Social::FacebookSocialPlatform* FacebookPlatform() const;
    void SetAssociation(FacebookState state);
    void SendAssociation(const std::string& facebookId, const std::string& token, bool forceAssociation);
    bool OnAssociationAnswer(Outcome outcome, const std::string& token, bool forceAssociation);
    void OnSummaries(Outcome outcome, const Summaries& answer);
    void ReadStoredSummaries();
    void SetReadyLater();
    int ChestCount() const { return hooks.chestTuning ? hooks.chestTuning().friendChestCount : 0; }

    Hooks hooks;
    bool facebookReady = false;
    bool facebookFriendsReady = false;
};

}  // namespace Fennmoor
