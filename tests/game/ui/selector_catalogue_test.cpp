// The game's selector catalogue, walked through the run-time type registry: every type is
// registered by its full name, belongs to its family and reads each authored number as its name.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/time/runtime.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "game/ui/selectors/GameSelectors.hpp"
#include "tests/support/error_capture.hpp"

using namespace Quorvale::Ui;

namespace {

// The framework base a selector is expected to derive from. It also decides which member carries
// the authored number: "bitmask" for Bitmask, "state" for the other families.
enum class Family { Enumeration, Bitmask, Animation, Generic };

struct CatalogueRow {
    const char* fullName;
    Family family;
    // The order matters, because the names are compared one by one with StateStringList(). Bitmask
    // rows hold single bits and may skip some, as from 16 to 256; the Generic row has no values.
    std::vector<std::pair<const char*, int>> values;  // name and number, in order of value
};

// One row per concrete game selector. The full name includes the namespace only where the type is
// registered with one, so some rows have no prefix. A newly registered game selector needs a row
// here, or the last loop of the catalogue test fails; a changed state name or number needs the
// same change in its row.
const CatalogueRow kCatalogue[] = {
    {"Fennmoor.UiDataStorageNodeSelectorBuildGrid", Family::Bitmask, {{"Available", 1}, {"Built", 2}, {"Locked", 4}}},
    {"Fennmoor.UiDataStorageNodeSelectorOffers", Family::Bitmask, {{"Gems", 1}, {"Coins", 2}, {"Chest", 4}, {"Decoration", 8}}},
    {"UiDataStorageNodeSelectorCashVanAnimation", Family::Animation, {{"In", 0}, {"Purchase", 1}, {"Cancel", 2}}},
    {"UiDataStorageNodeSelectorChestAnimation", Family::Animation, {{"None", 0}, {"In", 1}, {"Idle", 2}, {"Bounce", 3}, {"Out", 4}}},
    {"UiDataStorageNodeSelectorChestUnlock", Family::Animation, {{"Empty", 0}, {"Inactive", 1}, {"Selectable", 2}, {"Opening", 3}, {"Ready", 4}}},
    {"UiDataStorageNodeSelectorContinueButtonAnimation", Family::Animation, {{"Slide", 0}, {"Bounce", 1}}},
    {"UiDataStorageNodeSelectorInfoUpgrade", Family::Animation, {{"Info", 0}, {"Upgrade", 1}}},
    {"UiDataStorageNodeSelectorInIdleOutAnimation", Family::Animation, {{"None", 0}, {"In", 1}, {"Idle", 2}, {"Out", 3}}},
    {"UiDataStorageNodeSelectorAchievementCell", Family::Enumeration, {{"ShowProgress", 0}, {"ShowCollect", 1}, {"Complete", 2}}},
    {"UiDataStorageNodeSelectorAffordability", Family::Enumeration, {{"Affordable", 0}, {"Unaffordable", 1}, {"Unable", 2}}},
    {"UiDataStorageNodeSelectorBuildCard", Family::Enumeration, {{"Rarity1", 0}, {"Rarity2", 1}, {"Rarity3", 2}, {"GreyRarity1", 3}, {"GreyRarity2", 4}, {"GreyRarity3", 5}, {"SilhouetteRarity1", 6}, {"SilhouetteRarity2", 7}, {"SilhouetteRarity3", 8}, {"SilhouetteUnlockedRarity1", 9}, {"SilhouetteUnlockedRarity2", 10}, {"SilhouetteUnlockedRarity3", 11}}},
    {"UiDataStorageNodeSelectorBuildCardTags", Family::Enumeration, {{"Disabled", 0}, {"Greyed", 1}, {"Information", 2}, {"Upgrade", 3}, {"Build", 4}, {"NoCost", 5}}},
    {"UiDataStorageNodeSelectorCardSubmenu", Family::Enumeration, {{"Unavailable", 0}, {"Affordable", 1}, {"Unaffordable", 2}}},
    {"UiDataStorageNodeSelectorDecorationMode", Family::Enumeration, {{"nature", 0}, {"structure", 1}, {"flag", 2}, {"special", 3}}},
    {"UiDataStorageNodeSelectorFacebookImage", Family::Enumeration, {{"noImage", 0}, {"hasImage", 1}}},
    {"UiDataStorageNodeSelectorInfoPanelState", Family::Enumeration, {{"Upgradable", 0}, {"Unupgradable", 1}, {"Build", 2}}},
    {"Fennmoor.UiDataStorageNodeSelectorJunctionState", Family::Enumeration, {{"Repairing", 0}, {"Inactive", 1}, {"Active", 2}, {"Full", 3}, {"Off", 4}}},
    {"UiDataStorageNodeSelectorLevelBar", Family::Enumeration, {{"Rarity1", 0}, {"Rarity2", 1}, {"Rarity3", 2}, {"UpgradableFull", 3}, {"Greyed", 4}}},
    {"UiDataStorageNodeSelectorLevelUpCard", Family::Enumeration, {{"Rarity1", 0}, {"Rarity2", 1}, {"Rarity3", 2}, {"JunctionUnlock", 3}}},
    {"UiDataStorageNodeSelectorMissionRewardType", Family::Enumeration, {{"Soft", 0}, {"Hard", 1}, {"Card", 2}}},
    {"UiDataStorageNodeSelectorPiggyAnimation", Family::Enumeration, {{"oneBuilding", 0}, {"twoBuildings", 1}, {"threeBuildings", 2}, {"fourBuildings", 3}, {"noBuildings", 4}, {"junctionFull", 5}, {"junctionDamaged", 6}}},
    {"Fennmoor.UiDataStorageNodeSelectorProduction", Family::Enumeration, {{"None", 0}, {"One", 1}, {"Two", 2}, {"Three", 3}}},
    {"UiDataStorageNodeSelectorRackUpScreenStage", Family::Enumeration, {{"Hidden", 0}, {"IntroWipe", 1}, {"MainElementsAppear", 2}, {"ShowScore", 3}}},
    {"Fennmoor.UiDataStorageNodeSelectorRackupMoneyType", Family::Enumeration, {{"Main", 0}, {"Bonus", 1}}},
    {"UiDataStorageNodeSelectorRackupRing", Family::Enumeration, {{"Red", 0}, {"Green", 1}}},
    {"UiDataStorageNodeSelectorRackupStars", Family::Enumeration, {{"NoStars", 0}, {"OneStar", 1}, {"TwoStars", 2}, {"ThreeStars", 3}}},
    {"Fennmoor.UiDataStorageNodeSelectorSettingType", Family::Enumeration, {{"toggle", 0}, {"floatSlider", 1}, {"enumSlider", 2}}},
    {"Fennmoor.UiDataStorageNodeSelectorStore", Family::Enumeration, {{"None", 0}, {"Blueprints", 1}, {"HardCurrency", 2}, {"SoftCurrency", 3}, {"Chests", 4}, {"Offers", 5}, {"OffersImage", 6}}},
    {"UiDataStorageNodeSelectorTowerMenuTab", Family::Enumeration, {{"Leaderboard", 0}, {"GlobalLeaderBoard", 1}, {"Prizes", 2}}},
    {"UiDataStorageNodeSelectorTrafficLightState", Family::Enumeration, {{"Go", 0}, {"Stop", 1}}},
    {"Fennmoor.UiDataStorageNodeSelectorMotdType", Family::Bitmask, {{"Maintenance", 1}, {"Announcement", 2}, {"Event", 4}, {"Advert", 8}, {"Information", 16}, {"ComingSoon", 256}}},
    {"Fennmoor.UiDataStorageNodeSelectorMapHudAnimation", Family::Animation, {{"Normal", 0}, {"Quick", 1}, {"Selection", 2}}},
    {"Fennmoor.UiDataStorageNodeSelectorInOutAnimation", Family::Animation, {{"None", 0}, {"In", 1}, {"Out", 2}}},
    {"UiDataStorageNodeSelectorLevelUpAnimation", Family::Animation, {{"Appear", 0}, {"Idle", 1}, {"Disappear", 2}}},
    {"Fennmoor.UiDataStorageNodeSelectorBuildingSize", Family::Enumeration, {{"Unset", 0}, {"Small", 1}, {"Medium", 2}, {"Large", 3}}},
    {"Fennmoor.UiDataStorageNodeSelectorChestType", Family::Enumeration, {{"None", 0}, {"Wood", 1}, {"Bronze", 2}, {"Silver", 3}, {"Gold", 4}, {"Giant", 5}, {"Facebook", 6}, {"EventSmall", 7}, {"EventMedium", 8}, {"EventLarge", 9}, {"Epic", 10}, {"GiantEpic", 11}, {"Offer", 12}}},
    {"Fennmoor.UiDataStorageNodeSelectorEventOnboarding", Family::Enumeration, {{"None", 0}, {"EventJunctionOnly", 1}, {"EventBuildingOnly", 2}, {"NoUi", 3}}},
    {"Fennmoor.UiDataStorageNodeSelectorEventOnboardingPanel", Family::Enumeration, {{"None", 0}, {"BottomRight", 1}, {"BottomLeft", 2}, {"TopLeft", 3}, {"TopRight", 4}, {"Tip", 5}, {"TipNoArrow", 6}, {"TipAndPointer", 7}, {"BottomRightNoArrow", 8}, {"MiddleRight", 9}}},
    {"UiDataStorageNodeSelectorMiniGameBonusType", Family::Enumeration, {{"Undefined", 0}, {"NonStop", 1}, {"NearMiss", 2}, {"RushHour", 3}}},
    {"Fennmoor.UiDataStorageNodeSelectorMiniGameOutcome", Family::Enumeration, {{"Start", 0}, {"PlayingGame", 1}, {"CrashedVehicle", 2}, {"TrafficJam", 3}, {"Victory", 4}}},
    {"UiDataStorageNodeSelectorNoChestDisplay", Family::Enumeration, {{"Undefined", 0}, {"NoChestFromServer", 1}, {"ChestSlotsFull", 2}}},
    {"Fennmoor.UiDataStorageNodeSelectorOnboarding", Family::Enumeration, {{"None", 0}, {"JunctionOnly", 1}, {"CurrencyOnly", 2}, {"ChestJunctionAndCurrency", 3}, {"ChestAndCurrency", 4}, {"RadialChestAndCurrency", 5}, {"Empty", 6}, {"BuildMenuOnly", 7}}},
    {"Fennmoor.UiDataStorageNodeSelectorOnboardingPanel", Family::Enumeration, {{"None", 0}, {"BottomRight", 1}, {"BottomLeft", 2}, {"TopLeft", 3}, {"TopRight", 4}, {"Tip", 5}, {"TipNoArrow", 6}, {"TipAndPointer", 7}, {"BottomRightNoArrow", 8}, {"MiddleRight", 9}}},
    {"Fennmoor.UiDataStorageNodeSelectorRarity", Family::Enumeration, {{"Common", 0}, {"Rare", 1}, {"Epic", 2}}},
    {"Fennmoor.UiDataStorageNodeSelectorBuildGridLocator", Family::Enumeration, {{"Available", 0}, {"Built", 1}, {"Locked", 2}}},
    {"Fennmoor.UiDataStorageNodeSelectorOnboardingMiniGame", Family::Enumeration, {{"Normal", 0}, {"DisableBackButton", 1}}},
    {"Fennmoor.UiDataStorageNodeSelectorTowerScroll", Family::Generic, {}},
};

// Returns the start of the family's full type name. The three templated families are cut off just
// after the opening bracket, because what follows names the enumeration and differs from one
// selector to the next. The Generic family takes no type argument, so its prefix has no bracket.
std::string FamilyPrefix(Family family) {
    switch (family) {
    case Family::Enumeration: return "Quorvale.Ui.UiDataStorageNodeSelectorEnumeration`1[";
    case Family::Bitmask: return "Quorvale.Ui.UiDataStorageNodeSelectorBitmaskEnumeration`1[";
    case Family::Animation: return "Quorvale.Ui.UiDataStorageNodeSelectorAnimationEnumeration`1[";
    case Family::Generic: return "Quorvale.Ui.UiDataStorageNodeSelectorGeneric";
    }
    // Reached only for a value outside the enumeration. A new family needs its own case: the empty
    // string is a prefix of every name, so the family check would pass for any base.
    return {};
}

// Resets the runtime before and after each test, and registers the game's selector types after the
// first reset. SetUp runs once per test, so registration is repeated when several tests share a
// process.
class GameSelectorCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Fennmoor::RegisterGameSelectorTypes();
    }
    void TearDown() override { engine::Runtime::Reset(); }
};

// Works in three passes: build a sheet from the table and read it into one asset, check each row
// against the registry and that asset, then go from the registry back to the table. The last pass
// catches a type that has no row, which the row loop alone could not notice.
TEST_F(GameSelectorCatalogue, EveryTypeIsRegisteredInItsFamilyAndReadsItsNumbersAsItsNames) {
    const auto& registry = sys::TypeRegistry::Instance();
    const sys::Type& selectorBase = sys::TypeOf<UiDataStorageNodeSelector>();
    // One asset with a node per (type, value), authored by number.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& row : kCatalogue) {
        nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
        for (const auto& [name, number] : row.values) {
            // The identifier joins type and state name because state names recur between types:
            // "None" alone would be ambiguous. Epic of the rarity selector becomes
            // "Fennmoor.UiDataStorageNodeSelectorRarity/Epic" with "state" 2, while ComingSoon of
            // the message type selector gets "bitmask" 256.
            nodes.push_back({{"identifier", std::string(row.fullName) + "/" + name},
                             {row.family == Family::Bitmask ? "bitmask" : "state", number}});
        }
        // A row without values, such as the tower scroll's, adds nothing to the sheet. Its
        // registration, family and empty name list are still checked below.
        if (!nodes.empty()) entries.push_back({{"key", row.fullName}, {"value", nodes}});
    }
    auto asset = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageAsset>();
    asset->ReadSheet({{"mapEntryList", entries}}, "catalogue.json");

    // Collects the names the table covers, for the reverse check after the loop.
    std::set<std::string> listed;
    for (const auto& row : kCatalogue) {
        // The same assertions run for every row, so the trace is what tells which type a failure
        // belongs to.
        SCOPED_TRACE(row.fullName);
        listed.insert(row.fullName);
        const sys::Type* type = registry.FindByName(row.fullName);
        // An assertion, not an expectation, because the lines below dereference the pointer. A
        // missing type therefore ends the whole test, and later rows go unchecked in that run.
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(type->IsSubclassOf(selectorBase));
        // Climbs from the direct base to the nearest ancestor whose name starts with
        // "Quorvale.Ui.", so a selector that derives through a game class is still judged by its
        // framework base. Calling rfind with position 0 tests for a prefix. The walk ends with
        // null if there is no such ancestor.
        const sys::Type* family = type->BaseType();
        while (family && family->FullName().rfind("Quorvale.Ui.", 0) != 0) family = family->BaseType();
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(family->FullName().rfind(FamilyPrefix(row.family), 0), 0u) << family->FullName();

        // A new instance made by name alone, which also shows that the registry can construct the
        // type. Its name list has to be complete before any state has been authored.
        auto fresh = registry.CreateInstance<UiDataStorageNodeSelector>(row.fullName);
        std::vector<std::string> names;
        for (const auto& value : row.values) names.emplace_back(value.first);
        EXPECT_EQ(fresh->StateStringList(), names);
        for (const auto& [name, number] : row.values) {
            // Finds the node by the identifier composed above. The sheet gave it only a number, so
            // the name it reports must come from the type's own mapping: 256 has to come back as
            // "ComingSoon".
            auto node = asset->FindDataStorageNode<UiDataStorageNodeSelector>(std::string(row.fullName) + "/" + name);
            ASSERT_NE(node, nullptr) << name;
            EXPECT_EQ(node->CurrentStateString(), std::optional<std::string>(name)) << number;
        }
    }
    // Nothing registered by the game is missing from the table.
    for (const sys::Type* type : registry.ConcreteSubclassesOf(selectorBase)) {
        // Selectors of the framework itself share the registry and are not part of the game's
        // table, so names that begin with "Quorvale." are skipped.
        if (type->FullName().rfind("Quorvale.", 0) == 0) continue;
        EXPECT_TRUE(listed.count(type->FullName())) << type->FullName();
    }
}

// Setting a state by name is open to the grid locator but refused by the decoration selector. The
// last part checks how a bitmask selector composes its state string.
TEST_F(GameSelectorCatalogue, TheGridLocatorTakesAStateNameAndOtherEnumerationsRefuseIt) {
    auto locator = std::make_shared<Fennmoor::UiDataStorageNodeSelectorBuildGridLocator>();
    int raises = 0;
    // Counts how often the event is raised, so the test can tell a state that was really set from
    // a call that was refused.
    locator->stateSetAction.Subscribe([&] { ++raises; });
    locator->SetCurrentStateString("Built");
    EXPECT_EQ(locator->CurrentState(), Fennmoor::UiDataStorageNodeSelectorBuildGridLocator::GridGroup::Built);
    EXPECT_EQ(raises, 1);
    // Names are matched with their case: "built" differs from the valid "Built" only in its first
    // letter and is still rejected.
    EXPECT_EQ(test_support::ErrorTextOf<sys::ArgumentException>([&] { locator->SetCurrentStateString("built"); }),
              "Requested value 'built' was not found.");
    // The refused call must leave no trace: the state from the earlier call stands and the event
    // has not been raised a second time.
    EXPECT_EQ(*locator->CurrentStateString(), "Built");
    EXPECT_EQ(raises, 1);

    // "flag" is one of this selector's own state names in the table, so the error concerns setting
    // by name at all, not an unknown name.
    auto decoration = std::make_shared<UiDataStorageNodeSelectorDecorationMode>();
    EXPECT_EQ(test_support::ErrorTextOf<sys::InvalidOperationException>([&] { decoration->SetCurrentStateString("flag"); }),
              "Set the state with 'CurrentState'");

    auto motd = std::make_shared<Fennmoor::UiDataStorageNodeSelectorMotdType>();
    // Added in descending order on purpose of the check: ComingSoon is 256 and Maintenance is 1,
    // yet the string below lists Maintenance first. The names follow the order of the values, not
    // the order of the calls.
    motd->AddState(Fennmoor::DataStorageMotd::MessageType::ComingSoon);
    motd->AddState(Fennmoor::DataStorageMotd::MessageType::Maintenance);
    EXPECT_EQ(*motd->CurrentStateString(), "Maintenance|ComingSoon");
}

// Drives the state callbacks directly instead of running an animation, and judges the result by
// the notifications that reach the host.
TEST_F(GameSelectorCatalogue, TheInOutAnimationPlaysItsOwnSoundsAtTheStartOfInAndOut) {
    // A minimal host that records audio notifications. It offers no localisation converter or
    // asset manager, and its delta time is zero, so no time passes through it.
    struct Host : IUiNodeHost {
        std::vector<std::string> played;
        // Kept as a member because ValidTapOnUiObjectEvent() returns a reference, which must stay
        // valid as long as the host is in use.
        sys::Event<const TouchedObjectInfo&> taps;
        bool AcquireSingleTouch() override { return true; }
        float DeltaTime() override { return 0.0f; }
        Quorvale::Localisation::ILocalisationConverter* LocalisationConverter() override { return nullptr; }
        void TriggerNotification(const Quorvale::NotificationManagement::INotification& n) override {
            // A pointer cast gives null for any other kind of notification, so those are ignored
            // and cannot disturb the recorded list.
            if (auto* audio = dynamic_cast<const Quorvale::NotificationPlayAudioClip*>(&n)) {
                // Stores clip name and blend as one string. std::to_string prints a float with six
                // decimals, so a blend of 1 is recorded as "1.000000".
                played.push_back(audio->properties.clipName + " " + std::to_string(audio->properties.spatialBlend));
            }
        }
        sys::Event<const TouchedObjectInfo&>& ValidTapOnUiObjectEvent() override { return taps; }
        Quorvale::AssetManagement::AssetManager* AssetManager() override { return nullptr; }
    } host;
    auto asset = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageAsset>();
    // The clip node carries an "$id", and the selector's "inAudio" points to it with "#in".
    // "outAudio" is an explicit null, so the selector has a sound for one direction only.
    asset->ReadSheet(nlohmann::ordered_json::parse(R"({"mapEntryList":[
        {"key":"Quorvale.Ui.UiDataStorageNodeAudioClip","value":[
            {"$id":"in","audioClipProperties":{"clipName":"whoosh_in","spatialBlend":1}}]},
        {"key":"Fennmoor.UiDataStorageNodeSelectorInOutAnimation","value":[
            {"identifier":"radial","inAudio":{"$ref":"#in"},"outAudio":null}]}]})"), "radial.json");
    // The asset receives the host's address, so the host must outlive its use. It is declared
    // before the asset and therefore destroyed after it, and Shutdown() is called while it still
    // exists.
    asset->Initialise(nullptr, &host);
    auto radial = asset->FindDataStorageNode<Fennmoor::UiDataStorageNodeSelectorInOutAnimation>("radial");
    ASSERT_NE(radial, nullptr);
    // "In" has a clip, "None" is the state for neither direction, and "Out" has its clip set to
    // null, so the last two starts must stay silent without failing.
    for (const char* state : {"In", "None", "Out"}) radial->OnStateStarted(state);
    // Completing "In" must not play the clip again. Comparing the whole list then covers all four
    // calls: a second sound from any of them would make it longer than one element.
    radial->OnStateComplete("In");
    // Only the start of In plays, with the clip's own blend.
    EXPECT_EQ(host.played, (std::vector<std::string>{"whoosh_in 1.000000"}));
    asset->Shutdown();
}

}  // namespace
