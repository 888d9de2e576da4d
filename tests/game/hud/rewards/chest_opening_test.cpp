// The chest reveal on the map HUD's scene from content/: frames stepped, the card animations'
// ends reported as the scene's would, taps injected on the root button.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "tests/game/hud/rewards/rewards_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Mode = Hud::ChestOpeningMode;
using LevelBar = selector_states::LevelBar;
using AnimateState = Quorvale::Ui::UiDataStorageNodeAnimate::State;

// Card animations do not end by themselves in these tests. A test moves a reveal on by calling
// Entered, Tap and Left in the order a player would cause them, with frames run in between where
// time matters.
class ChestOpeningTest : public RewardsTest {
protected:
    std::shared_ptr<Hud::ChestOpening> Reveal(Mode mode, std::map<std::string, int> cards,
                                              std::function<void()> completion = nullptr) {
        // Event chests go through their own HUD call, which takes a pack id in place of the mode.
        // The id "event_pack" is what the event tests later expect to find on the rack-up panel.
        if (mode == Mode::Event)
            hud->OpenEventChest(std::move(cards), "event_pack", std::move(completion));
        else
            hud->OpenReceivedChest(std::move(cards), mode, std::move(completion));
        Loaded();
        return Open<Hud::ChestOpening>();
    }
    // Frames until the chest has opened and its first card has come (or the view has closed).
    void ToFirstCard(Hud::ChestOpening& view) {
        // The limit of 200 frames stops a stuck reveal from hanging the run. Reaching it is not
        // reported here, so a test that needs the card checks cardIndex itself.
        for (int frame = 0; frame < 200 && view.cardIndex == 0 && !view.Closing(); ++frame) Run(1);
    }
    // Entered and Left both go through currentCardAnimate, so a card must have come first; call
    // ToFirstCard before either.
    static void Entered(Hud::ChestOpening& view) { view.currentCardAnimate->OnStateComplete("In"); }
    static void Left(Hud::ChestOpening& view) { view.currentCardAnimate->OnStateComplete("Out"); }
    // The action is raised directly, whatever Enabled returns, so a test can also send a tap at a
    // moment when the view should ignore it.
    static void Tap(Hud::ChestOpening& view) { view.ChestOpeningData->rootButton->pressedAction.Raise(); }
    std::vector<std::string> CollectClips() const {
        // The prefix "card_collect_p" is 14 characters long, so substr(14) leaves just the pitch:
        // "card_collect_p9" gives "9". Comparing rfind at position 0 with 0 tests for a prefix
        // without searching the rest of the name.
        std::vector<std::string> collect;
        for (const auto& clip : recorder.clips)
            if (clip.rfind("card_collect_p", 0) == 0) collect.push_back(clip.substr(14));
        return collect;
    }
    void TearDown() override {
        // An open view still holds its pictures' loads: it goes as it would on the map.
        if (auto view = Open<Hud::ChestOpening>()) {
            // The close needs frames to finish, and they must run before the base tear-down.
            view->Close();
            Run(40);
        }
        RewardsTest::TearDown();
    }
    // The canvas group's flag is the view's own statement of whether it takes taps. It is read
    // here and not changed.
    bool Enabled(Hud::ChestOpening& view) const { return view.ChestOpeningData->rootCanvasGroup->interactable.Value(); }
};

struct RevealCase {
    const char* name;
    std::string building;
    int copies;
    // The balance is set to ownedBefore + copies, so this is the number the count starts from and
    // not the balance the view finds.
    int ownedBefore;
    std::vector<std::string> clips;
    bool newCard;
    // This is the bar's state when the card has just entered. The state after the count is checked
    // apart from it, and only when flourish is -1.
    bool full;
    // The flourish plays: false, true, or (-1) once the count reaches the requirement.
    int flourish;
};
void PrintTo(const RevealCase& c, std::ostream* os) { *os << c.name; }

class RevealTable : public ChestOpeningTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTable, TheCardCountsUpWithItsClipsBadgeAndBar) {
    const RevealCase& c = GetParam();
    // The gift is already in the balance when the view opens, so the view has to work back to the
    // earlier number. With 3 copies and none owned before, the balance is 3 and the count runs
    // from 0 to 3.
    SetBalance(c.building, c.ownedBefore + c.copies);
    auto view = Reveal(Mode::Retention, {{c.building, c.copies}});
    ASSERT_TRUE(view);
    ToFirstCard(*view);
    ASSERT_EQ(view->cardIndex, 1);
    // The end of "In" settles the card. The bar is read straight after it and before Run, because
    // the counting changes it.
    Entered(*view);
    auto& cell = *view->currentCardCell;
    auto& data = *view->ChestOpeningData;
    auto bar = cell.FindNode<UiDataStorageNodeSelectorLevelBar>(data.cardLevelBar.get());
    EXPECT_EQ(bar->CurrentState() == LevelBar::UpgradableFull, c.full) << "at the settle, before any count";
    // The 100 frames are there for the whole count to finish, including the longest case with its
    // fifteen clips.
    Run(100);
    EXPECT_EQ(CollectClips(), c.clips);
    EXPECT_EQ(data.newCardAnimate->AnimateState() != AnimateState::Start, c.newCard);
    auto multiplier = cell.FindNode<Quorvale::Ui::UiDataStorageNodeSelectorToggle>(data.multiplierToggle.get());
    // The multiplier shows from two copies on. A single copy leaves it off, though its text is
    // still set to "1".
    EXPECT_EQ(multiplier->CurrentState() == Quorvale::Ui::UiDataStorageNodeSelectorToggle::State::On, c.copies >= 2);
    EXPECT_EQ(cell.FindNode<Quorvale::Ui::UiDataStorageNodeRawText>(data.multiplierText.get())->text.Value(),
              std::to_string(c.copies));
    EXPECT_EQ(view->ownedTextItem->CurrentValue(), c.ownedBefore + c.copies);
    // A maximum of zero means there is no requirement, so it must not count as reached. Otherwise
    // the requirement is met when it is no larger than the total owned after the gift.
    const bool reached = view->maximumValue > 0 && view->maximumValue <= c.ownedBefore + c.copies;
    // For -1 the expectation follows from the requirement. A 0 or 1 overrides it: the case with 50
    // owned uses 0, since a bar that was full before the count must not celebrate again.
    const bool flourish = c.flourish < 0 ? reached : c.flourish == 1;
    // The flourish may be over or still running after the 100 frames, so either sign of it counts.
    EXPECT_EQ(view->playedAnimationOnce || view->barFilledAnimation->AnimateState() == AnimateState::Forward, flourish);
    if (c.flourish < 0) {
        EXPECT_EQ(bar->CurrentState() == LevelBar::UpgradableFull, reached);
    }
    // The whole recording is looked at here, not just the collect clips: the chest's sound must
    // come before any card's.
    EXPECT_EQ(recorder.clips.front(), "chestOpening1");
}

// The clip names yield strings, so the expected pitches are turned into strings too and can be
// compared directly.
std::vector<std::string> Pitches(std::vector<int> indices) {
    std::vector<std::string> out;
    for (int i : indices) out.push_back(std::to_string(i));
    return out;
}

// In the second case fifteen copies give pitches 0 to 9 for the first ten steps, and the last five
// repeat 9. The third case owns 50 beforehand, so its card is not new.
INSTANTIATE_TEST_SUITE_P(
    Cards, RevealTable,
    ::testing::Values(RevealCase{"ThreeCopiesOfAnUnownedBuilding", "bakery", 3, 0, Pitches({0, 1, 2}), true, false, -1},
                      RevealCase{"FifteenStepsStayOnTheLastPitch", "bakery", 15, 0,
                                 Pitches({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9, 9, 9}), true, false, -1},
                      RevealCase{"AnOverFullBarShowsFullAtOnceWithoutFlourish", "bakery", 1, 50, Pitches({0}), false,
                                 true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestOpeningTest, TheChestFliesHalfASecondAndTheFirstCardComesAtOneSecond) {
    // The button's position must be registered before the reveal, as it is the point the chest
    // starts from. Its x of 40 is read back below.
    hud->panelData->dailyChestTransform->RegisterInstance("daily", true, {40, 60, 0}, {});
    SetBalance("bakery", 2);
    auto view = Reveal(Mode::Retention, {{"bakery", 2}});
    ASSERT_TRUE(view);
    auto& chest = *view->ChestOpeningData->chestTransform;
    // The wait relies on chestAnimationTimer being at least 1 until the chest opens and dropping
    // below 1 at that moment. The assertion after it tells this apart from running out of frames.
    for (int frame = 0; frame < 200 && view->chestAnimationTimer >= 1.0f; ++frame) Run(1);
    ASSERT_LT(view->chestAnimationTimer, 1.0f) << "the chest has opened";
    EXPECT_GT(chest.screenPositionWeight, 0.9f) << "it starts at the HUD's button";
    EXPECT_EQ(chest.screenPosition.Value().x, 40.0f);
    // The -1 marks that no card has come yet. It keeps the loop going and would fail the check on
    // firstCard if it were still there at the end.
    float opened = 0.0f, firstCard = -1.0f;
    std::vector<float> weights;
    for (int frame = 1; frame <= 60 && firstCard < 0.0f; ++frame) {
        Run(1);
        opened = view->chestAnimationTimer;
        // The weight is recorded each frame, so the flight can be checked part-way and not just at
        // its two ends.
        weights.push_back(chest.screenPositionWeight);
        if (view->cardIndex == 1) firstCard = opened;
    }
    EXPECT_NEAR(firstCard, 1.0f, 0.021f);
    // Index 10 is the eleventh frame. At 0.24 s of a 0.5 s flight the weight should be 1 - 0.48 =
    // 0.52, and the tolerance of 0.05 allows for 0.025 s of difference in timing.
    EXPECT_NEAR(weights[10], 1.0f - 0.24f / 0.5f, 0.05f) << "the weight falls linearly";
    EXPECT_LT(chest.screenPositionWeight, 0.05f) << "in place from 0.5 s";
    // A tap while the card flies in does nothing.
    EXPECT_FALSE(Enabled(*view));
    // The index must stay at 1, so this tap neither skips the card nor is kept for later. Input
    // opens once the card's entry has ended.
    Tap(*view);
    EXPECT_EQ(view->cardIndex, 1);
    Entered(*view);
    EXPECT_TRUE(Enabled(*view));
}

TEST_F(ChestOpeningTest, TheLastCardsExitEndsTheViewWithItsCompletionOnce) {
    SetBalance("bakery", 1);
    SetBalance("tower", 1);
    int completed = 0;
    // A std::map is ordered by key, so "bakery" is revealed first and "tower" second.
    auto view = Reveal(Mode::Retention, {{"bakery", 1}, {"tower", 1}}, [&] { ++completed; });
    ToFirstCard(*view);
    Entered(*view);
    // With a card still to come, this tap alone brings it; Left is not needed between the two
    // cards.
    Tap(*view);
    ASSERT_EQ(view->cardIndex, 2);
    auto state = view->currentCardCell->FindNode<UiDataStorageNodeSelectorBuildCard>(view->ChestOpeningData->cardState.get());
    EXPECT_EQ(state->CurrentState(), selector_states::BuildCard::Rarity3) << "the epic tower";
    Entered(*view);
    // No card is left, so this tap starts the ending instead: the chest goes out at once, while
    // the close waits for Left.
    Tap(*view);
    EXPECT_EQ(view->ChestOpeningData->chestAnimation->CurrentState(), selector_states::ChestAnimation::Out);
    EXPECT_FALSE(view->Closing()) << "the ending waits for the last card to leave";
    Left(*view);
    EXPECT_TRUE(view->Closing());
    Run(40);
    // A counter is used rather than a flag, so a second call to the completion would show as 2.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Open<Hud::ChestOpening>(), nullptr);
}

TEST_F(ChestOpeningTest, ARarityWithoutAUiRarityReleasesTheInputAndCloses) {
    // Overwriting this entry leaves the mill's rarity without a match. It has to happen before the
    // reveal, which looks the rarity up.
    initialiser->dataManager->Globals()->uiRarity2 = Rarity::Common;
    SetBalance("mill", 1);
    int completed = 0;
    auto view = Reveal(Mode::Retention, {{"mill", 1}}, [&] { ++completed; });
    // No card can come, so this wait ends through its Closing condition.
    ToFirstCard(*view);
    EXPECT_TRUE(view->Closing());
    Run(40);
    // Input that stayed blocked after the view had gone would leave the map unusable, so it is
    // checked apart from the completion.
    EXPECT_FALSE(hud->UiManagerBase()->InputBlocked());
    EXPECT_EQ(completed, 1);
}

// Event chests: what is revealed and where the view hands over when it closes.
struct EventCase {
    const char* name;
    std::map<std::string, int> cards;
    std::vector<std::string> rewardIds;
    // These are the ids expected in the reveal, in order. Ids that are in cards but missing here
    // must be left out by the view.
    std::vector<std::string> revealed;
    bool rackUp;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class EventTable : public ChestOpeningTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventTable, OnlyBuildingCardsAreRevealedAndTheCloseHandsOver) {
    const EventCase& c = GetParam();
    for (const auto& [id, count] : c.cards) SetBalance(id, count);
    // The HUD's reward ids are set before the reveal because they decide, when the view closes,
    // whether the rack-up opens again.
    hud->rewardIds = c.rewardIds;
    int completed = 0;
    auto view = Reveal(Mode::Event, c.cards, [&] { ++completed; });
    ASSERT_TRUE(view);
    // The decoration is part of the chest and has a balance, yet it must not be listed for the
    // reveal.
    EXPECT_EQ(view->buildingCardMapKeys, c.revealed);
    ToFirstCard(*view);
    // With nothing to reveal the loop body is skipped, since the view closes by itself. With one
    // card the first tap starts the ending and cardIndex stays at 1, so the inner block runs and
    // Left closes the view.
    while (!view->Closing() && view->currentCardAnimate) {
        Entered(*view);
        Tap(*view);
        if (view->cardIndex == static_cast<int>(c.revealed.size()) && !view->Closing()) {
            Tap(*view);
            Left(*view);
        }
    }
    ASSERT_TRUE(view->Closing()) << "a chest with nothing to reveal must not wait for ever";
    Run(40);
    EXPECT_EQ(completed, 1);
    auto rackUp = Open<Hud::EventRackUpPanel>();
    Loaded();
    // The panel is looked up again after loading, and this second result is the one that is
    // checked.
    rackUp = Open<Hud::EventRackUpPanel>();
    ASSERT_EQ(rackUp != nullptr, c.rackUp);
    if (rackUp) {
        EXPECT_TRUE(rackUp->openedChest);
        EXPECT_EQ(rackUp->eventChestId, "event_pack");
    }
}

// The first case has one reward id and a building, and ends without the rack-up. The second has
// two ids and no building, and ends with it open.
INSTANTIATE_TEST_SUITE_P(
    Event, EventTable,
    ::testing::Values(EventCase{"ABuildingAndADecorationWithOneRewardRestarts",
                                {{"bakery", 2}, {"deco_flag", 1}},
                                {"Gold"},
                                {"bakery"},
                                false},
                      EventCase{"RewardsOnlyClosesAfterTheChestOpensAndReopensTheRackUp",
                                {{"deco_flag", 1}},
                                {"Gold", "deco_flag"},
                                {},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestOpeningTest, TheStoreCannotOpenOverTheView) {
    auto view = Reveal(Mode::Offer, {{"bakery", 1}});
    ASSERT_TRUE(view);
    // A throw alone would not stop a caller from offering the store, so HasStoreRoute must also
    // say that there is no way there.
    EXPECT_THROW(view->OpenStore(Hud::Section::HardCurrency), sys::NotImplementedException);
    EXPECT_FALSE(view->HasStoreRoute());
}


// While an event runs the chest wears its colours in every mode; otherwise the scene's stay.
struct ColourCase {
    const char* name;
    Mode mode;
    bool eventActive;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class EventColourTable : public ChestOpeningTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(EventColourTable, TheChestMeshTakesTheEventsTwoColours) {
    const ColourCase& c = GetParam();
    // The event's metadata has to be in the content folder before LoadEventAssets asks for it. An
    // existing copy is overwritten, so the fixture's version is used.
    fs::copy_file(fs::path(fm_support::SourceDir()) / "tests/game/hud/events/fixtures/tower_event_meta.json",
                  Content() / "Resources/Data/metadata_storage_event_tower_fair.json", fs::copy_options::overwrite_existing);
    Await(initialiser->dataManager->LoadEventAssets("tower_fair", nullptr));
    auto& globals = *initialiser->dataManager->EventGlobals();
    // The two colours differ from each other, so swapping them between the shader's properties
    // would fail the test.
    globals.color1 = sys::Color{1.0f, 0.5f, 0.0f, 1.0f};
    globals.color2 = sys::Color{0.0f, 0.25f, 1.0f, 1.0f};
    // The event's assets are loaded in all three cases. This flag alone separates them, so loaded
    // colours without an active event must not reach the mesh.
    session->eventActive = c.eventActive;
    SetBalance("bakery", 1);
    auto view = Reveal(c.mode, {{"bakery", 1}});
    ASSERT_TRUE(view);
    auto& colours = view->ChestOpeningData->eventMesh->ShaderColourMap();
    ASSERT_EQ(colours["_TintColor"]->Assigned(), c.eventActive);
    ASSERT_EQ(colours["_color2"]->Assigned(), c.eventActive);
    // Without an event nothing has been assigned, so there is no value to compare.
    if (!c.eventActive) return;
    EXPECT_EQ(colours["_TintColor"]->Value(), globals.color1);
    EXPECT_EQ(colours["_color2"]->Value(), globals.color2);
}

INSTANTIATE_TEST_SUITE_P(Event, EventColourTable,
                         ::testing::Values(ColourCase{"ADailyChestDuringAnEvent", Mode::Retention, true},
                                           ColourCase{"AnOfferChestDuringAnEvent", Mode::Offer, true},
                                           ColourCase{"ADailyChestWithoutAnEvent", Mode::Retention, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestOpeningTest, AFriendsGiftCountsThePlayersOwnCardsAndLeavesTheChestSlots) {
    initialiser->dataManager->Globals()->maximumChestCount = 4;
    hud->PopulateChests();
    ASSERT_FALSE(hud->chestCellList.empty());
    auto slot = hud_detail::InCell(*hud->chestCellList.front(), hud->panelData->chestUnlockSelector);
    ASSERT_TRUE(slot);
    // A mark the slots' refresh would overwrite.
    slot->SetCurrentState(selector_states::ChestUnlock::Ready);
    SetBalance("bakery", 5);
    auto friendTown = SessionTests::SampleTown();
    // Adding the difference brings the friend's total to exactly 40, whatever the sample town
    // holds. That is far enough from the player's 5 to show which profile was counted.
    friendTown->AddCurrency("bakery", 40 - friendTown->GetCurrency("bakery"));
    // Both profiles and the visiting flag are in place before the reveal, so the view opens in the
    // state of a visit.
    session->SetOriginalPlayerProfile(town);
    session->SetVisitedPlayerProfile(friendTown);
    session->SetVisiting(true);
    auto view = Reveal(Mode::Friend, {{"bakery", 2}});
    ASSERT_TRUE(view);
    ToFirstCard(*view);
    ASSERT_EQ(view->cardIndex, 1);
    Entered(*view);
    // The gift of 2 is already in the player's 5, so the count starts at 5 - 2 = 3. Using the
    // friend's town would give 38 and 40 instead.
    EXPECT_EQ(view->previousNumberOwned, 3.0f) << "the player's own total before the gift";
    EXPECT_EQ(view->currentNumberOwned, 5.0f);
    Tap(*view);
    Left(*view);
    ASSERT_TRUE(view->Closing());
    // The slots' refresh would come with the close, so the mark is checked once the view has had
    // its frames to go.
    Run(40);
    EXPECT_EQ(slot->CurrentState(), selector_states::ChestUnlock::Ready) << "no slot refresh while visiting";
}

}  // namespace
}  // namespace Fennmoor::HudTests
