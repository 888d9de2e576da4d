// The HUD's own-town buttons, the menu and shop badges, the mission strip read from the last
// trigger row, and the on-arrival chain: which popups follow each other for a given profile and
// stored preferences, and when the map stops counting the player as interacting.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Reward = selector_states::MissionRewardType;
using Prefs = engine::Preferences;

// Sets up a town, lets the HUD arrive and reads back its selectors, texts and open popups. The
// button tests change data or stored preferences and call a refresh on the live HUD; the arrival
// tests prepare everything first, because the chain starts by itself when the HUD has faded in.
// From there ArrivalChainTest closes whatever popup is open, which makes the chain take its next
// step, and compares the names it met with its case. Loading and closing take frames, so Frames()
// waits on the HUD's panel lists between steps.
class HudButtonsTest : public HudTest {
protected:
    void AddTrigger(const std::string& mission, int constant, int display, const std::string& variant,
                    EvaluatingVariable left = EvaluatingVariable::Constant) {
        auto row = std::make_shared<DataStorageMissionsTriggers>();
        row->missionId = mission;
        row->constantValue = constant;
        row->displayValue = display;
        row->leftVariant = variant;
        row->leftType = left;
        auto& list = initialiser->dataManager->MissionsTriggersList();
        // The accessor hands out a const reference; the cast lifts that so a row can be added.
        // Rows are appended, so the last call for a mission is the one the strip reads.
        const_cast<std::remove_const_t<std::remove_reference_t<decltype(list)>>&>(list).Add(row);
    }
};

TEST_F(HudButtonsTest, TheMissionStripReadsTheLastTriggerRow) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, std::string, EvaluatingVariable>> triggers;  // sheet order
        std::string rewardType;
        Toggle amount;
        std::string collected;
        std::string type;
        Reward reward;
    };
    const std::vector<Case> cases = {
        // A last trigger with constant 1 hides the fraction, whatever came before it.
        {"constant one", {{5, 5, "bakery", EvaluatingVariable::Constant}, {1, 1, "Mill", EvaluatingVariable::Constant}},
         "soft", Toggle::Off, "0", "loc_missionvariables_mill", Reward::Soft},
        {"fraction", {{3, 3, "bakery", EvaluatingVariable::Constant}}, "hard", Toggle::On, "0",
         "loc_missionvariables_bakery", Reward::Hard},
        // A city-level mission counts from 1 on screen.
        {"city level", {{4, 4, "CityLevel", EvaluatingVariable::CityLevel}}, "bakery", Toggle::On, "1",
         "loc_missionvariables_citylevel",
         Reward::Card},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "m" + std::to_string(++n);
        // m1 and m2 are expected in the loaded data already; the third case needs a row of its
        // own, since the id is looked up and dereferenced below.
        if (n > 2) {
            auto row = std::make_shared<DataStorageMissions>();
            row->missionId = id;
            const_cast<std::remove_const_t<std::remove_reference_t<decltype(initialiser->dataManager->MissionsMap())>>&>(
                initialiser->dataManager->MissionsMap())
                .Add(id, row);
        }
        initialiser->dataManager->MissionsMap()[id]->rewardType = c.rewardType;
        initialiser->dataManager->MissionsMap()[id]->rewardAmount = 25;
        for (const auto& [constant, display, variant, left] : c.triggers) AddTrigger(id, constant, display, variant, left);
        town->currentMissionId = id;
        // The HUD arrives once, with the first mission; later cases change the town under it and
        // rely on Refresh() to read everything anew.
        if (!hud) Arrive();
        hud->Refresh();
        const auto& data = *hud->panelData;
        EXPECT_EQ(data.missionsToggle->CurrentState(), Toggle::On);
        EXPECT_EQ(data.missionAmountSelector->CurrentState(), c.amount);
        EXPECT_EQ(hud->GetShowFractionOfMissionComplete(id), c.amount == Toggle::On);
        EXPECT_EQ(data.missionCollected->text.Value().Key(), c.collected);
        EXPECT_EQ(data.missionTypeNeeded->text.Value().Key(), c.type);
        EXPECT_EQ(data.missionRewardSelector->CurrentState(), c.reward);
        EXPECT_EQ(data.missionReward->text.Value(), "25");
        EXPECT_EQ(data.missionDescription->text.Value().Key(), "loc_missions_" + id + "_objective");
    }
    // Guided: no strip.
    initialiser->guided = true;
    hud->Refresh();
    EXPECT_EQ(hud->panelData->missionsToggle->CurrentState(), Toggle::Off);
}

TEST_F(HudButtonsTest, BadgesFollowTheStoredFlags) {
    Arrive();
    const auto& data = *hud->panelData;
    hud->ShowNotifications();
    EXPECT_EQ(data.buildingToUseSelector->CurrentState(), Toggle::On) << "\"hasSeenBuildMenu\" missing";
    EXPECT_EQ(data.decorationToUseSelector->CurrentState(), Toggle::On);
    Prefs::SetInt("hasSeenBuildMenu", 1);
    Hud::StoreHasSeenDecorationMenu(true);
    hud->ShowNotifications();
    EXPECT_EQ(data.buildingToUseSelector->CurrentState(), Toggle::Off);
    EXPECT_EQ(data.decorationToUseSelector->CurrentState(), Toggle::Off);

    // A past time stamp resets "seenStoreMenu": the badge shows from the next frame.
    Prefs::SetInt("seenStoreMenu", 1);
    // One before the current time, so the refresh is due; the value is narrowed to int because
    // that is what SetInt() stores.
    Prefs::SetInt("shopBadgeRefreshTimeStamp", static_cast<int>(session->now - 1));
    hud->RefreshNotificationIcons();
    EXPECT_EQ(data.shopBadgeSelector->CurrentState(), Toggle::Off);
    EXPECT_EQ(Prefs::GetInt("seenStoreMenu"), 0);
    // The first call picked the badge while seenStoreMenu was still 1 and then reset it, so only
    // this second call sees the 0 and lights the badge.
    hud->RefreshNotificationIcons();
    EXPECT_EQ(data.shopBadgeSelector->CurrentState(), Toggle::On);
}

TEST_F(HudButtonsTest, ButtonsOpenTheirPopupsAndTheMerchStoreOnlyOverHttps) {
    Arrive();
    const auto& data = *hud->panelData;
    data.quitButton->pressedAction.Raise();  // nothing selected: the quit question
    // panelHandleList holds popups still loading and panelList those that are up, so the wait
    // needs the first empty and the second filled.
    ASSERT_TRUE(Frames([&] { return hud->panelHandleList.empty() && !hud->panelList.empty(); }));
    EXPECT_EQ(hud->panelList.back()->Name(), "uiscene_small_popup_quitgame");
    hud->panelList.back()->Close();
    ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));

    std::vector<std::string> opened;
    // Stands in for the real browser until the end of the test. opened is declared before it and
    // so outlives the callback that refers to it.
    engine::ScopedBrowserOpener opener([&](const std::string& url) { opened.push_back(url); });
    auto& globals = *initialiser->dataManager->Globals();
    for (const char* url : {"http://shop.example.org", "javascript:alert(1)", "https://shop.example.org"}) {
        // The address is read on each press, so changing it between presses is enough; plain http
        // and a script address are turned down.
        globals.merchStoreUrl = url;
        data.merchButton->pressedAction.Raise();
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://shop.example.org"});
}

// ---- the on-arrival chain ----

struct ArrivalCase {
    std::string name;
    std::function<void(HudTest&)> prepare;
    std::vector<std::string> popups;  // in the order they open
    // 0 means the player was released, 1 that the arrival's interaction still counts when no
    // further popup comes.
    int interactingAfter;             // the map's interaction count once every popup has closed
    std::string missingScene = {};    // a popup scene taken away, so that its load fails
};
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

// Arrivals with no popup shown before: the sample's offer is new again.
class ArrivalChainTest : public HudTest, public ::testing::WithParamInterface<ArrivalCase> {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Prefs::DeleteKey("seen_offer_starter");
    }
};

void AddPrize(HudTest& t, const std::string& id) {
    t.town->PremiumPrizeList->push_back(std::make_shared<Profile::EventPremiumPrize>(1, id));
}
void AddOffer(HudTest& t) {
    auto offer = std::make_shared<Profile::Offer>();
    offer->offerId = "starter";
    offer->offerDate = static_cast<int>(t.session->now);
    t.town->OfferList = NewRecordList<Profile::Offer>();
    t.town->OfferList->push_back(offer);
    // The sample's row gives no duration, and an offer that ends as it is offered closes at once.
    std::shared_ptr<DataStorageOffer> row;
    if (t.initialiser->dataManager->OfferMap().TryGetValue("starter", row) && row) row->duration = 3600;
}

TEST_P(ArrivalChainTest, ShowsThePopupsInTurnAndReleasesThePlayerAtTheEnd) {
    town->OfferList = NewRecordList<Profile::Offer>();  // the sample's own offer
    // Runs after the offers are cleared, because what AddOffer() puts in would otherwise be wiped
    // again.
    GetParam().prepare(*this);
    if (!GetParam().missingScene.empty()) {
        // The scene has to vanish and the scenes be registered anew before Arrive(), or the chain
        // would still find it.
        std::filesystem::remove(Content() / "scenes" / (GetParam().missingScene + ".scene.json"));
        engine::Content::RegisterScenes();
    }
    // The chain starts when the HUD's fade-in ends, with the handle the HUD's set-up took.
    Arrive();
    std::vector<std::string> shown;
    // Eight is a limit against a chain that never ends; the longest case shows three popups.
    for (int popup = 0; popup < 8; ++popup) {
        // The result is not checked: if nothing is open after the wait, the chain is over and the
        // next line leaves the loop.
        Frames([&] { return hud->panelHandleList.empty(); });
        if (hud->panelList.empty()) break;
        auto open = hud->panelList.back();
        shown.push_back(open->Name());
        // The prize popup reports its outcome; none of these removes the prize from the profile.
        if (auto prize = std::dynamic_pointer_cast<Hud::PremiumPrizePanel>(open))
            prize->Close(Hud::PremiumPrizeOperation::Reject);
        else
            open->Close();
        // The next popup follows once this one has closed, so the closing has to finish before the
        // loop looks again.
        Frames([&] { return hud->panelClosingList.empty(); });
    }
    EXPECT_EQ(shown, GetParam().popups);
    EXPECT_EQ(map->InteractionCount(), GetParam().interactingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, ArrivalChainTest,
    ::testing::Values(
        ArrivalCase{"NothingToShow", [](HudTest&) {}, {}, 0},
        ArrivalCase{"GuidedShowsNothingAndStaysInteracting",
                    [](HudTest& t) {
                        // Guided wins over the rest: the town naming and the offer are both due,
                        // yet neither opens and the interaction count stays at 1.
                        t.initialiser->guided = true;
                        Prefs::SetInt("OnboardingComplete", 1);
                        AddOffer(t);
                    },
                    {},
                    1},
        ArrivalCase{"TheTownIsNamedOnceAfterTheOnboarding",
                    [](HudTest&) { Prefs::SetInt("OnboardingComplete", 1); },
                    {"uiscene_small_popup_town_naming"},
                    0},
        ArrivalCase{"ARenameAlreadyOfferedIsSkipped",
                    [](HudTest&) {
                        Prefs::SetInt("OnboardingComplete", 1);
                        Prefs::SetInt("checkedForRename", 1);
                    },
                    {},
                    0},
        ArrivalCase{"TwoPrizesInTurnThenTheOffer",
                    [](HudTest& t) {
                        // Rejected prizes stay in the profile, yet each shows once, so the chain
                        // moves along the list and does not start over while it has entries. The
                        // offer comes after the last prize.
                        AddPrize(t, "scooter");
                        AddPrize(t, "bicycle");
                        AddOffer(t);
                    },
                    {"uiscene_premium_prize", "uiscene_premium_prize", "uiscene_small_popup_special_offer"},
                    0},
        ArrivalCase{"ASeenOfferIsSkipped",
                    [](HudTest& t) {
                        AddOffer(t);
                        // The key is seen_offer_ plus the offer id; the offer itself is current,
                        // so only this flag holds it back.
                        Prefs::SetInt("seen_offer_starter", 1);
                    },
                    {},
                    0},
        ArrivalCase{"APopupThatFailsToLoadHandsOnToTheNextStep",
                    [](HudTest& t) {
                        Prefs::SetInt("OnboardingComplete", 1);
                        // The offer shows that the chain went on: the naming popup is due first,
                        // fails to load and leaves no name in the list.
                        AddOffer(t);
                    },
                    {"uiscene_small_popup_special_offer"},
                    0,
                    "uiscene_small_popup_town_naming"},
        ArrivalCase{"EventCardsThatCanBeAwardedShowTheRackUpAndEndTheChain",
                    [](HudTest& t) {
                        t.session->eventActive = true;
                        t.town->EventCards->eventId = "spring";
                        auto cards = std::make_shared<Profile::EventCardMap>();
                        cards->packId = "pack_bronze";
                        t.town->EventCards->cardMapList->push_back(cards);
                        // Due as well, but never reached: the rack-up ends the chain and the
                        // interaction count stays at 1.
                        AddOffer(t);
                    },
                    {"uiscene_event_win"},
                    1}),
    [](const ::testing::TestParamInfo<ArrivalCase>& info) { return info.param.name; });

// Each step stores its mark at a different moment: the naming before its popup is open, the offer
// only when its own turn comes.
TEST_F(HudButtonsTest, TheChainMarksTheTownNamedAndTheOfferSeen) {
    Prefs::SetInt("OnboardingComplete", 1);
    AddOffer(*this);
    // This fixture does not clear the key as ArrivalChainTest does, and with it set the offer
    // would be skipped.
    Prefs::DeleteKey("seen_offer_starter");
    Arrive();
    EXPECT_EQ(Prefs::GetInt("checkedForRename"), 1) << "stored when the fade-in ended";
    EXPECT_FALSE(Prefs::HasKey("seen_offer_starter")) << "not before its step";
    ASSERT_TRUE(Frames([&] { return Open<Hud::NameTownPanel>() != nullptr; }));
    Open<Hud::NameTownPanel>()->Close();
    ASSERT_TRUE(Frames([&] { return Open<Hud::OffersPanel>() != nullptr; }));
    EXPECT_EQ(Prefs::GetInt("seen_offer_starter"), 1);
}

}  // namespace
}  // namespace Fennmoor::HudTests
