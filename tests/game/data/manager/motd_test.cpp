// Message-of-the-day selection: windows, events, and the seen marks on the device's local day
// (TZ set by the test, the device clock a manual one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time/clock.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "game/data/manager/MotdController.hpp"

namespace Fennmoor::MotdTests {
namespace {

using Prefs = Quorvale::Utilities::PlayerPreferences;
using Motd = MotdController;

// By default a row belongs to no event and is not manual, so only its window and seen mark decide
// whether it is due. The window includes start and excludes end.
std::shared_ptr<DataStorageMotd> Row(std::string id, int start, int end, std::string eventId = "", bool manual = false) {
    auto row = std::make_shared<DataStorageMotd>();
    row->messageId = std::move(id);
    row->startTime = start;
    row->endTime = end;
    row->eventId = std::move(eventId);
    row->manual = manual;
    row->type = DataStorageMotd::MessageType::Announcement;
    return row;
}

// Uses Id() and not messageId: a row named teaser with event A is listed as A_teaser, and one
// without an event keeps its plain name.
std::vector<std::string> Ids(const Motd::MessageList& list) {
    std::vector<std::string> ids;
    for (const auto& m : list) ids.push_back(m->Id());
    return ids;
}

// The time zone and the stored preferences belong to the whole process, so each test sets them up
// afresh and puts the zone back; otherwise marks or local days would carry over into other tests.
class MotdTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because the pointer from getenv need not stay valid once setenv
        // changes the variable.
        if (tz) previousTz = tz;
        // In this notation a positive offset lies west of Greenwich, which is why plus means
        // behind.
        setenv("TZ", "UTC+5", 1);  // five hours behind UTC
        // Makes the C library take up the changed variable for its local time conversions.
        tzset();
        Prefs::DeleteAll();
    }
    void TearDown() override {
        Prefs::DeleteAll();
        // An empty optional means TZ was not set at all, and then it is removed again rather than
        // left as an empty value.
        if (previousTz) setenv("TZ", previousTz->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // The device clock at a local time of 2026-03-10 (UTC+5 behind: local + 5 h is UTC).
    void LocalAt(int day, int hour, int minute) {
        // LocalAt(0, 23, 50) gives 1773100800 + 85800 = 1773186600 as local seconds.
        const std::int64_t local = (20522 + day) * 86400LL + hour * 3600 + minute * 60;  // 20522 = 2026-03-10
        // Adding 18000 gives 1773204600, which is 04:50 UTC on the next day. The product with 1000
        // needs the 64-bit type.
        clock->SetUnixTimeMilliseconds((local + 5 * 3600) * 1000);
    }
    std::optional<std::string> previousTz;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    // Has to be declared after clock, since members are initialised in declaration order and this
    // one takes the finished clock.
    engine::ScopedClock clockScope{clock};
};

TEST_F(MotdTest, TheLocalTimestampIsTheLocalDateAndTime) {
    LocalAt(0, 23, 50);
    // The local wall time is counted as if it were UTC, so the result is 18000 seconds less than
    // the real Unix time.
    EXPECT_EQ(Motd::LocalTimestamp(), 20522 * 86400LL + 23 * 3600 + 50 * 60);
}

TEST_F(MotdTest, ASeenMessageIsDueAgainAtLocalMidnight) {
    // The window is tested against the 1500 passed in, not against the device clock, so moving the
    // clock below affects the seen mark alone.
    const Motd::MessageList rows = {Row("news", 0, 2'000'000'000)};
    LocalAt(0, 23, 50);
    EXPECT_EQ(Ids(Motd::SelectDue(rows, 1500, std::nullopt, nullptr)), std::vector<std::string>{"news"});
    Motd::MarkSeen(*rows[0]);
    // The mark is the local timestamp under the message's id, and the value 1773186600 still fits
    // an int.
    EXPECT_EQ(Prefs::GetInt("motd_seen_news"), static_cast<int>(Motd::LocalTimestamp()));
    LocalAt(0, 23, 59);
    EXPECT_TRUE(Motd::SelectDue(rows, 1500, std::nullopt, nullptr).empty());
    // Ten minutes after the mark the message is due again, so the calendar day counts and not 24
    // hours. In UTC both moments, 04:50 and 05:00, fall on the same day, so a UTC day would fail
    // here.
    LocalAt(1, 0, 0);
    EXPECT_EQ(Ids(Motd::SelectDue(rows, 1500, std::nullopt, nullptr)), std::vector<std::string>{"news"});
}

TEST_F(MotdTest, AManualMessageIsDueOnlyBetweenMarkUnseenAndMarkSeen) {
    LocalAt(0, 12, 0);
    const Motd::MessageList rows = {Row("tower", 0, 5000, "", true)};
    // Inside its window and without any mark, a manual row still is not due, the opposite of an
    // ordinary one.
    EXPECT_TRUE(Motd::SelectDue(rows, 1500, std::nullopt, nullptr).empty());
    Motd::MarkUnseen(*rows[0]);
    EXPECT_EQ(Ids(Motd::SelectDue(rows, 1500, std::nullopt, nullptr)), std::vector<std::string>{"tower"});
    Motd::MarkSeen(*rows[0]);
    // For a manual row, being seen means that the mark is removed, where an ordinary row has one
    // written.
    EXPECT_FALSE(Prefs::HasKey("motd_seen_tower"));
    EXPECT_TRUE(Motd::SelectDue(rows, 1500, std::nullopt, nullptr).empty());
}

// Windows and events: which rows are due at a time, with which live event.
TEST_F(MotdTest, WindowsAndEventsDecideWhatIsDue) {
    LocalAt(0, 12, 0);
    const Motd::MessageList rows = {Row("plain", 1000, 2000), Row("teaser", 1000, 2000, "A"), Row("final", 1000, 2000, "B")};
    // This window does not contain the 1500 used with it below: without an adjust function the
    // sheet times decide.
    const Motd::LiveEvent eventA{"A", 100, 200};
    // Live window twice the sheet's, starting at 10000: sheet time t maps to 10000 + 2 (t - 1000).
    auto stretch = [](int start, int, int time) { return start + 2 * (time - 1000); };
    const Motd::LiveEvent liveA{"A", 10000, 14000};
    struct Case {
        const char* what;
        std::int64_t time;
        std::optional<Motd::LiveEvent> event;
        DataStorageMotd::AdjustTimeFunction adjust;
        std::vector<std::string> due;
    };
    const std::vector<Case> cases = {
        {"start is inside", 1000, std::nullopt, nullptr, {"plain"}},
        {"last second", 1999, std::nullopt, nullptr, {"plain"}},
        {"end is outside", 2000, std::nullopt, nullptr, {}},
        // B's message is never due while A is live.
        {"event A live, data not loaded: sheet times", 1500, eventA, nullptr, {"plain", "A_teaser"}},
        {"event A adjusted onto its live window", 11000, liveA, stretch, {"A_teaser"}},
        {"the plain message keeps its sheet time", 1500, liveA, stretch, {"plain"}},
    };
    // No case marks a message as seen, so the cases do not affect each other.
    for (const auto& c : cases) {
        EXPECT_EQ(Ids(Motd::SelectDue(rows, c.time, c.event, c.adjust)), c.due) << c.what;
    }
}

// Runs without the fixture, since the choice depends on type and list order alone and needs
// neither clock nor preferences.
TEST(MotdShown, ThePanelShowsTheFirstOfEachTypeInSectionOrder) {
    using Type = DataStorageMotd::MessageType;
    auto typed = [](std::string id, Type type) {
        auto row = Row(std::move(id), 0, 10);
        row->type = type;
        return row;
    };
    struct Case {
        const char* what;
        Motd::MessageList due;
        std::vector<std::string> shown;
    };
    // In the second case the list ev, an, mt, cs comes out as cs, mt, an, ev. Where a type occurs
    // twice, its earlier entry in the list is the one kept.
    const std::vector<Case> cases = {
        {"two announcements: the first", {typed("a1", Type::Announcement), typed("a2", Type::Announcement)}, {"a1"}},
        {"section order, not list order",
         {typed("ev", Type::Event), typed("an", Type::Announcement), typed("mt", Type::Maintenance), typed("cs", Type::ComingSoon)},
         {"cs", "mt", "an", "ev"}},
        {"information and adverts are not shown", {typed("info", Type::Information), typed("ad", Type::Advert)}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ids(Motd::ShownMessages(c.due)), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace Fennmoor::MotdTests
