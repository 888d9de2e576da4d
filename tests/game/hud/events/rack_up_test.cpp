// The event rack-up: the chest before it is opened, then each prize reward of the chest one model
// at a time, the last one placed as a decoration at the free cell nearest the kept camera point, or
// for a league reward after the event no placement.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/mesh_filter.hpp"
#include "engine/lang/mesh.hpp"
#include "engine/ui/renderer.hpp"
#include "game/data/records/event/DataStorageEventPrize.hpp"
#include "game/hud/events/EventRackUpPanel.hpp"
#include "game/map/DecorationManager.hpp"
#include "tests/game/hud/events/events_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using RackUp = Hud::EventRackUpPanel;

// Drives the event rack-up panel through the HUD and checks what it shows, sends and hands on.
// OpenRackUp() opens the panel and waits for it; meanwhile the map's dressReward hook fits each
// loaded reward with a box and records it in models. The tests then press the continue button and
// read three results: the shown name, the decoration commands in sender.sent and the completed
// counter. Extra tiers, cell states and the kept camera point are set before opening, because the
// panel works from them afterwards.
class RackUpTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // The fountain (a 2 x 2 decoration) is the second tier's reward beside its chest.
        Tier("tier_basket")->rewardList.push_back({"fountain", 1});
        // The hook reads withRenderers when a model arrives, not here, so a test can clear the
        // flag after set-up. A map that is no HudMap makes the reference cast throw.
        dynamic_cast<HudMap&>(*map).dressReward = [this](engine::SceneObject& model) {
            if (!withRenderers) return;
            // A box 2 x 1 x 0.5 with a playing animation and an effect below it.
            engine::SceneObject* cube = engine::SceneObject::Create("box");
            auto mesh = std::make_shared<sys::Mesh>();
            std::vector<sys::Vector3> corners;
            // The eight corners of a unit cube; with the local scale below the sides become 1 * 2,
            // 1 * 1 and 1 * 0.5.
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) corners.push_back({x, y, z});
            mesh->SetVertices(corners);
            cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            cube->AddComponent<engine::ui::MeshRenderer>();
            cube->transform().SetLocalScale({2.0f, 1.0f, 0.5f});
            cube->transform().SetParent(&model.transform(), false);
            cube->AddComponent<engine::Animation>();
            engine::SceneObject* sparks = engine::SceneObject::Create("sparks");
            sparks->AddComponent<engine::ParticleSystem>();
            sparks->transform().SetParent(&cube->transform(), false);
            models.push_back(&model);
        };
    }
    std::shared_ptr<DataStorageEventPrize> Tier(const std::string& id) {
        return initialiser->dataManager->prizeMap().Item(id);
    }
    std::shared_ptr<RackUp> OpenRackUp(std::map<std::string, int> cards, const std::string& pack, bool opened,
                                       bool league) {
        hud->OpenEventRackUp(std::move(cards), pack, EventName, [this] { ++completed; }, opened, league);
        Loaded();
        return Open<RackUp>();
    }
    std::string Shown(const RackUp& panel) const {
        return std::string(panel.EventRackUpPanelData->prizeName->text.Value().Key());
    }
    std::vector<std::shared_ptr<Common::AddDecorationCommand>> Placed() const {
        std::vector<std::shared_ptr<Common::AddDecorationCommand>> found;
        for (const auto& sent : sender.sent)
            if (auto command = std::dynamic_pointer_cast<Common::AddDecorationCommand>(sent.message)) found.push_back(command);
        return found;
    }

    bool withRenderers = true;
    // Dressed models in the order they arrived; a Ref tests false once its object is destroyed,
    // which the stage test relies on.
    std::vector<engine::Ref<engine::SceneObject>> models;
    int completed = 0;
};

TEST_F(RackUpTest, BeforeOpeningOnlyTheChestIsShownAndContinueLeadsToTheOpening) {
    auto panel = OpenRackUp({{"bakery", 2}, {"fountain", 1}}, "tower_small", false, false);
    ASSERT_TRUE(panel);
    EXPECT_EQ(hud->rewardIds, (std::vector<std::string>{"EventSmall", "fountain"}))
        << "the chest's type first, then the prize rewards; the building card is no prize";
    EXPECT_EQ(Shown(*panel), "loc_eventlocalisation_tower_fair_eventsmall");
    ASSERT_EQ(models.size(), 1u);
    engine::SceneObject& model = *models[0];
    EXPECT_EQ(model.transform().parent(), &panel->rotationNode->transform());
    EXPECT_EQ(model.layer(), RackUp::RewardLayer);
    EXPECT_EQ(model.children()[0]->layer(), RackUp::RewardLayer);
    EXPECT_FALSE(model.children()[0]->GetComponent<engine::Animation>()->enabled());
    EXPECT_FALSE(model.children()[0]->children()[0]->activeSelf()) << "effects are switched off";
    EXPECT_NEAR(model.transform().localScale().x, 2.5f, 1e-4) << "the 2-unit side becomes 5";
    EXPECT_TRUE(panel->rotationNode->parent()->parent()->activeSelf()) << "the display shows once the model is in";

    panel->EventRackUpPanelData->continueButton->OnPressed();
    // The callback and the hidden display come with the press itself; the panel object needs
    // further frames to close.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(panel->rotationNode->parent()->parent()->activeSelf());
    EXPECT_TRUE(Placed().empty());
    Run(30);
    EXPECT_EQ(Open<RackUp>(), nullptr);
}

// After opening: what is shown press by press and how the last press ends.
struct RackUpCase {
    // Becomes the suffix of the test's name, so letters, digits and underscores only.
    const char* name;
    bool twoTiers;  // the fountain is also the third tier's reward
    bool league;
    // One name per screen: the first is up on opening, each further one takes a press, and one
    // more press leads out of the list.
    std::vector<std::string> shown;
    bool places;
};
// Lets GoogleTest print a case by name in place of its raw bytes; it has to stay in the namespace
// of RackUpCase to be found.
void PrintTo(const RackUpCase& c, std::ostream* os) { *os << c.name; }

class RackUpStages : public RackUpTest, public ::testing::WithParamInterface<RackUpCase> {};

TEST_P(RackUpStages, EachRewardIsShownThenTheLastIsPlacedOrNot) {
    const RackUpCase& c = GetParam();
    // Two tiers now hold the same fountain, so it takes two screens but, as checked below, still
    // one placement.
    if (c.twoTiers) Tier("tier_grand")->rewardList.push_back({"fountain", 1});
    auto* decorations = map->decorations;
    // The kept camera point lies on cell (0, 0), whose cell is taken: (0, 1) is the nearest free one.
    ASSERT_NE(decorations->PieceOf(0, 0), nullptr);
    map->CameraPositionBeforeDecorationMenu = decorations->PieceOf(0, 0)->transform().position();
    // Taking one cell blocks every footprint that covers it: a 2 x 2 piece at (0, 0), (-1, 0), (0,
    // -1) or (-1, -1) would need it.
    decorations->Cell(0, 0)->valid = false;
    // The least distance from (0, 0) to a cell whose 2 x 2 footprint is free.
    const auto footprintFree = [&](int x, int z) {
        // A cell outside the grid comes back null and counts as taken; the null test has to come
        // before valid is read.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                if (!decorations->Cell(x + i, z + j) || !decorations->Cell(x + i, z + j)->valid) return false;
        return true;
    };
    double nearest = 1e9;
    for (const auto& entry : decorations->Coordinates())
        if (footprintFree(entry.Value->x, entry.Value->z)) nearest = std::min(nearest, std::hypot(entry.Value->x, entry.Value->z));

    auto panel = OpenRackUp({{"bakery", 2}, {"fountain", 1}}, "tower_small", true, c.league);
    ASSERT_TRUE(panel);
    std::vector<std::string> shown{Shown(*panel)};
    for (std::size_t press = 1; press < c.shown.size(); ++press) {
        panel->EventRackUpPanelData->continueButton->OnPressed();
        shown.push_back(Shown(*panel));
        ASSERT_EQ(models.size(), press + 1);
        // One frame passes before the old Ref is checked, which gives the removal of its object
        // time to finish.
        Step();
        EXPECT_FALSE(models[press - 1]) << "the previous model goes before the next is shown";
    }
    EXPECT_EQ(shown, c.shown);
    panel->EventRackUpPanelData->continueButton->OnPressed();
    const auto placed = Placed();
    if (c.places) {
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0]->decorationId, "fountain");
        // The command's y is the grid's z.
        const auto cell = decorations->Cell(placed[0]->x, placed[0]->y);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(footprintFree(placed[0]->x, placed[0]->y)) << "the taken cell is passed over";
        // Compares distances and not cells, because (0, 1) and (1, 0) are equally near at 1 and
        // either would do.
        EXPECT_DOUBLE_EQ(std::hypot(placed[0]->x, placed[0]->y), nearest);
        EXPECT_EQ(placed[0]->r, 0);
    } else {
        EXPECT_TRUE(placed.empty());
        EXPECT_EQ(Open<RackUp>(), panel) << "the restart scene takes over from the open panel";
    }
    EXPECT_EQ(completed, 0) << "chest opening gives the second stage nothing to complete";
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RackUpStages,
    ::testing::Values(RackUpCase{"ADecorationIsPlacedAtTheNearestFreeCell", false, false,
                                 {"loc_eventlocalisation_tower_fair_fountain"}, true},
                      RackUpCase{"ATwoTierDecorationShowsTwice", true, false,
                                 {"loc_eventlocalisation_tower_fair_fountain", "loc_eventlocalisation_tower_fair_fountain"},
                                 true},
                      RackUpCase{"ALeagueRewardAfterTheEventPlacesNothing", false, true,
                                 {"loc_eventlocalisation_tower_fair_fountain"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RackUpTest, NothingToShowStillLeadsOnAndAModelWithoutRenderersKeepsItsSize) {
    withRenderers = false;
    // No known pack and no prize reward among the cards: the list is empty.
    auto panel = OpenRackUp({{"bakery", 2}}, "no_such_pack", false, false);
    ASSERT_TRUE(panel);
    // The unknown pack gives no chest and the bakery is a building card, so neither adds an id.
    EXPECT_TRUE(hud->rewardIds.empty());
    panel->EventRackUpPanelData->continueButton->OnPressed();
    EXPECT_EQ(completed, 1);
    Run(30);
    // The first panel has to be gone before the next opening, or Open() could return it again.
    EXPECT_EQ(Open<RackUp>(), nullptr);

    auto shown = OpenRackUp({{"fountain", 1}}, "tower_small", true, false);
    ASSERT_TRUE(shown);
    // models stays empty here, as the hook returns before recording, so the model is reached
    // through the rotation node.
    ASSERT_FALSE(shown->rotationNode->children().empty());
    // Without a renderer there are no bounds to fit, so no scale is worked out.
    EXPECT_EQ(shown->rotationNode->children()[0]->transform().localScale(), sys::Vector3::one);
}

}  // namespace
}  // namespace Fennmoor::HudTests
