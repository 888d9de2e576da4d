/*
 * Checks how a Profile is written, read, made from default data, upgraded, changed, cached and
 * cloned. The tests start from a default profile, from parsed text or from the small hand-built
 * Town, call one operation, then look at the lists, the lookup maps or the JSON text. The lists
 * hold the saved state and the maps are caches built from them on demand, so a change to a list
 * has to drop or update the maps that depend on it. FixedLocale has to be alive while a default
 * profile is made if its recorded region is to be the same on each machine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/source_dir.hpp"
#include "engine/lang/errors.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "tests/game/session/test_support.hpp"

namespace Fennmoor::SessionTests {
namespace {

// The path starts from the source directory, so the working directory does not matter. A file that
// cannot be opened gives an empty string and no error, which then shows up as a mismatch with the
// golden text.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(fm_support::SourceDir()) + "/tests/game/session/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same profile goes through two writers and two readers, and texts are compared byte for byte,
// so a renamed, reordered or dropped member fails here.
TEST(ProfileJson, NewDefaultProfileWritesTheGoldenTextAndReadsBackToTheSameBytes) {
    FixedLocale locale;
    auto profile = Profile::GetDefault(*SmallGlobals());
    // The golden file ends with a newline that the JSON writer does not produce.
    EXPECT_EQ(ProfileText(*profile, true) + "\n", ReadFixture("default_profile.json"));

    const std::string compact = ProfileText(*profile);
    // The local profile file's settings: type names, no private members, not indented.
    using Quorvale::Json::JsonDrossikHelper;
    // The helper with the local file's settings and the options of ProfileText have to agree, or a
    // profile written by one would differ when written by the other.
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(*profile, false, true, false), compact);
    EXPECT_EQ(ProfileText(*JsonDrossikHelper::DeserialiseObject<std::shared_ptr<Profile>>(compact, false, true)), compact);
    EXPECT_EQ(compact.find("\"wallet\""), std::string::npos);
    // The default town has a placed building and an empty inventory, so this name must not occur
    // anywhere in the text.
    EXPECT_EQ(compact.find("previousLevel"), std::string::npos);
    EXPECT_EQ(ProfileText(*ReadProfile(compact)), compact);
}

TEST(ProfileJson, MakeDefaultGivesAnEmptyWalletThatIsNeverWritten) {
    FixedLocale locale;
    // The profile is made bare, not through GetDefault, so the wallet checked below cannot have
    // come from default data.
    Profile profile;
    struct Defaults : Quorvale::Data::ISharedDefaultData {
        Quorvale::Collections::Generic::List<Quorvale::Game::Currency> GetDefaultBalance() override { return {}; }
    } notTheGameData;
    // Only the game's default data can make a profile.
    EXPECT_THROW(profile.MakeDefault(nullptr, notTheGameData), sys::InvalidOperationException);
    // The wallet exists even though the call above threw, so its absence from the text below is a
    // matter of writing, not of a null member.
    ASSERT_TRUE(profile.Wallet());
    EmptyCurrencies(profile);
    EXPECT_EQ(ProfileText(profile).find("\"wallet\""), std::string::npos);
}

// The two lists treat the member differently: a placed building accepts it on reading but leaves
// it out on writing, while a stored building writes it even when it is 0.
TEST(ProfileJson, PreviousLevelIsReadForAPlacedBuildingButWrittenOnlyForAStoredOne) {
    const std::string text = R"({"currencyList":[],"buildingList":[{"type":"motel","level":3,"previousLevel":2,)"
                             R"("junctionId":0,"location":1}],"inventoryBuildingList":[{"type":"park","level":1,"previousLevel":0}]})";
    auto profile = ReadProfile(text);
    ASSERT_EQ(profile->BuildingList->size(), 1u);
    EXPECT_EQ(profile->BuildingList->front()->previousLevel, 2);
    EXPECT_TRUE(profile->BuildingList->front()->Productions()->empty());  // made on first read

    auto written = sys::json::Parse(ProfileText(*profile));
    EXPECT_FALSE(written["buildingList"][0].contains("previousLevel"));
    EXPECT_EQ(written["inventoryBuildingList"][0]["previousLevel"], 0);
    // A placed building's previous level does not survive a round trip: 2 is read, nothing is
    // written, and the second read gives -1, the value for a missing member.
    EXPECT_EQ(ReadProfile(written.dump())->BuildingList->front()->previousLevel, -1);
}

// Lists with default data come out filled, while the optional members stay null, so code that uses
// them has to check for null or create them first.
TEST(ProfileDefault, ResetFillsEveryListAndLeavesTheRestNull) {
    FixedLocale locale;
    auto profile = Profile::GetDefault(*SmallGlobals());
    EXPECT_EQ(profile->cityName, "Fenn Moor");
    ASSERT_EQ(profile->ChestList->size(), 1u);
    // The chest row lists card names one by one and the profile stores a count per name, so motel,
    // park, motel becomes motel 2 and park 1.
    const auto& cards = *profile->ChestList->front()->cardMap;
    EXPECT_EQ(cards.Item("motel"), 2);  // named twice in the card list
    EXPECT_EQ(cards.Item("park"), 1);
    ASSERT_TRUE(profile->GetBuilding(0, 0));
    // Equal to the level in the building's row, unlike the -1 of a placed building read from text
    // without the member.
    EXPECT_EQ(profile->GetBuilding(0, 0)->previousLevel, 1);
    EXPECT_FALSE(profile->friendChestTimeStamps);
    EXPECT_FALSE(profile->PremiumPrizeList);
    EXPECT_FALSE(profile->EventData);
    EXPECT_FALSE(profile->OfferList);
    // Asking for the current offer accepts a null offer list and gives null, whereas RemoveOffer
    // throws on one.
    EXPECT_EQ(profile->CurrentOffer(), nullptr);
}

TEST(ProfileDefault, ADefaultBuildingOnALockedJunctionIsRefused) {
    auto globals = SmallGlobals();
    // Junction ids start at 0 and two are unlocked, so 5 does not exist. The same rule as for
    // AddBuilding applies to default rows, and the error leaves GetDefault without giving a
    // profile.
    globals->defaultBuildings = {{"localbank", 0, 5, 0}};
    try {
        Profile::GetDefault(*globals);
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot add building to junction 5 as the junction does not exist");
    }
}

TEST(ProfileCustom, TheCustomTownHasItsNameBuildingsAndTurnedDecorationsButNoCurrencies) {
    auto custom = Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCustomProfile>();
    custom->townName = "Sample Town";
    custom->unlockedJunctions = 1;
    // The numbers are level, junction and plot here, and x, z and rotation in the decoration row
    // below, as the lookups at the end of the test show.
    custom->customDefaultBuildings = {{"motel", 2, 0, 3}};
    custom->customDefaultDecorations = {{"bench", 4, 7, 90}};
    auto profile = Profile::GetCustom(*custom);
    EXPECT_EQ(profile->cityName, "Sample Town");
    EXPECT_EQ(profile->Version, Profile::CurrentVersion);
    // The custom row gives no city level, and reading it yields 0 instead of an error.
    EXPECT_EQ(profile->CityLevel(), 0);
    ASSERT_TRUE(profile->GetBuilding(0, 3));
    EXPECT_EQ(profile->GetBuilding(0, 3)->level, 2);
    auto decoration = profile->GetDecoration(4, 7);
    ASSERT_TRUE(decoration);
    EXPECT_EQ(decoration->r, 90);
}

// Which versions are kept is decided case by case, not by one threshold: 10000 is kept while 10001
// is replaced, and from 10002 up the rows come back unchanged, even one far above it.
TEST(ProfileUpgrade, ByVersion) {
    struct Case {
        int version;
        bool replaced;
        int versionAfter;
        bool chestsEmptied;
    } cases[] = {
        {9999, true, Profile::CurrentVersion, false},
        {10000, false, 10001, true},  // keeps its town, loses its chests
        {10001, true, Profile::CurrentVersion, false},
        {10002, false, 10002, false},
        {20000, false, 20000, false},
    };
    FixedLocale locale;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto profile = Profile::GetDefault(*SmallGlobals());
        profile->Version = c.version;
        // A name unlike the default one, so that the check below can tell a kept town from a
        // replaced one.
        profile->cityName = "Old Town";
        auto upgraded = Profile::Upgrade(profile, *SmallGlobals());
        // Compares pointers: a replaced profile is a new object and a kept one is the same object,
        // changed in place. Callers therefore have to go on with the returned pointer.
        EXPECT_EQ(upgraded != profile, c.replaced);
        EXPECT_EQ(upgraded->Version, c.versionAfter);
        EXPECT_EQ(upgraded->cityName, c.replaced ? "Fenn Moor" : "Old Town");
        // The default town has one chest, so an empty list can only come from the step that clears
        // it.
        EXPECT_EQ(upgraded->ChestList->empty(), c.chestsEmptied);
    }
}

// Covers both ends of the range. A result below zero and a result above INT_MAX raise different
// kinds of error, and after either the balance and the number of entries are as before.
TEST(ProfileCurrency, AlterCurrency) {
    struct Case {
        const char* name;
        int held;  // -1: no entry
        std::int64_t change;
        const char* error;  // "" when it succeeds: the error's kind and text otherwise
        int after;          // -1: still no entry
    } cases[] = {
        {"add to held", 3, 4, "", 7},
        {"take all", 3, -3, "", 0},
        {"below zero", 3, -5, "System.InvalidOperationException: Currency has gone negative", 3},
        {"below zero without entry", -1, -5, "System.InvalidOperationException: Currency has gone negative", -1},
        {"new entry", -1, 6, "", 6},
        {"up to the largest amount", 100, INT_MAX - 100, "", INT_MAX},
        {"beyond 32 bits", 100, INT_MAX, "System.OverflowException: Arithmetic operation resulted in an overflow.", 100},
        {"a new entry beyond 32 bits", -1, std::int64_t{INT_MAX} + 1,
         "System.OverflowException: Arithmetic operation resulted in an overflow.", -1},
        {"removing the smallest amount", 3, -std::int64_t{INT_MIN},
         "System.OverflowException: Arithmetic operation resulted in an overflow.", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile profile;
        EmptyCurrencies(profile);
        // A second currency, so that the check for the last position and the count of entries mean
        // something.
        profile.CurrencyList().Add(Profile::Currency("hard", 1));
        if (c.held >= 0) profile.CurrencyList().Add(Profile::Currency("soft", c.held));
        const auto entries = profile.CurrencyList().Count();
        try {
            profile.AlterCurrency("soft", c.change);
            // Reached only when nothing was thrown, so a row that expects an error fails here.
            EXPECT_STREQ(c.error, "") << "no error";
        } catch (const sys::Exception& e) {
            EXPECT_EQ(std::string(e.KindName()) + ": " + e.what(), c.error);
        }
        if (c.after < 0) {
            // A failed change to a currency the player lacks must not leave a new entry behind,
            // not even one of 0.
            EXPECT_EQ(profile.CurrencyList().Count(), entries);
        } else {
            EXPECT_EQ(profile.GetCurrency("soft"), c.after);
            EXPECT_EQ(profile.CurrencyList()[profile.CurrencyList().Count() - 1].id, "soft");  // a new entry goes last
        }
    }
    // Removing the smallest amount is adding beyond 32 bits.
    Profile profile;
    EmptyCurrencies(profile);
    profile.CurrencyList().Add(Profile::Currency("soft", 3));
    // INT_MIN has no positive counterpart in 32 bits, so the amount has to be widened before its
    // sign is turned. 3 + 2,147,483,648 is then out of range and is refused, where a 32-bit
    // negation would overflow.
    EXPECT_THROW(profile.RemoveCurrency("soft", INT_MIN), sys::OverflowException);
    EXPECT_EQ(profile.GetCurrency("soft"), 3);
}

// The argument is the level to reach, not a step: 0 goes straight to 2, and a second 2 is refused
// because an equal level is no rise.
TEST(ProfileCurrency, CityLevelOnlyRises) {
    Profile profile;
    EmptyCurrencies(profile);
    profile.IncrementCityLevel(2);
    EXPECT_EQ(profile.CityLevel(), 2);
    try {
        profile.IncrementCityLevel(2);
        FAIL() << "no error";
    } catch (const sys::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "nextLevel is no greater than the current level");
    }
    EXPECT_EQ(profile.CityLevel(), 2);
}

// A town of two junctions: a motel and a park on junction 0 (plots 0 and 1), a motel on 1 (plot 0).
struct Town {
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::shared_ptr<Profile::Building> motel0, park0, motel1;
    // Fills the lists directly instead of through AddJunction and AddBuilding, so the setup does
    // not depend on the methods under test. The list and the three fields share the same objects,
    // which lets the cases compare buildings by pointer.
    Town() {
        EmptyCurrencies(*profile);
        profile->JunctionList = NewRecordList<Profile::Junction>();
        profile->BuildingList = NewRecordList<Profile::Building>();
        profile->InventoryBuildingList = NewRecordList<Profile::InventoryBuilding>();
        profile->JunctionList->push_back(std::make_shared<Profile::Junction>(0));
        profile->JunctionList->push_back(std::make_shared<Profile::Junction>(1));
        motel0 = std::make_shared<Profile::Building>("motel", 0, 0, 0);
        park0 = std::make_shared<Profile::Building>("park", 0, 1, 0);
        motel1 = std::make_shared<Profile::Building>("motel", 1, 0, 0);
        profile->BuildingList->assign({motel0, park0, motel1});
    }
    // Each map is built when it is first read. Without this a cache found missing after a change
    // might never have existed, and the table would prove nothing.
    void WarmCaches() {
        profile->JunctionMap();
        profile->GetJunctionBuildingMap(0);
        profile->GetJunctionBuildingMap(1);
        profile->BuildingMap();
    }
};

// In each row true means the cache is still there after the change. Plot maps are kept per
// junction and the building map goes by type, so adding or removing a building drops its
// junction's plot map and the building map, while a move drops only the plot maps of the junctions
// involved.
TEST(ProfileCaches, EachChangeDropsExactlyTheCachesItAffects) {
    struct Case {
        const char* name;
        std::function<void(Town&)> change;
        bool junctionCache, plots0, plots1, buildingCache;
        std::function<void(Town&)> check;
    } cases[] = {
        {"add building on junction 0",
         [](Town& t) { t.profile->AddBuilding(std::make_shared<Profile::Building>("bank", 0, 2, 0)); }, true, false, true,
         false,
         [](Town& t) {
             ASSERT_TRUE(t.profile->GetBuilding(0, 2));
             EXPECT_EQ(t.profile->GetBuilding(0, 2)->type, "bank");
             EXPECT_TRUE(t.profile->BuildingMap().ContainsKey("bank"));
         }},
        {"remove building of junction 1", [](Town& t) { t.profile->RemoveBuilding(t.motel1); }, true, true, false, false,
         [](Town& t) {
             EXPECT_EQ(t.profile->GetBuilding(1, 0), nullptr);
             // The building map holds a list per type. One of the two motels is left, and the
             // removed one is now in the inventory.
             EXPECT_EQ(t.profile->BuildingMap().Item("motel")->size(), 1u);
             ASSERT_EQ(t.profile->InventoryBuildingList->size(), 1u);
             EXPECT_EQ(t.profile->InventoryBuildingList->front()->type, "motel");
         }},
        {"move onto an occupied plot swaps", [](Town& t) { t.profile->MoveBuilding(t.motel0, 1, 0); }, true, false, false,
         true,
         [](Town& t) {
             // The building that stood on the target plot takes the mover's old plot, so both
             // junctions' plot maps are out of date.
             EXPECT_EQ(t.profile->GetBuilding(1, 0), t.motel0);
             EXPECT_EQ(t.profile->GetBuilding(0, 0), t.motel1);
         }},
        {"move onto a free plot", [](Town& t) { t.profile->MoveBuilding(t.park0, 0, 3); }, true, false, true, true,
         [](Town& t) {
             EXPECT_EQ(t.profile->GetBuilding(0, 3), t.park0);
             EXPECT_EQ(t.profile->GetBuilding(0, 1), nullptr);
             EXPECT_EQ(t.profile->GetBuilding(0, 0), t.motel0);
         }},
        {"add junction enters the cache",
         [](Town& t) { t.profile->AddJunction(std::make_shared<Profile::Junction>(2)); }, true, true, true, true,
         [](Town& t) { EXPECT_TRUE(t.profile->JunctionMap().ContainsKey(2)); }},
        {"remove junction leaves the cache",
         [](Town& t) { t.profile->RemoveJunction(t.profile->JunctionList->back()); }, true, true, true, true,
         [](Town& t) { EXPECT_FALSE(t.profile->JunctionMap().ContainsKey(1)); }},
        {"plot map changed", [](Town& t) { t.profile->JunctionBuildingMapChanged(1); }, true, true, false, true, nullptr},
        {"building map changed", [](Town& t) { t.profile->BuildingMapChanged(0); }, true, false, true, false, nullptr},
        // The default building rebuilds the junction cache.
        {"reset drops them all",
         [](Town& t) {
             // Reset records the region again, just as making a default profile does.
             FixedLocale locale;
             t.profile->Reset(*SmallGlobals());
         },
         true, false, false, false,
         [](Town& t) {
             // The old town had a motel on this plot and the default one has nothing there, so a
             // surviving plot map would show up here.
             EXPECT_EQ(t.profile->GetBuilding(1, 0), nullptr);
             EXPECT_TRUE(t.profile->GetBuilding(0, 0));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Town town;
        town.WarmCaches();
        c.change(town);
        // The four flags are read before the row's check runs, because the lookups in the check
        // build the maps again.
        EXPECT_EQ(town.profile->HasJunctionCache(), c.junctionCache);
        EXPECT_EQ(town.profile->HasPlotCache(0), c.plots0);
        EXPECT_EQ(town.profile->HasPlotCache(1), c.plots1);
        EXPECT_EQ(town.profile->HasBuildingCache(), c.buildingCache);
        // Rows that only announce a change alter no list, so they have nothing further to check.
        if (c.check) c.check(town);
    }
}

// A refusal has to come before the first write. Otherwise a caller that catches the error would be
// left with a half-made change or with maps that no longer match the lists.
TEST(ProfileCaches, RefusedChangesLeaveListsAndCachesAlone) {
    Town town;
    town.WarmCaches();
    try {
        town.profile->AddBuilding(std::make_shared<Profile::Building>("bank", 7, 0, 0));
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot add building to junction 7 as the junction does not exist");
    }
    EXPECT_EQ(town.profile->BuildingList->size(), 3u);
    EXPECT_TRUE(town.profile->HasBuildingCache());

    try {
        // Junctions are matched by object and not by id, so a caller has to pass the pointer held
        // in the list.
        town.profile->RemoveJunction(std::make_shared<Profile::Junction>(0));  // equal id, not in the list
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Junction not found in list");
    }
    // A repeated junction id fails in the cache before the list grows.
    EXPECT_THROW(town.profile->AddJunction(std::make_shared<Profile::Junction>(1)), sys::ArgumentException);
    EXPECT_EQ(town.profile->JunctionList->size(), 2u);
}

TEST(ProfileCaches, ARepeatedPlotInTheListIsTheMapsDuplicateKeyError) {
    Town town;
    // Goes past AddBuilding and puts a bank on the park's plot. The caches were not warmed, so the
    // next call builds the plot map from the list and meets the plot twice.
    town.profile->BuildingList->push_back(std::make_shared<Profile::Building>("bank", 0, 1, 0));
    EXPECT_THROW(town.profile->GetJunctionBuildingMap(0), sys::ArgumentException);
}

TEST(ProfileAchievements, AnAddedAchievementIsCachedAndSaved) {
    FixedLocale locale;
    auto profile = Profile::GetDefault(*SmallGlobals());
    auto entry = profile->AddAchievement("newtype");
    EXPECT_EQ(profile->AchievementMap().Item("newtype"), entry);
    // The amount is set after the entry was added. It still reaches the text, because the map and
    // the saved list share one record.
    entry->amount = 4;
    auto reread = ReadProfile(ProfileText(*profile));
    ASSERT_TRUE(reread->AchievementMap().ContainsKey("newtype"));
    EXPECT_EQ(reread->AchievementMap().Item("newtype")->amount, 4);
}

// Both prizes carry the same number, so only the prize id can tell them apart. Removing an id that
// is gone is an error and leaves the other prize in place.
TEST(ProfilePrizes, RemovePremiumPrizeRemovesTheOneNamed) {
    Profile profile;
    profile.PremiumPrizeList = NewRecordList<Profile::EventPremiumPrize>();
    profile.AddEventPrize(std::make_shared<Profile::EventPremiumPrize>(1, "cap"));
    profile.AddEventPrize(std::make_shared<Profile::EventPremiumPrize>(1, "mug"));
    profile.RemovePremiumPrize("mug");
    ASSERT_EQ(profile.PremiumPrizeList->size(), 1u);
    EXPECT_EQ(profile.PremiumPrizeList->front()->prizeId, "cap");
    try {
        profile.RemovePremiumPrize("mug");
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Premium prize not found in list");
    }
    EXPECT_EQ(profile.PremiumPrizeList->size(), 1u);
}

TEST(ProfileChanges, DecorationsChestsChallengesAndOffers) {
    FixedLocale locale;
    auto profile = Profile::GetDefault(*SmallGlobals());
    auto tree = profile->GetDecorationById("mediumappletree");
    ASSERT_TRUE(tree);
    profile->MoveDecoration(tree, 2, 9, 180);
    EXPECT_EQ(profile->GetDecoration(2, 9), tree);
    profile->RemoveDecoration(tree);
    EXPECT_EQ(profile->GetDecorationById("mediumappletree"), nullptr);
    // Removing a decoration adds 1 to a currency named after it. The default profile has no such
    // currency, so this also creates the entry.
    EXPECT_EQ(profile->GetCurrency("mediumappletree"), 1);  // back in stock

    // Chests are removed by position and handed back. The only chest is then gone, so position 0
    // is out of range.
    auto chest = profile->RemoveChest(0);
    EXPECT_EQ(chest->packId, "bronzepack");
    EXPECT_THROW(profile->RemoveChest(0), sys::ArgumentOutOfRangeException);
    chest->openTime = 50;
    EXPECT_TRUE(chest->IsOpening());
    EXPECT_FALSE(chest->GetIsReady(49));
    // A chest is ready from its open time on, that second included: not at 49, but at 50.
    EXPECT_TRUE(chest->GetIsReady(50));

    // Keeps the old list alive to show that SetChallenges empties it in place, so whoever still
    // holds that list sees no challenges instead of outdated ones.
    auto oldList = profile->DailyChallenges->challengeList;
    oldList->push_back(std::make_shared<Profile::DailyChallenge>("old", 1, false, "bus"));
    auto fresh = NewRecordList<Profile::DailyChallenge>();
    fresh->push_back(std::make_shared<Profile::DailyChallenge>("c1", 0, false, "taxi"));
    profile->SetChallenges(std::make_shared<Profile::Challenge>(77, fresh));
    EXPECT_TRUE(oldList->empty());
    EXPECT_EQ(profile->DailyChallenges->timeGenerated, 77);
    EXPECT_EQ(profile->DailyChallenges->challengeList->front()->challengeId, "c1");

    // Members a new profile lacks fail at the step that needs them.
    EXPECT_THROW(profile->RemoveOffer("x"), sys::NullReferenceException);
    EXPECT_THROW(profile->AddEventCardMap("e", std::make_shared<Profile::EventCardMap>(), "s"), sys::NullReferenceException);
    profile->OfferList = NewRecordList<Profile::Offer>();
    auto offer = std::make_shared<Profile::Offer>();
    offer->offerId = "starter";
    profile->OfferList->push_back(offer);
    EXPECT_EQ(profile->CurrentOffer(), offer);
    // Leaves an empty list instead of a null one, and the current offer is null for both.
    profile->RemoveOffer("starter");
    EXPECT_EQ(profile->CurrentOffer(), nullptr);
}

TEST(ProfileClone, ACloneSharesNothingAndRestoreTakesItBack) {
    FixedLocale locale;
    auto profile = Profile::GetDefault(*SmallGlobals());
    auto saved = profile->Clone();
    profile->AddCurrency("soft", 50);
    // Changes two lists at once, as the building moves into the inventory, so the restore has to
    // bring back the one and clear the other.
    profile->RemoveBuilding(profile->GetBuilding(0, 0));
    EXPECT_EQ(saved->GetCurrency("soft"), 100);
    // Restores into the same object, so pointers to the profile stay valid. The building lookup
    // below also shows that no plot map from before the restore is used.
    profile->RestoreFrom(*saved);
    EXPECT_EQ(profile->GetCurrency("soft"), 100);
    EXPECT_TRUE(profile->GetBuilding(0, 0));
    EXPECT_TRUE(profile->InventoryBuildingList->empty());
    EXPECT_EQ(ProfileText(*profile), ProfileText(*saved));
}

}  // namespace
}  // namespace Fennmoor::SessionTests
