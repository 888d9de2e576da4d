// The flow from a new player to Done on the local session, driven by stand-ins of the game's
// actions and panel notifications, with the map HUD's onboarding node watched at every step.
#include <gtest/gtest.h>

#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/ui/nodes/UiOnboardingNodes.hpp"
#include "tests/game/meta/meta_fixture.hpp"

namespace Fennmoor::MetaTests {
namespace {

using HudState = OnboardingManager::HudState;

// Plays the guided first session as one long sequence and compares three views of it after a move:
// the flow's state, the HUD written out as text, and the value stored in the preferences.
// AttachHud gives the flow a HUD node that the test also holds, so whatever the flow writes there
// can be read back through Hud. The moves build on one another, which is why they run in table
// order inside a single test. A scene change then takes the flow from Exiting to Done, where it
// has to stay.
class ScriptedRunTest : public MetaSceneTest {
public:
    // The map HUD's onboarding node with its selector and canvas groups.
    void AttachHud() {
        hud = std::make_shared<UiDataStorageNodeOnboarding>();
        hud->onboardingSelector = std::make_shared<UiDataStorageNodeSelectorOnboarding>();
        hud->ringCanvasGroup = std::make_shared<Quorvale::Ui::UiDataStorageNodeCanvasGroup>();
        hud->buttonCanvasGroup = std::make_shared<Quorvale::Ui::UiDataStorageNodeCanvasGroup>();
        hud->chestsCanvasGroup = std::make_shared<Quorvale::Ui::UiDataStorageNodeCanvasGroup>();
        scene->onboarding->mapHudOnboardingData = hud;
    }
    std::string Hud() {
        // Groups are appended in a fixed order and only while interactable, so the selector at
        // JunctionOnly with just the ring group on reads "JunctionOnly rings". The expected
        // strings in the table depend on this order and on the leading spaces.
        return std::string(sys::EnumToString(hud->onboardingSelector->CurrentState())) + (hud->ringCanvasGroup->interactable.Value() ? " rings" : "") +
               (hud->buttonCanvasGroup->interactable.Value() ? " buttons" : "") + (hud->chestsCanvasGroup->interactable.Value() ? " chests" : "");
    }
    std::shared_ptr<UiDataStorageNodeOnboarding> hud;
};

TEST_F(ScriptedRunTest, ANewPlayerIsLedToDoneAndTheNextSceneIsOnTheBackend) {
    // Cleared before Enter, because progress left in the preferences could start the flow past
    // Introduction.
    engine::Preferences::DeleteAll();
    Enter(true);
    ArriveInScene();
    AttachHud();
    auto& flow = *scene->onboarding;
    ASSERT_EQ(flow.CurrentState(), State::Introduction) << "a new player";
    ASSERT_TRUE(scene->OnboardingGuided());
    // The node was attached after the arrival, so the flow is asked to write its current state
    // into it before the first reading.
    flow.RefreshHudState();
    EXPECT_EQ(Hud(), "Empty");
    EXPECT_EQ(profile().GetBuilding(0, 0)->type, "bakery") << "the introduction's town";

    struct Move {
        const char* name;
        std::function<void()> act;
        State after;
        const char* hud;
    };
    // Completing a game moves the state at once, but the HUD keeps JunctionOnly until the next
    // arrival: BuildFirstBuilding shows BuildMenuOnly only after ArriveInScene. A row starts from
    // the state the previous one left, so inserting or reordering rows affects those after it.
    const Move moves[] = {
        {"the guide's press", [&] { flow.panel->PressWholeScreen(); }, State::FirstMinigame, "JunctionOnly rings"},
        {"the scripted game completes", [&] { Announce(Common::GameCompleteAction{}); }, State::BuildFirstBuilding, "JunctionOnly rings"},
        {"back on the map", [&] { ArriveInScene(); }, State::BuildFirstBuilding, "BuildMenuOnly buttons"},
        {"the first building", [&] { Announce(Common::AddBuildingAction{}); }, State::SecondMinigame, "JunctionOnly rings"},
        {"the second game completes", [&] { Announce(Common::GameCompleteAction{}); }, State::FirstOpenChest, "JunctionOnly rings"},
        {"back on the map again", [&] { ArriveInScene(); }, State::FirstOpenChest, "ChestAndCurrency chests"},
        {"the first chest", [&] { Announce(Common::OpenChestAction{}); }, State::SecondOpenChest, "ChestJunctionAndCurrency chests"},
        {"the chest's panel closes: the next panel event presents the step", [&] { flow.ProcessState(); }, State::SecondOpenChest,
         "ChestJunctionAndCurrency chests"},
        {"the guide's press", [&] { flow.panel->PressWholeScreen(); }, State::ThirdMinigame, "None rings buttons chests"},
        {"the third game's junction", [&] { flow.Trigger(NotificationPlayJunction(0)); }, State::Exiting, "None rings buttons chests"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        move.act();
        EXPECT_EQ(flow.CurrentState(), move.after);
        EXPECT_EQ(Hud(), move.hud);
        EXPECT_EQ(Stored(OnboardingManager::onboardingKey), static_cast<int>(move.after)) << "stored at every move";
    }
    // The currencies follow the step at once after a chest: pinned to the second chest's 40 hard.
    EXPECT_EQ(profile().GetCurrency("hard"), 40);
    EXPECT_TRUE(scene->OnboardingGuided()) << "the game scene is loaded while Exiting";

    // Exiting becomes Done with the next scene, so the checks below go through scene->onboarding
    // again instead of the flow reference.
    ChangeScene(false);
    EXPECT_EQ(scene->onboarding->CurrentState(), State::Done);
    EXPECT_FALSE(scene->OnboardingGuided()) << "the next scene answers with the backend session";
    EXPECT_EQ(Stored(OnboardingManager::CompleteKey), 1);
    EXPECT_TRUE(scene->onboarding->TakeCompletion()) << "the shell starts the backend session once";
    // Taking the completion consumes it: true once, then false.
    EXPECT_FALSE(scene->onboarding->TakeCompletion());
    // A press on the guide panel can no longer bring the local session back.
    scene->onboarding->MoveToNextState();
    EXPECT_EQ(scene->onboarding->CurrentState(), State::Done);
}

}  // namespace
}  // namespace Fennmoor::MetaTests
