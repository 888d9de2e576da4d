/*
 * Maps times from the window an event was authored for onto the window in which it really runs.
 * GetAdjustedTime moves a single time and GetAdjustedDay gives the length of a day after scaling.
 * Differences are taken in 64 bits and wrapped to 32; the final time is instead held at the ends
 * of the int range.
 */
#include "game/data/records/event/DataStorageEventGlobals.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Fennmoor {

namespace {

// The limits are 64-bit so that the final sum can be compared before it is narrowed.
constexpr std::int64_t IntMin = std::numeric_limits<int>::min();
constexpr std::int64_t IntMax = std::numeric_limits<int>::max();

// 32-bit wrap-around of the runtime's unchecked arithmetic, without undefined overflow.
int Wrap(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

}  // namespace

void DataStorageEventGlobals::EventArena::Describe(sys::TypeBuilder<EventArena>& t) {
    t.Named("Fennmoor.DataStorageEventGlobals+EventArena", "Fennmoor");
    t.Field("cityLevel", &EventArena::cityLevel);
    t.Field("buildingLevel", &EventArena::buildingLevel);
}

// Nominal 1000 to 2000 and live 5000 to 7000 give a ratio of 2, so metaTime 1500 lies 1000 after
// the live start, at 6000. A metaTime outside the nominal window is scaled the same way and may
// fall outside the live one.
int DataStorageEventGlobals::GetAdjustedTime(int eventStartTime, int eventEndTime, int metaTime) const {
    const double live = static_cast<double>(Wrap(std::int64_t{eventEndTime} - eventStartTime));
    const double nominal = static_cast<double>(Wrap(std::int64_t{endTime} - startTime));
    // Floating-point division: a nominal length of 0 gives infinity or NaN here, which the checks
    // below sort out.
    const double ratio = live / nominal;
    const double offset = static_cast<double>(Wrap(std::int64_t{metaTime} - startTime)) * ratio;
    // Only a window of zero length (or an absurd ratio) leaves the int range: the time then lies
    // beyond every representable time on that side. NaN (0 * infinity) is no offset.
    if (std::isnan(offset)) return eventStartTime;
    // These two checks must precede the cast below, because converting a double that the integer
    // type cannot hold is undefined.
    if (offset > static_cast<double>(IntMax)) return static_cast<int>(IntMax);
    if (offset < static_cast<double>(IntMin)) return static_cast<int>(IntMin);
    const std::int64_t result = std::int64_t{eventStartTime} + static_cast<std::int64_t>(std::trunc(offset));
    // An offset within range can still push the sum out: 2000000000 + 200000000 is above
    // 2147483647 and is held there.
    if (result > IntMax) return static_cast<int>(IntMax);
    if (result < IntMin) return static_cast<int>(IntMin);
    return static_cast<int>(result);
}

// Ten nominal days run over 432000 live seconds give 43200, half a real day.
int DataStorageEventGlobals::GetAdjustedDay(int eventStartTime, int eventEndTime) const {
    const std::int64_t live = Wrap(std::int64_t{eventEndTime} - eventStartTime);
    // Part days are dropped, so a nominal window of 36 hours counts as one day.
    std::int64_t nominalDays = Wrap(std::int64_t{endTime} - startTime) / SecondsPerDay;
    if (nominalDays == 0) nominalDays = 1;
    // Divided in 64 bits because -2147483648 / -1 does not fit an int; Wrap then brings the result
    // back to 32 bits.
    return Wrap(live / nominalDays);
}

std::string DataStorageEventGlobals::GetDisplayName(int, const DataStorageNodeList&) const { return "Event Globals"; }

void DataStorageEventGlobals::Describe(sys::TypeBuilder<DataStorageEventGlobals>& t) {
    t.Named("Fennmoor.DataStorageEventGlobals", "Fennmoor")
        .Base<Quorvale::Data::SharedDefaultDataStorage>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageEventGlobals>);
    t.Field("startTime", &DataStorageEventGlobals::startTime).Name("startTime");
    t.Field("endTime", &DataStorageEventGlobals::endTime).Name("endTime");
    // Both colours are registered but marked Ignore.
    t.Field("color1", &DataStorageEventGlobals::color1).Ignore();
    t.Field("color2", &DataStorageEventGlobals::color2).Ignore();
    t.Field("eventArenaLevelList", &DataStorageEventGlobals::eventArenaLevelList);
}

}  // namespace Fennmoor
