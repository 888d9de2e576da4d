// The city level-up panel and the next-junction popup from content/.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "tests/game/hud/rewards/rewards_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using CardState = selector_states::LevelUpCard;
using AnimateState = Quorvale::Ui::UiDataStorageNodeAnimate::State;

class LevelUpTest : public RewardsTest {
protected:
    // The HUD loads the panel over some frames, so Loaded has to run before Open can find it. The
    // result is null when no panel opened, which is why each test asserts it first. The second
    // callback counts completions, so a test can tell one report from two.
    std::shared_ptr<Hud::LevelUp> OpenLevel(int level, std::function<void()> displayed = nullptr) {
        hud->OpenLevelUp(level, std::move(displayed), [this] { ++completed; });
        Loaded();
        return Open<Hud::LevelUp>();
    }
    int completed = 0;
};

TEST_F(LevelUpTest, TheNewLevelShowsItsBuildingsThenItsJunctionsOneSecondApart) {
    auto* data = initialiser->dataManager;
    data->BuildingMap().Item("bakery")->cardTier = 4;
    data->BuildingMap().Item("tower")->cardTier = 4;
    data->BuildingMap().Item("mill")->cardTier = 3;
    // Only the first junction is unlocked: the second's level has been reached.
    town->JunctionList->erase(town->JunctionList->begin() + 1, town->JunctionList->end());
    int junctions = 0;
    // The session is asked which junctions level 4 unlocks, so the expected number of cards
    // follows the junction records and is not fixed here.
    for (int j = 0; j < data->MaximumJunctionCount(); ++j) junctions += session->CanUnlockJunction(j, 4) ? 1 : 0;
    auto panel = OpenLevel(4);
    ASSERT_TRUE(panel);
    EXPECT_EQ(std::string(panel->LevelUpData->cityLevelText->text.Value().Key()), "5");
    // The fade-in plays, then the cards are made.
    std::vector<float> shown;
    // The clock starts with the first frame that has cards, so the fade-in is left out of the
    // times. That first frame already counts as 0.02 s.
    float time = 0.0f;
    // At 0.02 s a frame, 300 frames give 6 s for the fade-in and the cards together. The bound
    // ends the loop if a card never starts, and the size check after it then fails.
    for (int frame = 0; frame < 300 && shown.size() < 2u + junctions; ++frame) {
        Run(1);
        if (panel->cardList.empty()) continue;
        time += 0.02f;
        for (std::size_t i = shown.size(); i < panel->cardList.size(); ++i) {
            auto animate = panel->cardList[i].cell->FindNode<Quorvale::Ui::UiDataStorageNodeAnimate>(
                panel->LevelUpData->cardAnimate.get());
            // The first card that has not started ends the scan, so shown[i] belongs to card i.
            // End counts as started too, for an animation that is already over when it is looked
            // at.
            if (animate->AnimateState() != AnimateState::Forward && animate->AnimateState() != AnimateState::End) break;
            shown.push_back(time);
        }
    }
    ASSERT_EQ(panel->cardList.size(), 2u + junctions) << "bakery and tower (tier 4), not the mill (tier 3)";
    ASSERT_EQ(shown.size(), panel->cardList.size());
    // Card 0 is due at 0.1 s, card 1 at 1.1 s, card 2 at 2.1 s. The tolerance of 0.03 s is one and
    // a half frames.
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], 0.1f + i * 1.0f, 0.03f) << "card " << i;
    auto state = [&](std::size_t i) {
        return panel->cardList[i].cell->FindNode<UiDataStorageNodeSelectorLevelUpCard>(
            panel->LevelUpData->cardRaritySelector.get())->CurrentState();
    };
    // The common bakery and the epic tower take the first and third UI rarity set by the fixture.
    // Junction cards follow the buildings, so they begin at index 2.
    EXPECT_EQ(state(0), CardState::Rarity1);
    EXPECT_EQ(state(1), CardState::Rarity3);
    for (std::size_t i = 2; i < panel->cardList.size(); ++i) EXPECT_EQ(state(i), CardState::JunctionUnlock);
}

TEST_F(LevelUpTest, TapsWaitForAJunctionUnlockAndTheCloseCompletes) {
    bool displayed = false;
    auto panel = OpenLevel(1, [&] { displayed = true; });
    ASSERT_TRUE(panel);
    // The test reports the end of the Appear state itself instead of waiting for it. That report
    // runs the displayed callback and moves the animation to Idle.
    panel->LevelUpData->levelUpAnimation->OnStateComplete("Appear");
    EXPECT_TRUE(displayed);
    EXPECT_EQ(panel->LevelUpData->levelUpAnimation->CurrentState(), selector_states::LevelUpAnimation::Idle);
    // While this flag is set a press leaves the panel open; the same press closes it once the flag
    // is cleared.
    map->junctionAnimationLoading = true;
    panel->LevelUpData->rootButton->pressedAction.Raise();
    EXPECT_FALSE(panel->Closing());
    map->junctionAnimationLoading = false;
    panel->LevelUpData->rootButton->pressedAction.Raise();
    EXPECT_TRUE(panel->Closing());
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(hud->canUpdateCityLevel);
    EXPECT_THROW(panel->OpenStore(Hud::Section::HardCurrency), sys::NotImplementedException);
}

TEST_F(LevelUpTest, ARarityWithoutAUiRarityClosesThePanelAndReleasesTheInput) {
    auto* data = initialiser->dataManager;
    // The UI rarities are now common, common and epic, so the rare mill, the card for tier 2,
    // matches none of them.
    data->Globals()->uiRarity2 = Rarity::Common;
    data->BuildingMap().Item("mill")->cardTier = 2;
    auto panel = OpenLevel(2);
    ASSERT_TRUE(panel);
    // No button is pressed: the panel has to close by itself and still report its completion once.
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(hud->UiManagerBase()->InputBlocked());
}

// `title` is the middle of two text keys: "popups_intersection_unlock" is checked as
// "loc_popups_intersection_unlock_title" and "loc_popups_intersection_unlock_message".
struct NextJunctionCase {
    const char* name;
    Hud::PanelState state;
    int junctions;
    int eventUnlockLevel;
    std::string shown;
    std::string title;
};
// GoogleTest finds this overload through the namespace of the struct; without it a failing case
// would be printed as raw bytes.
void PrintTo(const NextJunctionCase& c, std::ostream* os) { *os << c.name; }
// RewardsTest already brings in the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class NextJunctionTable : public RewardsTest, public ::testing::WithParamInterface<NextJunctionCase> {};

TEST_P(NextJunctionTable, TheLevelShownIsOneAboveTheStoredOne) {
    const auto& c = GetParam();
    town->JunctionList->clear();
    // One saved junction has index 0, which makes index 1 the next one to unlock.
    for (int j = 0; j < c.junctions; ++j) town->JunctionList->push_back(std::make_shared<Profile::Junction>(j));
    initialiser->dataManager->Globals()->eventUnlockLevel = c.eventUnlockLevel;
    hud->OpenPopupNextJunction(c.state);
    Loaded();
    auto popup = Open<Hud::PopupNextJunction>();
    ASSERT_TRUE(popup);
    auto& d = *popup->NextJunctionPanelData;
    EXPECT_EQ(std::string(d.levelUnlockText->text.Value().Key()), c.shown);
    EXPECT_EQ(std::string(d.titleText->text.Value().Key()), "loc_" + c.title + "_title");
    EXPECT_EQ(std::string(d.bodyText->text.Value().Key()), "loc_" + c.title + "_message");
    d.closeButton->pressedAction.Raise();
    EXPECT_TRUE(popup->Closing()) << "closable while it animates in";
}

// The last argument names each case after its `name` field, so these names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, NextJunctionTable,
    ::testing::Values(NextJunctionCase{"SecondJunctionAtLevelThree", Hud::PanelState::NextJunction, 1, 0, "3",
                                       "popups_intersection_unlock"},
                      NextJunctionCase{"EventUnlockLevelFourShowsFive", Hud::PanelState::EventUnlock, 1, 4, "5",
                                       "popups_event_intersection_unlock"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, ANextJunctionWithoutItsRecordIsACheckedError) {
    const int records = initialiser->dataManager->JunctionList().Count();
    town->JunctionList->clear();
    // With N records the saved junctions take indexes 0 to N-1, so the next index, N, has no
    // record.
    for (int j = 0; j < records; ++j) town->JunctionList->push_back(std::make_shared<Profile::Junction>(j));
    bool raised = false;
    // The panel is loaded directly so that Setup runs inside the test's own callback, where its
    // exception can be caught.
    hud->LoadPanel<Hud::PopupNextJunction>(
        "uiscene_small_popup_next_junction",
        std::function<void(std::shared_ptr<Hud::PopupNextJunction>)>([&](std::shared_ptr<Hud::PopupNextJunction> p) {
            try {
                p->Setup(hud.get(), Hud::PanelState::NextJunction, nullptr);
            } catch (const sys::ArgumentOutOfRangeException&) {
                raised = true;
            }
        }),
        nullptr, nullptr);
    Loaded();
    EXPECT_TRUE(raised);
}

}  // namespace
}  // namespace Fennmoor::HudTests
