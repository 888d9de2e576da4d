// The HUD's card, level and cost helpers against a small rule model (levels, card and soft costs
// per level, a stored level, cards owned), its sprite parameters, and the visiting HUD.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Mode = GameSessionManager::PurchaseMode;

// One building type: its levels (0-based up to levels - 1), each level's card and soft cost, the
// stored level when there is a stored building, whether a building of it is placed.
struct TypeModel {
    // The rules index cards and soft with level + 1, up to levels - 1, so both vectors need at
    // least this many entries. With 5 levels the top level is 4.
    int levels = 5;
    std::vector<int> cards{2, 3, 4, 6, 8};
    std::vector<int> soft{100, 200, 300, 400, 500};
    // Empty is not the same as level 0. With the default cards, a type stored at level 0 needs
    // cards[1] = 3 for its next level, while a type with nothing stored needs cards[0] + cards[1]
    // = 5.
    std::optional<int> stored;
    bool placed = false;
    // When this is false and nothing is placed, adding is refused although the maximum count is
    // not reached, which is how a test gets the unavailable caption.
    bool addable = true;
};

class ModelRules : public HudSession {
public:
    std::map<std::string, TypeModel> types;
    std::shared_ptr<Profile> owner;

    // A building's cards are held as a currency named after its type, so the count comes from the
    // owner's balances. The owner has to be set before any card query.
    int Owned(const std::string& type) const { return owner->GetCurrency(type); }
    bool CanUpgradeBuilding(const Profile::Building& b, Mode, bool ignoreCards) override {
        const TypeModel& t = types.at(b.type);
        // The level test comes first so that cards is not indexed past its end: at level 4 of
        // five, 4 < 4 is false and cards[5] is not read.
        return b.level < t.levels - 1 && (ignoreCards || Owned(b.type) >= t.cards[b.level + 1]);
    }
    bool CanInstantUpgradeBuilding(const std::string& type, Mode, bool ignoreCards) override {
        const TypeModel& t = types.at(type);
        // A type with nothing stored counts as level 0 here. A placed one is refused whatever its
        // cards, since it is upgraded through its building instead.
        return !t.placed && t.stored.value_or(0) < t.levels - 1 &&
               (ignoreCards || Owned(type) >= GetInstantUpgradeBuildingCardCost(type));
    }
    int GetInventoryBuildingLevel(const std::string& type) override { return types.at(type).stored.value_or(0); }
    // Valid only below the top level, because the next level's entry is read without a check; the
    // soft cost for a placed building has the same precondition.
    int GetUpgradeBuildingCardCost(const Profile::Building& b) override { return types.at(b.type).cards[b.level + 1]; }
    int GetInstantUpgradeBuildingCardCost(const std::string& type) override {
        const TypeModel& t = types.at(type);
        // A first build consumes the cards of levels 0 and 1 together, 2 + 3 = 5 by default. From
        // stored level 2 it is cards[3] = 6 alone.
        return t.stored ? t.cards[*t.stored + 1] : t.cards[0] + t.cards[1];
    }
    int GetUpgradeBuildingSoftCost(const Profile::Building& b) override { return types.at(b.type).soft[b.level + 1]; }
    int GetInstantUpgradeBuildingSoftCost(const std::string& type) override {
        const TypeModel& t = types.at(type);
        // Unlike the cards, the soft cost of a type with nothing stored is not a sum: it is
        // soft[0] = 100, the same price as adding the building.
        return t.stored ? t.soft[*t.stored + 1] : t.soft[0];
    }
    bool CanAddBuilding(const std::string& type, Mode) override {
        return types.at(type).addable && !types.at(type).placed;
    }
    // The model allows one building per type, so a placed one already is the maximum.
    bool MaximumBuildingCountReached(const std::string& type) override { return types.at(type).placed; }
    int GetAddBuildingSoftCost(const std::string& type) override { return types.at(type).soft[0]; }
};

class HudHelperTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function only. Without this test
        // the lines below would go on with a null initialiser, map or town.
        if (HasFatalFailure()) return;
        std::shared_ptr<Quorvale::Networking::CommandSessionManager::IApplicationCommandSession> created;
        std::shared_ptr<Quorvale::Networking::CommandSessionManager::ISessionAccessor> access;
        // This is a second session beside the one the base fixture made. The inherited session
        // member still points to the first, so tests of this fixture change their rules through
        // the rules member.
        initialiser->sessions->Quorvale::Networking::CommandSessionManager::AcquireSession<ModelRules>(&sender, created,
                                                                                                       access);
        rules = std::dynamic_pointer_cast<ModelRules>(created);
        ASSERT_TRUE(rules);
        rules->SetDataManager(initialiser->dataManager);
        rules->SetOriginalPlayerProfile(town);
        rules->owner = town;
        // Both accessors are switched to the model before the HUD is created, so whichever of them
        // it asks, the model answers.
        initialiser->command = rules;
        initialiser->accessor = rules;
        // The HUD is made directly, without loading the town, because the helpers under test are
        // called on it without any panel.
        hud = map->CreateManagedObject<Hud>();
    }
    // Adds the difference, so the balance ends at the given count whatever it was: from 2 cards to
    // 6 it adds 4, from 6 to 2 it adds -4.
    void Cards(const std::string& type, int owned) { town->AddCurrency(type, owned - town->GetCurrency(type)); }

    std::shared_ptr<ModelRules> rules;
};

// A building (placed at a level, or none), its type, the cards owned and bought, and the answers.
struct HelperCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    std::string name;
    TypeModel type;
    std::optional<int> placedLevel;
    // Purchased cards count towards the progress only. With 3 owned and 2 purchased of 10 the bar
    // shows 0.5, but the upgrade is still refused.
    int owned, purchased;
    // The word MAX stands for the HUD's own maximum caption, which the test puts in at run time.
    std::string level, next, required;
    float progress;
    bool upgradeCost;
    // Expected outputs of the cost helper: when it returns true the price is in the cost and the
    // text is empty; when it returns false the cost is 0 and the text holds the price, or nothing
    // at the maximum level.
    int cost;
    std::string costText;
};
// GoogleTest finds this by argument lookup and prints the case's name in messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const HelperCase& c, std::ostream* os) { *os << c.name; }

class HudHelperTableTest : public HudHelperTest, public ::testing::WithParamInterface<HelperCase> {};

TEST_P(HudHelperTableTest, ShowsLevelsCardsAndCostsByTheRuleThatApplies) {
    const HelperCase& c = GetParam();
    rules->types["mill"] = c.type;
    Cards("mill", c.owned);
    std::optional<Profile::Building> placed;
    if (c.placedLevel) {
        placed = Profile::Building("mill", 0, 1, 0);
        placed->level = *c.placedLevel;
    }
    // Null tells the helpers that no building is placed, and they then answer from the stored
    // level or the first build.
    const Profile::Building* building = placed ? &*placed : nullptr;
    const std::string maximum = hud->MaximumReachedText();
    // The table is built before any fixture or HUD exists, so the caption cannot be written into
    // it and is replaced here.
    auto text = [&](const std::string& expected) { return expected == "MAX" ? maximum : expected; };

    EXPECT_EQ(hud->GetBuildingLevel(building, "mill"), c.level);
    EXPECT_EQ(hud->GetBuildingNextLevel(building, "mill"), text(c.next));
    EXPECT_EQ(hud->GetBuildingCardsRequired(building, "mill"), text(c.required));
    EXPECT_FLOAT_EQ(hud->GetBuildingCardProgress(building, "mill", c.purchased), c.progress);
    // Neither start value occurs in the table, so the comparisons below fail if the helper leaves
    // an output unwritten, also when it returns false.
    int cost = -1;
    std::string costText = "unset";
    EXPECT_EQ(hud->GetUpgradeBuildingCost(nullptr, building, "mill", cost, costText), c.upgradeCost);
    EXPECT_EQ(cost, c.cost);
    EXPECT_EQ(costText, c.costText);
}

TypeModel Stored(int level) {
    TypeModel t;
    t.stored = level;
    return t;
}
TypeModel Placed() {
    TypeModel t;
    t.placed = true;
    return t;
}
// Stored at level 0, so the next level needs cards[1] and costs soft[1] = 200. The list must have
// five entries, as the level count keeps its default.
TypeModel WithCards(std::vector<int> cards) {
    TypeModel t;
    t.cards = std::move(cards);
    t.stored = 0;
    return t;
}

// Levels are 0-based in the model and shown 1-based. In the last case level 1 is shown as 3 - 1 =
// 2, the next level's cards are cards[2] = 4, one owned card gives 1 / 4 = 0.25, and the price
// text is soft[2] = 300.
INSTANTIATE_TEST_SUITE_P(
    Helpers, HudHelperTableTest,
    ::testing::Values(
        // Level 2 of five stored: shown 3, next 4; its next cards (level 3's) are 6.
        HelperCase{"StoredLevelTwoOfFive", Stored(2), std::nullopt, 6, 0, "3", "4", "6", 1.0f, true, 400, ""},
        // A placed building at its maximum: the captions, full progress, no cost and no text.
        HelperCase{"PlacedAtMaximum", Placed(), 4, 0, 0, "5", "MAX", "MAX", 1.0f, false, 0, ""},
        // Never built: level 1, next 2, the cards of levels 0 and 1 together.
        HelperCase{"NeverBuilt", TypeModel{}, std::nullopt, 0, 0, "1", "2", "5", 0.0f, false, 0, "100"},
        // 3 owned and 2 being bought of 10 needed: half way.
        HelperCase{"ThreeOwnedTwoBoughtOfTen", WithCards({1, 10, 1, 1, 1}), std::nullopt, 3, 2, "1", "2", "10", 0.5f,
                   false, 0, "200"},
        // 12 owned of 10: clamped at 1, and the upgrade is affordable in cards.
        HelperCase{"TwelveOwnedOfTen", WithCards({1, 10, 1, 1, 1}), std::nullopt, 12, 0, "1", "2", "10", 1.0f, true,
                   200, ""},
        // A placed building that lacks only cards: false, cost 0, its soft price as the text.
        HelperCase{"PlacedLackingOnlyCards", Placed(), 1, 1, 0, "2", "3", "4", 0.25f, false, 0, "300"}),
    [](const ::testing::TestParamInfo<HelperCase>& info) { return info.param.name; });

TEST_F(HudHelperTest, TheCaptionsAreTheUpperCaseTextsOfTheirKeys) {
    EXPECT_EQ(hud->MaximumReachedText(), "LOC_MAPHUD_MAXIMUM_REACHED");
    // A placed building is refused because the maximum count is reached, and this gives the
    // already-built caption rather than the unavailable one.
    rules->types["mill"] = Placed();
    int cost = -1;
    std::string text;
    EXPECT_FALSE(hud->GetAddBuildingCost("mill", cost, text));
    EXPECT_EQ(cost, 0);
    EXPECT_EQ(text, hud->AlreadyBuiltText());
    TypeModel locked;
    locked.addable = false;
    rules->types["mill"] = locked;
    EXPECT_FALSE(hud->GetAddBuildingCost("mill", cost, text));
    EXPECT_EQ(text, hud->UnavailableText());
    rules->types["mill"] = TypeModel{};
    // The same two variables go into each call, so the cost of 100 here also shows that the helper
    // overwrites the 0 left by the earlier calls.
    EXPECT_TRUE(hud->GetAddBuildingCost("mill", cost, text));
    EXPECT_EQ(cost, 100);
    EXPECT_EQ(text, "");
}

TEST_F(HudHelperTest, EverySpriteQueryCarriesTheUiSpriteParametersAndItsOwn) {
    // Drops whatever was asked during set-up, since the whole list is compared below, its order
    // included.
    map->asked.clear();
    hud->GetSocialSpriteReference(TypeOfSocialMedia::GooglePlus);
    hud->GetEventChestReference("spring_fair", "gold");
    // An empty rank leaves the Rank key out altogether instead of sending it with no value.
    hud->GetChestReference("pack", "");
    hud->GetChestReference("pack", "2");
    hud->GetPurchaseChestReference("offer_pack");
    hud->GetProductionImageReference("flour");
    const std::string sprite = "Category=ui;AssetType=sprite;Resolution=sd";
    EXPECT_EQ(map->asked, (std::vector<std::string>{
                              sprite + ";ObjectType=social;Type=googleplus",
                              sprite + ";ObjectType=eventchest;EventId=spring_fair;PrizeId=gold",
                              sprite + ";ObjectType=chest;PackId=pack",
                              sprite + ";ObjectType=chest;PackId=pack;Rank=2",
                              sprite + ";ObjectType=chest;PackId=offer_pack",
                              sprite + ";ObjectType=production;Resource=flour",
                          }));
    // The vehicle and decoration helpers return their parameters, so the result is turned into
    // text here rather than read from the recorded queries.
    EXPECT_EQ(MapTownTests::TownMap::Text(hud->GetVehicleSpriteParameters("van")),
              sprite + ";ObjectType=vehicle;Vehicle=van");
    // The decoration's sprite, not its model ("deco"), with the sprite keys after its own.
    EXPECT_EQ(MapTownTests::TownMap::Text(hud->GetDecorationSpriteParameters("bench")),
              "ObjectType=decoration;Decoration=bench;" + sprite);
    // A high-resolution UI asks every sprite in "hd".
    initialiser->ui->highResolution = true;
    map->asked.clear();
    hud->GetProductionImageReference("flour");
    EXPECT_EQ(map->asked, std::vector<std::string>{"Category=ui;AssetType=sprite;Resolution=hd;ObjectType=production;Resource=flour"});
    EXPECT_EQ(MapTownTests::TownMap::Text(hud->GetDecorationSpriteParameters("bench")),
              "ObjectType=decoration;Decoration=bench;Category=ui;AssetType=sprite;Resolution=hd");
    Hud::ParameterMap taken;
    Hud::AddChestParameters(taken, "pack", "");
    // The first call has already put the chest's keys into the map, so the second meets them again
    // and throws instead of replacing them.
    EXPECT_THROW(Hud::AddChestParameters(taken, "pack", ""), sys::ArgumentException)
        << "adding a key twice is an error";
}

TEST_F(HudTest, ABuildingsAnalyticsParametersNameItsLevelAndTheExperienceStillNeeded) {
    SetBalance(Profile::XpCurrency, 150);
    // The sample town keeps its tower in store only.
    auto params = map->GetBuildingAnalyticsParameters("tower");
    EXPECT_EQ(params["Building_Id"].Get<std::string>(), "tower");
    EXPECT_EQ(params["Building_rarity"].Get<std::string>(), "Common");
    EXPECT_EQ(params["Current_Xp"].Get<int>(), 150);
    EXPECT_EQ(params["New_Building_Level"].Get<int>(), 0) << "none of the type is placed";
    const int cityLevel = town->CityLevel();
    // The next line looks up the experience of cityLevel + 1, which exists only below the maximum
    // level.
    ASSERT_LT(cityLevel, initialiser->dataManager->MaximumCityLevel());
    EXPECT_EQ(params["XP_to_next_level"].Get<int>(), initialiser->dataManager->GetCityLevelXp(cityLevel + 1) - 150);

    // The bakery stands at level 1.
    SetBalance(Profile::CityLevelCurrency, initialiser->dataManager->MaximumCityLevel());
    params = map->GetBuildingAnalyticsParameters("bakery");
    // For a placed type this is its level plus one, 1 + 1 = 2, while the tower above, with none
    // placed, gave 0.
    EXPECT_EQ(params["New_Building_Level"].Get<int>(), 2);
    EXPECT_FALSE(params.ContainsKey("XP_to_next_level")) << "at the maximum city level";
    EXPECT_THROW(map->GetBuildingAnalyticsParameters("no_such_building"), sys::KeyNotFoundException);
}

TEST_F(HudTest, ARewardAssetIsACopyOfTheMappedRewardUnderTheParent) {
    const std::string name = "ObjectType=reward;EventId=spring_fair;RewardId=lantern";
    std::vector<std::string> arrived;
    // Dereferences the object without a test, so it relies on being called only when a copy has
    // arrived.
    const auto record = [&](engine::SceneObject* object) { arrived.push_back(object->name()); };
    map->LoadRewardAsset("lantern", "spring_fair", nullptr, record);
    EXPECT_EQ(arrived, std::vector<std::string>{name});
    EXPECT_TRUE(map->cloned.count(name)) << "the shared asset itself is never handed out";

    // A copy that does not arrive is reported and completes nothing.
    map->failing.insert(name);
    map->LoadRewardAsset("lantern", "spring_fair", nullptr, record);
    // Still the one arrival of the first load, so the failed load did not call the callback.
    EXPECT_EQ(arrived.size(), 1u);
    EXPECT_EQ(map->FailedAssets(), std::vector<std::string>{name});

    // A reward the mapping does not know is an error before any load.
    map->unmapped.insert("ObjectType=reward;EventId=spring_fair;RewardId=kite");
    // Counted before the call so that the check after the throw shows that no request was made.
    const auto requests = map->requested.size();
    EXPECT_THROW(map->LoadRewardAsset("kite", "spring_fair", nullptr, record), sys::InvalidOperationException);
    EXPECT_EQ(map->requested.size(), requests);
}

TEST_F(HudTest, AVisitedTownWiresNothingAndShowsTheCustomProfilesLevel) {
    auto friendTown = SessionTests::SampleTown();
    friendTown->cityName = "Hollybrook";
    // The visit is set up before the town loads, because the empty events and the visit panel are
    // checked on the HUD that this load creates.
    session->SetVisitedPlayerProfile(friendTown);
    session->SetVisiting(true);
    // With id 0 the level comes from the data's custom profile: townLevel 4 is shown as 5, and
    // there is no picture.
    session->SetVisitedPlayerId(0);
    session->SetFriendName("Ash");
    initialiser->dataManager->customProfile()->townLevel = 4;
    map->CollectScene(MapTownTests::BuildMarkers({{0, {0, 1, 2, 3}}}));
    map->LoadTownAssets(nullptr);
    // The deleter does nothing because the map holds the HUD; an owning pointer here would delete
    // it a second time.
    hud =
        std::dynamic_pointer_cast<Hud>(std::shared_ptr<MapManager::IHud>(map->CurrentHud(), [](MapManager::IHud*) {}));
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->ShopButtonPressedEvent.Empty());
    EXPECT_TRUE(hud->SettingsMenuButtonPressedEvent.Empty());
    ASSERT_TRUE(Frames([&] { return hud->visitPanelData != nullptr; }));
    EXPECT_EQ(hud->panelData, nullptr);
    hud->Refresh();
    const auto& visit = *hud->visitPanelData;
    EXPECT_EQ(visit.cityLevelText->text.Value().Key(), "5");
    EXPECT_EQ(visit.cityNameText->text.Value().Key(), "Hollybrook");
    EXPECT_EQ(visit.playerName->text.Value().Key(), "Ash");
    EXPECT_EQ(visit.facebookSelector->CurrentState(), selector_states::FacebookImage::noImage);
    EXPECT_FALSE(hud->Interactable()) << "the own-town interactivity is false while visiting";

    // The gift button stands over one of the town's plots, chosen once for the visit.
    ASSERT_NE(map->Camera(), nullptr);
    ASSERT_TRUE(visit.giftTransform);
    // Repeats how a plot is anchored on screen: its UI location if it has one, otherwise its own
    // transform. The exact float comparison below depends on both sides using the same
    // calculation.
    const auto onScreen = [&](int location) {
        BuildingLocator* plot = map->GetBuildingLocator(0, location);
        const engine::Transform& anchor = plot->uiLocationTransform ? *plot->uiLocationTransform : plot->transform();
        return map->Camera()->TransformPosition(anchor.position());
    };
    const sys::Vector3 gift = visit.giftTransform->screenPosition.Value();
    int plotsUnder = 0;
    for (int location = 0; location < 4; ++location)
        plotsUnder += onScreen(location).x == gift.x && onScreen(location).y == gift.y;
    // At least one rather than exactly one, since two plots could project to the same screen
    // point.
    EXPECT_GE(plotsUnder, 1);
    const sys::Vector3 chosen = map->GetGiftScreenPosition();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(map->GetGiftScreenPosition().x, chosen.x);

    // With a non-zero id the level comes from the friend instead, 8 shown as 9, and the picture is
    // on. The panel follows only after the refresh.
    session->SetVisitedPlayerId(77);
    session->SetFriendLevel(8);
    hud->Refresh();
    EXPECT_EQ(visit.cityLevelText->text.Value().Key(), "9");
    EXPECT_EQ(visit.facebookSelector->CurrentState(), selector_states::FacebookImage::hasImage);
}

}  // namespace
}  // namespace Fennmoor::HudTests
