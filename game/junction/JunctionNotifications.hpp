#pragma once
// The junction game's flow messages: small records built with all their fields, raised once
// through the owning manager and dispatched by exact type.
#include <string>

#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/junction/game/IMiniGameVehicle.hpp"

namespace Fennmoor {

class VehicleMiniGame;

// Keys in insertion order, as the analytics services receive them.
using AnalyticsParameters = Quorvale::Collections::Generic::Dictionary<std::string, sys::Any>;

class NotificationMiniGameLaunched : public Quorvale::BaseNotification {};
class NotificationGamePlayStarted : public Quorvale::BaseNotification {};

class NotificationEventGamePlayStarted : public Quorvale::BaseNotification {
public:
    explicit NotificationEventGamePlayStarted(std::string eventId) : id(std::move(eventId)) {}
    const std::string id;
};

class NotificationInGameScoreUpdated : public Quorvale::BaseNotification {
public:
    NotificationInGameScoreUpdated(int score, int percentage) : currentScore(score), percentageComplete(percentage) {}
    const int currentScore;
    const int percentageComplete;
};

class NotificationMiniGameBonus : public Quorvale::BaseNotification {
public:
    explicit NotificationMiniGameBonus(Fennmoor::BonusType type) : BonusType(type) {}
    const Fennmoor::BonusType BonusType;
};

class NotificationTargetScoreReached : public Quorvale::BaseNotification {
public:
    explicit NotificationTargetScoreReached(bool achievement) : forAchievement(achievement) {}
    const bool forAchievement;
};

class NotificationDisableVehicleCollisions : public Quorvale::BaseNotification {};
class NotificationStopDriving : public Quorvale::BaseNotification {};
class NotificationMiniGameFailedDueToCrash : public Quorvale::BaseNotification {};

class NotificationGamePlayEnded : public Quorvale::BaseNotification {
public:
    NotificationGamePlayEnded(AnalyticsParameters values, GameState endState)
        : parameters(std::move(values)), state(endState) {}
    const AnalyticsParameters parameters;
    const GameState state;
};

class NotificationEventGamePlayEnded : public Quorvale::BaseNotification {
public:
    explicit NotificationEventGamePlayEnded(AnalyticsParameters values) : parameters(std::move(values)) {}
    const AnalyticsParameters parameters;
};

class NotificationTapsplosion : public Quorvale::BaseNotification {};

class NotificationRackupScreenConfirmed : public Quorvale::BaseNotification {
public:
    NotificationRackupScreenConfirmed(bool present, bool passed, bool refilled, int paid, int collected)
        : cashVanPresent(present), cashVanPassed(passed), refilledPot(refilled), amountPaidToRefill(paid),
          cashCollected(collected) {}
    const bool cashVanPresent;
    const bool cashVanPassed;
    const bool refilledPot;
    const int amountPaidToRefill;
    const int cashCollected;
};

class NotificationMiniGameExit : public Quorvale::BaseNotification {};

// Raised by a game vehicle when it has passed the junction (once per drive), at its world position.
class NotificationVehiclePassedJunction : public Quorvale::BaseNotification {
public:
    NotificationVehiclePassedJunction(const IMiniGameVehicle* vehicle, const sys::Vector3& position,
                                      VehicleMiniGame* gameVehicle = nullptr)
        : Vehicle(vehicle), Position(position), GameVehicle(gameVehicle) {}
    const IMiniGameVehicle* const Vehicle;
    const sys::Vector3 Position;
    // The component, when a game vehicle of the scene raised it.
    VehicleMiniGame* const GameVehicle;
};

// Raised by a game vehicle whose collision ends its drive.
class NotificationVehicleCollision : public Quorvale::BaseNotification {
public:
    explicit NotificationVehicleCollision(const IMiniGameVehicle* vehicle, VehicleMiniGame* gameVehicle = nullptr)
        : Vehicle(vehicle), GameVehicle(gameVehicle) {}
    const IMiniGameVehicle* const Vehicle;
    // The component, when a game vehicle of the scene raised it.
    VehicleMiniGame* const GameVehicle;
};

// Raised by the game's road manager when a lane of the player's road is full.
class NotificationLaneFull : public Quorvale::BaseNotification {};

}  // namespace Fennmoor
