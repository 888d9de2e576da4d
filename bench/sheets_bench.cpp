// Loading data sheets the way the game does (the content loader reads and parses the resource,
// the sheet asset builds the records, the template object gets its storage component) against a
// bare read and parse of the same files, on a generated sheet set of about 10 MB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/services/application.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/data/sheets/DataStorage.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"
#include "game/data/records/RecordTypes.hpp"

namespace {

constexpr int kFiles = 10;
constexpr std::size_t kBytesPerFile = 1'000'000;

// One record of roughly 500 bytes, the same for every row except the number in its id, so parsing
// cost per row hardly varies.
std::string BuildingRow(int n) {
    const std::string id = "building_" + std::to_string(n);
    return R"({"id": ")" + id + R"(", "buildingClass": "cottage", "affinityClass": "food", "cardRarity": "common",)"
           R"( "cardTier": 0, "buildingSize": "small", "affinityList": ["fishmonger", "leisure"],)"
           R"( "artworkLevel": [0, 1, 2], "levelList": [)"
           R"({"todoDelme": 0, "allowVehiclesWeighted": [{"id": "hatchback", "weighting": 6}]},)"
           R"({"todoDelme": 1, "allowVehiclesWeighted": [{"id": "hatchback", "weighting": 5}]}],)"
           R"( "resourceList": [{"id": "rye_loaves", "minimumBuildingLevel": 0, "duration": 60, "cost": 10,)"
           R"( "rewardType": "soft", "reward": 40}]})";
}

const std::filesystem::path& ContentRoot() {
    static const auto root = std::filesystem::temp_directory_path() / "fennmoor-sheets-bench" / "content";
    return root;
}

std::string SheetName(int f) { return "metadata_bench_" + std::to_string(f); }

// Writes the sheet set once per process (as content resources) and returns its files.
const std::vector<std::filesystem::path>& SheetFiles() {
    // The initialiser runs once, on the first call, so the writing and the type registration are
    // shared by both benchmarks and by the byte count.
    static const std::vector<std::filesystem::path> files = [] {
        const auto folder = ContentRoot() / "Resources" / Quorvale::DataManagement::DataStorageAsset::SheetResourceFolder;
        std::filesystem::create_directories(folder);
        std::vector<std::filesystem::path> result;
        // Counts on across the files, so no id repeats anywhere in the set.
        int row = 0;
        for (int f = 0; f < kFiles; ++f) {
            std::string rows;
            // The size is checked before each row is added, so every file ends slightly above a
            // million bytes of rows, close to two thousand of them.
            while (rows.size() < kBytesPerFile) {
                if (!rows.empty()) rows += ",\n";
                rows += BuildingRow(row++);
            }
            const auto path = folder / (SheetName(f) + ".json");
            // The stream is a temporary that closes when the statement ends; the file sizes taken
            // later therefore cover all the text.
            std::ofstream(path) << R"({"format": 1, "mapEntryList": [{"key": "Fennmoor.DataStorageBuilding", "value": [)"
                                << rows << "]}]}";
            result.push_back(path);
        }
        Quorvale::DataManagement::RegisterDataSheetTypes();
        Fennmoor::Records::RegisterTownRecordTypes();
        return result;
    }();
    return files;
}

// Sums the real sizes on disk, wrappers and separators included, so both benchmarks report
// throughput over the same number of bytes.
std::int64_t TotalBytes() {
    std::int64_t total = 0;
    for (const auto& file : SheetFiles()) total += static_cast<std::int64_t>(std::filesystem::file_size(file));
    return total;
}

void BM_SheetsEndToEnd(benchmark::State& state) {
    // Fetched ahead of the loop, so the sheets are written and their types registered before
    // anything is timed or loaded.
    const auto& files = SheetFiles();
    // The lookup passed in finds nothing for any name, so the content folder is set explicitly
    // below.
    auto settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    settings->Set("content", ContentRoot().string());
    // Declared ahead of both resets and alive until the function returns, so the closing reset
    // still runs under these settings.
    engine::ScopedSettings scope(settings);
    engine::Runtime::Reset();
    for (auto _ : state) {
        for (int f = 0; f < static_cast<int>(files.size()); ++f) {
            engine::SceneObject* sheet = Quorvale::DataManagement::MetaDataStorage::LoadAssetTemplate(SheetName(f));
            benchmark::DoNotOptimize(sheet);
            // Destroyed inside the timed loop, so the figure includes teardown, and the ten sheets
            // of one run do not pile up into the next.
            engine::DestroyImmediate(sheet);
        }
    }
    engine::Runtime::Reset();
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_SheetsEndToEnd)->Unit(benchmark::kMillisecond);

// One read of the whole file into a string of its size, then the parse.
void BM_SheetsBareParse(benchmark::State& state) {
    const auto& files = SheetFiles();
    for (auto _ : state) {
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            // Sized up front so that the read fills it in one go, with no regrowth to blur the
            // parse time.
            std::string text(static_cast<std::size_t>(std::filesystem::file_size(file)), '\0');
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            auto json = nlohmann::ordered_json::parse(text);
            benchmark::DoNotOptimize(json);
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_SheetsBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
