/*
 * Defines the messages that tell the rest of the junction game about light changes, vehicle damage
 * and explosions. A sender fills a message in through its constructor and the data members are
 * const, so the listeners read the same values whatever order they run in. The crash camera
 * controller, for one, turns the damage and exploded messages into camera requests.
 */
#pragma once
// The junction game's traffic and physics messages: the player's light, damage and explosions
// (a full lane, passing and crashing vehicles are the flow's, in JunctionNotifications.hpp).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "game/junction/JunctionNotifications.hpp"

namespace Fennmoor {

class VehicleMiniGame;

namespace MiniGame {
// The declaration is enough here because the messages only hold pointers to it; code that reaches
// into the damage object must include its full definition.
class MiniGameVehicleDamage;
}

class NotificationTrafficLightGreen : public Quorvale::BaseNotification {
public:
    explicit NotificationTrafficLightGreen(int total) : totalTimesSetToGreen(total) {}
    const int totalTimesSetToGreen;
};

class NotificationTrafficLightRed : public Quorvale::BaseNotification {};

class NotificationVehicleDamage : public Quorvale::BaseNotification {
public:
    // The position is stored by value, so it stays where the damage happened even if the vehicle
    // moves on.
    NotificationVehicleDamage(MiniGame::MiniGameVehicleDamage* damage, const sys::Vector3& position)
        : VehicleDamage(damage), Position(position) {}
    MiniGame::MiniGameVehicleDamage* const VehicleDamage;
    const sys::Vector3 Position;
};

class NotificationMiniGameVehicleExploded : public Quorvale::BaseNotification {
public:
    // The constructor takes a null damage object without complaint, so a listener has to test the
    // pointer before using it, as the crash camera controller does.
    explicit NotificationMiniGameVehicleExploded(MiniGame::MiniGameVehicleDamage* damage) : VehicleDamage(damage) {}
    MiniGame::MiniGameVehicleDamage* const VehicleDamage;
};

class NotificationExplosion : public Quorvale::BaseNotification {
public:
    NotificationExplosion(std::string id, const sys::Vector3& position, bool ignoreMass, bool includeSmoke,
                          engine::Transform* objectTransform)
        : ExplosionId(std::move(id)),
          Position(position),
          IgnoreMass(ignoreMass),
          IncludeSmoke(includeSmoke),
          ObjectTransform(objectTransform) {}
    // Initialised by moving from the by-value parameter, so a caller passing a temporary string
    // avoids a copy of the text.
    const std::string ExplosionId;
    const sys::Vector3 Position;
    const bool IgnoreMass;
    const bool IncludeSmoke;
    const engine::Ref<engine::Transform> ObjectTransform;
};

class NotificationRigidbodiesHitByExplosion : public Quorvale::BaseNotification {
public:
    // The list is taken by value and moved into the message: a caller that no longer needs its
    // list can move it in, while one that passes a named list keeps its own.
    NotificationRigidbodiesHitByExplosion(const sys::Vector3& position,
                                          std::vector<engine::Ref<engine::Rigidbody>> bodies)
        : Position(position), AffectedRigidbodies(std::move(bodies)) {}
    const sys::Vector3 Position;
    const std::vector<engine::Ref<engine::Rigidbody>> AffectedRigidbodies;
};

}  // namespace Fennmoor
