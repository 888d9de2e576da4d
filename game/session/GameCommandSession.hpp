#pragma once
// The session API both game sessions share: the operations that await an answer from the server
// (each builds its command, sends it with an operation of its own and applies the answer through
// the rules) and the visiting flow, which takes effect at the next scene change.
#include <cstdint>
#include <memory>
#include <string>

#include "game/session/GameSessionCommon.hpp"
#include "game/session/GameSessionManager.hpp"

namespace Fennmoor {

class GameSessionManager::GameCommandSessionCommon : public GameSessionManager::GameSessionCommon,
                                                     public GameSessionManager::IGameCommandSession {
public:
    static inline const char* const LandingScene = "Landing";

    using GameSessionCommon::PurchaseChest;
    using GameSessionCommon::PurchaseIapOfferComplete;
    using GameSessionCommon::RefreshDailyCards;

    // The interface reaches the common session's visit, friend, profile, clock and event.
    bool Visiting() const override { return GameSessionCommon::Visiting(); }
    std::uint64_t VisitedPlayerId() const override { return GameSessionCommon::VisitedPlayerId(); }
    int FriendLevel() const override { return GameSessionCommon::FriendLevel(); }
    const std::string& FriendName() const override { return GameSessionCommon::FriendName(); }
    void SetFriendName(std::string value) override { GameSessionCommon::SetFriendName(std::move(value)); }
    const std::shared_ptr<engine::social::Picture>& FriendImage() const override { return GameSessionCommon::FriendImage(); }
    void SetFriendImage(std::shared_ptr<engine::social::Picture> value) override {
        GameSessionCommon::SetFriendImage(std::move(value));
    }
    const std::shared_ptr<Profile::CardMap>& FriendCardMap() const override { return GameSessionCommon::FriendCardMap(); }
    void SetFriendCardMap(std::shared_ptr<Profile::CardMap> value) override {
        GameSessionCommon::SetFriendCardMap(std::move(value));
    }
    const std::shared_ptr<Profile>& PlayerProfile() const override { return GameSessionCommon::PlayerProfile(); }
    const std::shared_ptr<Profile>& OriginalPlayerProfile() const override {
        return GameSessionCommon::OriginalPlayerProfile();
    }
    std::int64_t CurrentTime() override { return GameSessionCommon::CurrentTime(); }
    std::optional<std::string> EventId() override { return GameSessionCommon::EventId(); }
    using GameSessionCommon::EventId;

    void JunctionStartGame(int junctionId) override;
    // flawless: the points reach the live event's gamePoints.
    void CompleteEventGame(int eventCollected, int bonusCollected, const ChallengeAmounts& challenges) override;
    void CompleteGame(int junctionId, int collected, int bonusCollected, int collectedPercentage,
                      const ChallengeAmounts& challenges) override;
    void CompleteGameExtended(int junctionId, int collected, int bonusCollected, int collectedPercentage,
                              const ChallengeAmounts& challenges, std::shared_ptr<Profile::Chest> chest) override;
    void GetLeagueInformation() override;
    void GetFriendChest(std::int64_t friendId) override;
    void GetCounterValues(const CounterParameters& parameters) override;
    // The custom profile's id is visited without a request; any other id asks the backend.
    void PrepareVisit(std::int64_t playerId) override;
    void PrepareVisit(std::shared_ptr<Profile> profile) override;
    void Return() override;
    void PurchaseExchange(const std::string& exchangeId) override;
    void PurchaseChest(const std::string& chestPurchaseId) override;
    // A 412 means the reservation exists: announced as reserved, no dialog.
    void ReserveOffer(const std::string& offerId) override;
    void PurchaseIapOffer() override {}
    void RefreshDailyCards() override;
    void PurchaseIapOfferComplete(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& command,
                                  const std::shared_ptr<Quorvale::Networking::ITransportResponse>& transport,
                                  const std::shared_ptr<Quorvale::Networking::ISessionMessageResponse>& answer) override;
    void ModeChanged() override;

    // Fill a command the caller made; a null command is a null-reference error.
    static void InitialiseGameCompleteCommand(const Ref<GameCompleteCommand>& command, int junctionId, int collected,
                                              int bonusCollected, int collectedPercentage, const ChallengeAmounts& challenges);
    static void InitialiseEventGameCompleteCommand(const Ref<EventGameCompleteCommand>& command, int eventCollected,
                                                   int bonusCollected, const ChallengeAmounts& challenges, bool flawless);

    bool PreparingVisit() const { return preparingVisit; }
    bool PreparingLeaveVisit() const { return preparingLeaveVisit; }

protected:
    GameCommandSessionCommon() = default;

private:
    // The game-complete answer: the chest-rewarded notification, then the game-complete rules.
    void OnGameComplete(const std::shared_ptr<Quorvale::Networking::ITransportResponse>& transport,
                        const std::shared_ptr<Quorvale::Networking::ISessionMessageResponse>& answer);
    void OnGift(const std::shared_ptr<Quorvale::Networking::ISessionMessageResponse>& answer);
    void Visit(std::shared_ptr<Profile> profile);

    bool preparingVisit = false;
    bool preparingLeaveVisit = false;
    Ref<Profile> visitingProfile;
};

}  // namespace Fennmoor
