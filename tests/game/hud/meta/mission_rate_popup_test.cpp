// The mission popup and the rate popup opened by the HUD: what each way of opening shows, the
// claim's order (coins, then the claim), the pause of the other checks while open, and the rate
// button's stored flag and store page.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "tests/game/hud/meta/meta_panels_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Toggle = Quorvale::Ui::selector_detail::ToggleState;

class MissionPopupTest : public MetaPanelTest {
protected:
    // The scene's icon prefixes and button colours, told apart.
    void SetUp() override {
        MetaPanelTest::SetUp();
        const fs::path asset = Content() / "Resources/Ui/popup_small_popup_mayor_missions.json";
        MetaJson data = MetaJson::parse(engine::files::ReadAllText(asset));
        const std::map<std::string, MetaJson> values = {
            {"softCurrencyIcon", "soft"}, {"hardCurrencyIcon", "hard"}, {"cardCurrencyIcon", "card"},
            {"claimButtonFrontColour", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}},
            {"claimButtonShadowColour", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
            {"claimButtonGreyColour", {{"r", 0.5}, {"g", 0.5}, {"b", 0.5}, {"a", 1}}}};
        for (auto& entry : data["mapEntryList"])
            for (auto& row : entry["value"])
                if (auto at = values.find(row["identifier"].get<std::string>()); at != values.end()) row["value"] = at->second;
        engine::files::WriteAllText(asset, data.dump());
    }
    std::shared_ptr<Hud::PopupMissionPanel> OpenMission(const std::string& current, bool completed) {
        town->currentMissionId = current;
        if (!hud) Arrive();
        hud->OpenMissionPopup(completed, completed ? current : "", completed ? "m3" : "");
        return Loaded<Hud::PopupMissionPanel>();
    }
};

struct MissionCase {
    const char* name;
    const char* mission;
    bool completed;
    int collected;
    const char* amount;  // the amount shown
    const char* needed;
    Toggle fraction;
    bool claimable;
    const char* claimKey;
    const char* titleKey;
    const char* rewardPrefix;
    bool viewed;
};

// Strip openings show the progress with the claim off and grey; a completed mission offers it.
// The shown trigger is the mission's last row; city levels are shown from 1.
TEST_F(MissionPopupTest, EachWayOfOpeningShowsTheCurrentMission) {
    const MissionCase cases[] = {
        {"from the strip, target 1", "m1", false, 0, "0", "1", Toggle::Off, false, "loc_missions_reward",
         "loc_missions_incomplete_title", "soft", true},
        {"a city-level mission at level index 4", "m2", false, 4, "5", "6", Toggle::On, false, "loc_missions_reward",
         "loc_missions_incomplete_title", "card", true},
        {"completed", "m3", true, 500, "500", "500", Toggle::On, true, "loc_missions_collect",
         "loc_missions_complete_title", "hard", false},
    };
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        MissionsDouble::collected = c.collected;
        std::vector<std::string> viewed;
        Hear<NotificationMissionPopupViewed>([&](const NotificationMissionPopupViewed& n) { viewed.push_back(n.missionId); });
        auto popup = OpenMission(c.mission, c.completed);
        ASSERT_TRUE(popup && popup->panelData);
        auto& shown = *popup->panelData;
        EXPECT_EQ(KeyOf(shown.missionAmount), c.amount);
        EXPECT_EQ(KeyOf(shown.missionNeeded), c.needed);
        EXPECT_EQ(KeyOf(shown.missionOverview), std::string("loc_missions_") + c.mission + "_dialogue");
        EXPECT_EQ(KeyOf(shown.missionDescription), std::string("loc_missions_") + c.mission + "_objective");
        EXPECT_EQ(shown.fractionSelector->CurrentState(), c.fraction);
        EXPECT_EQ(shown.collectRewardButton->pressEnabled.Value(), c.claimable);
        EXPECT_EQ(KeyOf(shown.claimText), c.claimKey);
        EXPECT_EQ(KeyOf(shown.titleText), c.titleKey);
        EXPECT_EQ(shown.missionCompleteSelector->CurrentState(), c.completed ? Toggle::Off : Toggle::On);
        EXPECT_EQ(shown.rewardAmount->prefix.Value(), c.rewardPrefix);
        const auto& front = c.completed ? shown.claimButtonFrontColour : shown.claimButtonGreyColour;
        const auto& shadow = c.completed ? shown.claimButtonShadowColour : shown.claimButtonGreyColour;
        EXPECT_EQ(shown.claimButtonFront->colour.Value(), front->value);
        EXPECT_EQ(shown.claimButtonShadow->colour.Value(), shadow->value);
        EXPECT_EQ(viewed, c.viewed ? std::vector<std::string>{c.mission} : std::vector<std::string>{});
        popup->Close();
        ASSERT_TRUE(Gone<Hud::PopupMissionPanel>());
        map->StopListener(&ear);
    }
}

// The coins fly before the claim is handed on; the popup closes without waiting for an answer and
// the other checks resume once it has gone.
TEST_F(MissionPopupTest, ClaimingFliesTheCoinsFirstAndResumesTheChecksOnceClosed) {
    std::vector<std::string> heard;
    Hear<NotificationInteractingWithMissions>([&](const NotificationInteractingWithMissions& n) {
        heard.push_back(n.Interacting ? "missions on" : "missions off");
    });
    Hear<NotificationCurrencyAnimateToTarget>([&](const NotificationCurrencyAnimateToTarget& n) {
        heard.push_back("coins " + n.currencyType + " " + std::to_string(n.numberToSpawn));
    });
    Hear<NotificationClaimMissionRewardButtonPressed>([&](const NotificationClaimMissionRewardButtonPressed& n) {
        heard.push_back("claim " + n.completedId + " " + n.nextId);
    });
    auto popup = OpenMission("m1", true);
    ASSERT_TRUE(popup);
    EXPECT_EQ(heard, std::vector<std::string>{"missions on"});
    Press(popup->panelData->collectRewardButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"missions on", "coins soft 50", "claim m1 m3"}));
    ASSERT_TRUE(Gone<Hud::PopupMissionPanel>());
    EXPECT_EQ(heard.back(), "missions off");
    EXPECT_TRUE(hud->Interactable());
}

// A current mission without a row, or no current mission at all (none stored, or an empty id), is
// logged; the popup opens empty, offers no claim, and closes, giving the map back.
TEST_F(MissionPopupTest, APopupWithoutAMissionToShowOpensEmptyAndCloses) {
    const std::optional<std::string> missions[] = {"gone", std::nullopt, ""};
    for (const auto& current : missions) {
        SCOPED_TRACE(current ? "\"" + *current + "\"" : "none");
        town->currentMissionId = current;
        if (!hud) Arrive();
        std::vector<std::string> viewed;
        Hear<NotificationMissionPopupViewed>([&](const NotificationMissionPopupViewed& n) { viewed.push_back(n.missionId); });
        hud->OpenMissionPopup(false, "", "");
        auto popup = Loaded<Hud::PopupMissionPanel>();
        ASSERT_TRUE(popup && popup->panelData);
        EXPECT_EQ(popup->missionData, nullptr);
        EXPECT_TRUE(viewed.empty());
        popup->Claim();  // nothing to claim
        EXPECT_NE(Open<Hud::PopupMissionPanel>(), nullptr);
        Press(popup->panelData->closeButton);
        ASSERT_TRUE(Gone<Hud::PopupMissionPanel>());
        EXPECT_TRUE(Frames([&] { return hud->Interactable(); }));
        map->StopListener(&ear);
    }
}

class RatePopupTest : public MetaPanelTest {
protected:
    std::shared_ptr<Hud::PopupRateGamePanel> OpenRate() {
        if (!hud) Arrive();
        hud->OpenRateGamePopup();
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<Hud::PopupRateGamePanel>() != nullptr; }));
        return Open<Hud::PopupRateGamePanel>();
    }
    std::vector<std::string> opened;
    engine::ScopedBrowserOpener browser{[this](const std::string& url) { opened.push_back(url); }};
};

// Buttons do nothing while the popup animates in. Rating stores the flag and opens the store page
// of the data, an https address only; not-now stores nothing. Either way the HUD is interactable
// once the popup has gone.
TEST_F(RatePopupTest, TheRateButtonStoresTheFlagAndOpensOnlyAnHttpsStorePage) {
    struct Case {
        const char* name;
        bool rate;
        const char* address;
        std::vector<std::string> opened;
        bool stored;
    };
    const Case cases[] = {
        {"rate", true, "https://store.example/fennmoor", {"https://store.example/fennmoor"}, true},
        {"rate with a plain-http address from data", true, "http://store.example/fennmoor", {}, true},
        {"not now", false, "https://store.example/fennmoor", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        opened.clear();
        initialiser->dataManager->Globals()->specificStoreUrl = c.address;
        auto popup = OpenRate();
        ASSERT_TRUE(popup && popup->panelData);
        auto& d = *popup->panelData;
        if (d.rootAnimate->AnimationLength() > 0.0f) {
            EXPECT_FALSE(d.rootCanvasGroup->interactable.Value());
            Press(d.rateGameButton);
            EXPECT_FALSE(engine::Preferences::HasKey("previouslyPressedRate")) << "pressed while animating in";
            ASSERT_TRUE(Frames([&] { return d.rootCanvasGroup->interactable.Value(); }));
        }
        Press(c.rate ? d.rateGameButton : d.notNowButton);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(engine::Preferences::GetInt("previouslyPressedRate", 0), c.stored ? 1 : 0);
        ASSERT_TRUE(Frames([&] { return Open<Hud::PopupRateGamePanel>() == nullptr && hud->panelClosingList.empty(); }));
        EXPECT_TRUE(hud->Interactable());
    }
}

}  // namespace
}  // namespace Fennmoor::HudTests
