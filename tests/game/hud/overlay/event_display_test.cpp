// The HUD's clock-driven widgets over the fixture's town: the event marker without event data,
// the events unlock level, the next junction's marker, the daily chest and the offer button by
// session time; and the event building's measured height.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene/mesh_filter.hpp"
#include "engine/lang/mesh.hpp"
#include "engine/ui/renderer.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/map/MapBuilding.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Toggle = Quorvale::Ui::selector_detail::ToggleState;

class EventDisplayTest : public HudTest {
protected:
    // Returns the live settings record that the HUD reads too, so a value written through it
    // counts at the next refresh.
    DataStorageGlobal& Globals() { return *initialiser->dataManager->Globals(); }
};

// A negative offset means the cooldown still has that many seconds to run.
struct ChestTime {
    const char* name;
    int offset;  // session time minus (lastCollected + cooldown)
    Toggle state;
};
void PrintTo(const ChestTime& c, std::ostream* os) { *os << c.name; }

class DailyChestTable : public EventDisplayTest, public ::testing::WithParamInterface<ChestTime> {};

// The chest opens one second after the cooldown's last second, so at offset 0 it is still closed.
TEST_P(DailyChestTable, CollectableStrictlyAfterTheCooldown) {
    const ChestTime& c = GetParam();
    Arrive();
    Globals().freeChestCooldown = 3600;
    // Solves the offset's definition for the collection time. With -10 the chest was collected
    // 3590 seconds ago, its cooldown ends in 10 seconds and the timer must read 10.
    town->RetentionChestCards->lastCollected = static_cast<int>(session->now) - 3600 - c.offset;
    hud->RefreshRetentionChestSelector();
    EXPECT_EQ(hud->panelData->retentionChestAvailbleSelector->CurrentState(), c.state);
    // The timer is compared only while the chest is closed. At offset 0 it reads 0 although the
    // chest cannot be collected yet.
    if (c.state == Toggle::Off) {
        EXPECT_EQ(hud->panelData->retentionChestTimer->TimeRemaining(), -c.offset);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, DailyChestTable,
                         ::testing::Values(ChestTime{"TenSecondsBefore", -10, Toggle::Off},
                                           ChestTime{"AtTheEnd", 0, Toggle::Off},
                                           ChestTime{"OneSecondAfter", 1, Toggle::On}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventDisplayTest, WithoutEventDataTheMarkerSaysComingSoonWithATransparentPicture) {
    Arrive();
    hud->Refresh();
    auto& data = *hud->panelData;
    EXPECT_EQ(data.eventInfoStartEndText->text.Value().Key(), "loc_motd_event_coming_soon_headline");
    // Only the alpha is checked: the image node stays in place and is hidden by its colour.
    EXPECT_EQ(data.eventInfoSecondImage->colour.Value().a, 0.0f);
}

TEST_F(EventDisplayTest, EventUnlockShowsTheLevelAfterTheStoredOneUntilReached) {
    Arrive();
    Globals().eventUnlockLevel = 3;
    // On means the unlock level is still displayed. With 3 stored, level 2 shows it and level 3
    // hides it, so reaching the stored value is enough.
    for (const auto& [level, state] : {std::pair{2, Toggle::On}, std::pair{3, Toggle::Off}}) {
        // Adds the difference to the current level, so each pass lands on the wanted level
        // whatever the town started with.
        town->AddCurrency(Profile::CityLevelCurrency, level - town->CityLevel());
        hud->RefreshEventUnlock();
        EXPECT_EQ(hud->panelData->eventBuildingUnlocked->CurrentState(), state) << level;
    }
    // The label is the stored level plus one, 3 becoming "4", while the unlock check above uses
    // the stored value as it is.
    EXPECT_EQ(hud->panelData->eventBuildingUnlockLevel->text.Value().Key(), "4");
}

TEST_F(EventDisplayTest, NextJunctionMarkerHidesOnceEveryJunctionIsUnlocked) {
    Arrive();
    // The fixture's map has two junction locators and the town two junctions.
    hud->RefreshNextJunctionUnlockLevelButton();
    EXPECT_EQ(hud->panelData->nextLevelJunctionSelector->CurrentState(), Toggle::Off);
    // With one junction fewer in the town than locators on the map, there is a next one to unlock
    // and the marker returns.
    town->JunctionList->pop_back();
    hud->RefreshNextJunctionUnlockLevelButton();
    EXPECT_EQ(hud->panelData->nextLevelJunctionSelector->CurrentState(), Toggle::On);
}

TEST_F(EventDisplayTest, TheOfferButtonHidesInTheFrameItsTimerEnds) {
    // The offer is dated before arrival so that its end time is counted from the current session
    // time.
    town->CurrentOffer()->offerDate = static_cast<int>(session->now);
    Arrive();
    const auto end = hud->CurrentOfferEndTime();
    if (!end) GTEST_SKIP() << "the sample's offer has no data row";
    auto& data = *hud->panelData;
    // Selector and timer are set by hand, so the outcome does not depend on what the arrival made
    // of the offer.
    data.offersSelector->SetCurrentState(Toggle::On);
    data.offerTimer->SetEndTime(*end);
    session->now = *end - 1;
    hud->RefreshOffers();
    EXPECT_EQ(data.offersSelector->CurrentState(), Toggle::On);
    // The end second already counts as over here, unlike the daily chest, which stays closed
    // during its end second.
    session->now = *end;
    hud->RefreshOffers();
    EXPECT_EQ(data.offersSelector->CurrentState(), Toggle::Off);
}

TEST_F(EventDisplayTest, TheEventBuildingMeasuresItsTallestRenderer) {
    Arrive();
    auto* building = engine::SceneObject::Create("event")->AddComponent<MapEventBuilding>();
    // The height is measured during this call, so parts added later count only after the call is
    // repeated, as it is below.
    hud->OnEventBuildingLoaded(*building);
    EXPECT_EQ(hud->EventInfoYPosition(), 0.0f);  // no renderers
    struct Part {
        float height;
        float scale;
    };
    // The parts measure 2 x 1 = 2 and 3 x 2 = 6. A result of 6 rules out a sum, which would be 8,
    // and a height that ignores the scale, which would be 3.
    for (const Part& p : {Part{2.0f, 1.0f}, Part{3.0f, 2.0f}}) {
        auto* part = engine::SceneObject::Create("part");
        part->transform().SetParent(&building->transform(), false);
        part->transform().SetLocalScale({1.0f, p.scale, 1.0f});
        auto mesh = std::make_shared<sys::Mesh>();
        // The vertices span 0 to the part's height in y, so the mesh bounds have exactly that
        // height.
        mesh->SetVertices({{0.0f, 0.0f, 0.0f}, {1.0f, p.height, 1.0f}, {0.0f, p.height, 1.0f}});
        part->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        part->AddComponent<engine::ui::MeshRenderer>();
    }
    hud->OnEventBuildingLoaded(*building);
    EXPECT_FLOAT_EQ(hud->EventInfoYPosition(), 6.0f);  // the scaled part is the tallest
}

}  // namespace
}  // namespace Fennmoor::HudTests
