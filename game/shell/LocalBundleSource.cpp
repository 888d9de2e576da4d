/*
 * Queues bundle requests and serves them in a later update from files in one folder. Both
 * downloads check their arguments at once and put a request in the pending list; the update takes
 * the whole list, maps each file, compares its checksum or hash, parses it and reports to the
 * request's operation. The request is also the handle the caller gets, so a cancel and the update
 * work on the same object, and its cancelled flag decides which of them may still use the
 * operation.
 */
#include "game/shell/LocalBundleSource.hpp"

#include <cctype>
#include <utility>

#include "engine/assets/asset_bundle.hpp"
#include "engine/assets/bundle_hash.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Fennmoor {

using Quorvale::AssetManagement::AssetBundleManager;

// Shared by the pending list and the caller, so dropping the handle does not cancel the download.
// One of hash and crc is set, by the overload that made the request.
struct LocalBundleSource::Request final : Quorvale::IHandle {
    std::string bundleName;
    std::optional<std::string> hash;
    std::optional<std::uint32_t> crc;
    std::shared_ptr<Operation> operation;
    bool cancelled = false;

    // Returns true only for the call that really cancels: a request already cancelled, already
    // reported or made without an operation gives false.
    bool Cancel() override {
        if (cancelled || !operation) return false;
        // Set before OnCancel, so a callback that cancels again gets false instead of a second
        // OnCancel.
        cancelled = true;
        if (auto failure = std::dynamic_pointer_cast<Quorvale::IAsynchronousOperationFailure>(operation))
            failure->OnCancel();
        operation.reset();
        return true;
    }
};

LocalBundleSource::LocalBundleSource(std::filesystem::path from) : folder(std::move(from)) {}

std::shared_ptr<Quorvale::IHandle> LocalBundleSource::Download(const std::string&, const std::string& assetBundleName,
                                                               const std::string& hash,
                                                               std::shared_ptr<Operation> operation) {
    if (!engine::IsSha256Hex(hash)) throw sys::ArgumentException("A bundle's hash must be a SHA-256 in hex", "hash");
    // Update compares the hash as plain text, so "AB12..." from the manifest has to become
    // "ab12..." first.
    std::string lower = hash;
    // std::tolower is undefined for negative values, which a plain char can hold; hence the cast
    // to unsigned char.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return Queue(assetBundleName, std::move(lower), std::nullopt, std::move(operation));
}

std::shared_ptr<Quorvale::IHandle> LocalBundleSource::Download(const std::string&, const std::string& assetBundleName,
                                                               std::uint32_t crc,
                                                               std::shared_ptr<Operation> operation) {
    return Queue(assetBundleName, std::nullopt, crc, std::move(operation));
}

std::shared_ptr<Quorvale::IHandle> LocalBundleSource::Queue(const std::string& bundleName,
                                                            std::optional<std::string> hash,
                                                            std::optional<std::uint32_t> crc,
                                                            std::shared_ptr<Operation> operation) {
    // The name becomes a file name: only a bundle name may (no separators, no "..").
    if (!engine::IsBundleName(bundleName)) {
        throw sys::ArgumentException("'" + bundleName + "' is not a bundle name", "assetBundleName");
    }
    auto request = std::make_shared<Request>();
    request->bundleName = bundleName;
    request->hash = std::move(hash);
    request->crc = crc;
    request->operation = std::move(operation);
    pending.push_back(request);
    return request;
}

void LocalBundleSource::Update() {
    // What an operation's callback asks for joins the next update.
    auto due = std::move(pending);
    pending.clear();
    for (const auto& request : due) {
        // Checked here and not when the list is taken, because the callback of an earlier request
        // in this same pass may cancel a later one.
        if (request->cancelled) continue;
        const std::filesystem::path file = folder / request->bundleName;
        std::shared_ptr<engine::AssetBundle> bundle;
        std::string failure;
        // An exception from opening, checking or parsing becomes this request's failure, and the
        // loop goes on to the next one.
        try {
            auto mapped = engine::MappedFile::Open(file);
            if (!mapped) {
                failure = "Asset bundle '" + request->bundleName + "' is not in " + folder.string();
            } else if (request->crc && engine::Crc32(mapped->bytes()) != *request->crc) {
                failure = "Asset bundle '" + request->bundleName + "' in " + folder.string() +
                          " does not have the expected CRC-32; not used";
            } else if (request->hash && engine::Sha256Hex(mapped->bytes()) != *request->hash) {
                failure = "Asset bundle '" + request->bundleName + "' in " + folder.string() +
                          " does not match its SHA-256 in the manifest; not used";
            } else {
                // Parsing comes after the checks and takes over the very mapping they read, so the
                // file is not opened a second time.
                bundle = engine::AssetBundle::Read(std::move(mapped), request->bundleName);
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // The operation is taken out and the request closed before any callback runs: a Cancel
        // from inside the callback then returns false, and OnCancel cannot follow a completion or
        // failure.
        auto operation = std::move(request->operation);
        request->cancelled = true;
        try {
            if (!failure.empty()) {
                Quorvale::DebugLogging::LogError(AssetBundleManager::LogCategory, failure);
                // A null operation, or one without the failure interface, casts to null; the
                // failure is then only logged.
                if (auto failed = std::dynamic_pointer_cast<Quorvale::IAsynchronousOperationFailure>(operation))
                    failed->OnFailed(std::make_shared<AssetBundleManager::Error>(std::move(failure)));
            } else if (operation) {
                operation->OnComplete(std::move(bundle));
            }
        } catch (...) {
            // A callback that raised keeps the other requests from harm.
            Quorvale::DebugLogging::LogException(std::current_exception());
        }
    }
}

}  // namespace Fennmoor
