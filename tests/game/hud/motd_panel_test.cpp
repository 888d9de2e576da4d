// The message-of-the-day panel opened by the HUD: one message per section, its keys and pictures,
// the event countdown, and the seen marks only for what it showed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/application/PlayerPreferences.hpp"
#include "game/data/manager/MotdController.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using MotdType = DataStorageMotd::MessageType;
using MotdPrefs = Quorvale::Utilities::PlayerPreferences;

// Rows made here differ in id, type and event id alone. The end time is the same for each of them
// and stays below the 32-bit int limit of 2'147'483'647.
std::shared_ptr<DataStorageMotd> MotdRow(std::string id, MotdType type, std::string eventId = "") {
    auto row = std::make_shared<DataStorageMotd>();
    row->messageId = std::move(id);
    row->type = type;
    row->eventId = std::move(eventId);
    row->endTime = 2'000'000'000;
    return row;
}

// Stored preferences are wiped on both sides of a test, so what one test leaves there cannot
// change what the next one is shown.
class MotdPanelTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        MotdPrefs::DeleteAll();
        engine::Preferences::SetInt("seen_offer_starter", 1);  // no offer on arrival
    }
    void TearDown() override {
        MotdPrefs::DeleteAll();
        HudTest::TearDown();
    }
    // Opens the panel on the arrived HUD with the list; the panel once it has loaded.
    std::shared_ptr<Hud::MotdPanel> OpenWith(std::vector<std::shared_ptr<DataStorageMotd>> due,
                                             std::function<void()> completion = nullptr) {
        // The HUD has to have arrived before a panel can be opened on it, so a test that changes
        // the town or the session for the opening does so before calling this helper.
        Arrive();
        hud->OpenMotd(std::move(due), std::move(completion));
        // An empty handle list means no panel load is pending. This is an EXPECT because gtest's
        // ASSERT macros need a void function, so callers check the returned pointer themselves.
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty(); }));
        return Open<Hud::MotdPanel>();
    }
    static std::string Key(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeText>& node) {
        return node ? std::string(node->text.Value().Key()) : "<none>";
    }
};

// Six rows go in and four come out: "later" loses to "News", the first announcement, and the
// advert gets no section. The result follows the panel's own section order, not the order of the
// list.
TEST_F(MotdPanelTest, ShowsTheFirstOfEachShownTypeAndMarksOnlyThoseSeen) {
    auto news = MotdRow("News", MotdType::Announcement);
    news->image2Enabled = true;
    auto later = MotdRow("later", MotdType::Announcement);
    auto works = MotdRow("works", MotdType::Maintenance);
    auto advert = MotdRow("advert", MotdType::Advert);
    auto fair = MotdRow("fair", MotdType::Event, "spring");
    auto soon = MotdRow("event_coming_soon", MotdType::ComingSoon);
    bool completed = false;
    auto panel = OpenWith({news, later, works, advert, fair, soon}, [&] { completed = true; });
    ASSERT_TRUE(panel);
    std::vector<std::string> shown;
    // Id() joins the event id and the message id for an event row, so "spring" and "fair" give
    // "spring_fair"; the other rows keep their plain message id.
    for (const auto& m : panel->messages) shown.push_back(m->Id());
    EXPECT_EQ(shown, (std::vector<std::string>{"event_coming_soon", "works", "News", "spring_fair"}));

    EXPECT_TRUE(MotdController::CheckSeenToday(*news));
    EXPECT_TRUE(MotdController::CheckSeenToday(*works));
    EXPECT_TRUE(MotdController::CheckSeenToday(*fair));
    EXPECT_FALSE(MotdController::CheckSeenToday(*later)) << "not shown, so still due today";
    EXPECT_FALSE(MotdController::CheckSeenToday(*advert));

    auto data = panel->GetPanelData<UiDataPanelMotd>();
    ASSERT_TRUE(data);
    // The whole mask is compared, 263 in sum, so one section too many fails just as a missing one
    // does.
    EXPECT_EQ(data->messageSelector->bitmask, static_cast<MotdType>(256 | 1 | 2 | 4));
    EXPECT_EQ(data->townName->text.Value(), town->cityName);
    // The date comes from the session's clock, which the test can read back exactly, and not from
    // the machine's.
    EXPECT_EQ(data->date->time.Value(), static_cast<int>(session->now));
    EXPECT_EQ(Key(data->comingSoonHeadline), "loc_motd_event_coming_soon_headline");
    EXPECT_EQ(Key(data->maintenenceHeadline), "loc_motd_works_title");
    // The id "News" is lowered for the text key only; the image reference below keeps its capital.
    EXPECT_EQ(Key(data->announcementSubHeadline), "loc_motd_news_subtitle") << "keys are in lower case";
    EXPECT_EQ(Key(data->eventHeadline), "loc_motd_spring_fair_title");

    // Image 2 alone: only the backing loads, the others are cleared.
    EXPECT_EQ(data->announcementImageBacking->imageReference.Value(),
              "Category=ui;AssetType=sprite;Resolution=sd;ObjectType=motd;EventId=;MessageId=News;"
              "Image=announcement_backing");
    EXPECT_FALSE(data->announcementImage->imageReference.Assigned());
    EXPECT_FALSE(data->announcementImageForeground->imageReference.Assigned());

    // This has to be checked before more frames run, because the opening ends within the next few
    // and turns presses on.
    EXPECT_FALSE(data->rootCanvasGroup->interactable.Value()) << "no presses while the opening plays";
    EXPECT_TRUE(Frames([&] { return data->rootCanvasGroup->interactable.Value(); }));
    data->closeButton->pressedAction.Raise();
    // When the completion runs, the panel must already have left the HUD's list, which the next
    // check relies on without waiting further.
    EXPECT_TRUE(Frames([&] { return completed; }));
    EXPECT_TRUE(hud->panelList.empty());
}

struct Countdown {
    std::string name;
    int startOffset;  // the live event's start against the session time
    std::string key;
    // True when the timer should run to the event's start, false when it should run to its end.
    bool toStart;
};
void PrintTo(const Countdown& c, std::ostream* os) { *os << c.name; }

class MotdCountdownTest : public MotdPanelTest, public ::testing::WithParamInterface<Countdown> {};

TEST_P(MotdCountdownTest, TheEventSectionCountsToTheStartUntilItHasBegun) {
    // Both times are set before the panel opens, since the heading's key is checked without a
    // refresh in between. The end lies a day ahead, so neither case has a finished event.
    town->EventData->startTime = static_cast<int>(session->now) + GetParam().startOffset;
    town->EventData->endTime = static_cast<int>(session->now) + 86400;
    auto panel = OpenWith({MotdRow("fair", MotdType::Event, "spring")});
    ASSERT_TRUE(panel);
    auto data = panel->GetPanelData<UiDataPanelMotd>();
    ASSERT_TRUE(data && panel->eventTimer);
    EXPECT_EQ(Key(data->eventStartOrEnd), GetParam().key);
    panel->Refresh();
    // The target is the town's event data and not the row's own end time: now + 3600 before the
    // start, now + 86400 once the event began 60 seconds ago.
    EXPECT_EQ(panel->eventTimer->endTime, GetParam().toStart ? town->EventData->startTime : town->EventData->endTime);
    EXPECT_EQ(panel->eventTimer->currentTime, static_cast<int>(session->now));
}

INSTANTIATE_TEST_SUITE_P(Motd, MotdCountdownTest,
                         ::testing::Values(Countdown{"BeforeTheStart", 3600, "loc_motd_event_starts_in", true},
                                           Countdown{"AfterTheStart", -60, "loc_motd_event_ends_in", false}),
                         [](const ::testing::TestParamInfo<Countdown>& info) { return info.param.name; });

// The information row gets no section, so one message is left and the event timer stays null. Code
// that uses the timer has to allow for that.
TEST_F(MotdPanelTest, WithoutEventOrAnnouncementNoTimerRunsAndThePanelStillOpens) {
    auto panel = OpenWith({MotdRow("works", MotdType::Maintenance), MotdRow("info", MotdType::Information)});
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->eventTimer);
    ASSERT_EQ(panel->messages.size(), 1u);
    EXPECT_EQ(panel->messages.front()->Id(), "works");
}

}  // namespace
}  // namespace Fennmoor::HudTests
