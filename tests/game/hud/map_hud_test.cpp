// The map HUD over its content panels: interactivity under gestures and hide modes, the camera
// held while popups cover the screen, the city level hold, popup sequences against HUD visibility,
// ActivePanelCount and store routing, the spend and card popups, the wiring and the counters
// driven by commands through the session.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera/camera.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/physics/collider.hpp"
#include "game/hud/MapHudWiring.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "tests/game/hud/hud_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;

// Three phases check the same contract: a zoom, rotate or tilt event takes interaction away and
// the one shared ended event gives it back. The HUD is tried shown, then hidden with Quick, then
// hidden with Selection. Each gesture is ended before the next step, so a phase starts from a HUD
// that is live again.
TEST_F(HudTest, GesturesBlockThePressesOnlyWhileTheHudIsShownAndSelectionKeepsItLive) {
    Arrive();
    ASSERT_TRUE(hud->Interactable());
    MapCamera& camera = *map->Camera();
    camera.onZoom.Raise(0.5f);
    EXPECT_FALSE(hud->Interactable());
    camera.onZoomTiltRotateEnded.Raise();
    EXPECT_TRUE(hud->Interactable());
    camera.onRotate.Raise(1.0f);
    EXPECT_FALSE(hud->Interactable());
    camera.onZoomTiltRotateEnded.Raise();

    hud->HideHud(MapHudHideMode::Quick);
    EXPECT_FALSE(hud->Interactable());
    // Ended is the event that would turn interaction on, so it is raised while the HUD is hidden.
    // If the HUD still followed it here, an invisible HUD would take presses.
    camera.onZoomTiltRotateEnded.Raise();
    EXPECT_FALSE(hud->Interactable()) << "a hidden HUD no longer follows the gestures";
    hud->ShowHud(MapHudHideMode::Quick);
    EXPECT_TRUE(hud->Interactable());
    // A gesture after ShowHud proves that the camera is followed again and not merely that the
    // interactable state was restored. Tilt is used because zoom and rotate were tried above.
    camera.onTilt.Raise(1.0f);
    EXPECT_FALSE(hud->Interactable());
    camera.onZoomTiltRotateEnded.Raise();

    // No frame runs between the hide or show call and the check, so the fade is read in mid-run:
    // Backward or Forward. A fade that has come to rest reads Start or End, as the sequence tests
    // below expect.
    auto& fade = *hud->panelData->fadeAnimate;
    hud->HideHud(MapHudHideMode::Selection);
    EXPECT_EQ(fade.AnimateState(), Animate::State::Backward);
    EXPECT_FALSE(fade.allowDisableObjectState.Assigned()) << "Selection never lets the fade switch the HUD off";
    // Selection fades the HUD like a hide, yet leaves it interactive. That is the difference from
    // Quick, which refused presses above.
    EXPECT_TRUE(hud->Interactable());
    camera.onZoom.Raise(0.5f);
    EXPECT_FALSE(hud->Interactable()) << "the camera listeners stay registered";
    camera.onZoomTiltRotateEnded.Raise();
    hud->ShowHud(MapHudHideMode::Selection);
    EXPECT_EQ(fade.AnimateState(), Animate::State::Forward);
    EXPECT_TRUE(hud->Interactable());
}

// The HUD takes a disable handle on the camera while the screen is occluded and drops it
// afterwards. The camera counts references, so a handle taken twice or dropped late would leave
// the map frozen after the popup has gone.
TEST_F(HudTest, TheCameraIsHeldOnceWhileAPopupCoversTheScreenAndFreedTheFirstFrameAfter) {
    Arrive();
    MapCamera& camera = *map->Camera();
    hud->OpenAchievementMenu();
    ASSERT_TRUE(Frames([&] { return Open<Hud::AchievementPanel>() && initialiser->ui->IsScreenOccluded(); }));
    // These extra frames all run with the popup still open. A HUD that took a new handle on each
    // update would push the count above 1 here.
    Settle();
    EXPECT_EQ(camera.DisableReferenceCount(), 1) << "one handle, however many frames";
    Open<Hud::AchievementPanel>()->Close();
    // Both conditions are awaited because the hold follows the occlusion of the screen, not the
    // closing call. The Refresh after it gives the HUD one update in the uncovered state, in which
    // the handle has to go.
    ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0 && !initialiser->ui->IsScreenOccluded(); }));
    hud->Refresh();
    EXPECT_EQ(camera.DisableReferenceCount(), 0);
    EXPECT_EQ(hud->mapCameraDisable, nullptr);
}

// The level label follows the citylevel balance while canUpdateCityLevel is true. Lowering the
// flag freezes the label, and the completion of the level-up panel raises it again, so the new
// number appears after the celebration and not behind it.
TEST_F(HudTest, TheCityLevelHoldsDuringALevelUpAndJumpsWhenItsPanelCompletes) {
    Arrive();
    hud->Refresh();
    auto& level = *hud->panelData->cityLevelText;
    EXPECT_EQ(level.text.Value(), "2");
    hud->canUpdateCityLevel = false;
    // The balance goes from 2 to 3, but with the flag down a Refresh must still leave "2" in the
    // label.
    town->AddCurrency(Profile::CityLevelCurrency, 1);
    hud->Refresh();
    EXPECT_EQ(level.text.Value(), "2");
    int completed = 0;
    // The callback counts its calls, so the wait below ends on exactly one completion. The flag is
    // checked once with the panel open, where it must still be false, and once after completion.
    hud->OpenLevelUp(3, nullptr, [&] { ++completed; });
    ASSERT_TRUE(Frames([&] { return Open<Hud::LevelUp>() != nullptr; }));
    EXPECT_FALSE(hud->canUpdateCityLevel);
    Open<Hud::LevelUp>()->Close();
    ASSERT_TRUE(Frames([&] { return completed == 1; }));
    EXPECT_TRUE(hud->canUpdateCityLevel);
    // Completion raises the flag, and this Refresh is what redraws the label. It goes straight
    // from "2" to "3" because it reads the current balance.
    hud->Refresh();
    EXPECT_EQ(level.text.Value(), "3");
}

// A sequence of popup steps and what the HUD shows after it.
struct Sequence {
    std::string name;
    // Run after Arrive. The fixture is passed along with the HUD so that a step can run frames and
    // look up an open popup.
    std::function<void(HudTest&, Hud&)> steps;
    // Stands for two expectations at once: whether the HUD is interactable and whether its fade
    // rests at End (true) or Start (false).
    bool shown;
    // The expected ActivePanelCount after Settle, when closing popups have finished and no longer
    // count.
    int active;
};
// gtest finds this overload by argument-dependent lookup and prints the case name in a failure;
// the struct holds a std::function, whose raw bytes would say nothing.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class HudSequenceTest : public HudTest, public ::testing::WithParamInterface<Sequence> {};

// Frames until every popup of the sequence has loaded.
void Loaded(HudTest& t, Hud& hud) {
    // panelHandleList holds the loads still in flight, so its being empty means that nothing is
    // pending. It doesn't tell whether a popup opened.
    t.Frames([&] { return hud.panelHandleList.empty(); });
}

// The spend popup opened over the info panel without touching the HUD, then the info panel closed.
void SpendOverInfoThenCloseInfo(HudTest& t, Hud& hud) {
    // The first Loaded matters: the info panel has to be open before the spend popup arrives above
    // it, and the last step dereferences the result of Open, which needs a loaded panel.
    hud.OpenInfoPanel("bakery", Hud::BuildMenuCompletionMode::Default, nullptr, nullptr, nullptr);
    Loaded(t, hud);
    // In Overlapping mode the spend popup leaves the HUD's visibility alone, so the info panel is
    // the one that hid it. Closing the info panel must still not show the HUD, since the spend
    // popup remains active.
    hud.OpenPopupSpend(ReasonsForPurchasing::Upgrading, Hud::SpendPanelMode::Overlapping, 5, 0, 0, 0, 0, "", "", "",
                       nullptr, nullptr, 0, "", "bakery");
    Loaded(t, hud);
    t.Open<Hud::InfoPanel>()->Close();
}

// The steps may end in the middle of a load or a fade. Settle lets these finish before the count,
// the interactable state and the fade are compared, so the three describe one resting state and
// have to agree.
TEST_P(HudSequenceTest, LeavesTheHudAsTheLastActivePopupDecides) {
    Arrive();
    GetParam().steps(*this, *hud);
    Settle();
    EXPECT_EQ(hud->ActivePanelCount(), GetParam().active);
    EXPECT_EQ(hud->Interactable(), GetParam().shown);
    EXPECT_EQ(hud->panelData->fadeAnimate->AnimateState(),
              GetParam().shown ? Animate::State::End : Animate::State::Start);
}

// Each row is a name, its steps, whether the HUD ends up shown, and the number of popups left. The
// lambda at the end turns the row's name into the test name, so names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Popups, HudSequenceTest,
    ::testing::Values(Sequence{"OpenAndClose",
                               [](HudTest& t, Hud& hud) {
                                   // The plain case: the popup hides the HUD, and closing the last
                                   // active popup shows it again.
                                   hud.OpenChallengeMenu();
                                   Loaded(t, hud);
                                   t.Open<Hud::ChallengePanel>()->Close();
                               },
                               true, 0},
                      Sequence{"SpendOverInfoThenCloseInfoFirst",
                               [](HudTest& t, Hud& hud) { SpendOverInfoThenCloseInfo(t, hud); }, false, 1},
                      Sequence{"SpendOverInfoBothClosed",
                               [](HudTest& t, Hud& hud) {
                                   SpendOverInfoThenCloseInfo(t, hud);
                                   // The info panel is given time to leave before the spend popup
                                   // closes. The count then drops from 1 to 0 on ClosePopupSpend,
                                   // and that last close has to bring the HUD back even though
                                   // this popup never hid it.
                                   t.Settle();
                                   hud.ClosePopupSpend();
                               },
                               true, 0},
                      Sequence{"CancelledLoadStaysHidden",
                               [](HudTest&, Hud& hud) {
                                   // No frame runs between the two calls, so the store is still
                                   // loading when it is cancelled. This is the one row where zero
                                   // active popups leaves the HUD hidden: cancelling a load
                                   // doesn't show it, and the caller of CloseAllPanels has to do
                                   // so if it wants the HUD.
                                   hud.OpenStore(nullptr, Section::Blueprints);
                                   hud.CloseAllPanels();
                               },
                               false, 0},
                      Sequence{"FailedLoadShowsTheHudAgain",
                               [](HudTest&, Hud& hud) {
                                   // The HUD is hidden by hand first, so that finding it shown at
                                   // the end can be credited to the failed load.
                                   hud.HideHud(MapHudHideMode::Quick);
                                   hud.LoadPanel<Hud::StorePanel>("uiscene_no_such_popup", nullptr, nullptr, nullptr);
                               },
                               true, 0},
                      Sequence{"FailedLoadBesideAnOpenPopupKeepsItHidden",
                               [](HudTest& t, Hud& hud) {
                                   hud.OpenTowerMenu(nullptr);
                                   Loaded(t, hud);
                                   // The load fails while the tower menu is open. The count stays
                                   // at 1, so the failure must not show the HUD over the popup
                                   // that still needs the screen.
                                   hud.LoadPanel<Hud::StorePanel>("uiscene_no_such_popup", nullptr, nullptr, nullptr);
                               },
                               false, 1},
                      Sequence{"LevelUpClosesEveryOtherPopup",
                               [](HudTest& t, Hud& hud) {
                                   hud.OpenSocialMenu(nullptr);
                                   Loaded(t, hud);
                                   // Nothing waits for this load, so the level-up meets one open
                                   // popup and one still loading. Both have to go: the expected
                                   // count of 1 is the level-up itself.
                                   hud.OpenMotd({}, nullptr);
                                   hud.OpenLevelUp(2, nullptr, nullptr);
                               },
                               false, 1}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

// An opener, the scene it loads and whether it hides the HUD.
struct Opener {
    std::string name;
    std::function<void(Hud&)> open;
    // Also the name that the loaded panel must report.
    std::string scene;
    // Compared right after the opener returns, before the popup has loaded.
    bool hides;
};
void PrintTo(const Opener& o, std::ostream* os) { *os << o.name; }

class HudOpenerTest : public HudTest, public ::testing::WithParamInterface<Opener> {};

TEST_P(HudOpenerTest, LoadsItsSceneAndHidesTheHudOnlyWhereItsPopupNeedsTheScreen) {
    Arrive();
    GetParam().open(*hud);
    // The HUD hides when the opener is called, not when the popup arrives. Otherwise its buttons
    // could be pressed during the load and open a second popup.
    EXPECT_EQ(hud->HudHidden(), GetParam().hides);
    // An empty list of handles means the load is over. The size is then asserted as 1, because
    // front() on an empty list would be undefined behaviour.
    ASSERT_TRUE(Frames([&] { return hud->panelHandleList.empty(); }));
    ASSERT_EQ(hud->panelList.size(), 1u);
    EXPECT_EQ(hud->panelList.front()->Name(), GetParam().scene);
    // A panel reaches its HUD through this pointer, so the loader has to set it to the HUD that
    // opened the panel.
    EXPECT_EQ(hud->panelList.front()->hud, hud.get());
    EXPECT_EQ(map->InteractionCount(), 1) << "the open popup holds the player's interaction";
    // Closed and unloaded: a popup's cloned cards are released by its unload.
    hud->panelList.front()->Close();
    Settle();
}

// The rows pair popups that take the whole screen with small ones that leave the HUD visible, such
// as those for destroying a building or quitting. Settings is opened by raising the HUD's event
// instead of calling an opener, which covers that subscription too.
INSTANTIATE_TEST_SUITE_P(
    Openers, HudOpenerTest,
    ::testing::Values(
        Opener{"BuildMenu", [](Hud& h) { h.OpenBuildMenu(nullptr); }, "uiscene_build_menu", true},
        Opener{"DecorationMenu", [](Hud& h) { h.OpenDecorationMenu(nullptr); }, "uiscene_decoration_menu", true},
        Opener{"DestroyBuilding", [](Hud& h) { h.OpenDestroyBuilding(nullptr, Hud::DestroyBuildingMode::Default); },
               "uiscene_popup_destroy_building", false},
        Opener{"SpendDefault",
               [](Hud& h) {
                   // Default mode hides the HUD, in contrast to the Overlapping mode used in the
                   // sequences above.
                   h.OpenPopupSpend(ReasonsForPurchasing::Building, Hud::SpendPanelMode::Default, 3, 0, 0, 0, 0, "", "",
                                    "", nullptr, nullptr, 0, "", "mill");
               },
               "uiscene_small_popup_spend", true},
        Opener{"SpendCard", [](Hud& h) { h.OpenPopupSpendCard("bakery", 2, nullptr); }, "uiscene_small_popup_spend_cards",
               false},
        Opener{"Tower", [](Hud& h) { h.OpenTowerMenu(nullptr); }, "uiscene_tower", true},
        Opener{"Migration", [](Hud& h) { h.OpenMigration(true, nullptr); }, "uiscene_facebook_migrate_popup", true},
        Opener{"NameTown", [](Hud& h) { h.OpenNameTown(nullptr); }, "uiscene_small_popup_town_naming", true},
        Opener{"SocialDecoration", [](Hud& h) { h.OpenSocialDecoration(nullptr); }, "uiscene_small_popup_social",
               false},
        Opener{"PremiumPrize", [](Hud& h) { h.OpenPremiumPrize("prize", Hud::AgeMode::Confirm, nullptr, false); },
               "uiscene_premium_prize", true},
        Opener{"EventFtue", [](Hud& h) { h.OpenEventFtuePopup(false, nullptr); }, "uiscene_event_ftue_popup", true},
        Opener{"Challenges", [](Hud& h) { h.OpenChallengeMenu(); }, "uiscene_challenges_menu", true},
        Opener{"RateGame", [](Hud& h) { h.OpenRateGamePopup(); }, "uiscene_popup_rate_game", true},
        Opener{"NextLevelJunction", [](Hud& h) { h.OpenNextLevelJunctionPopUp(Hud::PanelState::EventUnlock); },
               "uiscene_small_popup_next_junction", false},
        Opener{"QuitGame", [](Hud& h) { h.OpenQuitGame(Hud::DecisionMode::QuitGame, nullptr); },
               "uiscene_small_popup_quitgame", false},
        Opener{"Settings", [](Hud& h) { h.SettingsMenuButtonPressedEvent.Raise(); }, "uiscene_settings_menu", true}),
    [](const ::testing::TestParamInfo<Opener>& info) { return info.param.name; });

// Close moves a popup to panelClosingList, where it still counts as active until its fade ends. It
// is out of the routing by then, so a press on the add-currency button passes it by and reaches
// the store.
TEST_F(HudTest, AClosingPopupCountsAsActiveButIsNotRefreshedOrAskedForTheStore) {
    Arrive();
    hud->OpenAchievementMenu();
    ASSERT_TRUE(Frames([&] { return Open<Hud::AchievementPanel>() != nullptr; }));
    auto closing = Open<Hud::AchievementPanel>();
    closing->Close();
    ASSERT_FALSE(hud->panelClosingList.empty()) << "the closing fade runs over frames";
    EXPECT_EQ(hud->ActivePanelCount(), 1);
    // Pressed while the achievement popup is still fading out. If the closing popup were asked,
    // the press could be lost with it.
    hud->OnAddCurrencyPressed(Section::HardCurrency);
    ASSERT_TRUE(Frames([&] { return Open<Hud::StorePanel>() != nullptr; }));
    EXPECT_EQ(Open<Hud::StorePanel>()->CurrentSection(), Section::HardCurrency)
        << "no open popup: the store itself opens";
}

// Which popups are open when the add-hard button is pressed, and what the press does.
struct Routing {
    std::string name;
    std::function<void(Hud&)> open;
    // Holds the section the store must show, when one is expected to open.
    Section storeSection;  // None: no store opens
    // True where a store is already open and has to change its section. The test looks at this
    // first, so storeSection isn't read for such a row.
    bool storeSwitches;
};
void PrintTo(const Routing& r, std::ostream* os) { *os << r.name; }

class HudRoutingTest : public HudTest, public ::testing::WithParamInterface<Routing> {};

// An open popup may answer the press itself, close and pass it on, or ignore it. Each row fixes
// the store that must be found afterwards.
TEST_P(HudRoutingTest, AnAddCurrencyPressNeverRaises) {
    Arrive();
    GetParam().open(*hud);
    // The press has to meet popups that are open, not loading, since routing looks at the open
    // ones.
    ASSERT_TRUE(Frames([&] { return hud->panelHandleList.empty(); }));
    // Read before the press. For the switching row it proves that the store was there already and
    // changed its section from Blueprints, rather than being opened by the press.
    const int storesBefore = Open<Hud::StorePanel>() ? 1 : 0;
    EXPECT_NO_THROW(hud->OnAddCurrencyPressed(Section::HardCurrency));
    // Routing may close one popup and load another, which takes several frames; the outcome is
    // read after these.
    Settle();
    auto store = Open<Hud::StorePanel>();
    if (GetParam().storeSwitches) {
        ASSERT_TRUE(store);
        EXPECT_EQ(store->CurrentSection(), Section::HardCurrency);
        EXPECT_EQ(storesBefore, 1);
    } else if (GetParam().storeSection == Section::None) {
        EXPECT_FALSE(store);
    } else {
        ASSERT_TRUE(store);
        EXPECT_EQ(store->CurrentSection(), GetParam().storeSection);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Store, HudRoutingTest,
    ::testing::Values(Routing{"NoneOpen", [](Hud&) {}, Section::HardCurrency, false},
                      Routing{"AchievementClosesAndTheHudOpensTheStore", [](Hud& h) { h.OpenAchievementMenu(); },
                              Section::HardCurrency, false},
                      Routing{"ChestPopupAlwaysHard",
                              [](Hud& h) { h.OpenPopupChestOpening(nullptr, 0); },
                              Section::HardCurrency, false},
                      Routing{"StoreSwitchesSection", [](Hud& h) { h.OpenStore(nullptr, Section::Blueprints); },
                              Section::HardCurrency, true},
                      Routing{"MissionPopupDoesNothing", [](Hud& h) { h.OpenMissionPopup(false, "", ""); },
                              Section::None, false},
                      Routing{"PopupWithoutRouteLeavesItToTheStore", [](Hud& h) { h.OpenOffers({}, nullptr); },
                              Section::HardCurrency, false},
                      Routing{"TwoOpenTheTopmostRoutedOneAnswers",
                              [](Hud& h) {
                                  // The mission popup alone keeps the store from opening. With the
                                  // quit popup opened after it the result must be the same, so a
                                  // second popup doesn't release the press.
                                  h.OpenMissionPopup(false, "", "");
                                  h.OpenQuitGame(Hud::DecisionMode::QuitGame, nullptr);
                              },
                              Section::None, false}),
    [](const ::testing::TestParamInfo<Routing>& info) { return info.param.name; });

// Each of the two popups has a pair of members in the HUD: a handle while it loads and a panel
// once it is open. The closing calls choose by these whether to cancel, to fade out or to report
// at once.
TEST_F(HudTest, SpendAndCardPopupsKeepTheirOwnSlots) {
    Arrive();
    hud->OpenInfoPanel("bakery", Hud::BuildMenuCompletionMode::Default, nullptr, nullptr, nullptr);
    ASSERT_TRUE(Frames([&] { return Open<Hud::InfoPanel>() != nullptr; }));
    EXPECT_EQ(Open<Hud::InfoPanel>()->rarity, Rarity::Common);
    // Results are collected in a vector, not a flag, so that a callback called twice would fail
    // the comparison with a single Closed.
    std::vector<Hud::SpendPanelResult> results;
    hud->OpenPopupSpend(
        ReasonsForPurchasing::Upgrading, Hud::SpendPanelMode::Overlapping, 5, 0, 0, 0, 0, "", "", "",
        [&](Hud::SpendPanelResult r) { results.push_back(r); }, nullptr, 0, "", "bakery");
    // The handle is set as soon as the load starts and is cleared once the panel has taken its
    // place, so the two are not set together.
    EXPECT_TRUE(hud->popupSpendPanelHandle);
    ASSERT_TRUE(Frames([&] { return hud->popupSpendPanel != nullptr; }));
    EXPECT_FALSE(hud->popupSpendPanelHandle);
    // Unlike the card popup, the spend popup gives up its slot and reports Closed within this
    // call; no frame runs before the two checks.
    hud->ClosePopupSpend();
    EXPECT_EQ(hud->popupSpendPanel, nullptr);
    EXPECT_EQ(results, std::vector<Hud::SpendPanelResult>{Hud::SpendPanelResult::Closed});

    int closed = 0;
    hud->OpenPopupSpendCard("bakery", 3, nullptr);
    ASSERT_TRUE(hud->popupSpendCardPanelHandle);
    // The counter follows three ways of closing: a popup still loading makes it 1 at once, an
    // empty slot makes it 2 at once, and an open popup makes it 3 only after some frames. A caller
    // can therefore rely on its callback in each of these states.
    hud->ClosePopupSpendCard([&] { ++closed; });
    EXPECT_EQ(closed, 1) << "a card popup still loading is cancelled and reported closed at once";
    // Had the load not really been cancelled, it would finish within these frames and fill the
    // slot.
    Settle();
    EXPECT_EQ(hud->popupSpendCardPanel, nullptr);
    hud->ClosePopupSpendCard([&] { ++closed; });
    EXPECT_EQ(closed, 2) << "nothing open: closed at once";

    hud->OpenPopupSpendCard("bakery", 3, nullptr);
    ASSERT_TRUE(Frames([&] { return hud->popupSpendCardPanel != nullptr; }));
    Settle();  // opened in full
    hud->ClosePopupSpendCard([&] { ++closed; });
    EXPECT_EQ(closed, 2) << "an open card popup reports after its closing fade";
    ASSERT_TRUE(Frames([&] { return closed == 3; }));
}

// Opening the info panel from the build menu closes the menu behind it. The HUD must not flash up
// in between, since one popup gives way to another.
TEST_F(HudTest, TheInfoPanelFromTheBuildMenuReplacesIt) {
    Arrive();
    hud->OpenBuildMenu(nullptr);
    ASSERT_TRUE(Frames([&] { return Open<Hud::BuildMenuPanel>() != nullptr; }));
    auto menuData = std::make_shared<UiDataPanelBuildMenu>();
    hud->OpenInfoPanel("bakery", Hud::BuildMenuCompletionMode::Upgrade, menuData, nullptr, nullptr);
    // Waiting for the closing list to empty is part of the check: a closing popup still counts as
    // active, so the count could read 2 if it were taken earlier.
    ASSERT_TRUE(Frames([&] { return Open<Hud::InfoPanel>() != nullptr && hud->panelClosingList.empty(); }));
    EXPECT_EQ(Open<Hud::BuildMenuPanel>(), nullptr);
    EXPECT_EQ(hud->ActivePanelCount(), 1);
    EXPECT_FALSE(hud->Interactable()) << "the HUD stays hidden behind both";
}

// A refused call must leave no trace. The count stays 0 and the HUD stays interactable, so the
// throw comes before a load starts or the HUD is hidden.
TEST_F(HudTest, OpenerArgumentErrorsComeBeforeAnythingLoads) {
    Arrive();
    // True with an empty first id is refused, while false with two empty ids is accepted, as the
    // routing rows above show.
    EXPECT_THROW(hud->OpenMissionPopup(true, "", "next"), sys::InvalidOperationException);
    EXPECT_THROW(hud->OpenQuitGame(static_cast<Hud::DecisionMode>(7), nullptr), sys::InvalidOperationException);
    EXPECT_EQ(hud->ActivePanelCount(), 0);
    EXPECT_TRUE(hud->Interactable());
    hud->OpenQuitGame(Hud::DecisionMode::IgnorePrize, nullptr);
    // No frame has run since the call, so the popup is counted from the start of its load and not
    // from its opening.
    EXPECT_EQ(hud->ActivePanelCount(), 1);
    EXPECT_TRUE(hud->Interactable()) << "the quit popup does not hide the HUD";
}

// The button is pressed through its action, so the wiring is tested along with the opener: it
// opens the store at Blueprints, marks the store as seen and stores the time at which the badge
// may return.
TEST_F(HudTest, TheShopButtonOpensBlueprintsAndPushesTheBadgeToTheNextMidnight) {
    Arrive();
    // Times are in seconds. 90,000 is one day of 86,400 plus 3,600, so it is 01:00 on the second
    // day and the next midnight is 2 x 86,400 = 172,800, the stamp expected below.
    map->now = 90'000;
    session->now = 90'000;  // the badge compares the stamp with the session's time
    hud->panelData->shopButton->pressedAction.Raise();
    ASSERT_TRUE(Frames([&] { return Open<Hud::StorePanel>() != nullptr; }));
    EXPECT_EQ(Open<Hud::StorePanel>()->CurrentSection(), Section::Blueprints);
    EXPECT_EQ(engine::Preferences::GetInt(MapHudWiring::SeenStoreMenuKey), 1);
    EXPECT_EQ(engine::Preferences::GetInt(MapHudWiring::ShopBadgeRefreshTimeStampKey), 172'800);
}

// Whether the HUD answers the mission and rate-prompt messages, by the onboarding and the
// profile's current mission at set-up.
struct MetaGameCase {
    const char* name;
    // True while the onboarding guides the player; the last row shows that it silences both
    // popups, even with a valid mission.
    bool guided;
    // An empty optional means that the profile has no current mission.
    std::optional<std::string> missionId;
    // The two differ where the mission is missing or unknown: the rate prompt doesn't depend on
    // the mission system.
    bool opensMission, opensRate;
};
class HudMetaGameTest : public HudTest, public ::testing::WithParamInterface<MetaGameCase> {};

TEST_P(HudMetaGameTest, OpensTheMissionAndRatePopupsOnlyWhereTheirFeaturesAreLive) {
    const auto& c = GetParam();
    // The onboarding state and the mission are read when the HUD is set up, so both have to be in
    // place before Arrive.
    initialiser->guided = c.guided;
    town->currentMissionId = c.missionId;
    Arrive();
    map->Trigger(NotificationMissionComplete("m1", "m2"));
    Settle();
    auto mission = Open<Hud::PopupMissionPanel>();
    // Asserted, because the check of the fields below makes sense only when the popup matches the
    // expectation.
    ASSERT_EQ(mission != nullptr, c.opensMission);
    if (mission) {
        EXPECT_TRUE(mission->completed);
        EXPECT_EQ(mission->completeId, "m1");
        EXPECT_EQ(mission->nextId, "m2");
    }
    // In the live case the mission popup is still open at this point, so the rate popup has to
    // open beside it.
    map->Trigger(NotificationRateGameConditionMet());
    Settle();
    EXPECT_EQ(Open<Hud::PopupRateGamePanel>() != nullptr, c.opensRate);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, HudMetaGameTest,
    ::testing::Values(MetaGameCase{"MissionLive", false, "m1", true, true},
                      // A mission id without a row of the missions sheet: no mission system.
                      MetaGameCase{"UnknownMission", false, "m9", false, true},
                      MetaGameCase{"NoMission", false, std::nullopt, false, true},
                      MetaGameCase{"Guided", true, "m1", false, false}),
    [](const ::testing::TestParamInfo<MetaGameCase>& info) { return info.param.name; });

TEST_F(HudTest, TheDecorationButtonKeepsTheGroundPointUnderTheViewsCentre) {
    Arrive();
    // A camera looking straight down from above (3, 7) onto a ground box whose top is y = 0.
    auto* eye = engine::SceneObject::Create("eye");
    // The eye is pitched by 90 degrees and so looks straight down. A ray through the centre of its
    // view meets the ground directly below, at (3, 0, 7), which is the point expected after the
    // press.
    eye->transform().SetPosition({3.0f, 50.0f, 7.0f});
    eye->transform().SetRotation(sys::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    map->Camera()->mapCamera = eye->AddComponent<engine::Camera>();
    auto* ground = engine::SceneObject::Create("ground");
    // The box is 1 high and centred at -0.5, so it spans -1 to 0 and its top lies at y = 0. It
    // reaches 500 to each side, well past x = 3 and z = 7.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({1000.0f, 1.0f, 1000.0f});
    // A step separates the change to the scene from the press, so that the physics query meets the
    // new collider. The same is done below after the ground is switched off.
    Step();

    hud->panelData->decorationButton->pressedAction.Raise();
    const sys::Vector3 point = map->CameraPositionBeforeDecorationMenu;
    EXPECT_NEAR(point.x, 3.0f, 0.01f);
    EXPECT_NEAR(point.y, 0.0f, 0.01f);
    EXPECT_NEAR(point.z, 7.0f, 0.01f);
    ASSERT_TRUE(Frames([&] { return Open<Hud::DecorationMenuPanel>() != nullptr; }));
    // The first menu has to be gone before the second press; otherwise the last wait would find
    // the old menu and prove nothing.
    Open<Hud::DecorationMenuPanel>()->Close();
    ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));

    // Nothing under the centre: the last point stays and the menu still opens.
    ground->SetActive(false);
    Step();
    // A point that the ground could not have given, so finding it unchanged shows that a miss
    // writes nothing.
    map->CameraPositionBeforeDecorationMenu = {-1.0f, -1.0f, -1.0f};
    hud->panelData->decorationButton->pressedAction.Raise();
    EXPECT_EQ(map->CameraPositionBeforeDecorationMenu.x, -1.0f);
    EXPECT_TRUE(Frames([&] { return Open<Hud::DecorationMenuPanel>() != nullptr; }));
}

// The expected point is built with the camera's own TransformPosition from the raised plot, so the
// test holds for whatever projection the camera uses. The height is added in world space, before
// the projection; adding it on screen would give a different point.
TEST_F(HudTest, TheEventBuildingsScreenPointIsItsPlotRaisedByTheInfoHeight) {
    Arrive();
    hud->eventInfoYPosition = 12.0f;
    EventBuildingLocator* plot = map->EventPlot();
    ASSERT_NE(plot, nullptr);
    sys::Vector3 raised = plot->transform().position();
    raised.y += 12.0f;
    const sys::Vector3 expected = map->Camera()->TransformPosition(raised);
    const sys::Vector3 got = map->GetBuildingScreenPosition(10, 3, true);
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.y, expected.y);
    EXPECT_THROW(map->GetBuildingScreenPosition(7, 0, false), sys::ArgumentOutOfRangeException);
}

// A HUD loader that throws must not stop the town's own loading: the error is caught and logged,
// and the loads queued after it still run.
TEST_F(HudTest, AHudThatCannotLoadLeavesTheTownLoading) {
    MapManager::SetHudLoader(
        [](MapManager&, const std::shared_ptr<Quorvale::IAssetHandle>&) -> std::shared_ptr<Quorvale::IAssetHandle> {
            throw sys::InvalidOperationException("no UI here");
        });
    test_support::LogCapture log;
    map->CollectScene(MapTownTests::BuildMarkers({{0, {0, 1, 2, 3}}}));
    EXPECT_NO_THROW(map->LoadTownAssets(nullptr));
    // The loader is set on the MapManager class and would outlast this test, so it is put back
    // straight after the load. The check before it is an EXPECT, which doesn't leave the test
    // early and skip this line.
    MapManager::SetHudLoader(&MapHudWiring::LoadHud);
    EXPECT_TRUE(log.Contains("The map HUD could not be loaded: no UI here"));
    EXPECT_NE(map->SelectionTemplate("Small"), nullptr) << "the loads after the HUD's still ran";
}

TEST_F(HudTest, AnOfferWithoutADataRowIsNoOfferAndIsReportedOnce) {
    auto offer = std::make_shared<Profile::Offer>();
    offer->offerId = "unknown_offer";
    offer->offerDate = 1;
    // With the list emptied first, the unknown offer is the only one, so the selector can't be
    // switched on by another offer.
    town->OfferList->clear();
    town->OfferList->push_back(offer);
    // Capturing starts before Arrive, because the report may come during set-up. The two extra
    // refreshes would add further reports if the HUD repeated itself on each update.
    test_support::LogCapture log;
    Arrive();
    hud->Refresh();
    hud->Refresh();
    EXPECT_EQ(hud->panelData->offersSelector->CurrentState(), Toggle::Off);
    int reports = 0;
    for (const auto& text : log.Texts())
        if (text.find("unknown_offer") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

// A balance change sent as a command and what each counter counts between.
struct Count {
    std::string name;
    // The balances set before the HUD arrives, so the counters begin at rest on them.
    int soft, hard;
    // Run against the session, so the counters are moved by commands and not by direct calls to
    // the HUD.
    std::function<void(HudSession&)> steps;
    // Start and target of each counter right after the command. Equal values mean that the counter
    // was not set going.
    double softFrom, softTo, hardFrom, hardTo;
};
void PrintTo(const Count& c, std::ostream* os) { *os << c.name; }

class HudCounterTest : public HudTest, public ::testing::WithParamInterface<Count> {};

// Builds the shared action that the session's calls take. It serves for adding and deducting
// alike, since both action types have the Type and Amount fields.
template <class A>
std::shared_ptr<A> Action(const std::string& type, int amount) {
    auto action = std::make_shared<A>();
    action->Type = type;
    action->Amount = amount;
    return action;
}

TEST_P(HudCounterTest, CountsFromTheOldBalanceToTheNew) {
    const Count& c = GetParam();
    SetBalance(Profile::SoftCurrency, c.soft);
    SetBalance(Profile::HardCurrency, c.hard);
    Arrive();
    Send(c.steps);
    // Counter(true) is the soft counter and Counter(false) the hard one. The start is read before
    // Settle, because a finished count moves its start onto its target and the old balance would
    // be lost.
    EXPECT_DOUBLE_EQ(Counter(true).StartValue(), c.softFrom);
    EXPECT_DOUBLE_EQ(Counter(true).TargetValue(), c.softTo);
    EXPECT_DOUBLE_EQ(Counter(false).StartValue(), c.hardFrom);
    EXPECT_DOUBLE_EQ(Counter(false).TargetValue(), c.hardTo);
    Settle();
    EXPECT_DOUBLE_EQ(Counter(true).StartValue(), c.softTo) << "a finished count rests on its target";
    // The finished animation is back at Start, not left at End, ready for the next count.
    EXPECT_EQ(Counter(true).animateCountDataStorage->AnimateState(), Animate::State::Start);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HudCounterTest,
    ::testing::Values(
        Count{"Spend500From1200", 1200, 10,
              [](HudSession& s) {
                  // 1200 - 500 = 700 for the soft counter; the hard one stays at 10, so a spend in
                  // one currency doesn't disturb the other.
                  s.DeductConventionalCurrency(Action<Common::DeductCurrencyAction>(Profile::SoftCurrency, 500));
              },
              1200, 700, 10, 10},
        Count{"Exchange10HardFor5000Soft", 300, 50,
              [](HudSession& s) {
                  // One command moves both counters: soft counts up from 300 to 300 + 5000 = 5300
                  // while hard counts down from 50 to 50 - 10 = 40.
                  auto exchange = std::make_shared<Common::ExchangeHardCurrencyAction>();
                  exchange->ExchangeType = Profile::SoftCurrency;
                  exchange->ExchangeAmount = 5000;
                  exchange->HardCost = 10;
                  s.ExchangeHardCurrency(exchange);
              },
              300, 5300, 50, 40},
        Count{"CountedGiftCountsUp", 100, 10,
              [](HudSession& s) {
                  auto add = Action<Common::AddCurrencyAction>(Profile::SoftCurrency, 25);
                  // This flag asks for the count. The next row sends the same gift of 25 without
                  // it, and there the counter stays at 100.
                  add->DisplayCurrencyCounting = true;
                  s.AddConventionalCurrency(add);
              },
              100, 125, 10, 10},
        Count{"UncountedGiftLeavesTheCounter", 100, 10,
              [](HudSession& s) {
                  s.AddConventionalCurrency(Action<Common::AddCurrencyAction>(Profile::SoftCurrency, 25));
              },
              100, 100, 10, 10},
        Count{"CardsAreNoCurrencyOfTheCounters", 100, 10,
              [](HudSession& s) { s.DeductCards(std::make_shared<Common::DeductCardsAction>("bakery", 2)); }, 100, 100,
              10, 10}),
    [](const ::testing::TestParamInfo<Count>& info) { return info.param.name; });

TEST_F(HudTest, OnlySoftAndHardMoveTheCounters) {
    Arrive();
    // None of these ids is the soft or the hard currency. Both overloads of AnimateCurrencies are
    // tried with each, and the counters must keep the balances as targets with no animation
    // started.
    for (const char* id : {"bakery", "xp", "citylevel", "spring_fair"}) {
        hud->AnimateCurrencies(id, 40);
        hud->AnimateCurrencies(id, 1, 40);
    }
    EXPECT_DOUBLE_EQ(Counter(true).TargetValue(), town->GetCurrency(Profile::SoftCurrency));
    EXPECT_DOUBLE_EQ(Counter(false).TargetValue(), town->GetCurrency(Profile::HardCurrency));
    EXPECT_EQ(Counter(true).animateCountDataStorage->AnimateState(), Animate::State::Start);
}

TEST_F(HudTest, ACardPurchaseSettlesBothCountersOnTheBalances) {
    Arrive();
    // Both counters are first sent off to numbers unrelated to the balances. A purchase that
    // merely left them alone would then fail the checks below.
    hud->AnimateCurrencies(Profile::SoftCurrency, 999, -50);
    hud->AnimateCurrencies(Profile::HardCurrency, 999, -5);
    auto purchase = session->CreateCommand<Common::PurchaseCardCommand>();
    purchase->identifier = "bakery";
    purchase->amount = 1;
    // The balances are read after the message, so the price of the card is included. Start and
    // target must both equal the balance: the counters jump there and don't count.
    session->SendMessage(purchase);
    EXPECT_DOUBLE_EQ(Counter(true).StartValue(), town->GetCurrency(Profile::SoftCurrency));
    EXPECT_DOUBLE_EQ(Counter(true).TargetValue(), town->GetCurrency(Profile::SoftCurrency));
    EXPECT_DOUBLE_EQ(Counter(false).StartValue(), town->GetCurrency(Profile::HardCurrency));
    EXPECT_DOUBLE_EQ(Counter(false).TargetValue(), town->GetCurrency(Profile::HardCurrency));
}

}  // namespace
}  // namespace Fennmoor::HudTests
