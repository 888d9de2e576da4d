#pragma once
// The default downloader of the asset bundle manager: "<base>/<bundle>" over the engine's HTTPS
// transport (always verified), with a disk cache keyed by address and version (the bundle's
// SHA-256). A cached or downloaded bundle whose bytes do not have the manifest's SHA-256, or a
// manifest bundle without the expected CRC-32, is discarded (never cached) and reported as a
// failure. Transfers finish on the transport's worker; reading, checking, caching and parsing
// the bytes run on the engine's thread pool; Update hands the outcomes to the operations on the
// main thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/net/http.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale::AssetManagement {

class AssetBundleManager::DefaultDownloader final : public AssetBundleManager::IDownloader {
public:
    class Entry;

    // Bundles are cached in the folder (made when first needed).
    explicit DefaultDownloader(std::filesystem::path cacheFolder);
    ~DefaultDownloader() override;

    bool Ready() const override { return true; }
    // "Already downloading from: <address>" for an address in flight; an address that is not
    // https is an ArgumentException.
    std::shared_ptr<IHandle> Download(const std::string& baseUrl, const std::string& assetBundleName,
                                      const std::string& hash, std::shared_ptr<Operation> operation) override;
    std::shared_ptr<IHandle> Download(const std::string& baseUrl, const std::string& assetBundleName,
                                      std::uint32_t crc, std::shared_ptr<Operation> operation) override;
    void Update() override;

    // The cache file of an address and version.
    std::filesystem::path CacheFile(const std::string& address, const std::string& version) const;
    // Transfers started so far (tests: a cache hit starts none).
    int TransferCount() const noexcept { return transferCount; }

private:
    friend class Entry;
    std::shared_ptr<IHandle> Start(const std::string& address, const std::string& bundleName,
                                   std::optional<std::string> hash, std::optional<std::uint32_t> crc,
                                   std::shared_ptr<Operation> operation);

    std::filesystem::path cacheFolder;
    Collections::Generic::Dictionary<std::string, std::shared_ptr<Entry>> downloadMap;
    Collections::Generic::List<std::string> updateList;
    int transferCount = 0;
};

// One address in flight.
class AssetBundleManager::DefaultDownloader::Entry final : public IHandle,
                                                           public std::enable_shared_from_this<Entry> {
public:
    class Error;

    Entry(DefaultDownloader* downloader, std::string url, std::string bundleName, std::optional<std::string> hash,
          std::optional<std::uint32_t> crc, std::shared_ptr<Operation> operation);
    ~Entry() override;

    // Removes the entry, aborts its transfer and tells the operation; false when it had left.
    bool Cancel() override;
    // True when done (the operation has been told).
    bool Step();

    const std::string url;

private:
    friend class DefaultDownloader;
    // What a step on another thread hands back.
    struct Transfer {
        std::mutex mutex;
        bool done = false;
        engine::HttpResult result;
    };
    struct Work {
        std::mutex mutex;
        bool done = false;
        bool needsTransfer = false;  // nothing usable in the cache
        std::shared_ptr<engine::AssetBundle> bundle;
        std::string failure;
        std::string warning;
    };
    enum class Phase { NotStarted, Cache, Transfer, Verify };

    void Begin();
    void StartTransfer();
    // True when the work has finished and was delivered (or a transfer started after it).
    bool Collect();
    void Complete(std::shared_ptr<engine::AssetBundle> bundle);
    void Fail(std::string message, long statusCode = 0);

    DefaultDownloader* downloader;
    std::string bundleName;
    std::optional<std::string> hash;
    std::optional<std::uint32_t> crc;
    std::shared_ptr<Operation> operation;
    std::shared_ptr<Transfer> transfer;
    std::shared_ptr<Work> work;
    engine::HttpTransport::TransferId transferId = 0;
    long statusCode = 0;
    Phase phase = Phase::NotStarted;
};

class AssetBundleManager::DefaultDownloader::Entry::Error final : public IError {
public:
    Error(std::string url, long statusCode, std::string message)
        : Url(std::move(url)), StatusCode(statusCode), Message(std::move(message)) {}
    void Log() const override {}
    std::string Url;
    long StatusCode;  // 0 when no reply came
    std::string Message;
};

}  // namespace Quorvale::AssetManagement
