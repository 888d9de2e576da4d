// Reading and writing a large player profile (500 buildings, 200 decorations, every list filled)
// through the JSON helper (the profile's member tables) against a bare nlohmann parse and dump of the same text,
// and the copy the rules frame keeps of the profile around each outermost operation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/lang/json.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "game/common/Profile.hpp"

namespace {

using Fennmoor::NewRecordList;
using Fennmoor::Profile;

// Makes four entries with neighbouring keys and counts 1 to 4. For n = 7 the keys are building_7
// to building_10; the modulo would wrap the keys past building_39 back to building_0.
std::shared_ptr<Profile::CardCounts> Cards(int n) {
    auto cards = std::make_shared<Profile::CardCounts>();
    for (int i = 0; i < 4; ++i) cards->Add("building_" + std::to_string((n + i) % 40), i + 1);
    return cards;
}

std::shared_ptr<Profile> LargeProfile() {
    auto p = std::make_shared<Profile>();
    // Sixty currencies with amounts 100 to 159: the first four get fixed names, the other 56
    // become building_4 to building_59.
    for (int i = 0; i < 60; ++i) p->AddCurrency(i < 4 ? std::string(i == 0 ? "soft" : i == 1 ? "hard" : i == 2 ? "xp" : "citylevel")
                                                      : "building_" + std::to_string(i), 100 + i);
    p->Version = Profile::CurrentVersion;
    p->JunctionList = NewRecordList<Profile::Junction>();
    p->BuildingList = NewRecordList<Profile::Building>();
    p->DecorationList = NewRecordList<Profile::Decoration>();
    p->InventoryBuildingList = NewRecordList<Profile::InventoryBuilding>();
    p->ChestList = NewRecordList<Profile::Chest>();
    // 125 junctions match the 500 buildings below at four to a junction.
    for (int j = 0; j < 125; ++j) p->JunctionList->push_back(std::make_shared<Profile::Junction>(j));
    for (int b = 0; b < 500; ++b) {
        // b / 4 runs from 0 to 124, the same range as the junction numbers above, and b % 4 from 0
        // to 3, so no pair repeats: building 7 gets 1 and 3, building 499 gets 124 and 3. The
        // names cycle through 40 values.
        auto building = std::make_shared<Profile::Building>("building_" + std::to_string(b % 40), b / 4, b % 4, 1700000000 + b);
        building->level = b % 3;
        building->reserve = b * 7;
        // Two production slots for each building, 1,000 in all, which makes this the largest
        // nested part of the profile.
        building->Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>("bread", 1700003600 + b));
        building->Productions()->push_back(std::make_shared<Profile::Building::ProductionSlot>("flour", 1700007200 + b));
        p->BuildingList->push_back(building);
    }
    for (int d = 0; d < 200; ++d) {
        // Fills a grid of 20 by 10 without repeating a coordinate; decoration 45 lands at 5, 2.
        auto decoration = std::make_shared<Profile::Decoration>(Profile::Coordinate(d % 20, d / 20, true), "tree_" + std::to_string(d % 9));
        // Cycles through 0, 90, 180 and 270.
        decoration->r = (d % 4) * 90;
        p->DecorationList->push_back(decoration);
    }
    for (int s = 0; s < 40; ++s) p->InventoryBuildingList->push_back(std::make_shared<Profile::InventoryBuilding>("stored_" + std::to_string(s)));
    for (int c = 0; c < 8; ++c) p->ChestList->push_back(std::make_shared<Profile::Chest>(Cards(c), "pack_" + std::to_string(c), 3600));
    p->ResetAchievementList();
    p->GenerateDailyCards();
    p->GenerateRetentionChestCards();
    p->friendChestTimeStamps = NewRecordList<Profile::FriendTimeStamp>();
    // These numbers are too large for 32 bits, so reading and writing them exercises 64-bit
    // integers.
    for (int f = 0; f < 50; ++f) p->friendChestTimeStamps->push_back(std::make_shared<Profile::FriendTimeStamp>(10000000000LL + f, 1700000000));
    auto challenges = NewRecordList<Profile::DailyChallenge>();
    for (int c = 0; c < 3; ++c) challenges->push_back(std::make_shared<Profile::DailyChallenge>("c" + std::to_string(c), c, false, "taxi"));
    p->DailyChallenges = std::make_shared<Profile::Challenge>(1700000000, challenges);
    // Given the same list object as the daily challenges above, not a second set of entries.
    p->EventDailyChallenges = std::make_shared<Profile::EventChallenge>("fair", 1700000000, challenges);
    p->Region = "gb";
    p->EventCards = std::make_shared<Profile::EventCardPack>();
    p->EventCards->cardMapList = NewRecordList<Profile::EventCardMap>();
    for (int e = 0; e < 10; ++e) {
        auto map = std::make_shared<Profile::EventCardMap>();
        // Each map gets its own card counts, with keys shifted by one from the map before.
        map->cardMap = Cards(e);
        map->packId = "fairpack";
        p->EventCards->cardMapList->push_back(map);
    }
    p->PremiumPrizeList = NewRecordList<Profile::EventPremiumPrize>();
    for (int z = 0; z < 10; ++z) p->PremiumPrizeList->push_back(std::make_shared<Profile::EventPremiumPrize>(99, "prize_" + std::to_string(z)));
    p->EventsJunction = std::make_shared<Profile::EventJunction>();
    p->EventData = std::make_shared<Profile::Event>();
    p->EventData->prizeInformation = NewRecordList<Profile::PrizeInfo>();
    for (int z = 0; z < 10; ++z) p->EventData->prizeInformation->push_back(std::make_shared<Profile::PrizeInfo>());
    p->OfferList = NewRecordList<Profile::Offer>();
    for (int o = 0; o < 5; ++o) p->OfferList->push_back(std::make_shared<Profile::Offer>());
    p->currentMissionId = "buildings9";
    return p;
}

// Built and serialised once, on the first call, then shared. The flags are those of the write
// benchmark, so its output and this text have the same format. Callers that need it as input fetch
// it before their timed loop.
const std::string& ProfileText() {
    static const std::string text = Quorvale::Json::JsonDrossikHelper::SerialiseObject(*LargeProfile(), false, true, false);
    return text;
}

// The profile made in each iteration is released at the end of that iteration, so the time covers
// destroying the object graph as well as parsing and filling it.
void BM_ProfileRead_JsonHelper(benchmark::State& state) {
    const std::string& text = ProfileText();
    for (auto _ : state) {
        auto profile = Quorvale::Json::JsonDrossikHelper::DeserialiseObject<std::shared_ptr<Profile>>(text, false, true);
        benchmark::DoNotOptimize(profile);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProfileRead_JsonHelper);

// Lower reference for the read: it builds only the generic JSON tree, with keys in their order of
// appearance, and creates no Profile.
void BM_ProfileRead_BareParse(benchmark::State& state) {
    const std::string& text = ProfileText();
    for (auto _ : state) {
        auto json = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ProfileRead_BareParse);

// The profile is built once before the loop, so only serialising and the release of the resulting
// string are timed.
void BM_ProfileWrite_JsonHelper(benchmark::State& state) {
    auto profile = LargeProfile();
    for (auto _ : state) {
        auto text = Quorvale::Json::JsonDrossikHelper::SerialiseObject(*profile, false, true, false);
        benchmark::DoNotOptimize(text);
    }
    // The byte count comes from the shared text, not from the strings written in the loop, so all
    // four read and write benchmarks are scaled by the same size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ProfileText().size()));
}
BENCHMARK(BM_ProfileWrite_JsonHelper);

void BM_ProfileWrite_BareDump(benchmark::State& state) {
    // Parsing happens outside the loop; only the dump of a ready tree is timed. Without an
    // argument, dump writes compact text with no indentation.
    auto json = nlohmann::ordered_json::parse(ProfileText());
    for (auto _ : state) {
        auto text = json.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ProfileText().size()));
}
BENCHMARK(BM_ProfileWrite_BareDump);

// What the rules frame pays once per outermost operation to be able to restore the profile.
void BM_ProfileClone(benchmark::State& state) {
    // One source profile serves all iterations, and each copy is dropped before the next is made,
    // so its release is part of the measured cost.
    auto profile = LargeProfile();
    for (auto _ : state) {
        auto copy = profile->Clone();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ProfileClone);

}  // namespace
