// Writing and reading back a typed object graph of about 1 MB through the JSON helper, against a
// bare nlohmann::ordered_json dump and parse of the same document.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/lang/enum.hpp"
#include "framework/io/json/CollectionConverters.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"

namespace json_helper_bench {

enum class Kind { House = 0, Shop = 1, Tower = 2 };

}  // namespace json_helper_bench

// Invoked at global scope between two blocks of the namespace, hence the fully qualified enum
// name.
SYS_ENUM(json_helper_bench::Kind, "Bench.Kind", House, Shop, Tower)

namespace json_helper_bench {
namespace {

using Quorvale::Json::JsonDrossikHelper;

class Item {
public:
    // Makes Item polymorphic, so the dynamic type of a Building can be found through an Item
    // pointer.
    virtual ~Item() = default;
    std::string id;
    int level = 0;
    static void Describe(sys::TypeBuilder<Item>& t) {
        t.Named("Bench.Item", "Bench");
        t.Field("id", &Item::id);
        t.Field("level", &Item::level);
    }
};

class Building : public Item {
public:
    Kind kind = Kind::House;
    float production = 0;
    std::vector<int> upgrades;
    static void Describe(sys::TypeBuilder<Building>& t) {
        // Links Building to Item's description, which holds id and level; only the added fields
        // are listed here.
        t.Named("Bench.Building", "Bench").Base<Item>();
        t.Field("kind", &Building::kind).EnumAsString("", true);
        t.Field("production", &Building::production);
        t.Field("upgrades", &Building::upgrades);
    }
};

class Town {
public:
    std::string name;
    Quorvale::Collections::Generic::Dictionary<std::string, int> balance;
    // Holds plain items and buildings alike through base pointers, so the element's declared type
    // does not tell which one it is.
    std::vector<std::shared_ptr<Item>> items;
    static void Describe(sys::TypeBuilder<Town>& t) {
        t.Named("Bench.Town", "Bench");
        t.Field("name", &Town::name);
        t.Field("balance", &Town::balance);
        t.Field("items", &Town::items);
    }
};

// About 1 MB of text with type names on the derived items.
const Town& BenchTown() {
    // Built on first use and then shared read-only by the benchmarks.
    static const Town town = [] {
        // Building is registered explicitly because Town's fields name only Item. Since the text
        // is made from this town, reading it back also finds Building registered, even when the
        // read benchmark runs alone.
        sys::RegisterTypes<Building>();
        Town t;
        t.name = "Fennmoor";
        t.balance.Add("soft", 1000);
        t.balance.Add("hard", 25);
        for (int i = 0; i < 7000; ++i) {
            std::shared_ptr<Item> item;
            // Every fourth entry stays a plain Item: 1750 of the 7000, leaving 5250 buildings.
            if (i % 4 == 0) {
                item = std::make_shared<Item>();
            } else {
                auto building = std::make_shared<Building>();
                // The remainder is 0 to 2, which matches the enum's values. For i = 5 this gives
                // Tower, production 1.25 and upgrades 5, 6, 7.
                building->kind = static_cast<Kind>(i % 3);
                building->production = static_cast<float>(i) * 0.25f;
                building->upgrades = {i, i + 1, i + 2};
                item = building;
            }
            // Set through the base pointer, so both kinds of entry get an id and a level from 0 to
            // 9.
            item->id = "item_" + std::to_string(i);
            item->level = i % 10;
            t.items.push_back(item);
        }
        return t;
    }();
    return town;
}

const std::string& BenchText() {
    // Uses the same arguments as the write benchmark, so the size of this text is also the number
    // of bytes written per iteration there.
    static const std::string text = JsonDrossikHelper::SerialiseObject(BenchTown(), false, true, false);
    return text;
}

void BM_JsonHelperWrite(benchmark::State& state) {
    const Town& town = BenchTown();
    for (auto _ : state) benchmark::DoNotOptimize(JsonDrossikHelper::SerialiseObject(town, false, true, false));
    // The text may be serialised for the first time here, but the timed loop has already ended.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(BenchText().size()));
}
BENCHMARK(BM_JsonHelperWrite)->Unit(benchmark::kMillisecond);

void BM_BareOrderedJsonDump(benchmark::State& state) {
    // Parsed once outside the loop, so only the dump is timed. The ordered type keeps the keys in
    // the order of the text.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(BenchText());
    for (auto _ : state) benchmark::DoNotOptimize(document.dump());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(BenchText().size()));
}
BENCHMARK(BM_BareOrderedJsonDump)->Unit(benchmark::kMillisecond);

void BM_JsonHelperRead(benchmark::State& state) {
    const std::string& text = BenchText();
    // Each iteration builds a whole new Town and frees it again, so allocation and release of the
    // 7000 items count towards the time.
    for (auto _ : state) benchmark::DoNotOptimize(JsonDrossikHelper::DeserialiseObject<Town>(text, false, true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonHelperRead)->Unit(benchmark::kMillisecond);

void BM_BareOrderedJsonParse(benchmark::State& state) {
    const std::string& text = BenchText();
    // Yields an untyped document, without building any Item or Building, as the baseline for the
    // typed read.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BareOrderedJsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace json_helper_bench
