// The map scene's components on the fixture scene (content/scenes/MapFixture.scene.json) and the
// building model with its five clips (content/templates/prefab_building_house.template.json).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/components.hpp"
#include "engine/ui/renderer.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/map/BuildingHighlightAccessor.hpp"
#include "game/map/MapBuilding.hpp"
#include "game/map/MapDecoration.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapSceneRoot.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::MapTests {
namespace {

// Records what the components hand to the map.
class TapLog : public engine::ComponentT<TapLog, MapManager> {
public:
    void OnBuildingLocatorTouched(BuildingLocator* locator) override { taps.push_back("plot " + std::to_string(locator->BuildingId())); }
    // Notes two marks, the first for this touch and the second for the one before. "P-" is a
    // pressure touch with none before it, "-P" a plain touch that follows a pressure touch.
    void OnBuildingTouched(MapBuilding*, bool pressure, bool hadPressure) override {
        taps.push_back(std::string("building ") + (pressure ? "P" : "-") + (hadPressure ? "P" : "-"));
    }
    // The location is noted as it comes, so a tap that matched no highlight shows up as -1 instead
    // of being dropped.
    void OnBuildingHighlightTouched(BuildingHighlightAccessor*, int location) override {
        taps.push_back("highlight " + std::to_string(location));
    }
    std::vector<std::string> taps;
};

// Answers for the decoration data and records touches, so that MapDecoration can be tested without
// a loaded data sheet.
class Decorations : public engine::ComponentT<Decorations, DecorationManager> {
public:
    // Gives a new record on every call and never null, whatever the id.
    std::shared_ptr<DataStorageDecoration> GetDecorationData(const std::string& id) const override {
        auto record = std::make_shared<DataStorageDecoration>();
        record->id = id;
        // The size is the side of a square footprint: 2 gives the fountain 2 x 2 = 4 cells, and 0
        // gives any other decoration none.
        record->gridSize = id == "fountain" ? 2 : 0;
        return record;
    }
    void OnDecorationTouched(MapDecoration* decoration) override { touched.push_back(decoration->decorationId); }
    std::vector<std::string> touched;
};

class MapFixtureInitialiser : public engine::ComponentT<MapFixtureInitialiser, Quorvale::Initialiser> {
public:
    // These pointers do not own the managers. They stay null until OnInitialise has run, so the
    // fixture reads them only after its first Step.
    TapLog* map = nullptr;
    Decorations* decorations = nullptr;
    Quorvale::Timing::TimingManager* timing = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        // Kept so that the tests can count the running timers.
        timing = AcquireManager<Quorvale::Timing::TimingManager>();
        map = AcquireManager<TapLog>();
        decorations = AcquireManager<Decorations>();
    }
};

// Reads below the source directory, so the result does not depend on the directory the tests are
// started from.
std::string Content(const std::string& relative) {
    return engine::files::ReadAllText(std::filesystem::path(fm_support::SourceDir()) / "content" / relative);
}

class MapComponentsTest : public Quorvale::testing::ExecutionTest {
protected:
    // Builds the scene in stages: the managers first, then the fixture scene with its locators,
    // then one building model. Each stage needs the one before it, because the components are
    // registered with the map that the first Step provides.
    void SetUp() override {
        ExecutionTest::SetUp();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<MapFixtureInitialiser>();
        // Lets the initialiser acquire its managers. Without this frame the map pointer read next
        // would still be null.
        Step();
        map = initialiser->map;
        const std::string scene = "scenes/MapFixture.scene.json";
        roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(Content(scene), scene),
                                           engine::Runtime::Current().ActiveScene());
        // Building the scene does not register its locators with the test's map, so it is done
        // here by hand. The true argument includes objects that are switched off.
        for (auto* junction : roots[0]->GetComponentsInChildren<JunctionLocator>(true)) map->RegisterManagedBehaviour(junction);
        for (auto* plot : roots[0]->GetComponentsInChildren<BuildingLocator>(true)) map->RegisterManagedBehaviour(plot);
        const std::string model = "templates/prefab_building_house.template.json";
        auto templates = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(Content(model), model));
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // building.
        ASSERT_EQ(templates.size(), 1u);
        // The tests work on a copy, and the template itself stays unchanged.
        building = engine::Instantiate(templates[0])->GetComponent<MapBuilding>();
        ASSERT_NE(building, nullptr);
        map->RegisterManagedBehaviour(building);
        Step();
    }
    // Returns null for an unknown id, so a caller that is not sure of the id has to check the
    // result.
    JunctionLocator* Junction(int id) {
        for (auto* junction : roots[0]->GetComponentsInChildren<JunctionLocator>(true))
            if (junction->JunctionId() == id) return junction;
        return nullptr;
    }
    // Reads each object's own switch and not whether its parents are active, so the result shows
    // just what the component under test has set. Every reference in the list must be set.
    std::vector<bool> Active(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
        std::vector<bool> out;
        for (const auto& object : objects) out.push_back(object->activeSelf());
        return out;
    }

    MapFixtureInitialiser* initialiser = nullptr;
    TapLog* map = nullptr;
    std::vector<engine::SceneObject*> roots;
    MapBuilding* building = nullptr;
};

TEST_F(MapComponentsTest, EachAnimationTypePlaysItsClipAndAnyOtherTheEmptyName) {
    using Type = MapBuildingBase::AnimationType;
    // Besides the five named types, the rows cast 7 and -1 to the enum. Values outside it must end
    // in an empty clip name and play nothing.
    const std::tuple<Type, std::string> cases[] = {
        {Type::Build, "anim_building_built_bounce_in"},           {Type::MovedIn, "anim_building_moved_bounce_in"},
        {Type::MovedOut, "anim_building_moved_bounce_out"},       {Type::Selected, "anim_building_selected_bounce_loop"},
        {Type::Destroyed, "anim_building_destroyed_demolition"}, {static_cast<Type>(7), ""},
        {static_cast<Type>(-1), ""}};
    engine::Animation* animation = building->CurrentAnimationComponent();
    ASSERT_NE(animation, nullptr);
    for (const auto& [type, clip] : cases) {
        SCOPED_TRACE(clip);
        building->PlayAnimation(type);
        EXPECT_EQ(building->CurrentPlayingAnimation(), clip);
        EXPECT_EQ(animation->isPlaying(), !clip.empty());
        if (!clip.empty()) {
            EXPECT_TRUE(animation->IsPlaying(clip));
        }
        EXPECT_EQ(building->CompletionTimer(), nullptr);  // no completion, no timer
        // Each row must begin with nothing playing. Otherwise the Destroyed clip would still be
        // running when the row for 7 expects silence.
        animation->Stop();
    }
    // PlayAnimation was given no completion in any row, so no timer may have been left with the
    // timing manager.
    EXPECT_EQ(initialiser->timing->Count(), 0);
}

TEST_F(MapComponentsTest, ACompletionRunsOnceAfterTheClipsLengthInGameTime) {
    int runs = 0;
    building->PlayAnimation(MapBuildingBase::AnimationType::Destroyed, [&] { ++runs; });  // 1.5 s
    // The completion waits in a timer of the timing manager and not in the animation component.
    EXPECT_EQ(initialiser->timing->Count(), 1);
    engine::Time::SetTimeScale(0.0);
    Step(100);  // two real seconds, but game time stands still
    EXPECT_EQ(runs, 0);
    // The time scale is shared by the whole runtime, so it has to be back at 1 before the next
    // steps can count.
    engine::Time::SetTimeScale(1.0);
    Step(70);  // 1.4 s
    EXPECT_EQ(runs, 0);
    // A step is 0.02 s, so 70 + 15 steps make 1.7 s of game time, which is past the clip's 1.5 s.
    Step(15);
    EXPECT_EQ(runs, 1);
    // Another four seconds show that the timer does not repeat.
    Step(200);
    EXPECT_EQ(runs, 1);
}

TEST_F(MapComponentsTest, LocationShowsExactlyItsCornerAndAnIndexOutsideShowsNone) {
    const std::tuple<int, std::vector<bool>> cases[] = {
        {2, {false, false, true, false}}, {0, {true, false, false, false}}, {4, {false, false, false, false}},
        {-1, {false, false, false, false}}};
    // The rows run on the same building. The second one therefore also proves that corner 2 was
    // switched off again, and the last one leaves location -1 for the clip played after the loop.
    for (const auto& [location, corners] : cases) {
        building->SetLocation(location);
        // An index outside the corners is still stored as given, neither clamped nor refused.
        EXPECT_EQ(building->Location(), location);
        EXPECT_EQ(Active(building->cornerList), corners) << location;
    }
    // Without an animation component for the plot the clip name is still recorded.
    building->PlayAnimation(MapBuildingBase::AnimationType::Build);
    EXPECT_EQ(building->CurrentPlayingAnimation(), "anim_building_built_bounce_in");
}

TEST_F(MapComponentsTest, OnlyALoopingClipIsStoppedAndRewound) {
    // Must be harmless on a model that has played nothing.
    building->StopAnimationIfLooping();  // nothing played yet
    engine::Animation* animation = building->CurrentAnimationComponent();
    EXPECT_FALSE(animation->isPlaying());

    building->PlayAnimation(MapBuildingBase::AnimationType::Build);
    Step(5);
    // The build clip plays once and is still running after five steps, or 0.1 s. The call must
    // leave it alone so that it can reach its end.
    building->StopAnimationIfLooping();
    EXPECT_TRUE(animation->IsPlaying("anim_building_built_bounce_in"));

    building->PlayAnimation(MapBuildingBase::AnimationType::Selected);
    Step(10);
    // The selection clip loops and would not end by itself, so here the call has to stop it.
    building->StopAnimationIfLooping();
    EXPECT_FALSE(animation->isPlaying());
    // Stopping alone would leave the model in the middle of a bounce. A scale of 1 shows that the
    // clip was also taken back to its start.
    EXPECT_FLOAT_EQ(animation->transform().GetChild(0)->localScale().y, 1.0f);  // the model's first frame
}

TEST_F(MapComponentsTest, TouchesReachTheMapOnlyFromEnabledComponents) {
    // Only the pressure flag differs between these touches. The hit is empty, since the building
    // and the plot need no collider to report a touch.
    auto touch = [](bool pressure) { return Quorvale::TouchableBehaviourData(nullptr, engine::RaycastHit{}, pressure); };
    building->OnTouched(touch(true));
    // Noted as "-P", because the touch before it was a pressure touch. It also clears the flag, so
    // the flag is false when the component is disabled.
    building->OnTouched(touch(false));
    building->SetEnabled(false);
    building->OnTouched(touch(false));  // ignored, and the pressure flag stays
    EXPECT_FALSE(building->hadPressureTouch);
    building->SetEnabled(true);
    building->OnTouched(touch(true));
    building->OnTouched(touch(false));

    BuildingLocator* plot = nullptr;
    for (auto* candidate : roots[0]->GetComponentsInChildren<BuildingLocator>(true))
        if (candidate->junctionLocator.get() == Junction(0) && candidate->BuildingId() == 2) plot = candidate;
    ASSERT_NE(plot, nullptr);
    plot->OnTouched();
    plot->SetEnabled(false);
    plot->OnTouched();
    // Seven touches give five entries. The two sent while a component was disabled leave no trace,
    // and the building's sequence starts again with "P-".
    EXPECT_EQ(map->taps, (std::vector<std::string>{"building P-", "building -P", "building P-", "building -P", "plot 2"}));
}

TEST_F(MapComponentsTest, IntersectingRoadsAreFoundByTypeElseHorizontalCenter) {
    using Road = RoadManagerMap::RoadId;
    using Kind = RoadManagerMap::RoadIdType;
    // Each row names a junction, the kind of road asked for and the expected road. In the last one
    // the kind is undefined, so the answer is the central horizontal road, although junction 0
    // itself lies on the bottom one.
    const std::tuple<int, Kind, Road> cases[] = {
        {0, Kind::Horizontal, Road::HorizontalBottom}, {0, Kind::Vertical, Road::VerticalLeft},
        {1, Kind::Horizontal, Road::HorizontalCenter}, {1, Kind::Vertical, Road::VerticalCenter},
        {0, Kind::Undefined, Road::HorizontalCenter}};
    for (const auto& [junction, kind, road] : cases) {
        ASSERT_NE(Junction(junction), nullptr);
        EXPECT_EQ(Junction(junction)->GetIntersectingRoadId(kind), road) << junction << " " << sys::EnumToString(kind);
    }
    // The road type follows from the id alone and needs no junction.
    EXPECT_EQ(RoadManagerMap::GetRoadType(Road::HorizontalTop), Kind::Horizontal);
    EXPECT_EQ(RoadManagerMap::GetRoadType(Road::HorizontalBottom), Kind::Horizontal);
    EXPECT_EQ(RoadManagerMap::GetRoadType(Road::VerticalLeft), Kind::Vertical);
    EXPECT_EQ(RoadManagerMap::GetRoadType(Road::VerticalRight), Kind::Vertical);
}

TEST_F(MapComponentsTest, HighlightsSwitchByPlotAndATapNamesTheHitOne) {
    auto* template_ = roots[0]->GetComponentInChildren<BuildingHighlightAccessor>(true);
    ASSERT_NE(template_, nullptr);
    EXPECT_EQ(Active(template_->highlights), (std::vector<bool>{false, false, false, false}));  // as authored
    auto* accessor = engine::Instantiate(template_);
    map->RegisterManagedBehaviour(accessor);
    // Registering the copy switches all four highlights on, while the template it came from had
    // them all off.
    EXPECT_EQ(Active(accessor->highlights), (std::vector<bool>{true, true, true, true}));
    accessor->TurnOffAllBut(2);
    EXPECT_EQ(Active(accessor->highlights), (std::vector<bool>{false, false, true, false}));
    // Only highlight 2 was on before this call. The result has 0, 2 and 3 on, so the method
    // switches the others on as well as switching number 1 off.
    accessor->TurnOffSpecificHighlight(1);
    EXPECT_EQ(Active(accessor->highlights), (std::vector<bool>{true, false, true, true}));
    // Bit i stands for highlight i, counted from the lowest. 0b1010 has bits 1 and 3 set, and the
    // mask replaces the earlier state completely.
    accessor->SetHightlightMask(0b1010);
    EXPECT_EQ(Active(accessor->highlights), (std::vector<bool>{false, true, false, true}));

    engine::RaycastHit hit;
    hit.collider = accessor->highlights[3]->GetComponent<engine::BoxCollider>();
    accessor->OnTouched(Quorvale::TouchableBehaviourData(nullptr, hit, false));
    // This collider belongs to the building, not to a highlight. Such a hit, like the hit without
    // any collider below, still reaches the map, but with -1.
    hit.collider = building->GetComponentInChildren<engine::BoxCollider>();
    accessor->OnTouched(Quorvale::TouchableBehaviourData(nullptr, hit, false));
    accessor->OnTouched(Quorvale::TouchableBehaviourData(nullptr, engine::RaycastHit{}, false));
    EXPECT_EQ(map->taps, (std::vector<std::string>{"highlight 3", "highlight -1", "highlight -1"}));
}

TEST_F(MapComponentsTest, TheModelMeasuresByItsTouchCollidersAndCentresOnItsPlot) {
    building->transform().SetPosition({50.0f, 0.0f, 20.0f});
    auto* touchable = building->sceneObject().AddComponent<Quorvale::TouchableObject>();
    // The colliders have to be gathered before the sizes are read, because the model is measured
    // by them.
    touchable->CacheAllChildColliders();
    // Four bodies of 6 x 6 x 8 at (+-10, 3, +-10) around the model.
    EXPECT_FLOAT_EQ(building->BuildingWidth(), 26.0f);
    EXPECT_FLOAT_EQ(building->BuildingLength(), 28.0f);
    EXPECT_FLOAT_EQ(building->BuildingHeight(), 6.0f);
    building->SetLocation(1);
    // Plot 1 is the corner at +10 in x and z, so the centre is 50 + 10 and 20 + 10. Its height of
    // 3 is half of the model's 6.
    EXPECT_EQ(building->BuildingCenterPosition(), (sys::Vector3{60.0f, 3.0f, 30.0f}));
    // The marker shares x and z with the centre but stands at 8, above the model's top at 6.
    EXPECT_EQ(building->SelectionNodeMarker()->position(), (sys::Vector3{60.0f, 8.0f, 30.0f}));
}

TEST_F(MapComponentsTest, ADecorationCoversEachFootprintCellWithAnInvisibleTouchCube) {
    struct Case {
        const char* id;
        int cubes;
    };
    for (const Case c : {Case{"fountain", 4}, Case{"bench", 0}}) {
        SCOPED_TRACE(c.id);
        auto* object = engine::SceneObject::Create(c.id);
        object->transform().SetPosition({14.0f, 0.0f, 21.0f});
        auto* touchable = object->AddComponent<Quorvale::TouchableObject>();
        auto* decoration = object->AddComponent<MapDecoration>();
        decoration->profileDecoration = std::make_shared<Profile::Decoration>();
        // The id has to be set before the decoration is registered, because the footprint is
        // looked up by it.
        decoration->profileDecoration->decorationId = c.id;
        decoration->decorationId = c.id;
        initialiser->decorations->RegisterManagedBehaviour(decoration);
        Step();
        EXPECT_EQ(decoration->numberOfGridSpacesX, c.cubes == 4 ? 2 : 0);
        std::vector<sys::Vector3> positions;
        for (int i = 0; i < object->transform().childCount(); ++i) {
            engine::Transform* cell = object->transform().GetChild(i);
            positions.push_back(cell->position());
            EXPECT_EQ(cell->lossyScale(), (sys::Vector3{7.0f, 1.1f, 7.0f}));
            EXPECT_EQ(cell->sceneObject().layer(), MapDecoration::TouchableSceneryLayer);
            // With the renderer off the cube is not drawn, while its collider still takes touches.
            EXPECT_FALSE(cell->sceneObject().GetComponent<engine::ui::MeshRenderer>()->enabled());
            EXPECT_TRUE(touchable->IsLinkedToCollider(cell->sceneObject().GetComponent<engine::BoxCollider>()));
        }
        if (c.cubes == 4) {
            // The first cell lies at the decoration's own position. The cells run along z first
            // and then along x, in steps of 7, which is also the cube's width.
            EXPECT_EQ(positions, (std::vector<sys::Vector3>{{14, 0, 21}, {14, 0, 28}, {21, 0, 21}, {21, 0, 28}}));
            // The field keeps the cube that was made last, here the fourth child.
            EXPECT_EQ(decoration->cube.get(), &object->transform().GetChild(3)->sceneObject());
        } else {
            EXPECT_TRUE(positions.empty());
            EXPECT_FALSE(decoration->cube);
        }
        // The bench has no cubes, yet a touch given to it directly must still reach the manager.
        decoration->OnTouched();
    }
    EXPECT_EQ(initialiser->decorations->touched, (std::vector<std::string>{"fountain", "bench"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(MapComponentsTest, ShutdownDestroysTheModelUnlessItIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        auto* copy = engine::Instantiate(building);
        copy->keepObject = keep;
        map->RegisterManagedBehaviour(copy);
        // Both references are taken before the disposal. They turn false once their target is
        // destroyed, which a plain pointer could not show.
        engine::Ref<engine::SceneObject> object(&copy->sceneObject());
        engine::Ref<MapBuilding> component(copy);
        copy->Dispose();
        // Destruction takes effect with the frame, so the references are read only after a step.
        Step();
        EXPECT_EQ(static_cast<bool>(object), keep);
        // The component goes in both rounds. keepObject saves only the scene object that carried
        // it.
        EXPECT_FALSE(component);
    }
}

TEST_F(MapComponentsTest, TheSceneRootKeepsItsEventMaterials) {
    auto* root = roots[0]->GetComponent<MapSceneRoot>();
    ASSERT_NE(root, nullptr);
    // Guards the index 0 used below.
    ASSERT_EQ(root->materialPointer.size(), 1u);
    EXPECT_EQ(root->materialPointer[0].decorationTextureId, "billboard");
    EXPECT_EQ(root->materialPointer[0].decorationMaterial->mainTexture(), "tex_billboard_default");
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace Fennmoor::MapTests
