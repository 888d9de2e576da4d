// The demolish, town-name and next-level popups on the HUD over the sample town: what each shows,
// that the demolish popup acts once, and which names reach the session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/keyboard.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/hud/MapHudWiring.hpp"
#include "game/hud/panels/NextLevelInformationPanel.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Keyboards = engine::keyboard::ScriptedKeyboard;
using Mode = Hud::DestroyBuildingMode;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;

// Opens small popups on a freshly arrived HUD, with a scripted keyboard in place of the
// platform's. OpenPopup arrives, runs the given opening call and waits for the popup; the test
// then raises button actions and compares counters, texts and the commands the sender noted. The
// keyboard is exchanged in SetUp and put back in TearDown, so the two must stay paired even where
// a test calls them itself. Parameterised fixtures build on this one for the demolish texts, the
// town names and the level figures.
class SmallPopupsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        keyboards = std::make_shared<Keyboards>();
        // The service in use until now is kept so that TearDown can put it back; the replacement
        // is global and would otherwise reach later tests.
        previousKeyboards = engine::keyboard::SetKeyboards(keyboards);
    }
    void TearDown() override {
        // Only a listener that was registered is removed, and that happens while the map still
        // exists, since ear belongs to this fixture.
        if (listening) map->StopListener(&ear);
        engine::keyboard::SetKeyboards(previousKeyboards);
        HudTest::TearDown();
    }
    // Takes the opening call as a function because the HUD it uses exists only after Arrive. It
    // arrives each time, so a test wanting a second popup starts from a new set-up.
    template <class T, class F>
    std::shared_ptr<T> OpenPopup(F open) {
        Arrive();
        open();
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<T>() != nullptr; }));
        return HudTest::Open<T>();
    }
    // The names the session was asked to give the town, and the notifications raised.
    void Listen() {
        listening = true;
        map->Listen<NotificaitonTownNameChanged>(
            &ear, std::function<void(const NotificaitonTownNameChanged&)>([this](const auto&) { ++renamed; }));
    }
    // Picks the naming commands out of everything sent, so other traffic does not disturb the
    // comparison.
    std::vector<std::string> NamesSent() const {
        std::vector<std::string> names;
        for (const auto& sent : sender.sent)
            if (auto c = std::dynamic_pointer_cast<Common::NameCityCommand>(sent.message)) names.push_back(c->cityName);
        return names;
    }
    // Covers both popups, so the demolish and the naming tests can share one condition for the
    // end.
    bool Gone() const { return Open<Hud::NameTownPanel>() == nullptr && Open<Hud::PopupDestroyBuilding>() == nullptr; }

    std::shared_ptr<Keyboards> keyboards;
    std::shared_ptr<engine::keyboard::IKeyboardService> previousKeyboards;
    // Its address is what the map knows the listener by, both when listening and when stopping.
    Quorvale::NotificationManagement::INotificationListener ear;
    bool listening = false;
    int renamed = 0;
};

// ---- demolish ----

struct DestroyCase {
    Mode mode;
    const char* body;
};
// GoogleTest finds this by its name and parameter and prints the mode's number instead of the
// struct's raw bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << static_cast<int>(c.mode); }

class DestroyBodyTest : public SmallPopupsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyBodyTest, WarnsByTheReason) {
    // No callback is needed here, as neither button is pressed.
    auto popup = OpenPopup<Hud::PopupDestroyBuilding>([&] { hud->OpenDestroyBuilding(nullptr, GetParam().mode); });
    ASSERT_TRUE(popup && popup->DestroyBuildingData);
    EXPECT_EQ(popup->DestroyBuildingData->bodyText->text.Value().Key(), GetParam().body);
    EXPECT_FALSE(popup->HasStoreRoute());
    // There is no way to the store from this popup, so asking for one throws rather than being
    // ignored.
    EXPECT_THROW(popup->OpenStore(Section::HardCurrency), sys::NotImplementedException);
}

INSTANTIATE_TEST_SUITE_P(Modes, DestroyBodyTest,
                         ::testing::Values(DestroyCase{Mode::Production,
                                                       "loc_popups_destroy_building_production_message"},
                                           DestroyCase{Mode::OverBuilding, "loc_popups_destroy_building_replace"},
                                           DestroyCase{Mode::Default, "loc_popups_destroy_building_message"}));

// Both orders are played, because whichever button comes first must settle the outcome: destroying
// first runs the callback once, and cancelling first means it never runs.
TEST_F(SmallPopupsTest, TheDemolishPopupActsOnceWhicheverButtonComesFirst) {
    for (const bool destroyFirst : {true, false}) {
        SCOPED_TRACE(destroyFirst ? "destroy first" : "cancel first");
        int demolished = 0;
        auto popup = OpenPopup<Hud::PopupDestroyBuilding>(
            [&] { hud->OpenDestroyBuilding([&] { ++demolished; }, Mode::Default); });
        ASSERT_TRUE(popup && popup->DestroyBuildingData);
        auto& data = *popup->DestroyBuildingData;
        auto& first = destroyFirst ? data.destroyButton : data.cancelButton;
        first->pressedAction.Raise();
        // Raised directly on both buttons after the first press, so the popup has to hold although
        // the actions arrive again.
        data.destroyButton->pressedAction.Raise();
        data.cancelButton->pressedAction.Raise();
        EXPECT_EQ(demolished, destroyFirst ? 1 : 0);
        EXPECT_FALSE(data.destroyButton->pressEnabled.Value());
        EXPECT_FALSE(data.cancelButton->pressEnabled.Value());
        EXPECT_TRUE(Frames([&] { return Gone() && hud->panelClosingList.empty(); }));
        // Counted once more after the closing frames, in case the callback ran late.
        EXPECT_EQ(demolished, destroyFirst ? 1 : 0);
        EXPECT_EQ(hud->ActivePanelCount(), 0);
        // The HUD goes first, while the counter its callback refers to is still in scope. The
        // fixture is then rebuilt for the other order, and the last SetUp is matched by the
        // TearDown the framework calls.
        hud.reset();
        TearDown();
        SetUp();
    }
}

// ---- town name ----

struct NameCase {
    // Also becomes the test's suffix, so it may contain only letters, digits and underscores and
    // must be unique.
    const char* name;
    std::string profileName;  // the town's name before
    // Typed one after another, each text replacing the one before, with the screen checked after
    // each.
    std::vector<std::string> typed;
    bool cancel;
    std::string shown;              // on screen once the keyboard is done
    std::vector<std::string> sent;  // on confirm
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class TownNameTest : public SmallPopupsTest, public ::testing::WithParamInterface<NameCase> {};

// The typed text is cut first and compared with the old name afterwards: "Reedby Marsh" becomes
// "Reedby" and sends nothing if the town already has that name. Cancelling keeps an existing name,
// while a town without one still takes the text typed so far.
TEST_P(TownNameTest, TheNameReachesTheSessionOnlyWhenItChanged) {
    const NameCase& c = GetParam();
    town->cityName = c.profileName;
    // The limit applies to typed text only: "Fenn Moor" has nine characters and is still shown
    // whole.
    initialiser->dataManager->Globals()->maximumCityNameLength = 6;
    bool completed = false;
    auto popup = OpenPopup<Hud::NameTownPanel>([&] { hud->OpenNameTown([&] { completed = true; }); });
    ASSERT_TRUE(popup && popup->NameTownPanelData);
    // Listening starts once the popup is open, so only renamings from here on are counted.
    Listen();
    auto& data = *popup->NameTownPanelData;
    // A town without a name shows the popup's default from the start.
    const std::string before = c.profileName.empty() ? popup->DefaultCityName() : c.profileName;
    EXPECT_EQ(data.cityNameText->text.Value(), before);

    data.changeNameButton->pressedAction.Raise();
    auto keyboard = keyboards->Last();
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard->Text(), before) << "the keyboard opens on the name so far";
    for (const auto& text : c.typed) {
        keyboard->Type(text);
        // The typed text reaches the screen on a refresh, not at the keystroke.
        hud->Refresh();
        const std::string cut = Hud::NameTownPanel::CutToCharacters(text, 6);
        EXPECT_EQ(data.cityNameText->text.Value(), cut) << "on screen while typing";
    }
    c.cancel ? keyboard->Cancel() : keyboard->Finish();
    hud->Refresh();
    EXPECT_EQ(data.cityNameText->text.Value(), c.shown);
    // The popup must let go of the keyboard once it is done, whether finished or cancelled.
    EXPECT_EQ(popup->keyboard, nullptr);

    data.confirmButton->pressedAction.Raise();
    EXPECT_EQ(NamesSent(), c.sent);
    // One notification for each name sent, and none otherwise; it is raised without waiting for
    // the backend, as no answer is played here.
    EXPECT_EQ(renamed, static_cast<int>(c.sent.size()));
    EXPECT_TRUE(Frames([&] { return Gone() && hud->panelClosingList.empty(); }));
    // The completion runs even when the name did not change, so whatever waits for the popup can
    // go on.
    EXPECT_TRUE(completed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TownNameTest,
    ::testing::Values(NameCase{"Typed", "Fenn Moor", {"Reed", "Reedby"}, false, "Reedby", {"Reedby"}},
                      NameCase{"CancelledKeepsTheName", "Fenn Moor", {"Reedby"}, true, "Fenn Moor", {}},
                      NameCase{"UnchangedSendsNothing", "Fenn", {"Fenn"}, false, "Fenn", {}},
                      NameCase{"CutBackToTheSameName", "Reedby", {"Reedby Marsh"}, false, "Reedby", {}},
                      NameCase{"LongCutToSixCharacters", "Fenn Moor", {"Marshwick"}, false, "Marshw", {"Marshw"}},
                      // Two-byte and four-byte characters: cut after the sixth, never inside one.
                      NameCase{"LongUtf8CutByCharacters", "Fenn Moor", {"Ærøskøbing"}, false, "Ærøskø", {"Ærøskø"}},
                      NameCase{"LongEmojiCutByCharacters",
                               "Fenn Moor",
                               {"\U0001F3F0\U0001F3F0abcdef"},
                               false,
                               "\U0001F3F0\U0001F3F0abcd",
                               {"\U0001F3F0\U0001F3F0abcd"}},
                      NameCase{"EmptiedKeepsTheName", "Fenn Moor", {""}, false, "Fenn Moor", {}},
                      NameCase{"NoNameCancelledStillTakesTheText", "", {"Reedby"}, true, "Reedby", {"Reedby"}},
                      NameCase{"NoNameEmptiedGetsTheDefault",
                               "",
                               {""},
                               false,
                               "loc_global_default_town_name",
                               {"loc_global_default_town_name"}}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// The default is only shown at first and has to be sent on confirming, although nothing was typed.
// The second press must not send it again.
TEST_F(SmallPopupsTest, ConfirmingAtOnceNamesAnUnnamedTownWithTheDefault) {
    town->cityName.clear();
    auto popup = OpenPopup<Hud::NameTownPanel>([&] { hud->OpenNameTown(nullptr); });
    ASSERT_TRUE(popup && popup->NameTownPanelData);
    popup->NameTownPanelData->confirmButton->pressedAction.Raise();
    popup->NameTownPanelData->confirmButton->pressedAction.Raise();
    EXPECT_EQ(NamesSent(), std::vector<std::string>{popup->DefaultCityName()}) << "sent once";
    EXPECT_THROW(popup->OpenStore(Section::SoftCurrency), sys::NotImplementedException);
}

// A limit beyond the length leaves the text alone, and a limit of 0 empties it. In the last case a
// two-byte and a three-byte character come before the x, so cutting to 2 keeps five bytes.
TEST(CutToCharacters, CountsCodePointsNotBytes) {
    EXPECT_EQ(Hud::NameTownPanel::CutToCharacters("abc", 5), "abc");
    EXPECT_EQ(Hud::NameTownPanel::CutToCharacters("abc", 0), "");
    EXPECT_EQ(Hud::NameTownPanel::CutToCharacters("\xC3\x86\xE2\x82\xAC"
                                                  "x",
                                                  2),
              "\xC3\x86\xE2\x82\xAC");
}

// ---- next level ----

struct NextLevelCase {
    const char* name;
    int cityLevel;
    int xp;
    // Given to the town's junctions in order; a junction beyond the end of this list keeps the
    // level it had.
    std::vector<int> junctionLevels;
    double currentXp;
    double nextLevelXp;  // negative: infinity
    // The two selectors are not exclusive: with two junctions both are on, with one only the
    // first.
    Toggle one, several;
};
void PrintTo(const NextLevelCase& c, std::ostream* os) { *os << c.name; }

class NextLevelTest : public SmallPopupsTest, public ::testing::WithParamInterface<NextLevelCase> {
protected:
    // Searches the panels of the whole interface, because this one is not in the HUD's list; null
    // while it is not open.
    std::shared_ptr<NextLevelInformationPanel> NextLevelPanel() const {
        for (const auto& open : initialiser->ui->Panels())
            if (auto found = std::dynamic_pointer_cast<NextLevelInformationPanel>(open)) return found;
        return nullptr;
    }
};

// What counts as unlocked is whatever needs the level right after the current one. At city level 1
// a junction of level 2 counts; at city level 2 it is already behind.
TEST_P(NextLevelTest, ShowsTheXpToGoAndWhatTheLevelUnlocks) {
    const NextLevelCase& c = GetParam();
    auto* data = initialiser->dataManager;
    SetBalance("citylevel", c.cityLevel);
    SetBalance("xp", c.xp);
    const auto& junctions = data->JunctionList();
    // Bounded by both lengths, so neither a short case nor a town with few junctions is overrun.
    for (int i = 0; i < junctions.Count() && i < static_cast<int>(c.junctionLevels.size()); ++i)
        junctions[i]->cityLevel = c.junctionLevels[i];
    // Two buildings and one decoration are placed at the next level, which gives the counts of 2
    // and 1 expected below. They count even in the case at the maximum level.
    data->BuildingMap()["bakery"]->cardTier = c.cityLevel + 1;
    data->BuildingMap()["mill"]->cardTier = c.cityLevel + 1;
    data->DecorationMap()["statue"]->levelLegacy = c.cityLevel + 1;
    Arrive();
    hud->NextLevelInformationButtonPressedEvent.Raise();
    std::shared_ptr<UiDataPanelNextLevelInformation> panel;
    ASSERT_TRUE(Frames([&] {
        // The panel may be there before its data, so the wait goes on until both are.
        auto open = NextLevelPanel();
        panel = open ? open->nextLevelInformation : nullptr;
        return panel != nullptr;
    }));
    // The XP shown is counted within the level: a total of 150 at level 1 appears as 50 of 100. At
    // the maximum level the whole 450 is shown.
    EXPECT_EQ(panel->currentXp->number, c.currentXp);
    // A negative figure in the case only marks the maximum level and is never compared as a
    // number.
    if (c.nextLevelXp < 0) {
        EXPECT_TRUE(panel->nextLevelXp->infinity);
        EXPECT_EQ(panel->nextLevelXp->AssignedText(), "loc_popups_maximum");
    } else {
        EXPECT_FALSE(panel->nextLevelXp->infinity);
        EXPECT_EQ(panel->nextLevelXp->number, c.nextLevelXp);
    }
    EXPECT_EQ(panel->junctionAvailableToUnlock->CurrentState(), c.one);
    EXPECT_EQ(panel->multipleJunctionsAvailableToUnlock->CurrentState(), c.several);
    EXPECT_EQ(panel->numberOfBuildingsAvailableToUnlock->number, 2);
    EXPECT_EQ(panel->numberOfDecorationsAvailableToUnlock->number, 1);
    // This popup does not count among the HUD's panels, so code that waits for that count to reach
    // zero does not wait for it.
    EXPECT_EQ(hud->ActivePanelCount(), 0) << "outside the HUD's popups";

    panel->closeButton->pressedAction.Raise();
    EXPECT_TRUE(Frames([&] { return NextLevelPanel() == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NextLevelTest,
    ::testing::Values(NextLevelCase{"OneJunction", 1, 150, {0, 2}, 50, 100, Toggle::On, Toggle::Off},
                      NextLevelCase{"TwoJunctions", 1, 150, {2, 2}, 50, 100, Toggle::On, Toggle::On},
                      NextLevelCase{"NoJunction", 2, 250, {0, 2}, 50, 100, Toggle::Off, Toggle::Off},
                      NextLevelCase{"MaximumLevel", 4, 450, {0, 2}, 450, -1, Toggle::Off, Toggle::Off}),
    [](const ::testing::TestParamInfo<NextLevelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Fennmoor::HudTests
