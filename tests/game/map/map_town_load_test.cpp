// The junction and plot model built from the scene's markers, the scenery near plots, the
// traffic-light objects, and the town's start-up against a recording asset loader: which assets
// each profile asks for, and what stands where once loading completes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "tests/game/map/map_town_fixture.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor::MapTownTests {
namespace {

// Used where a junction has to come out complete: the four ids fill slots 0 to 3 of its plot list,
// so a lookup of any of them finds a locator and no slot is left empty.
const std::vector<int> kAllPlots{0, 1, 2, 3};

// Artwork levels [0, 0, 1] for every building.
class LoadingMap : public engine::ComponentT<LoadingMap, TownMap> {
protected:
    // Each call hands out a new record, so a caller cannot alter what the next one sees. The
    // lookup test puts a house at level 2, the index of the only nonzero entry, and expects
    // level02 in the asset name.
    std::shared_ptr<DataStorageBuilding> BuildingData(const std::string& type) const override {
        auto record = std::make_shared<DataStorageBuilding>();
        record->id = type;
        record->artworkLevel = {0, 0, 1};
        return record;
    }
};

class MapTownLoadTest : public TownTest {
protected:
    // The whole name has to match, and the list runs from the last time it was cleared. A test
    // that loads twice on the same map must clear it in between, or an earlier request would
    // answer for a later one.
    bool Asked(const std::string& name) const {
        return std::find(map->requested.begin(), map->requested.end(), name) != map->requested.end();
    }
    // The scene's markers, every asset, then the completion, in the framework's order.
    void Load(const std::vector<engine::SceneObject*>& roots) {
        // The profile and the event fields have to be in place before this call, because the names
        // that are asked for depend on them.
        map->LoadTownAssets(nullptr);
        map->CollectScene(roots);
        map->CompleteLoading();
    }
};

TEST_F(MapTownLoadTest, TheLocatorsBuildTheModelOrFailWithTheirError) {
    struct Case {
        const char* name;
        std::vector<PlotSpec> junctions;
        std::vector<int> eventPlots;
        std::string error;  // empty: valid
    };
    // Each faulty case breaks one rule. Plot 2 is repeated inside junction id 4, and the message
    // calls that junction 5, so it counts junctions from one while the plot keeps its own id. In
    // the gap case ids 0, 1 and 3 leave out 2, and the text names the id that is absent.
    const Case cases[] = {
        {"valid", {{0, kAllPlots}, {1, {0, 3}}}, {1}, ""},
        {"duplicate plot", {{0, kAllPlots}, {1, kAllPlots}, {2, kAllPlots}, {3, kAllPlots}, {4, {0, 2, 2}}}, {1},
         "Two buildings inside junction 5 exist with the same ID (2)"},
        {"gap", {{0, kAllPlots}, {1, kAllPlots}, {3, kAllPlots}}, {1}, "The map scene has no junction with the ID 2"},
        {"two event junctions", {{0, kAllPlots}}, {1, 1}, "COMPUTER SAYS NO: There can only be one Event Junction"},
        {"two event plots", {{0, kAllPlots}}, {2}, "COMPUTER SAYS NO: There can only be one Event Building"},
        {"no junctions", {}, {1}, "The map scene has no junction locator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map for each case, so none starts with locators that an earlier case collected.
        auto* fresh = engine::SceneObject::Create(c.name)->AddComponent<TownMap>();
        const auto roots = BuildMarkers(c.junctions, c.eventPlots);
        if (!c.error.empty()) {
            // The text matters as well as the type, so the error is caught by hand and compared.
            // The failure inside the block covers the case where nothing is thrown.
            try {
                fresh->CollectJunctionAndBuildingLocators(roots);
                ADD_FAILURE() << "no error";
            } catch (const sys::InvalidOperationException& error) {
                EXPECT_EQ(std::string(error.what()), c.error);
            }
            // A failed collection must not leave a list that reads as populated, or later code
            // would work on half a model.
            EXPECT_FALSE(fresh->JunctionListPopulated());
            continue;
        }
        // Only the first case has an empty error, so the fixed ids and sizes below belong to it:
        // junction 0 with all four plots and junction 1 with plots 0 and 3.
        fresh->CollectJunctionAndBuildingLocators(roots);
        ASSERT_TRUE(fresh->JunctionListPopulated());
        ASSERT_EQ(fresh->JunctionLocatorList().size(), 2u);
        EXPECT_EQ(fresh->JunctionLocatorList()[1]->JunctionId(), 1);
        // Plot ids 0 and 3 give four slots with two empty.
        const auto& plots = fresh->JunctionLocatorList()[1]->buildingLocators;
        ASSERT_EQ(plots.size(), 4u);
        EXPECT_TRUE(plots[0] && !plots[1] && !plots[2] && plots[3]);
        // The link runs both ways: a plot found through its junction must point back to that same
        // junction.
        EXPECT_EQ(plots[3]->junctionLocator.get(), fresh->JunctionLocatorList()[1].get());
        EXPECT_EQ(fresh->GetBuildingLocator(0, 2)->BuildingId(), 2);
        // An empty slot answers with null instead of an error, so callers have to check the
        // result.
        EXPECT_EQ(fresh->GetBuildingLocator(1, 1), nullptr);
        ASSERT_NE(fresh->EventPlot(), nullptr);
        EXPECT_NE(fresh->EventJunction(), nullptr);
    }
    // A repeated junction id is the dictionary's duplicate-key error.
    auto* fresh = engine::SceneObject::Create("duplicate")->AddComponent<TownMap>();
    EXPECT_THROW(fresh->CollectJunctionAndBuildingLocators(BuildMarkers({{0, kAllPlots}, {0, kAllPlots}})), sys::ArgumentException);
}

TEST_F(MapTownLoadTest, SceneryNearAPlotsModelIsHiddenUpToTwentyFiveUnitsButNeverAtTheOrigin) {
    map->profile = TownProfile(1);
    auto roots = BuildMarkers({{0, {0}}});
    // The only plot's model stands at (10, 0, 10), so the origin lies within 25 units of it.
    roots[0]->transform().GetChild(0)->SetLocalPosition({10.0f, 0.0f, 10.0f});
    Load(roots);
    engine::SceneObject* background = map->Background();
    ASSERT_NE(background, nullptr);
    engine::Transform* scenery = background->transform().GetChild(0);
    // The range is measured per axis. The first object is 25 away in x and 25 in z, about 35 in a
    // straight line, and is still hidden. At 35.01 the x distance alone is 25.01, so that object
    // stays although its z matches the model's. The object at the origin is only 10 away on each
    // axis, yet it stays visible.
    const std::tuple<const char*, sys::Vector3, bool> cases[] = {
        {"at 25 in x and z", {35.0f, 3.0f, 35.0f}, false},
        {"at -25 in x", {-15.0f, 0.0f, 10.0f}, false},
        {"just beyond", {35.01f, 0.0f, 10.0f}, true},
        {"at the origin", {0.0f, 0.0f, 0.0f}, true},
        {"far away", {500.0f, 0.0f, 500.0f}, true},
    };
    std::vector<engine::SceneObject*> objects;
    for (const auto& [name, position, visible] : cases) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->transform().SetParent(scenery, false);
        // The position is set after the parent, in world space, so the scenery root's own
        // placement cannot shift the distances in the table.
        object->transform().SetPosition(position);
        objects.push_back(object);
    }
    // The objects were added after loading had completed, so the hiding has to be run again for
    // them.
    map->DisableDebris();
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->activeSelf(), std::get<2>(cases[i])) << std::get<0>(cases[i]);
    // A background without a "SceneryObjects" root has nothing to hide.
    scenery->sceneObject().SetTag("Untagged");
    EXPECT_NO_THROW(map->DisableDebris());
}

TEST_F(MapTownLoadTest, EachUnlockedJunctionGetsOneTrafficLightObjectInIdOrder) {
    map->profile = TownProfile(3);
    Load(BuildMarkers({{0, kAllPlots}, {1, kAllPlots}, {2, kAllPlots}, {3, kAllPlots}}));
    // The scene has four junctions but the profile unlocks three, so junction 3 gets no light yet.
    EXPECT_EQ(map->lightsCreated, (std::vector<int>{0, 1, 2}));
    // Unlocking a junction is a matter of adding it to the profile. The first call after that must
    // create the one light that is lacking, and the second must create nothing, so 3 appears once
    // in the list.
    map->profile->JunctionList->push_back(std::make_shared<Profile::Junction>(3));
    map->SetupTrafficLights();
    map->SetupTrafficLights();
    EXPECT_EQ(map->lightsCreated, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(map->TrafficLights().size(), 4u);
    const sys::Vector3 at = map->TrafficLights()[3]->transform().position();
    EXPECT_NEAR(at.x, 300.0f, 1e-4);
    EXPECT_TRUE(map->TrafficLights()[3]->activeSelf());
}

TEST_F(MapTownLoadTest, TheEventBuildingAssetFollowsTheVisitTheEventAndTheCityLevel) {
    struct Case {
        const char* name;
        bool visiting;
        std::optional<std::string> eventId;
        bool eventData;
        int cityLevel;
        std::string building;  // empty: none asked for
        bool roads;
    };
    // Each "empty event" row fails one condition while the others hold. With the unlock level at
    // 3, city level 2 is too low and city level 3 is already enough. In the visited town every
    // event condition is met, yet not even the empty event building is asked for.
    const Case cases[] = {
        {"visited town", true, "spring", true, 9, "", false},
        {"below the unlock level", false, "spring", true, 2, "prefab_building_emptyevent", false},
        {"no event", false, std::nullopt, true, 9, "prefab_building_emptyevent", false},
        {"event data missing", false, "spring", false, 9, "prefab_building_emptyevent", false},
        {"event shown", false, "spring", true, 3, "ObjectType=event;Level=level01;EventId=spring", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same map serves all the cases, so the names from the previous load have to go first.
        map->requested.clear();
        map->profile = TownProfile(1, c.cityLevel);
        map->visiting = c.visiting;
        map->eventId = c.eventId;
        map->eventData = c.eventData;
        map->unlockLevel = 3;
        map->LoadTownAssets(nullptr);
        // Searching for part of a name catches the empty building and the real one alike, which is
        // what the visited town needs: neither may be asked for.
        const bool anyEvent = std::any_of(map->requested.begin(), map->requested.end(), [](const std::string& name) {
            return name.find("event") != std::string::npos;
        });
        if (c.building.empty()) EXPECT_FALSE(anyEvent);
        else EXPECT_TRUE(Asked(c.building));
        // The roads come only with a real event building, not with the empty one that takes its
        // place.
        EXPECT_EQ(Asked(MapManager::EventRoadsAsset), c.roads);
    }
}

TEST_F(MapTownLoadTest, TheBackgroundAndBuildingAssetsAreLookedUpByLevel) {
    auto* loading = Restart<LoadingMap>();
    loading->profile = TownProfile(3);
    loading->profile->BuildingList->push_back(std::make_shared<Profile::Building>("house", 0, 1, 0));
    loading->profile->BuildingList->back()->level = 2;
    loading->LoadTownAssets(nullptr);
    // This searches the asked list, not the requested list that Asked goes through.
    auto has = [&](const std::string& text) {
        return std::find(loading->asked.begin(), loading->asked.end(), text) != loading->asked.end();
    };
    EXPECT_TRUE(has("ObjectType=background;Level=03"));
    EXPECT_TRUE(has("ObjectType=building;Level=level02;Building=house"));
    // With true as the second argument the background is the next one up: the same profile that
    // gave Level=03 now gives Level=04.
    loading->LoadBackground(nullptr, true, nullptr);
    EXPECT_TRUE(has("ObjectType=background;Level=04"));

    // From here on the lookup for this house fails. For a building that is an exception carrying
    // its type and level, while an unmapped decoration is only logged, as a later test checks.
    loading->unmapped.insert("ObjectType=building;Level=level02;Building=house");
    try {
        loading->LoadBuildingAsset(loading->profile->BuildingList->back(), nullptr, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const sys::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.what()), "Asset mapping for building house level 2 could not be found");
    }
}

TEST_F(MapTownLoadTest, ALoadedTownStandsOnItsPlotsWithEmptyPlotsTheEventBuildingAndItsGrid) {
    // Two of the three junctions in the scene are unlocked, so junction 2 shows what a locked one
    // looks like after loading.
    map->profile = TownProfile(2, 5);
    map->eventId = "spring";
    map->profile->BuildingList->push_back(std::make_shared<Profile::Building>("house", 1, 2, 0));
    map->profile->DecorationList->push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(15, 1, true), "bench"));
    // The decoration manager has its own profile pointer. Both must refer to the same profile, or
    // the bench would not be on the list it places from.
    decorations->profile = map->profile;
    Load(BuildMarkers({{0, kAllPlots}, {1, kAllPlots}, {2, kAllPlots}}));
    EXPECT_TRUE(map->LoadingComplete());
    ASSERT_NE(map->Camera(), nullptr);
    for (int j = 0; j < 3; ++j) {
        for (int plot = 0; plot < 4; ++plot) {
            SCOPED_TRACE(std::to_string(j) + "/" + std::to_string(plot));
            MapBuilding* model = map->GetBuildingLocator(j, plot)->mapBuilding.get();
            // A locked junction still has its plot locators, but they hold no model at all, not
            // even an empty plot.
            if (j == 2) {  // locked
                EXPECT_EQ(model, nullptr);
                continue;
            }
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->Location(), plot);
            EXPECT_TRUE(model->sceneObject().activeSelf());
            EXPECT_EQ(model->transform().parent(), &map->GetBuildingLocator(j, plot)->transform());
            // The house was stored for junction 1, plot 2. Of the eight unlocked plots that one
            // alone carries a profile building, and the other seven hold empty plot models.
            EXPECT_EQ(model->profileBuilding != nullptr, j == 1 && plot == 2);
        }
    }
    ASSERT_NE(map->EventBuilding(), nullptr);
    EXPECT_EQ(map->EventBuilding()->transform().parent(), &map->EventPlot()->transform());
    EXPECT_EQ(map->TrafficLights().size(), 2u);
    // The grid of both unlocked junctions, the decoration placed and occupying its cell.
    EXPECT_EQ(decorations->Coordinates().Count(), 2 * 196);
    ASSERT_TRUE(decorations->loadedDecorationMap);
    EXPECT_EQ(decorations->loadedDecorationMap->Count(), 1);
    // A cell under a decoration stops being valid, which is how the grid records that it is taken.
    EXPECT_FALSE(decorations->Cell(15, 1)->valid);
    EXPECT_TRUE(map->FailedAssets().empty());
}

TEST_F(MapTownLoadTest, AFailedLoadIsReportedByNameAndLoadingStillCompletes) {
    const std::string house = "ObjectType=building;Level=level01;Building=house";
    // The flag tells whether plot 1 ends up with an empty plot model. That happens only when the
    // house itself fails; without the camera or the grid piece the house still stands there.
    const std::tuple<std::string, bool> cases[] = {{house, true}, {MapManager::CameraAsset, false}, {MapManager::GridPieceAsset, false}};
    for (const auto& [failing, emptyPlotModel] : cases) {
        SCOPED_TRACE(failing);
        auto* fresh = Restart<TownMap>();
        fresh->profile = TownProfile(1);
        fresh->profile->BuildingList->push_back(std::make_shared<Profile::Building>("house", 0, 1, 0));
        // The failure has to be arranged before the assets are asked for, since the request is
        // where it takes effect.
        fresh->failing.insert(failing);
        decorations->profile = fresh->profile;
        // The capture lives for one pass of the loop, so a message from an earlier case cannot
        // satisfy the check.
        test_support::LogCapture log;
        fresh->LoadTownAssets(nullptr);
        fresh->CollectScene(BuildMarkers({{0, kAllPlots}}));
        fresh->CompleteLoading();
        EXPECT_TRUE(fresh->LoadingComplete());
        // Comparing the whole list shows that the failing asset is entered once and that it takes
        // no other asset down with it.
        EXPECT_EQ(fresh->FailedAssets(), std::vector<std::string>{failing});
        EXPECT_TRUE(log.Contains("The asset " + failing + " could not be loaded"));
        MapBuilding* onPlot = fresh->GetBuildingLocator(0, 1)->mapBuilding.get();
        ASSERT_NE(onPlot, nullptr);
        EXPECT_EQ(onPlot->profileBuilding == nullptr, emptyPlotModel);
        EXPECT_EQ(fresh->Camera() == nullptr, failing == MapManager::CameraAsset);
    }
}

TEST_F(MapTownLoadTest, AnUnmappedDecorationIsReportedAndTheRestOfTheTownLoads) {
    // One profile is shared by the map and the decoration manager, so the decorations added below
    // reach both.
    map->profile = decorations->profile = TownProfile(1);
    map->profile->DecorationList->push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(1, 1, true), "gnome"));
    map->profile->DecorationList->push_back(std::make_shared<Profile::Decoration>(Profile::Coordinate(2, 1, true), "bench"));
    map->unmapped.insert("ObjectType=deco;Decoration=gnome");
    test_support::LogCapture log;
    Load(BuildMarkers({{0, kAllPlots}}));
    EXPECT_TRUE(log.Contains("Asset mapping for decoration gnome could not be found"));
    EXPECT_TRUE(map->LoadingComplete());
    ASSERT_TRUE(decorations->loadedDecorationMap);
    // Only the bench is counted. The gnome comes first in the list, so this also shows that the
    // loop goes on after a decoration it cannot map.
    EXPECT_EQ(decorations->loadedDecorationMap->Count(), 1);
}

TEST_F(MapTownLoadTest, TheSceneRootGivesItsMaterialsTheRunningEventsTextures) {
    // Event running, event ended, no event.
    const std::tuple<const char*, std::optional<std::string>, std::int64_t, bool> cases[] = {
        {"running", "spring", 99, true}, {"ended", "spring", 100, false}, {"no event", std::nullopt, 0, false}};
    for (const auto& [name, eventId, now, loads] : cases) {
        SCOPED_TRACE(name);
        // Restart also points the fixture's map at the new object, so the settings below and Load
        // act on that one.
        Restart<TownMap>();
        map->profile = TownProfile(1);
        map->eventId = eventId;
        // The end time is exclusive: with the end at 100 the event still runs at 99 and is over at
        // 100.
        map->now = now;
        map->eventEnd = 100;
        auto roots = BuildMarkers({{0, kAllPlots}});
        auto* root = roots.back()->GetComponent<MapSceneRoot>();
        ASSERT_NE(root, nullptr);
        auto flag = std::make_shared<engine::ui::Material>("flag");
        auto banner = std::make_shared<engine::ui::Material>("banner");
        // A known starting texture makes it visible whether loading replaced it or left it alone.
        flag->SetMainTexture("template");
        banner->SetMainTexture("template");
        // The name beside each material becomes the Decoration part of its texture's asset name,
        // and the textures are requested in the order of this list.
        root->materialPointer = {{flag, "flag"}, {banner, "banner"}};
        Load(roots);
        if (!loads) {
            EXPECT_TRUE(map->textures.empty());
            EXPECT_EQ(flag->mainTexture(), "template");
            continue;
        }
        const std::vector<std::string> expected{"Category=textures;ObjectType=decoration;Event=spring;Decoration=flag",
                                                "Category=textures;ObjectType=decoration;Event=spring;Decoration=banner"};
        EXPECT_EQ(map->textures, expected);
        EXPECT_EQ(flag->mainTexture(), expected[0]);
        EXPECT_EQ(banner->mainTexture(), expected[1]);
        // The root keeps the texture it loaded last, which is the banner's because the banner
        // comes second.
        EXPECT_EQ(root->eventTexture, expected[1]);
    }
}

TEST_F(MapTownLoadTest, AResumeIsAnnouncedOneFrameLaterAndAPauseDoesNothing) {
    int announced = 0;
    decorations->Listen<NotificationReturnToMapFromApplicationPause>(
        decorations, [&](const NotificationReturnToMapFromApplicationPause&) { ++announced; });
    map->OnPause(true);
    // Several frames pass, so an announcement that was merely delayed would still be noticed.
    Step(3);
    EXPECT_EQ(announced, 0);
    map->OnPause(false);
    EXPECT_EQ(announced, 0);
    // More frames than the one that is needed: the count must reach 1 and then stay there.
    Step(3);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(map->PauseTime(), 0);  // the shared restart's bookkeeping stays off
}

std::string Content(const std::string& relative) {
    return engine::files::ReadAllText(std::filesystem::path(fm_support::SourceDir()) / "content" / relative);
}

TEST_F(MapTownLoadTest, TheContentMapSceneAndCameraTemplateLoad) {
    const std::string sceneFile = "scenes/MapAssets.scene.json";
    auto roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(Content(sceneFile), sceneFile),
                                            engine::Runtime::Current().ActiveScene());
    map->profile = TownProfile(2);
    map->CollectScene(roots);
    // All three junctions of the scene get a locator although the profile unlocks two, because
    // locked junctions are collected too.
    ASSERT_EQ(map->JunctionLocatorList().size(), 3u);
    for (const auto& junction : map->JunctionLocatorList()) EXPECT_EQ(junction->buildingLocators.size(), 4u);
    EXPECT_NE(map->EventPlot(), nullptr);

    const std::string cameraFile = "templates/prefab_map_camera.template.json";
    auto templates = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(Content(cameraFile), cameraFile));
    ASSERT_EQ(templates.size(), 1u);
    // A template is only the pattern, so the checks run on an instance made from it.
    auto* camera = engine::Instantiate(templates[0])->GetComponent<MapCamera>();
    ASSERT_NE(camera, nullptr);
    // These references are stored in the template, and the lines below go through them, so a
    // broken one has to end the test here.
    ASSERT_TRUE(camera->rotationTransform && camera->tiltTransform && camera->zoomTransform && camera->mapCamera);
    EXPECT_NEAR(camera->CurrentZoom(), 120.0f, 1e-4);
    // The template's pose lies inside every operation's inner range, so nothing pulls it at rest.
    EXPECT_FALSE(camera->tiltOperation.IsOutsideOfInnerLimits(camera->tiltTransform->localRotation().eulerAngles().x));
    EXPECT_FALSE(camera->zoomOperation.IsOutsideOfInnerLimits(camera->zoomTransform->localPosition().z));
    EXPECT_FALSE(camera->rotationOperation.IsOutsideOfInnerLimits(0.0f));
    // The mask has bit 8 alone set, so the camera's plane test looks at layer 8 and no other.
    EXPECT_EQ(camera->planeLayerMask, 1 << 8);
    // One glide target per junction of the scene; a junction past the list glides nowhere.
    auto* interpolator = camera->GetComponent<MapCameraInterpolator>();
    ASSERT_NE(interpolator, nullptr);
    // This camera was instantiated by hand and not by the map's own loading, so it is handed to
    // the map before its interpolator is used.
    map->RegisterManagedBehaviour(camera);
    // Three junctions have the ids 0 to 2, so 3 is the first one past the end. It is tried before
    // the valid target, while no glide is running that could hide a wrong start.
    EXPECT_FALSE(interpolator->SetTarget(3, nullptr));
    EXPECT_FALSE(camera->Gliding());
    EXPECT_TRUE(interpolator->SetTarget(2, nullptr));
    ASSERT_TRUE(camera->Gliding());
    EXPECT_NEAR(camera->interpolationTarget->position.x, 200.2f, 1e-3);
}

TEST_F(MapTownLoadTest, TheNewCameraTakesTheStoredTransform) {
    test_support::TempFolder folder;
    // The store is declared after the folder and so is destroyed before it, which means the folder
    // outlives the store that uses it.
    engine::ScopedPreferenceStore prefs{std::make_shared<engine::PreferenceStore>(folder.path())};
    // The text has to be stored before Load, where the camera is created. The quaternion holds the
    // sine and cosine of 22.5 degrees, a turn of 45 degrees about y, and a local z of -140 reads
    // back as a zoom of 140.
    engine::Preferences::SetString(MapCamera::StoredTransformKey,
                                   R"({"rotateLocalPosition":{"x":12,"y":0,"z":-7},"zoomLocalPosition":{"x":0,"y":0,"z":-140},)"
                                   R"("localRotation":{"x":0,"y":0.38268343,"z":0,"w":0.9238795}})");
    map->profile = TownProfile(1);
    Load(BuildMarkers({{0, kAllPlots}}));
    MapCamera* camera = map->Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->rotationTransform->localPosition().x, 12.0f, 1e-4);
    EXPECT_NEAR(camera->CurrentZoom(), 140.0f, 1e-4);
    EXPECT_NEAR(camera->rotationTransform->localRotation().eulerAngles().y, 45.0f, 1e-2);
}

}  // namespace
}  // namespace Fennmoor::MapTownTests
