// The map's commands through the emulated server's session and the map's reactions to the
// actions they announce: the profile change, the scene change, the messages, and the level-up
// blockers and input blocks all back to none once the currency overlay has ended.
#include <gtest/gtest.h>

#include "game/map/DecorationManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapLocators.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/map/map_session_fixture.hpp"

namespace Fennmoor::MapSessionTests {
namespace {

// One row of the table test below. Run calls act and check without testing them, so both must be
// set, while prepare may be null.
struct CommandCase {
    std::string name;
    std::function<void(MapSessionTest&)> prepare;
    std::function<void(MapSessionTest&)> act;
    std::function<void(MapSessionTest&)> check;
    std::vector<std::string> hudCalls;    // each must have been made
    // This list and overlay are compared whole, so an empty one claims that nothing was sent or
    // asked. An empty hudCalls claims nothing, because extra calls on the HUD still pass.
    std::vector<std::string> events;      // analytics events, in order
    std::vector<std::string> overlay;     // "type count" asked of the currency overlay
};

class MapCommandsTest : public MapSessionTest {
public:
    // Plays one case in a fixed order: prepare, act, let the scene settle, check, compare the
    // records, then finish the overlay and look for leftover holds. It expects a freshly loaded
    // town, since the records and counters are compared from zero.
    void Run(const CommandCase& c) {
        SCOPED_TRACE(c.name);
        if (c.prepare) c.prepare(*this);
        c.act(*this);
        // Waits for a camera glide to end. The limit of 120 frames keeps a glide that never ends
        // from hanging the test, and a map without a camera skips the wait.
        for (int frame = 0; frame < 120 && map->Camera() && map->Camera()->Gliding(); ++frame) Step();
        Step(3);
        // The check runs before FinishOverlay, so it still sees the holds that an overlay request
        // carries. The first case relies on this when it expects one blocker and one input hold.
        c.check(*this);
        for (const auto& call : c.hudCalls) EXPECT_TRUE(hud->Called(call)) << call;
        EXPECT_EQ(EventNames(), c.events);
        std::vector<std::string> asked;
        // Flattens a request to its type and count, so an experience request for five becomes "xp
        // 5" and a failed comparison prints readable text.
        for (const auto& request : overlay) asked.push_back(request.type + " " + std::to_string(request.count));
        EXPECT_EQ(asked, c.overlay);
        // Holds handed to the overlay are given back only when its animations end, so the three
        // counters below can be required to be zero only after this call.
        FinishOverlay();
        EXPECT_EQ(map->LevelUpBlockers(), 0);
        EXPECT_EQ(map->inputHolds, 0);
        EXPECT_EQ(map->PendingBuildingAdds(), 0);
    }
};

// Puts a production slot straight into the profile instead of going through StartProduction, so
// that no icon call or analytics event from the setup mixes with the ones a case expects.
void Produce(MapSessionTest&, Profile::Building& building, const std::string& id, int end) {
    building.Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>(id, end));
}

TEST_F(MapCommandsTest, EachCommandChangesTheProfileAndTheSceneAndReleasesItsHolds) {
    const std::vector<CommandCase> cases{
        {"a new building on a free plot animates its first level's experience",
         nullptr,
         [](MapSessionTest& t) { t.map->AddBuilding(t.Plot(1, 0), "park"); },
         [](MapSessionTest& t) {
             // A fatal assertion leaves only this lambda. It guards the dereference on the next
             // line, while Run still goes on to compare the HUD calls, events and overlay
             // requests.
             ASSERT_TRUE(t.town->GetBuilding(1, 0));
             EXPECT_EQ(t.town->GetBuilding(1, 0)->type, "park");
             ASSERT_NE(t.ModelAt(1, 0), nullptr);
             // The model must refer to the profile's own building, not to another one of the same
             // type.
             EXPECT_EQ(t.ModelAt(1, 0)->profileBuilding, t.town->GetBuilding(1, 0));
             // Held by the overlay until its animation ends.
             EXPECT_EQ(t.map->LevelUpBlockers(), 1);
             EXPECT_EQ(t.map->inputHolds, 1);
             EXPECT_EQ(t.map->effects, (std::vector<std::string>{"BuildingDustCloudSmall"}));
         },
         {"ShowHud Quick"},
         {"Building_Built_From_Menu"},
         {"xp 5"}},
        {"a building from the inventory animates nothing and frees its holds when placed",
         nullptr,
         [](MapSessionTest& t) { t.map->AddBuilding(t.Plot(1, 1), "tower"); },
         [](MapSessionTest& t) {
             ASSERT_TRUE(t.town->GetBuilding(1, 1));
             // The tower comes out of the inventory at level 2 instead of starting anew, which is
             // why the case expects no experience request.
             EXPECT_EQ(t.town->GetBuilding(1, 1)->level, 2);
             EXPECT_TRUE(t.map->BuildingWasInInventory);
             // With no overlay request to carry them, the holds must already be free here, before
             // Run finishes the overlay.
             EXPECT_EQ(t.map->LevelUpBlockers(), 0);
             EXPECT_EQ(t.map->inputHolds, 0);
         },
         {},
         {"Building_Built_From_Menu"},
         {}},
        {"adding over a producing building asks in Production mode and swaps without a demolition",
         [](MapSessionTest& t) { Produce(t, *t.town->GetBuilding(0, 1), "flour", 5); },
         [](MapSessionTest& t) {
             // On an occupied plot this only opens the confirmation. The change itself waits in
             // destroyConfirm, so the mill must still stand on the next line.
             t.map->AddBuilding(t.Plot(0, 1), "park");
             EXPECT_EQ(t.town->GetBuilding(0, 1)->type, "mill") << "nothing is sent before the confirmation";
             // Calling an empty std::function would throw, so the case stops here if no
             // confirmation was opened.
             ASSERT_TRUE(t.hud->destroyConfirm);
             t.hud->destroyConfirm();
         },
         [](MapSessionTest& t) {
             EXPECT_EQ(t.town->GetBuilding(0, 1)->type, "park");
             // The replaced mill goes to the inventory, although the expected events hold no
             // demolition.
             EXPECT_TRUE(t.local->GetInventoryBuilding("mill"));
             EXPECT_EQ(t.ModelAt(0, 1)->profileBuilding->type, "park");
         },
         {"OpenDestroyBuilding Production", "RemoveProductionIcon mill", "CloseProduction"},
         {"Building_Built_From_Menu"},
         {"xp 5"}},
        {"moving onto an occupied plot swaps the models, the displaced one first with small dust",
         nullptr,
         [](MapSessionTest& t) { t.map->MoveBuilding(*t.ModelAt(0, 0), t.Plot(0, 1)); },
         [](MapSessionTest& t) {
             EXPECT_EQ(t.town->GetBuilding(0, 1)->type, "bakery");
             EXPECT_EQ(t.town->GetBuilding(0, 0)->type, "mill");
             EXPECT_EQ(t.ModelAt(0, 1)->profileBuilding->type, "bakery");
             EXPECT_EQ(t.ModelAt(0, 0)->profileBuilding->type, "mill");
             // The model takes over the index of its new plot as well as its parent, so both are
             // checked.
             EXPECT_EQ(t.ModelAt(0, 1)->Location(), 1);
             EXPECT_EQ(&t.ModelAt(0, 1)->transform().parent()->sceneObject(), &t.Plot(0, 1).sceneObject());
             // Further effects may follow, so only the first two are fixed: small dust for the
             // displaced mill, then medium dust for the bakery that was moved. On a free plot the
             // second one is small as well.
             ASSERT_GE(t.map->effects.size(), 2u);
             EXPECT_EQ(t.map->effects[0], "BuildingDustCloudSmall");
             EXPECT_EQ(t.map->effects[1], "BuildingDustCloudMedium");
         },
         {},
         {},
         {}},
        {"moving onto a free plot swaps with the empty-plot model and uses small dust",
         nullptr,
         [](MapSessionTest& t) { t.map->MoveBuilding(*t.ModelAt(0, 0), t.Plot(1, 3)); },
         [](MapSessionTest& t) {
             EXPECT_FALSE(t.town->GetBuilding(0, 0));
             EXPECT_EQ(t.ModelAt(1, 3)->profileBuilding->type, "bakery");
             ASSERT_NE(t.ModelAt(0, 0), nullptr);
             EXPECT_FALSE(t.ModelAt(0, 0)->profileBuilding) << "the empty-plot model took the old plot";
             ASSERT_GE(t.map->effects.size(), 2u);
             EXPECT_EQ(t.map->effects[1], "BuildingDustCloudSmall");
         },
         {},
         {},
         {}},
        {"the last upgrade animates that level's experience and frees the input block",
         [](MapSessionTest& t) {
             auto& bakery = *t.town->GetBuilding(0, 0);
             // Level 3 puts the bakery one step below the level 4 that the check expects, and both
             // currencies are in the profile before the upgrade is asked for.
             bakery.level = 3;
             t.town->AddCurrency("bakery", 20);
             t.town->AddCurrency("soft", 2000);
         },
         [](MapSessionTest& t) { t.map->UpgradeBuilding(t.town->GetBuilding(0, 0)); },
         [](MapSessionTest& t) { EXPECT_EQ(t.town->GetBuilding(0, 0)->level, 4); },
         {"ShowHud Quick"},
         {},
         {"xp 120"}},
        {"a demolition stores the building and plays its destruction",
         nullptr,
         [](MapSessionTest& t) { t.map->DemolishBuilding(t.ModelAt(0, 0)); },
         [](MapSessionTest& t) {
             EXPECT_FALSE(t.town->GetBuilding(0, 0));
             // Demolishing empties the plot in the profile but keeps the building in the
             // inventory.
             EXPECT_TRUE(t.local->GetInventoryBuilding("bakery"));
             ASSERT_NE(t.ModelAt(0, 0), nullptr) << "the empty-plot model is placed once the demolition has played";
             EXPECT_FALSE(t.ModelAt(0, 0)->profileBuilding);
             EXPECT_EQ(t.map->effects, (std::vector<std::string>{"BuildingDestroyedMedium"}));
         },
         {"CloseProduction", "HideBuildingRadial"},
         {"Builidng_Demolished"},
         {}},
        {"a started production adds its icon and reports its seed cost",
         nullptr,
         [](MapSessionTest& t) { t.map->StartProduction(*t.town->GetBuilding(0, 0), "bread"); },
         [](MapSessionTest& t) {
             EXPECT_EQ(t.town->GetBuilding(0, 0)->Productions()->size(), 1u);
             EXPECT_EQ(IntOf(*t.Event("building_production_started"), "Seed_Cost"), 30);
         },
         {"AddProductionIcon bakery bread"},
         {"building_production_started"},
         {}},
        {"finishing an ended production reports no hard currency spent",
         [](MapSessionTest& t) { Produce(t, *t.town->GetBuilding(0, 0), "bread", 5); },
         [](MapSessionTest& t) { t.map->FinishProduction(*t.town->GetBuilding(0, 0)); },
         [](MapSessionTest& t) {
             EXPECT_TRUE(t.town->GetBuilding(0, 0)->Productions()->empty());
             const auto* event = t.Event("building_production_finished");
             ASSERT_NE(event, nullptr);
             // The slot was prepared with end 5, which has already passed, so finishing it costs
             // nothing. The reward still counts 2, and the overlay is asked for "hard 3".
             EXPECT_EQ(IntOf(*event, "hard_currency_spent"), 0);
             EXPECT_EQ(IntOf(*event, "Reward_Amount"), 2);
         },
         {"RemoveProductionIcon bakery"},
         {"building_production_finished"},
         {"hard 3"}},
    };
    // The framework has already run SetUp once before this body and will run TearDown once after
    // it. Starting each round with TearDown keeps the calls paired: the first round drops the
    // unused town and the last town is left to the framework.
    for (const auto& c : cases) {
        // Each case on a fresh town.
        TearDown();
        SetUp();
        LoadTown();
        Run(c);
    }
}

TEST_F(MapCommandsTest, OverlappingAddsKeepTheirOwnHoldsAndReleaseEachOnce) {
    LoadTown();
    // Holds the models back until ArriveAll, so that both additions are under way at the same
    // time.
    map->deferBuildings = true;
    map->AddBuilding(Plot(1, 0), "park");
    map->AddBuilding(Plot(1, 1), "monument");
    EXPECT_EQ(map->PendingBuildingAdds(), 0) << "each After took its own holds over";
    // One hold of each kind per addition, so two of each while both models are still awaited.
    EXPECT_EQ(map->LevelUpBlockers(), 2);
    EXPECT_EQ(map->inputHolds, 2);
    map->ArriveAll();
    ASSERT_EQ(overlay.size(), 2u);
    // Each request needs a handle of its own. With a shared one, the end of the first animation
    // would also release the second building's holds.
    EXPECT_NE(overlay[0].levelUp, overlay[1].levelUp);
    overlay[0].levelUp->Cancel();
    overlay[0].input->Cancel();
    // Cancelling the two handles of the first request takes each count from 2 to 1, and the second
    // building's holds stay.
    EXPECT_EQ(map->LevelUpBlockers(), 1);
    EXPECT_EQ(map->inputHolds, 1);
    // The overlay releasing a handle again changes nothing.
    EXPECT_FALSE(overlay[0].levelUp->Cancel());
    EXPECT_EQ(map->LevelUpBlockers(), 1);
    // The first request's handles are already cancelled here, so the counts must end at zero and
    // not below it.
    FinishOverlay();
    EXPECT_EQ(map->LevelUpBlockers(), 0);
    EXPECT_EQ(map->inputHolds, 0);
}

TEST_F(MapCommandsTest, AnAddWhoseModelNeverArrivesReleasesItsHolds) {
    LoadTown();
    // The key is the full parameter text of one asset, so only the park's first-level model fails
    // to load.
    map->failing.insert("ObjectType=building;Level=level01;Building=park");
    map->AddBuilding(Plot(1, 0), "park");
    EXPECT_TRUE(town->GetBuilding(1, 0)) << "the profile keeps the building";
    EXPECT_EQ(map->LevelUpBlockers(), 0);
    EXPECT_EQ(map->inputHolds, 0);
    // The overlay was asked for nothing, so the holds checked above were released without its
    // help.
    EXPECT_TRUE(overlay.empty());
}

TEST_F(MapCommandsTest, ADecorationFromStockArrivesSelectedInMoveModeOnAnOccupiedCell) {
    LoadTown();
    auto command = local->CreateCommand<C::AddDecorationCommand>();
    command->decorationId = "fountain";
    command->x = 16;
    command->y = 5;
    // The command goes straight to the session and not through a method of the map, so the
    // selection below comes from the map's reaction to the announced action.
    local->SendMessage(command);
    MapDecoration* selected = map->SelectedDecoration();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->decorationId, "fountain");
    // A selected decoration is drawn two percent larger than its normal size.
    EXPECT_FLOAT_EQ(selected->transform().localScale().x, 1.02f);
    EXPECT_TRUE(scene->decorations->inDecorationMoveMode);
    EXPECT_EQ(selected->touchableObject ? selected->touchableObject->ValidTouchPhase() : engine::TouchPhase::Began,
              engine::TouchPhase::Began);
    EXPECT_TRUE(hud->Called("DisplayDecorationRadial fountain"));
}

}  // namespace
}  // namespace Fennmoor::MapSessionTests
