/*
 * Keeps loaded assets by name and fetches only the names that are still absent. LoadAssets drops
 * the known names from the gathering, starts a batch for the rest and gives it a shared flag,
 * batchAlive. The batch's completion fills the table before it calls the caller back, and Reset
 * clears the flag first so that a completion arriving afterwards does nothing.
 */
#include "framework/assets/AssetCache.hpp"

#include <utility>
#include <vector>

#include "framework/core/execution/DefaultAsynchronousOperation.hpp"

namespace Quorvale::AssetManagement {

std::shared_ptr<AssetCache> AssetCache::Create(const IInitialiser& initialiser) {
    auto cache = KilnScriptableObject::CreateInstance<AssetCache>();
    cache->assetManager = initialiser.GetManager<AssetManager>();
    return cache;
}

std::shared_ptr<AssetManager::IHandle> AssetCache::LoadAssets(AssetNameGathering& assetNames,
                                                              std::shared_ptr<AssetNameGathering::Callbacks> callbacks) {
    if (!assetManager) throw sys::NullReferenceException();
    // Collected first and removed after the loop, because RemoveRange changes the gathering this
    // loop reads.
    std::vector<std::string> cached;
    for (const std::string& name : assetNames.AssetNames()) {
        if (assetsByName.ContainsKey(name)) cached.push_back(name);
    }
    assetNames.RemoveRange(cached);

    auto alive = std::make_shared<bool>(true);
    auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(callbacks);
    std::weak_ptr<KilnScriptableObject> weak = weak_from_this();
    auto completed = [weak, alive, callbacks](const AssetTable& loaded) {
        auto self = std::static_pointer_cast<AssetCache>(weak.lock());
        if (!self || !*alive) return;
        for (const auto& entry : loaded) self->assetsByName.Add(entry.Key, entry.Value);
        if (callbacks) callbacks->OnComplete(loaded);
        // Compares the flags' identity, not their values. If the callback above started another
        // batch, batchAlive is that batch's flag, and its handle must stay.
        if (self->batchAlive == alive) {
            self->loadHandle = nullptr;
            self->batchAlive = nullptr;
        }
    };
    using Operation = DefaultAsynchronousOperation<const AssetTable&>;
    auto operation = failure ? std::make_shared<Operation>(completed, failure) : std::make_shared<Operation>(completed);
    auto handle = assetNames.LoadAssets(*assetManager, operation);
    loadHandle = handle;
    batchAlive = alive;
    return handle;
}

bool AssetCache::Contains(const std::string& assetName) const { return assetsByName.ContainsKey(assetName); }

engine::Object* AssetCache::GetObject(const std::string& assetName) const { return assetsByName.Item(assetName); }

bool AssetCache::TryGetObject(const std::string& assetName, engine::Object*& asset) const {
    asset = nullptr;
    return !assetName.empty() && assetsByName.TryGetValue(assetName, asset);
}

void AssetCache::Reset() {
    // Both members are emptied before anything is cancelled, so a cancel callback that calls Reset
    // again finds no batch.
    if (auto alive = std::exchange(batchAlive, nullptr)) *alive = false;
    if (auto handle = std::exchange(loadHandle, nullptr)) {
        // The batch is a chain from its last load up to its first: every one of them is cancelled,
        // so that nothing of the batch arrives after the reset.
        auto loader = std::dynamic_pointer_cast<AssetManager::AssetLoader>(handle);
        std::vector<std::shared_ptr<AssetManager::AssetLoader>> chain;
        for (; loader; loader = loader->Parent()) chain.push_back(loader);
        // A handle that is not an AssetLoader gives no chain and is cancelled on its own.
        if (chain.empty()) handle->Cancel();
        for (const auto& link : chain) link->Cancel();
    }
    assetsByName.Clear();
}

void AssetCache::Dispose() {
    Reset();
    KilnScriptableObject::Dispose();
}

}  // namespace Quorvale::AssetManagement
