#pragma once
// What the game's flow and statistics read of a game vehicle that passed the junction or crashed:
// its type, its lane, whether it ever stood still, came close to another vehicle, and the green
// phase in which it went through its light. The game vehicles implement it.
#include <string>

namespace Fennmoor {

class IMiniGameVehicle {
public:
    virtual ~IMiniGameVehicle() = default;
    virtual const std::string& VehicleTypeId() const = 0;
    // A lane of the player's road (the lanes the player's light controls).
    virtual bool InPlayerLane() const = 0;
    // The lane's id: 0, 1 and 2 on the player's road.
    virtual int LaneId() const = 0;
    // Seconds the drive stood still on its way.
    virtual float TotalStationaryTime() const = 0;
    virtual bool NearMiss() const = 0;
    // The number of the green phase in which it went through its light.
    virtual int TrafficLightGoWave() const = 0;
};

}  // namespace Fennmoor
