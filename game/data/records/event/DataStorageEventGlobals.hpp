#pragma once
#include <string>
#include <vector>

#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/types.hpp"
#include "framework/data/sheets/BaseApplicationData.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// An event's globals: the nominal time window it was authored for, its colours and the event
// building's level by city level. Times in the event's data are written against the nominal
// window and mapped onto the live window the backend announces.
class DataStorageEventGlobals : public Quorvale::Data::SharedDefaultDataStorage {
public:
    static constexpr int SecondsPerDay = 86400;

    struct EventArena {
        int cityLevel = 0;
        int buildingLevel = 0;
        friend bool operator==(const EventArena&, const EventArena&) = default;
        static void Describe(sys::TypeBuilder<EventArena>& t);
    };

    int startTime = 0;  // nominal start, seconds since 1970-01-01 UTC
    int endTime = 0;
    sys::Color color1{};
    sys::Color color2{};
    std::vector<EventArena> eventArenaLevelList;  // highest city level first

    // A nominal time on the live window: eventStartTime + (metaTime - startTime) * live / nominal
    // length, the product truncated toward zero. A time beyond the int range is held at the
    // range's end (a nominal window of zero length puts every time but its start there).
    int GetAdjustedTime(int eventStartTime, int eventEndTime, int metaTime) const;

    // The live length of one nominal day, in whole-number arithmetic. A nominal window shorter
    // than a day counts as one day, so the answer is the whole live window instead of a division
    // by zero.
    int GetAdjustedDay(int eventStartTime, int eventEndTime) const;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageEventGlobals>& t);
};

}  // namespace Fennmoor
