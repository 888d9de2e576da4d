/*
 * Fetches asset bundles over HTTPS and hands each one, checked and parsed, to the operation that
 * asked for it. Download only records an entry under its address; each Update then moves the
 * entries one step on, through cache lookup, transfer and verification. Hashing, file work and
 * parsing run on the thread pool and the transfer on the HTTP transport; both leave their results
 * in a mutex-guarded state that the entry polls. The map of entries has no lock, so Download,
 * Update and Cancel belong on one thread.
 */
#include "framework/assets/AssetBundleDownloader.hpp"

#include <cctype>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "engine/assets/asset_bundle.hpp"
#include "engine/assets/bundle_hash.hpp"
#include "engine/core/services/thread_pool.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale::AssetManagement {

namespace fs = std::filesystem;

namespace {

// Written to a sibling with a random suffix, then moved onto the target, so a reader never sees
// half a bundle.
void WriteCacheFile(const fs::path& target, const std::string& bytes) {
    // A failure to make the folder is not reported here: the stream below then cannot open, and
    // that raises the IOException.
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // One generator per thread, since pool tasks can write cache files at the same time and would
    // race on a shared one.
    static thread_local std::mt19937_64 numbers{std::random_device{}()};
    fs::path temporary = target;
    temporary += "." + std::to_string(numbers());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, because closing flushes the last buffered bytes and a full disk
        // may only show then.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            throw sys::IOException("Cannot write the bundle cache file " + target.string());
        }
    }
    // The temporary lies in the target's own folder, so this is a rename within one folder and not
    // a copy; an existing target is replaced.
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw sys::IOException("Cannot write the bundle cache file " + target.string());
    }
}

}  // namespace

// ---- downloader ----

AssetBundleManager::DefaultDownloader::DefaultDownloader(fs::path folder) : cacheFolder(std::move(folder)) {}

// A handle held elsewhere can outlive the downloader. With its pointer null, Cancel returns false
// instead of reaching into a map that is gone.
AssetBundleManager::DefaultDownloader::~DefaultDownloader() {
    // Entries still in flight stop their transfers; nobody is told any more.
    for (const auto& entry : downloadMap) entry.Value->downloader = nullptr;
}

// The name is the first 32 hex digits of the address's SHA-256, a dash and the version; with a
// 64-digit hash as version that makes 32 + 1 + 64 = 97 characters. A changed bundle has a new hash
// and so a new file, and the address's own characters stay out of the path.
fs::path AssetBundleManager::DefaultDownloader::CacheFile(const std::string& address, const std::string& version) const {
    return cacheFolder / (engine::Sha256Hex(address).substr(0, 32) + "-" + version);
}

std::shared_ptr<IHandle> AssetBundleManager::DefaultDownloader::Download(const std::string& baseUrl,
                                                                         const std::string& assetBundleName,
                                                                         const std::string& hash,
                                                                         std::shared_ptr<Operation> operation) {
    // The hash becomes part of the cache file's name and the value the bytes are compared with, so
    // a malformed one is refused before an entry exists.
    if (!engine::IsSha256Hex(hash)) {
        throw sys::ArgumentException("A bundle's hash must be a SHA-256 in hex", "hash");
    }
    return Start(baseUrl + "/" + assetBundleName, assetBundleName, hash, std::nullopt, std::move(operation));
}

std::shared_ptr<IHandle> AssetBundleManager::DefaultDownloader::Download(const std::string& baseUrl,
                                                                         const std::string& assetBundleName,
                                                                         std::uint32_t crc,
                                                                         std::shared_ptr<Operation> operation) {
    // Without a hash the entry neither reads nor writes the cache; the CRC is checked on the
    // downloaded bytes.
    return Start(baseUrl + "/" + assetBundleName, assetBundleName, std::nullopt, crc, std::move(operation));
}

// Starts no traffic: the entry begins in a later step of Update, so the caller holds its handle
// before the operation hears anything. The checks come before the map changes, so a refused call
// leaves no entry behind.
std::shared_ptr<IHandle> AssetBundleManager::DefaultDownloader::Start(const std::string& address,
                                                                      const std::string& bundleName,
                                                                      std::optional<std::string> hash,
                                                                      std::optional<std::uint32_t> crc,
                                                                      std::shared_ptr<Operation> operation) {
    if (!IsHttpsAddress(address)) throw sys::ArgumentException("Asset bundles are fetched over https only: " + address, "baseUrl");
    if (!engine::IsBundleName(bundleName)) {
        throw sys::ArgumentException("'" + bundleName + "' is not a bundle name", "assetBundleName");
    }
    if (downloadMap.ContainsKey(address)) throw sys::InvalidOperationException("Already downloading from: " + address);
    auto entry = std::make_shared<Entry>(this, address, bundleName, std::move(hash), crc, std::move(operation));
    downloadMap.Add(address, entry);
    return entry;
}

void AssetBundleManager::DefaultDownloader::Update() {
    // Works from a copy of the keys, because a step can remove its entry and a callback can cancel
    // or start others while the loop runs. Entries started during the pass wait for the next
    // Update.
    updateList.Clear();
    for (const auto& entry : downloadMap) updateList.Add(entry.Key);
    for (const std::string& address : updateList) {
        std::shared_ptr<Entry> entry;
        // A callback earlier in this pass may have cancelled the entry. The local shared pointer
        // also keeps the entry alive through its step.
        if (!downloadMap.TryGetValue(address, entry)) continue;
        try {
            entry->Step();
        } catch (...) {
            // An operation's callback raised: the entry is done all the same.
            DebugLogging::LogException(std::current_exception());
        }
    }
    updateList.Clear();
}

// ---- entry ----

AssetBundleManager::DefaultDownloader::Entry::Entry(DefaultDownloader* owner, std::string address, std::string name,
                                                    std::optional<std::string> expectedHash,
                                                    std::optional<std::uint32_t> expectedCrc,
                                                    std::shared_ptr<Operation> op)
    : url(std::move(address)),
      downloader(owner),
      bundleName(std::move(name)),
      hash(std::move(expectedHash)),
      crc(expectedCrc),
      operation(std::move(op)) {
    // Lowercase, so that either spelling of a hash names the same cache file and is compared in
    // one form.
    if (hash) {
        for (char& ch : *hash) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
}

// Step and Cancel set transferId to 0 once the transfer is over, so only one still running is
// aborted here.
AssetBundleManager::DefaultDownloader::Entry::~Entry() {
    if (transferId != 0) engine::HttpTransport::Shared().Abort(transferId);
}

// Leaves the map before telling the operation, so its callback may start the same address again.
// Pool work already queued is not stopped: it finishes into its Work state, which is no longer
// collected.
bool AssetBundleManager::DefaultDownloader::Entry::Cancel() {
    std::shared_ptr<Entry> held;
    // The copy in held keeps this entry alive once the map drops its share. The identity test
    // guards against removing a newer entry under the same address.
    if (!downloader || !downloader->downloadMap.TryGetValue(url, held) || held.get() != this) return false;
    downloader->downloadMap.Remove(url);
    downloader = nullptr;
    if (transferId != 0) {
        engine::HttpTransport::Shared().Abort(transferId);
        transferId = 0;
    }
    if (auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(operation)) failure->OnCancel();
    return true;
}

void AssetBundleManager::DefaultDownloader::Entry::Begin() {
    if (!hash) {
        StartTransfer();  // the manifest is never taken from the cache
        return;
    }
    phase = Phase::Cache;
    work = std::make_shared<Work>();
    // The task takes copies and its own share of the Work state, not the entry, so it can finish
    // even if the entry is cancelled and destroyed meanwhile.
    engine::ThreadPool::Shared().QueueWorkItem(
        [state = work, file = downloader->CacheFile(url, *hash), expected = *hash, name = bundleName]() {
            std::shared_ptr<engine::AssetBundle> bundle;
            bool needsTransfer = false;
            std::string failure, warning;
            try {
                // Mapped, not read into a new buffer: the hash then reads the bytes once, from the
                // disk's cache, and the bundle keeps the mapping.
                std::shared_ptr<const engine::MappedFile> cached = engine::MappedFile::Open(file);
                if (!cached) {
                    // Nothing cached is the normal first run, so it sets no warning.
                    needsTransfer = true;
                } else if (engine::Sha256Hex(cached->bytes()) != expected) {
                    // A damaged cache file is never used: fetch the bundle again.
                    std::error_code ec;
                    fs::remove(file, ec);
                    needsTransfer = true;
                    warning = "Cached asset bundle '" + name + "' does not match its SHA-256; downloading it again";
                } else {
                    bundle = engine::AssetBundle::Read(std::move(cached), name);
                }
            } catch (const std::exception& e) {
                // An exception from opening or parsing ends the entry as failed; Collect looks at
                // failure before needsTransfer, so no download follows.
                failure = e.what();
            }
            // Locked only after the slow work, so Collect on the main thread waits for a few moves
            // at most.
            std::lock_guard lock(state->mutex);
            state->bundle = std::move(bundle);
            state->needsTransfer = needsTransfer;
            state->failure = std::move(failure);
            state->warning = std::move(warning);
            state->done = true;
        });
}

// Needs a non-null downloader, which holds while the entry is in the map: Complete, Fail and
// Cancel remove the entry and clear the pointer together.
void AssetBundleManager::DefaultDownloader::Entry::StartTransfer() {
    phase = Phase::Transfer;
    transfer = std::make_shared<Transfer>();
    engine::HttpRequest request;
    request.url = url;
    request.timeoutMilliseconds = 120000;
    request.readWriteTimeoutMilliseconds = 30000;
    // The callback runs on the transport's worker and touches only the shared Transfer state; Step
    // picks the result up later.
    transferId = engine::HttpTransport::Shared().Start(std::move(request), [state = transfer](engine::HttpResult result) {
        std::lock_guard lock(state->mutex);
        state->result = std::move(result);
        state->done = true;
    });
    ++downloader->transferCount;
}

// Advances by at most one phase and returns false while there is more to wait for. With a hash the
// path is Cache, then Transfer and Verify if the cache had nothing usable; with a CRC it starts at
// Transfer.
bool AssetBundleManager::DefaultDownloader::Entry::Step() {
    auto self = shared_from_this();  // the entry leaves the map before it reports
    switch (phase) {
        case Phase::NotStarted:
            Begin();
            return false;
        case Phase::Cache:
        case Phase::Verify:
            return Collect();
        case Phase::Transfer:
            break;
    }
    engine::HttpResult result;
    {
        std::lock_guard lock(transfer->mutex);
        if (!transfer->done) return false;
        result = std::move(transfer->result);
    }
    // The transfer has ended, so neither Cancel nor the destructor may abort this id any more.
    transferId = 0;
    if (result.outcome != engine::HttpOutcome::Completed) {
        Fail(result.errorMessage.empty() ? "Download of " + url + " failed"
                                         : "Download of " + url + " failed: " + result.errorMessage);
        return true;
    }
    // Kept for Collect: a bundle that arrives but fails its check is reported with status 200, not
    // 0.
    statusCode = result.statusCode;
    // Only 200 counts as a bundle; a 404, for example, fails here with 404 as its status, and its
    // body is never parsed or cached.
    if (result.statusCode != 200) {
        Fail("Download of " + url + " failed: HTTP " + std::to_string(result.statusCode), result.statusCode);
        return true;
    }
    // The check, the cache write and the parse run off the main thread; the bytes are used or
    // cached only once they have passed the check.
    phase = Phase::Verify;
    work = std::make_shared<Work>();
    std::optional<fs::path> cacheFile;
    if (hash) cacheFile = downloader->CacheFile(url, *hash);
    // The lambda is mutable because it gives its bytes away to Read at the end.
    engine::ThreadPool::Shared().QueueWorkItem([state = work, bytes = std::move(result.body), expectedHash = hash,
                                                expectedCrc = crc, cacheFile, name = bundleName, address = url]() mutable {
        std::shared_ptr<engine::AssetBundle> bundle;
        std::string failure, warning;
        try {
            if (expectedCrc && engine::Crc32(bytes) != *expectedCrc) {
                failure = "Asset bundle '" + name + "' from " + address + " does not have the expected CRC-32; discarded";
            } else if (expectedHash && engine::Sha256Hex(bytes) != *expectedHash) {
                failure = "Asset bundle '" + name + "' from " + address +
                          " does not match its SHA-256 in the manifest; discarded";
            } else {
                // Written before Read, which takes the bytes by move and leaves nothing to write.
                if (cacheFile) {
                    try {
                        WriteCacheFile(*cacheFile, bytes);
                    } catch (const std::exception& e) {
                        warning = e.what();  // the bundle is sound; only the next start fetches it again
                    }
                }
                bundle = engine::AssetBundle::Read(std::move(bytes), name);
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
        std::lock_guard lock(state->mutex);
        state->bundle = std::move(bundle);
        state->failure = std::move(failure);
        state->warning = std::move(warning);
        state->done = true;
    });
    return false;
}

// Serves both Cache and Verify. Only the Cache task sets needsTransfer, so Verify ends in Complete
// or Fail.
bool AssetBundleManager::DefaultDownloader::Entry::Collect() {
    std::shared_ptr<engine::AssetBundle> bundle;
    std::string failure, warning;
    bool needsTransfer = false;
    {
        std::lock_guard lock(work->mutex);
        if (!work->done) return false;
        bundle = std::move(work->bundle);
        failure = std::move(work->failure);
        warning = std::move(work->warning);
        needsTransfer = work->needsTransfer;
    }
    // Logged here on the main thread; a warning can come together with a usable bundle, or before
    // a new download.
    if (!warning.empty()) DebugLogging::LogWarning(LogCategory, warning);
    if (!failure.empty()) {
        Fail(std::move(failure), statusCode);
        return true;
    }
    if (needsTransfer) {
        StartTransfer();
        return false;
    }
    Complete(std::move(bundle));
    return true;
}

// The entry leaves the map first, so OnComplete may ask for the same address again without the
// "Already downloading" exception. Step holds the share that keeps the entry alive meanwhile.
void AssetBundleManager::DefaultDownloader::Entry::Complete(std::shared_ptr<engine::AssetBundle> bundle) {
    if (downloader) downloader->downloadMap.Remove(url);
    downloader = nullptr;
    if (operation) operation->OnComplete(std::move(bundle));
}

void AssetBundleManager::DefaultDownloader::Entry::Fail(std::string message, long status) {
    DebugLogging::LogError(LogCategory, message);
    if (downloader) downloader->downloadMap.Remove(url);
    downloader = nullptr;
    // An operation without the failure interface learns nothing; for it the log line above is the
    // sole trace.
    if (auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(operation)) {
        failure->OnFailed(std::make_shared<Error>(url, status, std::move(message)));
    }
}

}  // namespace Quorvale::AssetManagement
