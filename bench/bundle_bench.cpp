// Bundles of 10 MB and 100 MB served from the bundle cache with their SHA-256 checked (what a
// cache hit costs: the read, check and parse on the file-work pool, the hand-over polled as the
// frame loop does), against the plainest fast read and hash of the same file: a chunked read into
// one reused buffer hashed with libcrypto, a mapped file hashed in place, and the command-line
// hasher ("openssl dgst -sha256"). Then the layout of a bundle of 100,000 small entries read, against
// a plain parse of the same table.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

    explicit CachedBundle(std::size_t megabytes) {
        folder = fs::temp_directory_path() / ("fm-bench-bundles-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        std::mt19937_64 numbers(7);
        std::string payload(megabytes * 1024 * 1024, '\0');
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

// One cached bundle per size (in megabytes), made on first use.
CachedBundle& Bundle(std::int64_t megabytes) {
    static std::map<std::int64_t, std::unique_ptr<CachedBundle>> bundles;
    auto& bundle = bundles[megabytes];
    if (!bundle) bundle = std::make_unique<CachedBundle>(static_cast<std::size_t>(megabytes));
    return *bundle;
}

void SetBytes(benchmark::State& state, const CachedBundle& cached) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fs::file_size(cached.file)));
}

void BM_BundleFromCacheHashChecked(benchmark::State& state) {
    CachedBundle& cached = Bundle(state.range(0));
    AssetBundleManager::DefaultDownloader downloader(cached.folder);
    for (auto _ : state) {
        std::shared_ptr<engine::AssetBundle> loaded;
        auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<engine::AssetBundle>>>(
            [&](std::shared_ptr<engine::AssetBundle> bundle) { loaded = std::move(bundle); });
        downloader.Download(BaseUrl, "big", cached.hash, operation);
        // Polled as a frame loop would, not in a tight loop: spinning beside the worker slowed its
        // hash on this machine's shared cores.
        while (!loaded && downloader.TransferCount() == 0) {
            downloader.Update();
            if (!loaded) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (!loaded || downloader.TransferCount() != 0) state.SkipWithError("the bundle did not come from the cache");
        benchmark::DoNotOptimize(loaded->Bytes("payload.bin").data());
    }
    SetBytes(state, cached);
}
BENCHMARK(BM_BundleFromCacheHashChecked)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole file read into a new string, then hashed (the earlier baseline).
void BM_ReadAndSha256Only(benchmark::State& state) {
    CachedBundle& cached = Bundle(state.range(0));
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
    SetBytes(state, cached);
}
BENCHMARK(BM_ReadAndSha256Only)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// Chunks of 1 MB read into one reused buffer, each hashed as it arrives.
void BM_ChunkedReadAndSha256(benchmark::State& state) {
    CachedBundle& cached = Bundle(state.range(0));
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int fd = ::open(cached.file.c_str(), O_RDONLY);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
        for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
            EVP_DigestUpdate(context, buffer.data(), static_cast<std::size_t>(got));
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context, digest, &length);
        EVP_MD_CTX_free(context);
        ::close(fd);
        benchmark::DoNotOptimize(digest);
    }
    SetBytes(state, cached);
}
BENCHMARK(BM_ChunkedReadAndSha256)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The file mapped and hashed in place.
void BM_MappedSha256(benchmark::State& state) {
    CachedBundle& cached = Bundle(state.range(0));
    for (auto _ : state) {
        const int fd = ::open(cached.file.c_str(), O_RDONLY);
        struct stat info {};
        ::fstat(fd, &info);
        const auto size = static_cast<std::size_t>(info.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(map, size, digest, &length, EVP_sha256(), nullptr);
        ::munmap(map, size);
        ::close(fd);
        benchmark::DoNotOptimize(digest);
    }
    SetBytes(state, cached);
}
BENCHMARK(BM_MappedSha256)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The command-line hasher on the same file (its start-up included).
void BM_CommandLineSha256(benchmark::State& state) {
    CachedBundle& cached = Bundle(state.range(0));
    const std::string command = "openssl dgst -sha256 '" + cached.file.string() + "'";
    for (auto _ : state) {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("openssl did not start");
            break;
        }
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) benchmark::DoNotOptimize(line);
        if (::pclose(pipe) != 0) state.SkipWithError("openssl failed");
    }
    SetBytes(state, cached);
}
BENCHMARK(BM_CommandLineSha256)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bundle of 100,000 entries of 16 bytes each, laid out by hand (the writer checks each new
// name against all earlier ones).
const std::string& ManyEntries() {
    static const std::string bytes = [] {
        auto put = [](std::string& out, std::uint64_t value, int width) {
            for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        };
        std::string out = "FMAB";
        put(out, engine::AssetBundleLimits::FormatVersion, 4);
        put(out, 100000, 4);
        for (int i = 0; i < 100000; ++i) {
            const std::string name = "texts/entry_" + std::to_string(i) + ".txt";
            out.push_back(static_cast<char>(engine::AssetKind::Text));
            put(out, name.size(), 2);
            out += name;
            put(out, 16, 8);
            out += std::string(16, 'x');
        }
        return out;
    }();
    return bytes;
}

void BM_BundleLayout100kEntries(benchmark::State& state) {
    const std::string& bytes = ManyEntries();
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::Read(bytes, "many");
        benchmark::DoNotOptimize(bundle.get());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_BundleLayout100kEntries)->Unit(benchmark::kMillisecond);

// The same table walked without checks: each entry's kind, name and size into a vector.
void BM_BundleLayout100kEntries_PlainParse(benchmark::State& state) {
    const std::string& bytes = ManyEntries();
    struct Row {
        unsigned char kind;
        std::string name;
        std::size_t offset, size;
    };
    auto number = [&](std::size_t at, int width) {
        std::uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    };
    for (auto _ : state) {
        const auto count = static_cast<std::size_t>(number(8, 4));
        std::vector<Row> rows;
        rows.reserve(count);
        std::size_t at = 12;
        for (std::size_t i = 0; i < count; ++i) {
            const auto kind = static_cast<unsigned char>(bytes[at]);
            const auto length = static_cast<std::size_t>(number(at + 1, 2));
            std::string name = bytes.substr(at + 3, length);
            at += 3 + length;
            const auto size = static_cast<std::size_t>(number(at, 8));
            at += 8;
            rows.push_back(Row{kind, std::move(name), at, size});
            at += size;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_BundleLayout100kEntries_PlainParse)->Unit(benchmark::kMillisecond);

}  // namespace
