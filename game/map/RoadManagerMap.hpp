#pragma once
// The map's through roads of the ambient traffic: their ids and the type each id's name begins
// with. The road manager itself comes with the ambient traffic.
#include "engine/lang/enum.hpp"

namespace Fennmoor {

class RoadManagerMap {
public:
    enum class RoadId { HorizontalCenter = 0, HorizontalTop = 1, HorizontalBottom = 2, VerticalCenter = 3, VerticalLeft = 4, VerticalRight = 5 };
    enum class RoadIdType { Undefined = 0, Horizontal = 1, Vertical = 2 };

    // The first type, in value order, whose name begins the id's name; Undefined when none does.
    static RoadIdType GetRoadType(RoadId id);
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::RoadManagerMap::RoadId, "RoadManagerMap+RoadId", HorizontalCenter, HorizontalTop, HorizontalBottom,
         VerticalCenter, VerticalLeft, VerticalRight)
SYS_ENUM(Fennmoor::RoadManagerMap::RoadIdType, "RoadManagerMap+RoadIdType", Undefined, Horizontal, Vertical)

namespace Fennmoor {

inline RoadManagerMap::RoadIdType RoadManagerMap::GetRoadType(RoadId id) {
    const std::string name = sys::EnumToString(id);
    for (const auto& entry : sys::EnumEntries<RoadIdType>()) {
        if (entry.value != RoadIdType::Undefined && name.rfind(std::string(entry.name), 0) == 0) return entry.value;
    }
    return RoadIdType::Undefined;
}

}  // namespace Fennmoor
