/*
 * Checks how the demo manager takes a scene from its intro to the map camera. The fixture loads a
 * scene to obtain the manager, then builds the root objects it is to work on. The tests hand those
 * roots over, announce cameras through the manager's callbacks, and check which objects are
 * active, playing or destroyed. The two tests that end an intro call TakeSceneObjects first, since
 * the switch at the end acts on objects collected there.
 */
#include <gtest/gtest.h>

#include "engine/audio/source.hpp"
#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/object.hpp"
#include "game/devtools/DebugCameras.hpp"
#include "game/devtools/DemoManager.hpp"
#include "game/devtools/DemoMapCamera.hpp"
#include "game/devtools/FpsDisplay.hpp"
#include "tests/framework/core/managers/test_support.hpp"
#include "tests/game/devtools/devtools_fixture.hpp"

namespace {

using devtools_test::DevToolsTest;
using Fennmoor::DemoManager;

// The demo scene's root objects as the scene file lays them out.
class DemoManagerScene : public DevToolsTest {
protected:
    // Prepares a live manager and an untouched set of root objects; no root is handed over here,
    // so each test decides when that happens. A fatal failure in this method keeps the test body
    // from running, so the tests can use manager without checking it.
    void SetUp() override {
        DevToolsTest::SetUp();
        // A scene whose initialiser acquires the demo manager, so the manager has its bus.
        engine::SceneCatalog::Register("Demo", [this](engine::Scene scene) {
            // The manager is acquired inside the initialiser's callback and kept in the fixture,
            // so the pointer stays null until the load has run that far.
            scene.CreateObject("Demo Initialiser")
                ->AddComponent<Quorvale::testing::ScriptedInitialiser>(
                    "Demo", [this](Quorvale::testing::ScriptedInitialiser& initialiser) {
                        manager = initialiser.AcquireManager<DemoManager>();
                    });
        });
        auto load = engine::Scenes::LoadSceneAsync("Demo");
        // Loading advances with the driver. The bound of ten steps turns a load that never
        // finishes into a failed check on manager instead of an endless loop.
        for (int i = 0; i < 10 && !load->isDone(); ++i) driver.Step();
        driver.Step();
        ASSERT_NE(manager, nullptr);
        touchCamera = engine::SceneObject::Create("touch camera");
        touchCamera->AddComponent<Fennmoor::TouchCamera>();
        introCamera = engine::SceneObject::Create("prefab_camera_intro1");
        intro = engine::SceneObject::Create("Intro (1)");
        intro->AddComponent<engine::AudioSource>();
        cars = engine::SceneObject::Create("prefab_ambient_cars");
        assets = engine::SceneObject::Create("prefab_intro_assets");
        auto* part = engine::SceneObject::Create("part");
        // The animation and particles sit on a child, and the child is left out of roots, so the
        // manager has to search below the assets object to find them.
        part->transform().SetParent(&assets->transform(), false);
        animation = part->AddComponent<engine::Animation>();
        particles = part->AddComponent<engine::ParticleSystem>();
        // Started here so that finding it stopped later proves the manager stopped it.
        particles->Play();
        display = engine::SceneObject::Create("FPSDisplay")->AddComponent<Fennmoor::FpsDisplay>();
        // Top-level objects only. The map camera's rig is missing because the tests create it
        // themselves and pass it to OnMapCameraLoaded.
        roots = {touchCamera, introCamera, intro, cars, assets, &display->sceneObject()};
    }
    DemoManager* manager = nullptr;
    engine::SceneObject *touchCamera = nullptr, *introCamera = nullptr, *intro = nullptr, *cars = nullptr, *assets = nullptr;
    engine::Animation* animation = nullptr;
    engine::ParticleSystem* particles = nullptr;
    Fennmoor::FpsDisplay* display = nullptr;
    std::vector<engine::SceneObject*> roots;
};

TEST_F(DemoManagerScene, LoadedSceneStopsTheIntroAndSwitchesOffTheOtherCameras) {
    manager->TakeSceneObjects(roots);
    EXPECT_FALSE(touchCamera->activeSelf());
    EXPECT_FALSE(introCamera->activeSelf());
    EXPECT_FALSE(cars->activeSelf());
    EXPECT_TRUE(assets->activeSelf()) << "the intro's objects stay, stopped";
    EXPECT_FALSE(particles->isPlaying());
    // The size is asserted before anything else relies on it: the single animation and the single
    // particle system both come from the child object.
    ASSERT_EQ(manager->introAnimations.size(), 1u);
    ASSERT_EQ(manager->introParticleSystems.size(), 1u);
    EXPECT_TRUE(manager->introAudio);
    EXPECT_EQ(display->Manager(), manager) << "the frame-rate display is the manager's";
}

TEST_F(DemoManagerScene, EndOfTheIntroHandsOverToTheMapCamera) {
    manager->TakeSceneObjects(roots);
    auto* rig = engine::SceneObject::Create("prefab_map_camera_demo");
    auto* camera = rig->AddComponent<Fennmoor::DemoMapCamera>();
    // The flag says whether the intro is skipped. With false the rig is hidden until the intro
    // ends; with true it stays on, as the last test shows.
    manager->OnMapCameraLoaded(camera, false);
    EXPECT_EQ(camera->Manager(), manager);
    EXPECT_FALSE(rig->activeSelf()) << "hidden while the intro plays";
    // Held through a Ref, which turns false once its object is destroyed; a raw pointer could not
    // be tested for that.
    engine::Ref<engine::Animation> flight(engine::SceneObject::Create("intro flight")->AddComponent<engine::Animation>());
    manager->EndIntro(flight.get());
    // The destruction is checked only after a step has given it time to complete.
    driver.Step();
    EXPECT_FALSE(flight) << "the intro flight is destroyed";
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_TRUE(cars->activeSelf());
    EXPECT_FALSE(assets->activeSelf());
}

TEST_F(DemoManagerScene, IntroPlaysUntilTheFirstPress) {
    manager->TakeSceneObjects(roots);
    auto* rig = engine::SceneObject::Create("prefab_map_camera_demo");
    manager->OnMapCameraLoaded(rig->AddComponent<Fennmoor::DemoMapCamera>(), false);
    engine::Ref<engine::Animation> flight(engine::SceneObject::Create("intro flight")->AddComponent<engine::Animation>());
    // Begins the intro: the particles that TakeSceneObjects stopped start again.
    manager->OnIntroCameraLoaded(flight.get());
    EXPECT_TRUE(particles->isPlaying()) << "the intro's particles play again";
    // Five steps without input show that time alone does not end the intro this early.
    driver.Run(5);
    EXPECT_TRUE(flight) << "no press yet";
    EXPECT_FALSE(rig->activeSelf());
    engine::InputScript script;
    script.Frame().TouchDown(0, 100.0f, 100.0f);
    Play(script);
    driver.Run(3);
    EXPECT_FALSE(flight) << "the first press ends the intro";
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_TRUE(cars->activeSelf());
    EXPECT_FALSE(assets->activeSelf());
}

TEST_F(DemoManagerScene, SkippedIntroLeavesTheMapCameraOn) {
    auto* rig = engine::SceneObject::Create("prefab_map_camera_demo");
    // TakeSceneObjects has not been called here, so a skipped intro must work without any
    // collected scene objects.
    manager->OnMapCameraLoaded(rig->AddComponent<Fennmoor::DemoMapCamera>(), true);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_TRUE(manager->mapCamera);
}

}  // namespace
