#pragma once
// A batch of distinct asset names, loaded in one go: the completion gets a name-to-object table
// once every load has finished; names that failed are left out of it, their failures reported
// before through the failure callbacks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/engine_object.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"

namespace Quorvale::AssetManagement {

class AssetNameGathering {
public:
    using AssetTable = Collections::Generic::Dictionary<std::string, engine::Object*>;
    using Callbacks = IAsynchronousOperation<const AssetTable&>;

    // An empty name is ignored; a name already present stays once.
    void Add(const std::string& assetName);
    bool Remove(const std::string& assetName);
    void RemoveRange(const std::vector<std::string>& assetNames);

    // "Must have assets in order to load them." without names. The loads form a chain, each the
    // parent of the next, and the first one's finalise delivers the table; returns the last
    // load's handle. callbacks may also be an IAsynchronousOperationFailure.
    std::shared_ptr<AssetManager::IHandle> LoadAssets(AssetManager& assetManager, std::shared_ptr<Callbacks> callbacks) const;

    const Collections::Generic::HashSet<std::string>& AssetNames() const noexcept { return assetNames; }

private:
    Collections::Generic::HashSet<std::string> assetNames;
};

}  // namespace Quorvale::AssetManagement
