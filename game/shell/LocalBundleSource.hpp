#pragma once
// Asset bundles read from a folder on this machine (the one the build's bundle builder wrote), with
// the checks of the downloaded ones: the manifest bundle must have the expected CRC-32, every other
// bundle the manifest's SHA-256, and a name that is not a bundle name never becomes a path. The
// base address is not used: the folder stands in for the storage. Files are read and checked in
// Update, on the main thread, so each operation reports there.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/assets/AssetBundleManager.hpp"

namespace Fennmoor {

class LocalBundleSource final : public Quorvale::AssetManagement::AssetBundleManager::IDownloader {
public:
    explicit LocalBundleSource(std::filesystem::path folder);

    bool Ready() const override { return true; }
    // A name that is not a bundle name, or a hash that is not a SHA-256 in hex, is an
    // ArgumentException.
    std::shared_ptr<Quorvale::IHandle> Download(const std::string& baseUrl, const std::string& assetBundleName,
                                                const std::string& hash, std::shared_ptr<Operation> operation) override;
    std::shared_ptr<Quorvale::IHandle> Download(const std::string& baseUrl, const std::string& assetBundleName,
                                                std::uint32_t crc, std::shared_ptr<Operation> operation) override;
    void Update() override;

    const std::filesystem::path& Folder() const noexcept { return folder; }

private:
    struct Request;
    std::shared_ptr<Quorvale::IHandle> Queue(const std::string& bundleName, std::optional<std::string> hash,
                                             std::optional<std::uint32_t> crc, std::shared_ptr<Operation> operation);

    std::filesystem::path folder;
    std::vector<std::shared_ptr<Request>> pending;
};

}  // namespace Fennmoor
