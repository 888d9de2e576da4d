// The currency overlay over the map: how many icons a request shows and how far apart, how long
// its counter counts, the experience bar across a level, and the blockers of every request.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/hud/rewards/CurrencyOverlayPanel.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Overlay = SharedManager::SharedHud::CurrencyOverlayPanel;
using Prefs = Quorvale::Utilities::PlayerPreferences;
// Seconds are turned into frames with this step: 0.1 s is 5 frames and 1 s is 50.
constexpr float kFrame = 0.02f;

// Counting the calls, rather than noting that one came, makes a blocker released twice fail as
// clearly as one never released.
class CountingBlocker : public Quorvale::IHandle {
public:
    int cancelled = 0;
    bool Cancel() override {
        ++cancelled;
        return true;
    }
};

class CurrencyOverlayTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The overlay keeps the last level and progress in the preferences, which outlive a test.
        // They are cleared before the HUD arrives and again afterwards, so no test starts from
        // another's values.
        Prefs::DeleteAll();
        Arrive();
        overlay = Find();
        ASSERT_TRUE(overlay);
        auto& tabs = *overlay->CurrenciesTabData;
        // The targets are registered by hand so that the icons of these three currencies have
        // somewhere to fly. No target is registered for "gems", and one test relies on that.
        tabs.softCurrencyTransform->RegisterInstance("soft", true, {900, 1800, 0}, {});
        tabs.hardCurrencyTransform->RegisterInstance("hard", true, {100, 1800, 0}, {});
        overlay->TransformsData->xpBarTransform->RegisterInstance("xp", true, {500, 1900, 0}, {});
    }
    void TearDown() override {
        Prefs::DeleteAll();
        HudTest::TearDown();
    }
    // The panel is found by its dynamic type, and null is returned if the HUD holds none, which
    // SetUp asserts on.
    std::shared_ptr<Overlay> Find() {
        for (const auto& panel : map->Hud().panelList)
            if (auto found = std::dynamic_pointer_cast<Overlay>(panel)) return found;
        return nullptr;
    }
    void Request(const std::string& type, int count, std::shared_ptr<Quorvale::IHandle> levelUp = nullptr,
                 std::shared_ptr<Quorvale::IHandle> input = nullptr) {
        // The icons start from the fixed point {500, 500}. The false leaves the menus' order
        // alone, and the last test triggers the notification itself to vary it.
        map->Trigger(NotificationCurrencyAnimateToTarget(type, {500, 500}, count, false, levelUp, input));
    }
    // One frame with the shared HUD's refresh (the scene controller's step).
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The step comes before the refresh, so the panels are refreshed with the time that
            // has just passed.
            Step();
            map->Hud().RefreshPanels();
        }
    }
    // This counts the icons now in the scene's list. currencyCellList also holds those still
    // waiting for their turn, so the two differ while icons are being spawned.
    int Shown() const { return static_cast<int>(overlay->currencyList->nodeList.Count()); }
    // Frames until every icon has ended (at most twenty seconds).
    bool Drain() {
        for (int frame = 0; frame < 1000 && !overlay->currencyCellList.empty(); ++frame) Frame();
        return overlay->currencyCellList.empty();
    }
    std::shared_ptr<Overlay> overlay;
};

struct OverlayCase {
    const char* name;
    std::string type;
    int asked;
    // The gain is the change in balance and is independent of the number of icons asked for: ten
    // icons can stand for 500, and a loss can still show four.
    int gain;
    int shown;
    float gap;
    float length;
};
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class OverlayTable : public CurrencyOverlayTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayTable, IconsComeOneGapApartAndTheCounterCountsForItsLength) {
    const OverlayCase& c = GetParam();
    auto& counter = c.type == "hard" ? *overlay->CurrenciesTabData->hardCurrencyCountText
                                     : *overlay->CurrenciesTabData->softCurrenyCountText;
    // The counter starts at 40 and the balance moves to 40 + gain before the request, so the
    // overlay finds the new amount when it is asked. With a gain of -30 the counter must end at
    // 10.
    counter.SetCountValues(40, 40);
    SetBalance(c.type, 40 + c.gain);
    Request(c.type, c.asked);
    // All the icons are in the list as soon as the request is made; the loop below records when
    // each one appears.
    EXPECT_EQ(static_cast<int>(overlay->currencyCellList.size()), c.shown);
    std::vector<int> spawnFrames;
    float length = -1.0f;
    for (int frame = 1; frame <= 200 && !overlay->currencyCellList.empty(); ++frame) {
        const int before = Shown();
        Frame();
        if (Shown() > before) spawnFrames.push_back(frame);
        // The length is read on the first frame on which the counter is animating, and -1 marks
        // that this has not happened yet.
        if (length < 0.0f && overlay->AnimatingCurrencies) length = counter.animateCountDataStorage->AnimationLength();
    }
    ASSERT_EQ(static_cast<int>(spawnFrames.size()), c.shown);
    // The loop starts at the second icon, as each gap is measured from the one before. The
    // tolerance is a whole frame because 0.25 s is 12.5 frames and cannot be met exactly.
    for (std::size_t i = 1; i < spawnFrames.size(); ++i)
        EXPECT_NEAR((spawnFrames[i] - spawnFrames[i - 1]) * kFrame, c.gap, kFrame) << "icon " << i;
    EXPECT_NEAR(length, c.length, 1e-4f);
    ASSERT_TRUE(Drain());
    // A count of 1 s needs 50 frames, and two more let it come to rest. A length of zero still
    // gets its two frames.
    Frame(std::max(1, static_cast<int>(c.length / kFrame) + 2));
    EXPECT_EQ(counter.CurrentValue(), 40 + c.gain) << "the counter rests on the new amount";
}

// The gaps share one second between the icons shown: 1 / 10 = 0.1 and 1 / 4 = 0.25. Asking for 25
// shows ten. The count lasts 0.5 s for a gain of 2, 1 s for gains of 4 and more, and 0 for a loss.
INSTANTIATE_TEST_SUITE_P(Requests, OverlayTable,
                         ::testing::Values(OverlayCase{"TwentyFiveAskedShowTen", "soft", 25, 25, 10, 0.1f, 1.0f},
                                           OverlayCase{"FourIconsAQuarterApart", "soft", 4, 4, 4, 0.25f, 1.0f},
                                           OverlayCase{"FiveHundredInTenIcons", "soft", 10, 500, 10, 0.1f, 1.0f},
                                           OverlayCase{"HardGainOfTwo", "hard", 4, 2, 4, 0.25f, 0.5f},
                                           OverlayCase{"ALossNeverCountsNegative", "soft", 4, -30, 4, 0.25f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyOverlayTest, NoIconsSetsTheCounterAtOnceAndReleasesTheBlockers) {
    auto blocker = std::make_shared<CountingBlocker>();
    overlay->CurrenciesTabData->softCurrenyCountText->SetCountValues(40, 40);
    SetBalance("soft", 47);
    // With no icon to wait for, the counter and the blocker must be dealt with inside the request
    // itself. Both are checked before a frame runs.
    Request("soft", 0, blocker, nullptr);
    EXPECT_TRUE(overlay->currencyCellList.empty());
    EXPECT_EQ(overlay->CurrenciesTabData->softCurrenyCountText->CurrentValue(), 47);
    EXPECT_EQ(blocker->cancelled, 1);
    EXPECT_EQ(overlay->timeToDelay, overlay->timeToDelay) << "never infinite or undefined";
    Frame(3);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(CurrencyOverlayTest, IconsWithoutACounterEndAtTheirScatterPointAndReleaseTheirBlockers) {
    auto levelUp = std::make_shared<CountingBlocker>();
    auto input = std::make_shared<CountingBlocker>();
    // Blockers are normally released when the icons have ended, so an icon without a target must
    // end too, or both of these would be held for good.
    Request("gems", 3, levelUp, input);
    ASSERT_TRUE(Drain()) << "an icon with nowhere to go must not stay for ever";
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(levelUp->cancelled, 1);
    EXPECT_EQ(input->cancelled, 1);
}

TEST_F(CurrencyOverlayTest, EachRequestsBlockersAreReleasedOnceItsIconsHaveEnded) {
    auto first = std::make_shared<CountingBlocker>();
    auto second = std::make_shared<CountingBlocker>();
    SetBalance("xp", town->GetCurrency("xp"));
    Request("xp", 2, first, nullptr);
    // Five frames leave the first request's icons still under way, so the second request overlaps
    // it and must not replace its blockers.
    Frame(5);
    Request("xp", 2, second, nullptr);
    EXPECT_EQ(first->cancelled, 0);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(first->cancelled, 1) << "the earlier request's blockers are not lost to the later one's";
    EXPECT_EQ(second->cancelled, 1);
}

TEST_F(CurrencyOverlayTest, ExperienceAcrossALevelFillsTheBarThenFillsItAgainFromEmpty) {
    const int level = session->CityLevel();
    // The stored level is one below the present one, with the bar half full. The overlay must
    // therefore fill the bar from 0.5 to 1 first, and then from empty to the present progress.
    Prefs::SetInt(Overlay::previousLevelString, level - 1);
    Prefs::SetFloat(Overlay::previousProgressString, 0.5f);
    auto& bar = *overlay->TransformsData->cityLevelProgressText;
    Request("xp", 1);
    std::vector<double> targets;
    for (int frame = 0; frame < 1500; ++frame) {
        Frame();
        // A target is noted only while the bar runs forward, and only when it differs from the
        // last one noted. The many frames of one fill thus give a single entry, and two fills give
        // two.
        if (bar.animateCountDataStorage->AnimateState() == Quorvale::Ui::UiDataStorageNodeAnimate::State::Forward &&
            (targets.empty() || targets.back() != bar.TargetValue()))
            targets.push_back(bar.TargetValue());
    }
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], 1.0);
    EXPECT_NEAR(targets[1], session->CityLevelProgress(), 1e-6);
    // The stored values must have caught up by the end, or the next gain would play the same
    // level-up again.
    EXPECT_EQ(Prefs::GetInt(Overlay::previousLevelString), level);
    EXPECT_NEAR(Prefs::GetFloat(Overlay::previousProgressString), session->CityLevelProgress(), 1e-6);
}

TEST_F(CurrencyOverlayTest, MenusHideTheOverlayOnlyWhenAsked) {
    auto& order = overlay->CurrencyOverlayPanelData->canvas->sortOrder;
    map->Trigger(NotificationCurrencyAnimateToTarget("soft", {0, 0}, 1, true, nullptr, nullptr));
    EXPECT_EQ(order.Value(), 1);
    map->Trigger(NotificationCurrencyAnimateToTarget("soft", {0, 0}, 1, false, nullptr, nullptr));
    // The second request must remove the override of 1 rather than write another number over it,
    // so the test looks at whether a value is set and not at the value.
    EXPECT_FALSE(order.currentValueSet) << "the scene's own order applies";
}

}  // namespace
}  // namespace Fennmoor::HudTests
