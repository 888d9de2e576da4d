/*
 * Runs the real map and decoration managers with their outside answers taken from public fields,
 * so a test scripts the town by setting fields and reads back what was asked or sent. The
 * initialiser acquires both managers and links them to each other, which must happen before either
 * needs the other. BuildMarkers supplies the scene roots for the map to collect. From then on each
 * asset request is logged, turned into an object by Make and delivered within the same call, so
 * loading needs no waiting unless a subclass defers it.
 */
#pragma once
// The town under test: a map manager whose asset loads, asset names and session answers are
// recorded and scripted, a decoration manager whose profile and commands are the test's, and the
// map scene's markers built in code (junctions of four plots, the event junction, the scene root).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/map/DecorationManager.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/MapSceneRoot.hpp"
#include "tests/framework/core/execution/test_support.hpp"

namespace Fennmoor::MapTownTests {

// Creates junctions with the ids 0 to junctions - 1; JunctionUnlocked compares an id with their
// number and so depends on there being no gaps. The three lists are created even when they stay
// empty. A city level of 0 adds no currency entry at all.
inline std::shared_ptr<Profile> TownProfile(int junctions, int cityLevel = 0) {
    auto profile = std::make_shared<Profile>();
    profile->JunctionList = NewRecordList<Profile::Junction>();
    profile->BuildingList = NewRecordList<Profile::Building>();
    profile->DecorationList = NewRecordList<Profile::Decoration>();
    for (int j = 0; j < junctions; ++j) profile->JunctionList->push_back(std::make_shared<Profile::Junction>(j));
    if (cityLevel > 0) profile->AddCurrency(Profile::CityLevelCurrency, cityLevel);
    return profile;
}

// Footprints: "bench" 1, "fountain" 2, "statue" 3; the content's "oak_sapling" 1.
class TownDecorations : public engine::ComponentT<TownDecorations, DecorationManager> {
public:
    std::shared_ptr<DataStorageDecoration> GetDecorationData(const std::string& id) const override {
        // Size 0 marks an unknown id and leads to the null result below. A new decoration used in
        // a test must be added here or it is treated as having no data.
        const int size = id == "bench" || id == "oak_sapling" ? 1 : id == "fountain" ? 2 : id == "statue" ? 3 : 0;
        if (size == 0) return nullptr;
        auto record = std::make_shared<DataStorageDecoration>();
        record->id = id;
        record->gridSize = size;
        return record;
    }
    int GetBuildingWidth(const Profile::Building& building) const override {
        // With buildingSize set, a test decides the footprint, width first and length second;
        // while it is empty the real manager works it out.
        return buildingSize ? buildingSize(building).first : DecorationManager::GetBuildingWidth(building);
    }
    int GetBuildingLength(const Profile::Building& building) const override {
        return buildingSize ? buildingSize(building).second : DecorationManager::GetBuildingLength(building);
    }

    std::shared_ptr<Profile> profile;
    bool visiting = false;
    std::function<std::pair<int, int>(const Profile::Building&)> buildingSize;
    // Copies and not pointers, so an entry keeps the state the decoration had when the command was
    // sent, even if it is moved again later.
    std::vector<Profile::Decoration> moves;
    // Runs parallel to moves: entry i holds the coordinates passed with move i.
    std::vector<std::pair<int, int>> moveFrom;
    std::vector<std::vector<Profile::Coordinate>> demolitions;
    std::vector<bool> scrolls;
    MapManager* map = nullptr;

protected:
    MapManager* Map() const override { return map; }
    std::shared_ptr<Profile> PlayerProfile() const override { return profile; }
    bool Visiting() const override { return visiting; }
    void SendMoveDecoration(const std::shared_ptr<Profile::Decoration>& decoration, int x, int y) override {
        moves.push_back(*decoration);
        moveFrom.emplace_back(x, y);
    }
    // The commands are only logged. Nothing answers them or changes the profile on their behalf.
    void SendDemolishDecorations(const std::vector<Profile::Coordinate>& decorations) override { demolitions.push_back(decorations); }
    void ScrollAllowed(bool allowed) override { scrolls.push_back(allowed); }
};

// Asset names are the parameters as text ("ObjectType=building;Level=level02;Building=house");
// every requested asset arrives at once as a new object with the component its kind needs.
class TownMap : public engine::ComponentT<TownMap, MapManager> {
public:
    // The HUD's level-up tests hold the unlock animation's load open.
    using MapManager::junctionAnimationLoading;
    // Joins the entries in the map's own order. Make and SessionMap recognise an asset by how its
    // name begins, so ObjectType has to come first.
    static std::string Text(const ParameterMap& parameters) {
        std::string out;
        for (const auto& entry : parameters) out += (out.empty() ? "" : ";") + entry.Key + "=" + entry.Value;
        return out;
    }
    std::string AssetName(const ParameterMap& parameters) const override {
        const std::string text = Text(parameters);
        // Logged before the unmapped check, so a test can also see questions that were answered
        // with an empty name.
        asked.push_back(text);
        return unmapped.count(text) ? std::string() : text;
    }
    // The arrival runs before this call returns, so the caller has to be ready for it before
    // making the request.
    void RequestAsset(const std::string& name, bool clone, const std::shared_ptr<Quorvale::IAssetHandle>&, AssetArrival arrival,
                      std::function<void()> finaliseAction) override {
        requested.push_back(name);
        // A set, so repeated copies of one asset appear once here, while requested keeps each
        // request in order.
        if (clone) cloned.insert(name);
        // A failing name is reported and then dropped: neither the arrival nor the finalise action
        // runs.
        if (failing.count(name)) {
            ReportAssetFailure(name);
            return;
        }
        if (arrival) arrival(Make(name));
        if (finaliseAction) finaliseAction();
    }

    engine::SceneObject* Make(const std::string& name) {
        // A name that matches no branch still gives a plain object, so an unexpected request shows
        // up as a missing component and not as a null object.
        engine::SceneObject* object = engine::SceneObject::Create(name);
        if (name == CameraAsset) {
            auto* camera = object->AddComponent<MapCamera>();
            auto* tilt = engine::SceneObject::Create("tilt");
            auto* zoom = engine::SceneObject::Create("zoom");
            // The camera needs a chain of three: the asset itself turns, its child tilts by 50
            // degrees, and the grandchild sits 100 units back along the tilted axis. Parenting
            // them differently would mix up the three movements.
            tilt->transform().SetParent(&object->transform(), false);
            zoom->transform().SetParent(&tilt->transform(), false);
            tilt->transform().SetLocalRotation(sys::Quaternion::Euler(50.0f, 0.0f, 0.0f));
            zoom->transform().SetLocalPosition({0.0f, 0.0f, -100.0f});
            camera->rotationTransform = &object->transform();
            camera->tiltTransform = &tilt->transform();
            camera->zoomTransform = &zoom->transform();
        } else if (name.rfind("ObjectType=building", 0) == 0 || name == EmptyBuildingAsset) {
            object->AddComponent<MapBuilding>();
        } else if (name.rfind("ObjectType=event", 0) == 0 || name == EmptyEventBuildingAsset) {
            object->AddComponent<MapEventBuilding>();
        } else if (name.rfind("ObjectType=deco;", 0) == 0) {
            // The semicolon ends the type, so a longer type that merely begins with "deco" is not
            // taken for a decoration.
            object->AddComponent<MapDecoration>();
        } else if (name.rfind("ObjectType=background", 0) == 0) {
            engine::SceneObject* scenery = engine::SceneObject::Create("scenery");
            // The map finds scenery by its tag, on a child of the background and not on the
            // background itself.
            scenery->SetTag(SceneryTag);
            scenery->transform().SetParent(&object->transform(), false);
        }
        return object;
    }

    // While it is null, JunctionUnlocked answers false for each junction.
    std::shared_ptr<Profile> profile;
    bool visiting = false;
    std::optional<std::string> eventId;
    bool eventData = true;
    int unlockLevel = 0;
    // Names in this set get an empty asset name, while those in failing have a name but do not
    // load.
    std::set<std::string> unmapped;
    std::set<std::string> failing;
    // The names requested as copies (the others are loaded as they are).
    std::set<std::string> cloned;
    mutable std::vector<std::string> asked;
    std::vector<std::string> requested;
    std::vector<int> lightsCreated;
    std::vector<std::string> textures;
    // Stands still until a test changes it, so timed behaviour does not depend on how long a test
    // takes.
    std::int64_t now = 0;
    std::int64_t eventEnd = 0;
    DecorationManager* decorations = nullptr;

    void LoadTexture(const std::string& name, std::function<void(const std::string&)> arrival) override {
        textures.push_back(name);
        // A failing texture is only logged: the arrival does not run and no failure is reported,
        // unlike for assets.
        if (!failing.count(name)) arrival(name);
    }
    std::int64_t SessionTime() const override { return now; }
    std::int64_t EventEndTime() const override { return eventEnd; }

protected:
    std::shared_ptr<Profile> TownProfile() const override { return profile; }
    bool Visiting() const override { return visiting; }
    bool JunctionUnlocked(int junctionId) const override {
        // With two junctions in the profile the ids 0 and 1 are unlocked and 2 is not. The answer
        // rests on the list's size, not on the ids stored in it.
        return profile && profile->JunctionList && junctionId < static_cast<int>(profile->JunctionList->size());
    }
    std::optional<std::string> CurrentEventId() const override { return eventId; }
    bool EventMetaDataLoaded() const override { return eventData; }
    int EventUnlockLevel() const override { return unlockLevel; }
    DecorationManager* Decorations() const override { return decorations; }
    void OnTrafficLightsCreated(int junctionId, engine::SceneObject&) override { lightsCreated.push_back(junctionId); }
    void HideLoadingScreen() override {}
};

template <class TMap>
class BasicTownInitialiser : public engine::ComponentT<BasicTownInitialiser<TMap>, Quorvale::Initialiser> {
public:
    TMap* map = nullptr;
    TownDecorations* decorations = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        // The base depends on TMap, so the member template is found only through this-> and the
        // word template.
        this->template AcquireManager<Quorvale::Timing::TimingManager>();
        map = this->template AcquireManager<TMap>();
        decorations = this->template AcquireManager<TownDecorations>();
        // Both directions are set, since each manager reads the other through its own pointer.
        map->decorations = decorations;
        decorations->map = map;
    }
};

// The plots are listed by number and may be incomplete, such as {1, {0, 3}} for a junction with
// two of its four plots.
struct PlotSpec {
    int junction;
    std::vector<int> plots;
};

// One root per junction at (100 j, 0, 0) with its plots, optionally event junctions (each with
// the given number of event plots) and the scene root.
inline std::vector<engine::SceneObject*> BuildMarkers(const std::vector<PlotSpec>& junctions, const std::vector<int>& eventPlots = {1},
                                                      bool sceneRoot = true) {
    std::vector<engine::SceneObject*> roots;
    for (const PlotSpec& spec : junctions) {
        engine::SceneObject* root = engine::SceneObject::Create("junction" + std::to_string(spec.junction));
        // Junction 2 stands at x = 200. Tests and the camera targets of the session fixture count
        // on this spacing of 100.
        root->transform().SetPosition({100.0f * static_cast<float>(spec.junction), 0.0f, 0.0f});
        root->AddComponent<JunctionLocator>()->id = spec.junction;
        for (int plot : spec.plots) {
            engine::SceneObject* marker = engine::SceneObject::Create("plot" + std::to_string(plot));
            marker->transform().SetParent(&root->transform(), false);
            // The plots go round the square: 0 at (-30, -30), 1 at (-30, 30), 2 at (30, 30) and 3
            // at (30, -30) in x and z. Plot 2 of junction 1 therefore stands at (130, 0, 30) in
            // the world.
            const float sx = plot == 2 || plot == 3 ? 1.0f : -1.0f;
            const float sz = plot == 1 || plot == 2 ? 1.0f : -1.0f;
            marker->transform().SetLocalPosition({30.0f * sx, 0.0f, 30.0f * sz});
            marker->AddComponent<BuildingLocator>()->buildingId = plot;
        }
        roots.push_back(root);
    }
    // One root per number: the default {1} gives one event junction with one plot, {} gives none,
    // and {1, 2} gives two at the same position with the same id.
    for (int count : eventPlots) {
        engine::SceneObject* root = engine::SceneObject::Create("eventJunction");
        root->transform().SetPosition({-100.0f, 0.0f, 0.0f});
        root->AddComponent<EventJunctionLocator>()->id = 10;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* marker = engine::SceneObject::Create("eventPlot");
            // Event plots get no position of their own and so lie on their junction's root.
            marker->transform().SetParent(&root->transform(), false);
            marker->AddComponent<EventBuildingLocator>();
        }
        roots.push_back(root);
    }
    if (sceneRoot) {
        engine::SceneObject* root = engine::SceneObject::Create("MapRoot");
        root->AddComponent<MapSceneRoot>();
        roots.push_back(root);
    }
    // Holds only the roots, in the order junctions, event junctions, scene root; plots are reached
    // as their children.
    return roots;
}

class TownTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        Start<TownMap>();
    }
    // A fresh frame loop with a new town of the map type.
    template <class TMap>
    TMap* Restart() {
        // Names the base class directly, because TownTest's own SetUp would start a TownMap first.
        // Pointers taken from the earlier town must not be used afterwards; map and decorations
        // are set anew.
        ExecutionTest::TearDown();
        ExecutionTest::SetUp();
        return Start<TMap>();
    }

    TownMap* map = nullptr;
    TownDecorations* decorations = nullptr;

private:
    template <class TMap>
    TMap* Start() {
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BasicTownInitialiser<TMap>>();
        // The initialiser's pointers are filled while this frame runs, so reading them earlier
        // would give null.
        Step();
        // Kept as a TownMap for the shared tests, so TMap has to derive from it; the return value
        // keeps the full type.
        map = initialiser->map;
        decorations = initialiser->decorations;
        return initialiser->map;
    }
};

}  // namespace Fennmoor::MapTownTests
