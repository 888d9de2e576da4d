/*
 * Gathers asset names and loads them as a chain, handing each LoadAsset call the handle of the one
 * before and returning the last handle. Loaded assets are collected by name in a shared table,
 * which goes to the callbacks' OnComplete.
 */
#include "framework/assets/AssetNameGathering.hpp"

#include <utility>

#include "framework/collections/deferred/DeferredDictionary.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"

namespace Quorvale::AssetManagement {

void AssetNameGathering::Add(const std::string& assetName) {
    if (!assetName.empty()) assetNames.Add(assetName);
}

bool AssetNameGathering::Remove(const std::string& assetName) { return assetNames.Remove(assetName); }

void AssetNameGathering::RemoveRange(const std::vector<std::string>& names) {
    for (const auto& name : names) Remove(name);
}

std::shared_ptr<AssetManager::IHandle> AssetNameGathering::LoadAssets(AssetManager& assetManager,
                                                                      std::shared_ptr<Callbacks> callbacks) const {
    // With no names the loop would never pass finalise on, so the callbacks would hear nothing and
    // the handle would be null.
    if (assetNames.Count() == 0) throw sys::InvalidOperationException("Must have assets in order to load them.");
    auto table = std::make_shared<Collections::Generic::DeferredDictionary<std::string, engine::Object*>>();
    // Null when the callbacks are null or don't implement the failure interface; the operations
    // are then built without a failure handler.
    auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(callbacks);
    std::function<void()> finalise = [table, callbacks]() {
        if (callbacks) callbacks->OnComplete(*table);
    };
    std::shared_ptr<AssetManager::IHandle> previous;
    for (const std::string& name : assetNames) {
        // Captures by value keep the table and name valid after this method returns.
        auto added = [table, name](engine::Object* asset) { table->Add(name, asset); };
        using Operation = DefaultAsynchronousOperation<engine::Object*>;
        auto operation = failure ? std::make_shared<Operation>(added, failure) : std::make_shared<Operation>(added);
        // The exchange gives finalise to the first load and an empty function to the later ones.
        previous = assetManager.LoadAsset<engine::Object>(name, operation, previous, std::exchange(finalise, nullptr));
    }
    return previous;
}

}  // namespace Quorvale::AssetManagement
