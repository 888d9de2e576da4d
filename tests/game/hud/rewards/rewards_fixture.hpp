#pragma once
// The reward panels under test: the map HUD of the hud tests with three buildings of three
// rarities (bakery common, mill rare, tower epic) mapped to the three UI rarities, the clips the
// panels play kept in order, and the steps the panels' animations report in a real scene.
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {

class ClipRecorder : public Quorvale::NotificationManagement::INotificationListener {
public:
    std::vector<std::string> clips;
};

class RewardsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Arrive();
        auto* data = initialiser->dataManager;
        data->Globals()->uiRarity1 = Rarity::Common;
        data->Globals()->uiRarity2 = Rarity::Rare;
        data->Globals()->uiRarity3 = Rarity::Epic;
        data->BuildingMap().Item("tower")->cardRarity = Rarity::Epic;
        for (const auto& entry : data->BuildingMap())
            if (entry.Value->artworkLevel.empty()) entry.Value->artworkLevel = {0, 1, 2, 3, 4};
        map->Listen<Quorvale::NotificationPlayAudioClip>(
            &recorder, std::function<void(const Quorvale::NotificationPlayAudioClip&)>(
                           [this](const Quorvale::NotificationPlayAudioClip& n) {
                               recorder.clips.push_back(n.properties.clipName);
                           }));
    }
    void TearDown() override {
        map->StopListener(&recorder);
        HudTest::TearDown();
    }
    // Frames until the HUD has no pending loads.
    void Loaded() { EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty(); })); }
    // Frames of 0.02 s with the HUD's refresh.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            hud->Refresh();
        }
    }

    ClipRecorder recorder;
};

}  // namespace Fennmoor::HudTests
