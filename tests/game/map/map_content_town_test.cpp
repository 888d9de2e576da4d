// The sample town from content/: the Map scene, the asset-mapping sheet and the templates, loaded
// through the real asset names for a fixture profile (only the session's answers are the test's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/assets/AssetMapping.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/map/MapJunctionTrafficLights.hpp"
#include "game/map/MapWaitingTraffic.hpp"
#include "game/map/RoadManagerMap.hpp"
#include "game/map/VehicleMap.hpp"
#include "tests/game/map/map_town_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::MapContentTests {
namespace {

using MapTownTests::TownMap;
using MapTownTests::TownProfile;
using Quorvale::Utilities::AssetManagement::AssetMapping;

std::filesystem::path ContentRoot() { return std::filesystem::path(fm_support::SourceDir()) / "content"; }

std::string ContentText(const std::string& relative) { return engine::files::ReadAllText(ContentRoot() / relative); }

// The sheet is read and parsed on first use and then shared by all tests. The reference stays
// valid because the mapping is static.
const AssetMapping& ContentMapping() {
    static const AssetMapping mapping(ContentText("Resources/Data/data_assetmapping.json"));
    return mapping;
}

// Names come from the content's mapping sheet, assets from content/templates: a load gives the
// template itself, a clone a copy of it; a name without a template is a failed load.
class ContentTownMap : public engine::ComponentT<ContentTownMap, TownMap> {
public:
    // Every question is noted before it is answered. Parameters without a row give an empty name
    // instead of an error.
    std::string AssetName(const ParameterMap& parameters) const override {
        asked.push_back(Text(parameters));
        return ContentMapping().Query(parameters).value_or(std::string());
    }
    // Answers within the call: the arrival and the final action have both run when it returns, so
    // the tests need no frames for loading.
    void RequestAsset(const std::string& name, bool clone, const std::shared_ptr<Quorvale::IAssetHandle>&, AssetArrival arrival,
                      std::function<void()> finaliseAction) override {
        // Noted before the template is looked up, so a name that fails to load is listed too.
        requested.push_back(name);
        engine::SceneObject* original = Template(name);
        if (original == nullptr) {
            // A failed load is reported and calls neither the arrival nor the final action.
            ReportAssetFailure(name);
            return;
        }
        // Without clone the receiver gets the shared template itself, so changes to it would show
        // in every later copy.
        if (arrival) arrival(clone ? engine::Instantiate(original) : original);
        if (finaliseAction) finaliseAction();
    }
    // Builds a template on first use and gives the same object afterwards. Null means that the
    // name has no usable file.
    engine::SceneObject* Template(const std::string& name) {
        auto found = templates.find(name);
        if (found != templates.end()) return found->second;
        const std::string file = "templates/" + name + ".template.json";
        engine::SceneObject* built = nullptr;
        if (std::filesystem::exists(ContentRoot() / file)) {
            auto roots = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(ContentText(file), file));
            // A file must hold exactly one root. With none or several the name counts as having no
            // template.
            if (roots.size() == 1) built = roots[0];
        }
        // Null is stored as well, so a missing file is looked for only once.
        return templates[name] = built;
    }

protected:
    // The data sheet's artwork levels of every building.
    std::shared_ptr<DataStorageBuilding> BuildingData(const std::string& type) const override {
        // Every type gets the same three artwork levels whatever its id, so what is loaded depends
        // only on the level in the profile and on the mapping sheet.
        auto record = std::make_shared<DataStorageBuilding>();
        record->id = type;
        record->artworkLevel = {0, 1, 2};
        return record;
    }

private:
    std::map<std::string, engine::SceneObject*> templates;
};

// The decoration grid's 3 x 3 reserve block of each plot, by its first column and row.
constexpr int kPlotBlock[4][2] = {{3, 3}, {3, 8}, {8, 8}, {8, 3}};

class MapContentTownTest : public MapTownTests::TownTest {
protected:
    void SetUp() override {
        TownTest::SetUp();
        // Replaces the map the base fixture started with by the one that reads the content.
        town = Restart<ContentTownMap>();
        const std::string sceneFile = "scenes/MapAssets.scene.json";
        // The scene is only built here. The map learns of it when a test passes these roots to
        // CollectScene, so a test can set up its profile first.
        roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(ContentText(sceneFile), sceneFile),
                                           engine::Runtime::Current().ActiveScene());
    }
    // Two of the scene's three junctions unlocked, two buildings, a decoration, the event running.
    void LoadFixtureTown() {
        town->profile = TownProfile(2, 5);
        town->eventId = "spring_fair";
        // The numbers after the type are the junction and the plot, so the bakery stands on plot 1
        // of junction 0 and the inn below on plot 3 of junction 1.
        town->profile->BuildingList->push_back(std::make_shared<Profile::Building>("corner_bakery", 0, 1, 0));
        auto inn = std::make_shared<Profile::Building>("lantern_inn", 1, 3, 0);
        inn->level = 2;
        town->profile->BuildingList->push_back(inn);
        town->profile->DecorationList->push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(1, 1, true), "oak_sapling"));
        // The decoration manager has to see the same profile as the map, and before loading
        // starts, or the sapling would be unknown to it.
        decorations->profile = town->profile;
        // The three calls belong in this order: request the assets, hand over the scene's
        // locators, then finish the loading. The tests look at the town only after the last one.
        town->LoadTownAssets(nullptr);
        town->CollectScene(roots);
        town->CompleteLoading();
    }
    // Collects the grandchildren of the background that lie below a child with the scenery tag.
    // The list is empty when there is no background, and it has to be fetched again after the
    // background is replaced.
    std::vector<engine::Transform*> Scenery() const {
        std::vector<engine::Transform*> trees;
        engine::SceneObject* background = town->Background();
        for (int i = 0; background && i < background->transform().childCount(); ++i) {
            engine::Transform* child = background->transform().GetChild(i);
            if (!child->sceneObject().CompareTag(MapManager::SceneryTag)) continue;
            for (int k = 0; k < child->childCount(); ++k) trees.push_back(child->GetChild(k));
        }
        return trees;
    }

    ContentTownMap* town = nullptr;
    std::vector<engine::SceneObject*> roots;
};

TEST_F(MapContentTownTest, TheFixtureTownStandsOnItsPlotsWithItsBackgroundEventAndLights) {
    LoadFixtureTown();
    ASSERT_TRUE(town->LoadingComplete());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(town->FailedAssets().empty()) << town->FailedAssets().front();
    ASSERT_NE(town->Camera(), nullptr);
    for (const char* name : {"building_cottage_01", "building_hall_03", "building_event_spring_fair", "prefab_building_eventcarpark",
                             "prefab_background_level02", "prefab_deco_oak_sapling", MapManager::GridPieceAsset})
        EXPECT_NE(std::find(town->requested.begin(), town->requested.end(), name), town->requested.end()) << name;

    // Collects the centres of the eight models on the unlocked junctions, for the scenery check
    // further down.
    std::vector<sys::Vector3> centres;
    for (int j = 0; j < 3; ++j) {
        const sys::Vector3 junction = town->JunctionLocatorList()[static_cast<std::size_t>(j)]->transform().position();
        for (int plot = 0; plot < 4; ++plot) {
            SCOPED_TRACE(std::to_string(j) + "/" + std::to_string(plot));
            BuildingLocator* locator = town->GetBuildingLocator(j, plot);
            MapBuilding* model = locator->mapBuilding.get();
            // The profile unlocks two junctions, so the four plots of the third must stay without
            // a model.
            if (j == 2) {
                EXPECT_EQ(model, nullptr);  // locked
                continue;
            }
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->transform().parent(), &locator->transform());
            EXPECT_TRUE(model->sceneObject().activeInHierarchy());
            const bool built = (j == 0 && plot == 1) || (j == 1 && plot == 3);
            // Free plots of an unlocked junction have a model too, the empty-plot one. It is told
            // from a built one by its missing profile building.
            EXPECT_EQ(model->profileBuilding != nullptr, built);
            // The model's centre lies over the middle cell of its plot's grid block.
            const sys::Vector3 centre = model->BuildingCenterPosition();
            // The +1 picks the middle of the three cells. For plot 0 this gives 7.15 x 4 - 46.5 =
            // -17.9 from the junction, and for a plot whose block starts at column 8 it gives 7.15
            // x 9 - 46.5 = 17.85.
            const float blockX = junction.x + 7.15f * static_cast<float>(kPlotBlock[plot][0] + 1) - 46.5f;
            const float blockZ = junction.z + 7.15f * static_cast<float>(kPlotBlock[plot][1] + 1) - 46.5f;
            // Half a cell of tolerance is enough to say that the centre lies over that cell and
            // not over its neighbour.
            EXPECT_NEAR(centre.x, blockX, 7.15f / 2);
            EXPECT_NEAR(centre.z, blockZ, 7.15f / 2);
            centres.push_back(centre);
        }
    }
    ASSERT_NE(town->EventBuilding(), nullptr);
    EXPECT_EQ(town->EventBuilding()->transform().parent(), &town->EventPlot()->transform());
    // The grids of both unlocked junctions; the decoration stands on its cell.
    EXPECT_EQ(decorations->Coordinates().Count(), 2 * 196);
    ASSERT_TRUE(decorations->loadedDecorationMap);
    EXPECT_EQ(decorations->loadedDecorationMap->Count(), 1);
    // The sapling stands on this cell, so the cell is no longer valid.
    EXPECT_FALSE(decorations->Cell(1, 1)->valid);

    // Scenery near a plot's model is hidden, the rest stays; the sample has both.
    const auto trees = Scenery();
    ASSERT_FALSE(trees.empty());
    int hidden = 0;
    for (engine::Transform* tree : trees) {
        const sys::Vector3 p = tree->position();
        // The distance is tested separately in x and z, so the cleared area is a square around
        // each centre and height plays no part. One near centre is enough to hide a tree.
        const bool near = std::any_of(centres.begin(), centres.end(), [&](const sys::Vector3& c) {
            return std::fabs(p.x - c.x) <= MapManager::DebrisDistance && std::fabs(p.z - c.z) <= MapManager::DebrisDistance;
        });
        EXPECT_EQ(tree->sceneObject().activeSelf(), !near) << tree->sceneObject().name();
        hidden += near ? 1 : 0;
    }
    // Together with the next line this makes sure that both outcomes occurred. A background with
    // no tree near a plot would otherwise pass without testing the hiding.
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, static_cast<int>(trees.size()));

    // One light object per unlocked junction; unlocking the third adds its own and the next background.
    ASSERT_EQ(town->TrafficLights().size(), 2u);
    // The junction is put straight into the profile, and the map learns of it only through the
    // next call.
    town->profile->JunctionList->push_back(std::make_shared<Profile::Junction>(2));
    town->SetupTrafficLights();
    // The second setup must bring the count to three. Adding a full new set to the first two would
    // give five.
    ASSERT_EQ(town->TrafficLights().size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        const sys::Vector3 at = town->TrafficLights()[j]->transform().position();
        EXPECT_NEAR(at.x, town->JunctionLocatorList()[j]->transform().position().x, 1e-3) << j;
    }
    town->LoadBackground(nullptr, true, nullptr);
    ASSERT_NE(town->Background(), nullptr);
    // Three unlocked junctions with the next level asked for give level 04, where the first load
    // with two junctions gave level 02.
    EXPECT_EQ(town->requested.back(), "prefab_background_level04");
    EXPECT_FALSE(Scenery().empty());
    EXPECT_TRUE(town->FailedAssets().empty());
}

TEST_F(MapContentTownTest, WithoutARunningEventTheEventPlotGetsTheEmptyEventModel) {
    // The profile unlocks one junction and the event id is left unset, so the map has no event to
    // show.
    town->profile = TownProfile(1);
    town->LoadTownAssets(nullptr);
    town->CollectScene(roots);
    town->CompleteLoading();
    EXPECT_TRUE(town->FailedAssets().empty());
    ASSERT_NE(town->EventBuilding(), nullptr);
    // Reaching the end of the list means that the name was never requested. The event's roads must
    // be left out when no event is running.
    EXPECT_EQ(town->requested.end(),
              std::find(town->requested.begin(), town->requested.end(), std::string(MapManager::EventRoadsAsset)));
    EXPECT_NE(town->requested.end(),
              std::find(town->requested.begin(), town->requested.end(), std::string(MapManager::EmptyEventBuildingAsset)));
    // The grid piece is the last asset requested, after the models and the event plot.
    EXPECT_EQ(town->requested.back(), MapManager::GridPieceAsset);
}

// Every name the map's rows give (buildings of every type and level, every background level, the
// event, decorations) is a template carrying the component its step needs.
TEST_F(MapContentTownTest, EveryMappedMapAssetIsATemplateWithItsComponent) {
    struct Row {
        // Serves both as the name of the top entry in the mapping sheet and as the value of the
        // ObjectType parameter in the query.
        std::string objectType;
        std::function<bool(engine::SceneObject&)> fits;
    };
    const Row rows[] = {
        {"building", [](engine::SceneObject& o) { return o.GetComponent<MapBuilding>() != nullptr; }},
        {"background", [](engine::SceneObject& o) {
             // One direct child with the scenery tag is enough. Without it the map would find no
             // scenery to hide near the plots.
             for (int i = 0; i < o.transform().childCount(); ++i)
                 if (o.transform().GetChild(i)->sceneObject().CompareTag(MapManager::SceneryTag)) return true;
             return false;
         }},
        {"event", [](engine::SceneObject& o) { return o.GetComponent<MapEventBuilding>() != nullptr; }},
        {"deco", [](engine::SceneObject& o) { return o.GetComponent<MapDecoration>() != nullptr; }},
        {"traffic", [](engine::SceneObject& o) {
             // A queue without visible points has no place to show its cars, so the component
             // alone is not enough.
             auto* queue = o.GetComponent<MapWaitingTraffic>();
             return queue != nullptr && !queue->GetVisiblePointsLocalPositions().empty();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.objectType);
        // Holds the node while the walk below works with plain pointers into the tree.
        auto top = ContentMapping().Root()->GetChild(row.objectType, false);
        auto* first = dynamic_cast<AssetMapping::Parameter*>(top.get());
        ASSERT_NE(first, nullptr);
        // Every path of values through the row's parameters, "default" included.
        std::vector<std::pair<AssetMapping::Parameter*, MapManager::ParameterMap>> walk{{first, MapManager::ParameterMap{}}};
        int assets = 0;
        while (!walk.empty()) {
            // The entry is copied out before it is removed from the stack, so both names stay
            // usable after pop_back.
            auto [node, query] = walk.back();
            walk.pop_back();
            for (const auto& entry : node->Children) {
                // Each branch gets its own copy of the parameters, so values from one branch do
                // not leak into the next.
                MapManager::ParameterMap next = query;
                next.Add(node->Name, entry.Key);
                auto child = entry.Value->GetSelf(true);
                // A further parameter means that the path goes on, so it is put on the stack.
                // Anything else ends the path and is resolved below.
                if (auto* deeper = dynamic_cast<AssetMapping::Parameter*>(child.get())) {
                    walk.emplace_back(deeper, next);
                    continue;
                }
                next.Add("ObjectType", row.objectType);
                // The name is found with a full query, not read from the leaf, so the test uses
                // the same lookup as AssetName.
                const std::string name = ContentMapping().Query(next).value_or("");
                if (name == "building_unknown") continue;  // the mapping's fallback for unknown types
                ++assets;
                engine::SceneObject* model = town->Template(name);
                ASSERT_NE(model, nullptr) << name;
                EXPECT_TRUE(row.fits(*model)) << name;
            }
        }
        // An empty branch, or one that gives nothing but the fallback, would otherwise pass
        // without checking a single template.
        EXPECT_GT(assets, 0);
    }
    // The background levels of one to three junctions and the next level after each.
    for (const char* level : {"01", "02", "03", "04"}) {
        MapManager::ParameterMap query;
        query.Add("ObjectType", "background");
        query.Add("Level", level);
        EXPECT_EQ(ContentMapping().Query(query).value_or(""), std::string("prefab_background_level") + level);
    }
}

// Each junction's light, placed at the junction, stops the horizontal road's cars at a node of
// every lane standing where the light's stop is (so both the scene's splines and the light's
// template agree), and the traffic's templates carry their components.
TEST_F(MapContentTownTest, TheScenesRoadsMeetEveryJunctionsLightAtASplineNode) {
    // The roads are gathered from all roots, including those that are switched off.
    std::vector<RoadControllerMap*> roads;
    for (engine::SceneObject* root : roots)
        for (RoadControllerMap* road : root->GetComponentsInChildren<RoadControllerMap>(true)) roads.push_back(road);
    ASSERT_EQ(roads.size(), 2u);
    engine::SceneObject* lightsTemplate = town->Template(MapManager::TrafficLightsAsset);
    ASSERT_NE(lightsTemplate, nullptr);
    auto* lights = lightsTemplate->GetComponent<MapJunctionTrafficLights>();
    ASSERT_NE(lights, nullptr);
    ASSERT_NE(lights->flowingTrafficRouteLight.get(), nullptr);
    ASSERT_NE(lights->workingLights.get(), nullptr);
    ASSERT_NE(lights->damagedLights.get(), nullptr);
    // Read from the template, so it is an offset from the light's own root. Added to a junction's
    // position it gives the stop of a light placed there.
    const sys::Vector3 stop = lights->flowingTrafficRouteLight->transform().localPosition();
    // Fills the map's list of junctions, which the loop below goes through.
    town->CollectScene(roots);
    for (RoadControllerMap* road : roads) {
        ASSERT_EQ(road->laneControllers.size(), 2u);
        for (const auto& lane : road->laneControllers) {
            ASSERT_NE(lane->VehicleRoute(), nullptr);
            // The route has to be initialised before its length and positions are read.
            lane->VehicleRoute()->Initialise();
            EXPECT_GT(lane->VehicleRoute()->RouteLength(), 0.0f);
            EXPECT_EQ(lane->RoadId(), road->RoadId());
            // The stops are compared on the central horizontal road only. The lanes of the other
            // road are checked for a length and a matching id.
            if (road->RoadId() != RoadManagerMap::RoadId::HorizontalCenter) continue;
            for (const auto& junction : town->JunctionLocatorList()) {
                const sys::Vector3 at = junction->transform().position() + stop;
                // Turns the stop into a fraction of the route and then back into a position. The x
                // returned must agree to within 0.001, so cars halt level with the light. Only x
                // is compared, which leaves each lane free to run at its own z.
                const float time = lane->VehicleRoute()->GetPositionAsFractionOnRoute(at);
                EXPECT_NEAR(lane->VehicleRoute()->GetPositionOnRoute(time).x, at.x, 1e-3f) << junction->JunctionId();
            }
        }
    }
    engine::SceneObject* car = town->Template("MapVehicle");
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->GetComponent<VehicleMap>(), nullptr);
    EXPECT_NE(town->Template(MapWaitingTrafficController::HonkingAsset), nullptr);
}

}  // namespace
}  // namespace Fennmoor::MapContentTests
