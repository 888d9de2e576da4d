/*
 * Checks the event records: first the scaling of times and day lengths from an event's nominal
 * window onto its live window, then display names, then rows read from JSON. The scaling tests
 * build a globals record with the Window helper and run tables of cases through it, mostly written
 * as offsets from two constant start times. The JSON tests go through MetaRow, which finds a row's
 * class by its registered name, so their fixture registers the event types before each test.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "game/data/records/MetaRecordTypes.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"
#include "game/data/records/event/DataStorageEventPrize.hpp"
#include "game/data/records/event/DataStorageSocialURL.hpp"
#include "game/data/records/event/DataStorageTowerMenu.hpp"
#include "game/data/records/event/DataStorageURL.hpp"
#include "tests/game/data/records/sheet_fixture.hpp"

namespace Fennmoor {
namespace {
using RecordTests::NewRow;
using RecordTests::MetaRow;

// In seconds, like all times and lengths in the scaling tests.
constexpr int Day = 86400;
constexpr int NominalStart = 1'500'000'000;
// Lies far from the nominal start, so a result based on the wrong start misses by 100,000,000
// seconds and cannot pass by chance.
constexpr int LiveStart = 1'600'000'000;

// The sum of start and length has to fit in an int. A length of 0 is allowed and gives a window
// whose end equals its start, which the zero-window cases need.
std::shared_ptr<DataStorageEventGlobals> Window(int start, int length) {
    auto globals = NewRow<DataStorageEventGlobals>();
    globals->startTime = start;
    globals->endTime = start + length;
    return globals;
}

struct AdjustedTimeCase {
    const char* name;
    int nominalLength;
    int liveLength;
    int metaOffset;      // metaTime - nominal start
    int expectedOffset;  // result - live start
};
// GoogleTest finds this by argument lookup and prints the case name on failure instead of the
// bytes of the struct.
void PrintTo(const AdjustedTimeCase& c, std::ostream* os) { *os << c.name; }

class EventAdjustedTime : public ::testing::TestWithParam<AdjustedTimeCase> {};

TEST_P(EventAdjustedTime, MapsNominalTimeOntoLiveWindow) {
    const AdjustedTimeCase& c = GetParam();
    const auto globals = Window(NominalStart, c.nominalLength);
    // The expected value is the live start plus offset times live length over nominal length.
    // Halfway through ten days mapped onto five, 432000 * 432000 is about 187 billion, so the
    // product does not fit in an int and the scaling needs a wider type.
    EXPECT_EQ(globals->GetAdjustedTime(LiveStart, LiveStart + c.liveLength, NominalStart + c.metaOffset),
              LiveStart + c.expectedOffset);
}

// For ten nominal days and five live ones the ratio is one half: day 5 lands at 2.5 days and an
// offset of 3 seconds gives 1.5, cut to 1. Times outside the window are scaled too and not clamped
// to its ends, so -2 days becomes -1 day and day 12 becomes day 6.
INSTANTIATE_TEST_SUITE_P(
    Windows, EventAdjustedTime,
    ::testing::Values(AdjustedTimeCase{"HalfLengthMidWindow", 10 * Day, 5 * Day, 5 * Day, 5 * Day / 2},
                      AdjustedTimeCase{"NominalStartIsLiveStart", 10 * Day, 5 * Day, 0, 0},
                      AdjustedTimeCase{"NominalEndIsLiveEnd", 10 * Day, 5 * Day, 10 * Day, 5 * Day},
                      AdjustedTimeCase{"SameLengthKeepsOffset", 7 * Day, 7 * Day, 12345, 12345},
                      AdjustedTimeCase{"PositiveOffsetTruncatesDown", 10 * Day, 5 * Day, 3, 1},
                      // -1.5 s becomes -1 s: truncation toward zero, not toward minus infinity.
                      AdjustedTimeCase{"NegativeOffsetTruncatesTowardZero", 10 * Day, 5 * Day, -3, -1},
                      AdjustedTimeCase{"BeforeStartStaysBeforeLiveStart", 10 * Day, 5 * Day, -2 * Day, -Day},
                      AdjustedTimeCase{"AfterEndStaysAfterLiveEnd", 10 * Day, 5 * Day, 12 * Day, 6 * Day},
                      AdjustedTimeCase{"LongerLiveWindowStretches", 2 * Day, 6 * Day, Day, 3 * Day},
                      AdjustedTimeCase{"WindowShorterThanADay", 3600, 1800, 1200, 600}),
    [](const ::testing::TestParamInfo<AdjustedTimeCase>& info) { return std::string(info.param.name); });

struct ZeroWindowCase {
    const char* name;
    int metaOffset;
    // An absolute time, not an offset as in the other table, because two of the answers are the
    // limits of int.
    int expected;
};
void PrintTo(const ZeroWindowCase& c, std::ostream* os) { *os << c.name; }

class EventAdjustedTimeZeroWindow : public ::testing::TestWithParam<ZeroWindowCase> {};

// A nominal window of zero length has no ratio; the answer is held in the int range instead of
// being an undefined conversion.
TEST_P(EventAdjustedTimeZeroWindow, GivesADefinedTime) {
    const ZeroWindowCase& c = GetParam();
    const auto globals = Window(NominalStart, 0);
    EXPECT_EQ(globals->GetAdjustedTime(LiveStart, LiveStart + 5 * Day, NominalStart + c.metaOffset), c.expected);
}

// The sign of the offset picks the answer: at the nominal start it is the live start, after it the
// largest int and before it the smallest. Callers that add to such a result could overflow.
INSTANTIATE_TEST_SUITE_P(Cases, EventAdjustedTimeZeroWindow,
                         ::testing::Values(ZeroWindowCase{"AtNominalStart", 0, LiveStart},
                                           ZeroWindowCase{"AfterNominalStart", 10, INT_MAX},
                                           ZeroWindowCase{"BeforeNominalStart", -10, INT_MIN}),
                         [](const ::testing::TestParamInfo<ZeroWindowCase>& info) {
                             // GoogleTest wants these names to be unique within the suite and made
                             // of letters, digits and underscores, which is why the cases are
                             // named without spaces.
                             return std::string(info.param.name);
                         });

struct AdjustedDayCase {
    const char* name;
    int nominalLength;
    int liveLength;
    // A length in seconds, not a point in time.
    int expected;
};
void PrintTo(const AdjustedDayCase& c, std::ostream* os) { *os << c.name; }

class EventAdjustedDay : public ::testing::TestWithParam<AdjustedDayCase> {};

TEST_P(EventAdjustedDay, LiveLengthOfOneNominalDay) {
    const AdjustedDayCase& c = GetParam();
    const auto globals = Window(NominalStart, c.nominalLength);
    // The live length is divided by the number of whole nominal days, with at least one day
    // assumed. The two starts therefore do not matter here, only the lengths.
    EXPECT_EQ(globals->GetAdjustedDay(LiveStart, LiveStart + c.liveLength), c.expected);
}

// A nominal window of 10.5 days counts as 10, so ten live days give 86400 seconds per day. These
// cases run under the prefix Windows, which keeps them apart from the plain test below that uses
// the same suite name.
INSTANTIATE_TEST_SUITE_P(
    Windows, EventAdjustedDay,
    ::testing::Values(
        AdjustedDayCase{"HalfLength", 10 * Day, 5 * Day, Day / 2}, AdjustedDayCase{"SameLength", 7 * Day, 7 * Day, Day},
        // Only whole nominal days count: 10.5 days are 10.
        AdjustedDayCase{"PartDayOfNominalWindowDropped", 10 * Day + Day / 2, 10 * Day, Day},
        // 7 s over 2 days: whole-number division truncates.
        AdjustedDayCase{"LiveLengthTruncates", 2 * Day, 7, 3}, AdjustedDayCase{"ExactlyOneDay", Day, 3 * Day, 3 * Day},
        // Shorter than a day: no whole day, counted as one, so the whole live window.
        AdjustedDayCase{"ShorterThanADay", Day - 1, 3 * Day, 3 * Day},
        AdjustedDayCase{"OneHourWindow", 3600, 1800, 1800}, AdjustedDayCase{"ZeroLengthWindow", 0, 4 * Day, 4 * Day}),
    [](const ::testing::TestParamInfo<AdjustedDayCase>& info) { return std::string(info.param.name); });

// The notification schedule divides the live window by the adjusted day to count the event's
// days; with the guard a short nominal window gives one day instead of a failure.
TEST(EventAdjustedDay, ShortWindowGivesOneEventDay) {
    // Six hours hold no whole day, so the day count is taken as 1 and the adjusted day is the full
    // live window of 172800 seconds.
    const auto globals = Window(NominalStart, 6 * 3600);
    const int live = 2 * Day;
    const int day = globals->GetAdjustedDay(LiveStart, LiveStart + live);
    // Must stop the test here, because the next line divides by this value.
    ASSERT_NE(day, 0);
    EXPECT_EQ(live / day, 1);
}

TEST(EventRecords, DisplayNames) {
    const DataStorageNodeList none;
    DataStorageEventPrize prize;
    prize.id = "prize_3";
    DataStorageEventLeaguePrize league;
    league.id = "league_gold";
    DataStorageTowerMenu tower;
    tower.eventId = "harvest";
    // The menu has no id of its own set here; its event id serves as its name.
    DataStorageURL url;
    url.analyticsId = "website_open";
    // The name of a link is its analytics id, not its address.
    DataStorageSocialURL social;
    social.typeOfSocial = "Instagram";

    // The globals show a constant text that depends on no field.
    EXPECT_EQ(DataStorageEventGlobals().GetDisplayName(0, none), "Event Globals");
    EXPECT_EQ(prize.GetDisplayName(0, none), "prize_3");
    EXPECT_EQ(league.GetDisplayName(0, none), "league_gold");
    EXPECT_EQ(tower.GetDisplayName(0, none), "harvest");
    EXPECT_EQ(url.GetDisplayName(0, none), "website_open");
    EXPECT_EQ(social.GetDisplayName(0, none), "Instagram");
}

class EventRowsFromJson : public ::testing::Test {
protected:
    // Registration is repeated for each test, so it has to tolerate types that are already known.
    void SetUp() override { Records::RegisterEventRecordTypes(); }
};

TEST_F(EventRowsFromJson, GlobalsRowWithArenaLevels) {
    auto row = MetaRow<DataStorageEventGlobals>("Fennmoor.DataStorageEventGlobals", sys::json::Parse(R"({
        "startTime": 1500000000, "endTime": 1500864000,
        "color1": {"r": 1, "g": 0, "b": 0, "a": 1},
        "eventArenaLevelList": [{"cityLevel": 9, "buildingLevel": 3}, {"cityLevel": 4, "buildingLevel": 1}]
    })"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->startTime, 1500000000);
    EXPECT_EQ(row->endTime, 1500864000);
    // The sheet carries the colours; the JSON form leaves them out.
    EXPECT_EQ(row->color1.r, 1.0f);
    // The row gives no second colour, so this is the default.
    EXPECT_EQ(row->color2.r, 0.0f);
    ASSERT_EQ(row->eventArenaLevelList.size(), 2u);
    // The level 9 entry stays ahead of level 4: the list keeps the order of the row and is not
    // sorted by city level.
    EXPECT_EQ(row->eventArenaLevelList[0].cityLevel, 9);
    EXPECT_EQ(row->eventArenaLevelList[1].buildingLevel, 1);

    // Writing the row back shows the difference between the two forms: a colour that was read is
    // not written, while the plain numbers are.
    const sys::json::Json written = sys::json::ToJson(*row);
    EXPECT_FALSE(written.contains("color1"));
    EXPECT_FALSE(written.contains("color2"));
    EXPECT_EQ(written["startTime"], 1500000000);
}

TEST_F(EventRowsFromJson, PrizeRowsWithRewards) {
    auto prize = MetaRow<DataStorageEventPrize>("Fennmoor.DataStorageEventPrize", sys::json::Parse(R"({
        "id": "p1", "eventCurrencyNeeded": 250,
        "rewardList": [{"currencyType": "hard", "amountOfCurrency": 20}, {"currencyType": "pack_gold", "amountOfCurrency": 1}]
    })"));
    ASSERT_EQ(prize->rewardList.size(), 2u);
    EXPECT_EQ(prize->eventCurrencyNeeded, 250);
    // A reward type is free text: here it names a pack where the first entry names a currency.
    EXPECT_EQ(prize->rewardList[1].currencyType, "pack_gold");

    auto league = MetaRow<DataStorageEventLeaguePrize>("Fennmoor.DataStorageEventLeaguePrize", sys::json::Parse(R"({
        "id": "l1", "winningRanks": 3, "BackingColor": {"r": 1, "g": 1, "b": 1, "a": 1},
        "rewardList": [{"currencyType": "soft", "amountOfCurrency": 500}]
    })"));
    EXPECT_EQ(league->winningRanks, 3);
    EXPECT_EQ(league->BackingColor.g, 1.0f);
    // Uses at, which throws on an empty list, where plain indexing would be undefined behaviour.
    EXPECT_EQ(league->rewardList.at(0).amountOfCurrency, 500);
    EXPECT_FALSE(sys::json::ToJson(*league).contains("BackingColor"));
}

TEST_F(EventRowsFromJson, TowerMenuAndLinks) {
    // The colour names just its red part, so a colour with parts left out is accepted.
    auto tower = MetaRow<DataStorageTowerMenu>("Fennmoor.DataStorageTowerMenu",
                                               sys::json::Parse(R"({"eventId": "harvest", "mainColor": {"r": 1}})"));
    EXPECT_EQ(tower->eventId, "harvest");
    EXPECT_EQ(tower->mainColor.r, 1.0f);
    // Just the event id is written; a colour that slipped into the JSON form would raise this
    // count.
    EXPECT_EQ(sys::json::ToJson(*tower).size(), 1u);

    auto url = MetaRow<DataStorageURL>("Fennmoor.DataStorageURL", sys::json::Parse(R"({
        "url": "https://example.org/event", "websiteId": "site", "analyticsId": "site_open"})"));
    EXPECT_EQ(url->websiteId, "site");
    EXPECT_EQ(url->analyticsId, "site_open");

    auto social = MetaRow<DataStorageSocialURL>("Fennmoor.DataStorageSocialURL", sys::json::Parse(R"({
        "url": "https://example.org/social", "typeOfSocial": "Youtube"})"));
    EXPECT_EQ(social->typeOfSocial, "Youtube");
}

TEST_F(EventRowsFromJson, RowOfUnregisteredClassIsRefused) {
    // The template argument is a registered class, yet the read fails: the name in the row
    // decides, not the type the caller asks for.
    EXPECT_THROW(
        MetaRow<DataStorageEventPrize>("Fennmoor.DataStorageEventPrizeMissing", sys::json::Parse(R"({"id": "p1"})")),
        sys::FormatException);
}

TEST_F(EventRowsFromJson, RegisteredByNameBeforeAnyUse) {
    for (const char* name :
         {"Fennmoor.DataStorageEventGlobals", "Fennmoor.DataStorageEventPrize", "Fennmoor.DataStorageEventLeaguePrize",
          "Fennmoor.DataStorageTowerMenu", "Fennmoor.DataStorageURL", "Fennmoor.DataStorageSocialURL"}) {
        // No row has been made in this test, so the names must be known from registration alone.
        // The streamed name tells which entry failed.
        EXPECT_NE(sys::TypeRegistry::Instance().FindByName(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace Fennmoor
