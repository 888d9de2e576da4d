// A 10 MB bundle served from the bundle cache with its SHA-256 checked (what a cache hit costs:
// the read, check and parse on the file-work pool, the hand-over polled as the frame loop does),
// against reading the same file and hashing it with libcrypto alone.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/assets/asset_bundle.hpp"
#include "engine/assets/bundle_hash.hpp"
#include "framework/assets/AssetBundleDownloader.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"

namespace {

namespace fs = std::filesystem;
using Quorvale::AssetManagement::AssetBundleManager;

constexpr const char* BaseUrl = "https://127.0.0.1:9/bundles";

struct CachedBundle {
    fs::path folder;
    fs::path file;
    std::string hash;

    CachedBundle() {
        folder = fs::temp_directory_path() / ("fm-bench-bundles-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        std::mt19937_64 numbers(7);
        std::string payload(10 * 1024 * 1024, '\0');
        for (auto& byte : payload) byte = static_cast<char>(numbers());
        engine::AssetBundleWriter writer;
        writer.Add(engine::AssetKind::Binary, "payload.bin", std::move(payload));
        const std::string bytes = writer.Write();
        hash = engine::Sha256Hex(bytes);
        AssetBundleManager::DefaultDownloader downloader(folder);
        file = downloader.CacheFile(std::string(BaseUrl) + "/big", hash);
        std::ofstream(file, std::ios::binary) << bytes;
    }
    ~CachedBundle() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

CachedBundle& Bundle() {
    static CachedBundle bundle;
    return bundle;
}

void BM_BundleFromCacheHashChecked(benchmark::State& state) {
    CachedBundle& cached = Bundle();
    AssetBundleManager::DefaultDownloader downloader(cached.folder);
    for (auto _ : state) {
        std::shared_ptr<engine::AssetBundle> loaded;
        auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<engine::AssetBundle>>>(
            [&](std::shared_ptr<engine::AssetBundle> bundle) { loaded = std::move(bundle); });
        downloader.Download(BaseUrl, "big", cached.hash, operation);
        while (!loaded && downloader.TransferCount() == 0) downloader.Update();
        if (!loaded || downloader.TransferCount() != 0) state.SkipWithError("the bundle did not come from the cache");
        benchmark::DoNotOptimize(loaded->Bytes("payload.bin").data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fs::file_size(cached.file)));
}
BENCHMARK(BM_BundleFromCacheHashChecked)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadAndSha256Only(benchmark::State& state) {
    CachedBundle& cached = Bundle();
    for (auto _ : state) {
        std::ifstream in(cached.file, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fs::file_size(cached.file)));
}
BENCHMARK(BM_ReadAndSha256Only)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
