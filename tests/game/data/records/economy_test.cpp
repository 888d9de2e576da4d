/*
 * Checks the economy records in two ways. Rows built in memory with NewRow have their sums, maps,
 * range checks and display names compared with worked values, while rows given as JSON text go
 * through ReadMetaSheet and are picked out by C++ type with OnlyRow. Reading a sheet depends on
 * the record types being registered first, which the fixture does for its suite and the closing
 * asset-form test does for itself. Some answers are computed on first read and then kept in the
 * row, so in those tests the order of edits and reads is part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "game/data/records/RecordTypes.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/economy/DataStorageCardPurchase.hpp"
#include "game/data/records/economy/DataStorageCardRankCompletion.hpp"
#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/economy/DataStorageCohort.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/economy/DataStorageEventLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageExchange.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/economy/DataStorageLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/economy/DataStoragePremiumPrize.hpp"
#include "game/data/records/economy/DataStorageRandomCardRarity.hpp"
#include "tests/game/data/records/sheet_fixture.hpp"

namespace Fennmoor {
namespace {
using RecordTests::NewRow;

using Quorvale::DataManagement::DataStorageNode;
using RecordTests::OnlyRow;
using RecordTests::ReadMetaSheet;

class EconomyRecordsTest : public ::testing::Test {
protected:
    // Runs once before the first test of this suite, not before each one. The asset-form test at
    // the end registers the same types again, so in a full run in one process a repeated
    // registration has to be accepted.
    static void SetUpTestSuite() { Records::RegisterEconomyRecordTypes(); }
};

// A data manager that knows a fixed set of decorations.
struct FakeDataManager {
    // Ids are matched exactly, so a test lists each decoration it wants recognised; an empty set
    // recognises none.
    std::set<std::string> decorations;
    // The fake has no base class, so GetDecorationMap accepts it for its shape. A change that
    // makes the map ask its manager for anything more needs the same member here.
    bool IsDecorationCurrency(const std::string& id) const { return decorations.count(id) != 0; }
};

// ---- offers ------------------------------------------------------------------------------------

TEST_F(EconomyRecordsTest, OfferRewardSumsAddUpTheHardAndSoftItems) {
    using Item = DataStorageOffer::ItemGroup;
    struct Case {
        const char* name;
        std::vector<Item> items;
        int hard;
        int soft;
    };
    // In the mixed case the two hard items give 5 + 10 = 15 and the single soft item gives 100.
    // The last case shows that ids other than hard and soft count towards neither sum and are not
    // an error.
    const std::vector<Case> cases = {
        {"mixed items", {{"hard", 5}, {"soft", 100}, {"hard", 10}}, 15, 100},
        {"no items", {}, 0, 0},
        {"other currencies and decorations only", {{"fountain", 2}, {"event", 30}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh row because a sum is kept from its first read. With one shared
        // row, the later cases would still answer 15 and 100.
        auto offer = NewRow<DataStorageOffer>();
        offer->rewardItemList = c.items;
        EXPECT_EQ(offer->RewardHard(), c.hard);
        EXPECT_EQ(offer->RewardSoft(), c.soft);
    }
}

TEST_F(EconomyRecordsTest, OfferRewardSumsAreKeptFromTheFirstRead) {
    auto offer = NewRow<DataStorageOffer>();
    offer->rewardItemList = {{"hard", 5}};
    EXPECT_EQ(offer->RewardHard(), 5);
    // A sum taken again would now be 5 + 7 = 12. The 5 expected next shows that editing the list
    // after a read does not reach a sum already taken, so rows have to be filled before they are
    // asked.
    offer->rewardItemList.push_back({"hard", 7});
    EXPECT_EQ(offer->RewardHard(), 5);
    EXPECT_EQ(offer->RewardSoft(), 0);  // first read now, of the changed list
}

TEST_F(EconomyRecordsTest, OfferDecorationMapHoldsTheDecorationItemsInOrderAndIsKept) {
    auto offer = NewRow<DataStorageOffer>();
    // Decorations stand between currencies, and bench comes after fountain. The expected order is
    // therefore list order; a map sorted by key would put bench first.
    offer->rewardItemList = {{"hard", 5}, {"fountain", 2}, {"soft", 9}, {"bench", 4}};
    // The manager decides what counts as a decoration, so hard and soft are left out of the map
    // although they are reward items like the others.
    const FakeDataManager manager{{"fountain", "bench"}};

    // Bound by reference on purpose: the last check compares addresses, which a copy could not
    // pass.
    const auto& map = offer->GetDecorationMap(manager);
    ASSERT_EQ(map.Count(), 2);
    // The entries go into a vector because comparing vectors checks the order as well as the keys
    // and amounts.
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& entry : map) entries.emplace_back(entry.Key, entry.Value);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"fountain", 2}, {"bench", 4}}));

    // Later calls return the kept map whatever manager they pass.
    const FakeDataManager knowsNothing{};
    // A map built with this manager would be empty. Getting the same object back means that the
    // manager of the first call settles the content, so a row should first be asked with the real
    // one.
    EXPECT_EQ(&offer->GetDecorationMap(knowsNothing), &map);
}

TEST_F(EconomyRecordsTest, OfferDecorationListedTwiceRaisesTheDuplicateKeyError) {
    auto offer = NewRow<DataStorageOffer>();
    // Repeated ids are refused here, not summed to 5, unlike the card map of a chest purchase,
    // which adds them up.
    offer->rewardItemList = {{"fountain", 2}, {"fountain", 3}};
    const FakeDataManager manager{{"fountain"}};
    // The list itself takes the repeated id without complaint; the error comes when the map is
    // built from it.
    EXPECT_THROW(offer->GetDecorationMap(manager), sys::ArgumentException);
}

// ---- chest purchases ---------------------------------------------------------------------------

TEST_F(EconomyRecordsTest, ChestPurchaseCardMapAddsUpRepeatedIdsAndIsKept) {
    auto chest = NewRow<DataStorageChestPurchase>();
    // Three groups become two entries: motel gets 2 + 3 = 5 and soft stays at 50. The repeated id
    // is split by another one, so adding up cannot rely on equal ids being neighbours.
    chest->groupList = {{"motel", 2}, {"soft", 50}, {"motel", 3}};
    const auto& map = chest->CardMap();
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map["motel"], 5);
    EXPECT_EQ(map["soft"], 50);
    EXPECT_EQ((*map.begin()).Key, "motel");  // in group order
    // The source list is emptied after the map was built, and the next call must still hand back
    // the same map object.
    chest->groupList.clear();
    EXPECT_EQ(&chest->CardMap(), &map);
}

TEST_F(EconomyRecordsTest, ChestPurchaseCheckNeedsItsSlotAndACityLevelInItsRange) {
    auto chest = NewRow<DataStorageChestPurchase>();
    chest->index = 2;
    chest->minimumCityLevel = 3;
    chest->maximumCityLevel = 6;
    struct Case {
        int index;
        int cityLevel;
        bool expected;
    };
    // Both ends of the level range belong to it: 3 and 6 pass, while 2 and 7 fail. The last case
    // has a level inside the range but asks for slot 1 of a chest in slot 2, so the slot alone
    // refuses it.
    const std::vector<Case> cases = {
        {2, 6, true}, {2, 7, false}, {2, 3, true}, {2, 2, false}, {1, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.index) + ", city level " + std::to_string(c.cityLevel));
        EXPECT_EQ(chest->Check(c.index, c.cityLevel), c.expected);
    }
}

// ---- premium prizes ----------------------------------------------------------------------------

TEST_F(EconomyRecordsTest, PremiumPrizeExpiresAtItsEndAndIsShownUntilTheWindowBeforeIt) {
    auto prize = NewRow<DataStoragePremiumPrize>();
    prize->validFrom = 1000;
    prize->validTo = 2000;
    // The end time is the first expired second: 1999 is still valid and 2000 is not.
    EXPECT_FALSE(prize->HasExpired(1999));
    EXPECT_TRUE(prize->HasExpired(2000));

    struct Case {
        int time;
        int window;
        bool expected;
    };
    // A prize is shown from validFrom, inclusive, until validTo minus the window, exclusive. With
    // a window of 100 the limit is 2000 - 100 = 1900, so 1899 shows and 1900 does not. In the last
    // case the limit is 2000 + 2147483647 = 2147485647, which is above the int maximum of
    // 2147483647; a limit wrapped to a negative number would hide the prize.
    const std::vector<Case> cases = {
        {999, 100, false},  {1000, 100, true},  {1899, 100, true},
        {1900, 100, false}, {1999, 0, true},    {2000, 0, false},
        // A window from bad data does not wrap round.
        {1500, -2147483647, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("time " + std::to_string(c.time) + ", window " + std::to_string(c.window));
        EXPECT_EQ(prize->ShouldDisplay(c.time, c.window), c.expected);
    }
}

// ---- in-app purchases --------------------------------------------------------------------------

TEST_F(EconomyRecordsTest, IapContainsMoreThanTheMinimumOfACurrency) {
    auto iap = NewRow<DataStorageIap>();
    // The currency is split over two items, so a check of single items would see at most 30 and
    // fail the case with minimum 49.
    iap->itemList = {{"hard", 30}, {"soft", 500}, {"hard", 20}};
    struct Case {
        const char* currency;
        int minimum;
        bool expected;
    };
    // The comparison is strict and uses the total, 30 + 20 = 50 for hard, so a minimum of 50 fails
    // and 49 passes. A currency that is not listed counts as 0, which is more than -1 but not more
    // than 0.
    const std::vector<Case> cases = {
        {"hard", 50, false}, {"hard", 49, true}, {"soft", 499, true}, {"event", -1, true}, {"event", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " > " + std::to_string(c.minimum));
        EXPECT_EQ(iap->Contains(c.currency, c.minimum), c.expected);
    }
}

// ---- display names -----------------------------------------------------------------------------

TEST_F(EconomyRecordsTest, DisplayNames) {
    // Only the fields that appear in a name are set, so each expected text shows which fields the
    // name is made of.
    auto cohort = NewRow<DataStorageCohort>();
    cohort->animal = "otter";
    auto level = NewRow<DataStorageLevelExperiment>();
    level->value = "speed";
    level->multiplier = 1.5f;
    auto eventLevel = NewRow<DataStorageEventLevelExperiment>();
    eventLevel->value = "repair";
    eventLevel->percentage = 80;
    auto iap = NewRow<DataStorageIap>();
    iap->id = "com.example.gems";
    auto pack = NewRow<DataStorageCardPack>();
    pack->id = "gold_pack";
    auto cardPurchase = NewRow<DataStorageCardPurchase>();
    cardPurchase->cardRarity = Rarity::Rare;
    cardPurchase->increment = 5;
    cardPurchase->maximum = 10;
    auto rank = NewRow<DataStorageCardRankCompletion>();
    rank->completionMinimum = 0;
    rank->completionMaximum = 50;
    rank->rank = DataStorageCardPack::Rank::Gold;
    rank->chance = 3;
    auto prize = NewRow<DataStoragePremiumPrize>();
    prize->id = "tv";
    prize->serverId = "evt7";

    struct Case {
        // Held through the common base, so one table can carry different record classes and the
        // call below reaches each class's own override.
        std::shared_ptr<DataStorageNode> row;
        std::string expected;
    };
    // The multiplier is written with two decimals, so 1.5 becomes 1.50. Rarity and rank appear
    // with a capital here, whereas their JSON form is lower case.
    const std::vector<Case> cases = {
        {cohort, "otter"},
        {level, "speed x 1.50"},
        {eventLevel, "repair @ 80%"},
        {iap, "com.example.gems"},
        {pack, "gold_pack"},
        {cardPurchase, "Rare ++5 => 10"},
        {rank, "0% - 50%: Gold @3"},
        {prize, "tv (evt7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The names in this table come out without any neighbouring rows, so an empty list is
        // enough. The random rarity rows need theirs and have their own test.
        EXPECT_EQ(c.row->GetDisplayName(0, {}), c.expected);
    }
}

TEST_F(EconomyRecordsTest, RandomCardRarityDisplayNameShowsItsShareOfTheListedRows) {
    auto common = NewRow<DataStorageRandomCardRarity>();
    common->id = "common";
    common->chance = 1;
    auto rare = NewRow<DataStorageRandomCardRarity>();
    rare->id = "rare";
    rare->chance = 2;
    // The chances are weights, not percentages: they add up to 3, so 1 gives 33.33% and 2 gives
    // 66.67%. Passing a different list would change the names.
    const DataStorageNodeList rows = {common, rare};
    EXPECT_EQ(common->GetDisplayName(0, rows), "common @ 33.33%");
    EXPECT_EQ(rare->GetDisplayName(1, rows), "rare @ 66.67%");
}

// ---- reading sheet rows ------------------------------------------------------------------------

TEST_F(EconomyRecordsTest, SheetRowsAreReadByRegisteredClassName) {
    // Each key is a registered class name with its namespace, and each value is the array of that
    // class's rows. Many rows leave fields out on purpose, so this also shows that a partial row
    // is accepted.
    auto sheet = ReadMetaSheet(R"({"mapEntryList": [
        {"key": "Fennmoor.DataStorageCohort", "value": [{"variant": "b", "animal": "otter"}]},
        {"key": "Fennmoor.DataStorageLevelExperiment", "value": [{"variant": "a", "value": "speed",
            "minimumLevel": 2, "maximumLevel": 9, "multiplier": 1.25}]},
        {"key": "Fennmoor.DataStorageEventLevelExperiment", "value": [{"value": "repair", "percentage": 80}]},
        {"key": "Fennmoor.DataStorageIap", "value": [{"id": "gems_small", "itemList": [{"currencyId": "hard", "amount": 50}]}]},
        {"key": "Fennmoor.DataStorageExchange", "value": [{"id": "coins", "costCurrencyId": "hard", "costAmount": 4,
            "itemList": [{"currencyId": "soft", "amount": 400}]}]},
        {"key": "Fennmoor.DataStorageOffer", "value": [{"id": "starter", "oneTime": true, "minimumCityLevel": 1,
            "maximumCityLevel": 4, "iap": "starter_iap", "costCurrency": "", "duration": 86400,
            "rewardItemList": [{"itemId": "hard", "quantity": 20}],
            "cardPackGroupList": [{"id": "motel", "count": 3}]}]},
        {"key": "Fennmoor.DataStorageCardPack", "value": [{"id": "pack_gold", "chance": 5, "secondsToOpen": 3600,
            "rank": "gold", "probabilityGroupId": "g1", "groupList": [{"id": "rare", "count": 2}]}]},
        {"key": "Fennmoor.DataStorageEventCardPack", "value": [{"id": "event_pack", "prizeId": "p1", "maximumCityLevel": 8}]},
        {"key": "Fennmoor.DataStorageChestPurchase", "value": [{"id": "chest_1", "index": 1, "currency": "hard",
            "cost": 30, "minCityLevel": 2, "maxCityLevel": 5, "groupList": [{"id": "epic", "count": 1}]}]},
        {"key": "Fennmoor.DataStorageCardPurchase", "value": [{"cardRarity": "epic", "increment": 40, "maximum": 3}]},
        {"key": "Fennmoor.DataStorageCardRankCompletion", "value": [{"completionMinimum": 50, "completionMaximum": 100,
            "rank": "retention", "chance": 1}]},
        {"key": "Fennmoor.DataStorageRandomCardRarity", "value": [{"id": "common", "chance": 70, "probabilityGroupId": "g1"}]},
        {"key": "Fennmoor.DataStoragePremiumPrize", "value": [{"id": "tv", "validTo": 1700000000, "serverId": "evt7"}]}
    ]})");

    auto cohort = OnlyRow<DataStorageCohort>(sheet);
    // Stops the test when the row was not found; the lines after it would otherwise go through a
    // null pointer.
    ASSERT_TRUE(cohort);
    EXPECT_EQ(cohort->variant, "b");
    EXPECT_EQ(cohort->animal, "otter");

    auto level = OnlyRow<DataStorageLevelExperiment>(sheet);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->maximumLevel, 9);
    EXPECT_FLOAT_EQ(level->multiplier, 1.25f);
    auto eventLevel = OnlyRow<DataStorageEventLevelExperiment>(sheet);
    ASSERT_TRUE(eventLevel);
    EXPECT_TRUE(eventLevel->variant.empty());  // a default row
    EXPECT_EQ(eventLevel->percentage, 80);

    auto iap = OnlyRow<DataStorageIap>(sheet);
    ASSERT_TRUE(iap);
    // The row holds 50 and the comparison is strict, so 49 is the highest minimum that can
    // succeed.
    EXPECT_TRUE(iap->Contains("hard", 49));
    auto exchange = OnlyRow<DataStorageExchange>(sheet);
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->costAmount, 4);
    // Asserted before indexing, since element 0 of an empty vector must not be read.
    ASSERT_EQ(exchange->itemList.size(), 1u);
    EXPECT_EQ(exchange->itemList[0].amount, 400);

    auto offer = OnlyRow<DataStorageOffer>(sheet);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->oneTime);
    EXPECT_EQ(offer->duration, 86400);
    // Checked through the sum, so both the itemId and the quantity of the reward item have to
    // arrive.
    EXPECT_EQ(offer->RewardHard(), 20);
    ASSERT_EQ(offer->cardPackGroupList.size(), 1u);
    EXPECT_EQ(offer->cardPackGroupList[0], (DataStorageOffer::CardPackGroup("motel", 3)));

    auto pack = OnlyRow<DataStorageCardPack>(sheet);
    ASSERT_TRUE(pack);
    // The sheet says gold in lower case, the same spelling that writing a rank produces.
    EXPECT_EQ(pack->rank, DataStorageCardPack::Rank::Gold);
    EXPECT_EQ(pack->secondsToOpen, 3600);
    ASSERT_EQ(pack->groupList.size(), 1u);
    EXPECT_EQ(pack->groupList[0], (DataStorageBaseCardPack::Group("rare", 2)));
    auto eventPack = OnlyRow<DataStorageEventCardPack>(sheet);
    ASSERT_TRUE(eventPack);
    EXPECT_EQ(eventPack->prizeId, "p1");

    auto chest = OnlyRow<DataStorageChestPurchase>(sheet);
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->minimumCityLevel, 2);  // JSON name "minCityLevel"
    EXPECT_EQ(chest->maximumCityLevel, 5);  // JSON name "maxCityLevel"
    // Slot 1 at level 5 sits on the upper limit, which shows that the limits read from the sheet
    // reach the check.
    EXPECT_TRUE(chest->Check(1, 5));

    auto cardPurchase = OnlyRow<DataStorageCardPurchase>(sheet);
    ASSERT_TRUE(cardPurchase);
    EXPECT_EQ(cardPurchase->cardRarity, Rarity::Epic);
    auto rank = OnlyRow<DataStorageCardRankCompletion>(sheet);
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->rank, DataStorageCardPack::Rank::Retention);
    auto rarity = OnlyRow<DataStorageRandomCardRarity>(sheet);
    ASSERT_TRUE(rarity);
    EXPECT_EQ(rarity->probabilityGroupId, "g1");
    auto prize = OnlyRow<DataStoragePremiumPrize>(sheet);
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->validTo, 1700000000);
}

TEST_F(EconomyRecordsTest, AbstractRecordClassesCannotBeSheetRows) {
    for (const char* key : {"Fennmoor.DataStorageVariant", "Fennmoor.DataStoragePurchase",
                            "Fennmoor.DataStorageBaseLevelExperiment", "Fennmoor.DataStorageBaseCardPack"}) {
        SCOPED_TRACE(key);
        // The class name is spliced between two raw strings to give a sheet with one empty row. An
        // empty row has no field that could be wrong, so the refusal is about the class.
        const std::string text = std::string(R"({"mapEntryList": [{"key": ")") + key + R"(", "value": [{}]}]})";
        // Such a key makes the whole read fail; the row is not skipped silently.
        EXPECT_THROW(ReadMetaSheet(text), sys::FormatException);
    }
}

TEST_F(EconomyRecordsTest, RanksAndRaritiesAreWrittenAsLowerCaseNames) {
    auto pack = NewRow<DataStorageCardPack>();
    pack->rank = DataStorageCardPack::Rank::Friend;
    EXPECT_EQ(sys::json::ToJson(*pack)["rank"], "friend");
    auto chest = NewRow<DataStorageChestPurchase>();
    // Given a value so that its absence below is about the member and not about an unset field.
    chest->chestType = ChestType::Giant;
    const auto chestJson = sys::json::ToJson(*chest);
    EXPECT_FALSE(chestJson.contains("chestType"));
    // The JSON name differs from the member name minimumCityLevel. A limit that was never set is
    // still written, as 0.
    EXPECT_EQ(chestJson["minCityLevel"], 0);
    auto offer = NewRow<DataStorageOffer>();
    // A non-empty text, so that its absence below cannot come from skipping empty strings.
    offer->rewardItemGroup = "group_1";
    EXPECT_FALSE(sys::json::ToJson(*offer).contains("rewardItemGroup"));
}

}  // namespace
}  // namespace Fennmoor

namespace Fennmoor {
namespace {

// Members the JSON form leaves out still come from a sheet: a sheet is the engine's stored asset.
TEST(EconomySheetAssetForm, MembersLeftOutOfJsonAreReadFromSheets) {
    // This is a plain test outside the fixture, so it registers the types itself and also works
    // when run alone.
    Records::RegisterEconomyRecordTypes();
    auto sheet = RecordTests::ReadMetaSheet(R"({"mapEntryList": [
        {"key": "Fennmoor.DataStorageChestPurchase", "value": [{"id": "chest_1", "chestType": 2}]},
        {"key": "Fennmoor.DataStorageOffer", "value": [{"id": "starter", "rewardItemGroup": "group_1"}]}]})");
    auto chest = RecordTests::OnlyRow<DataStorageChestPurchase>(sheet);
    ASSERT_NE(chest, nullptr);
    // The sheet holds the chest type as the number 2, so renumbering the enum would change what
    // stored sheets mean.
    EXPECT_EQ(chest->chestType, ChestType::Bronze);
    auto offer = RecordTests::OnlyRow<DataStorageOffer>(sheet);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->rewardItemGroup, "group_1");
}

}  // namespace
}  // namespace Fennmoor
