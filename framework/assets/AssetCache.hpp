#pragma once
// Assets kept by name across batches: a batch loads only the names the cache does not hold yet.
// IAssetCacheQuerying is the read side other components take assets through.
#include <memory>
#include <string>

#include "engine/core/scene/engine_object.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/errors.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/assets/AssetNameGathering.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/core/managers/IInitialiser.hpp"

namespace Quorvale::AssetManagement {

class IAssetCacheQuerying {
public:
    virtual ~IAssetCacheQuerying() = default;
    virtual bool Contains(const std::string& assetName) const = 0;
    // The cached object; an uncached name is the dictionary's key-not-found error.
    virtual engine::Object* GetObject(const std::string& assetName) const = 0;
    // False with null for an empty or uncached name.
    virtual bool TryGetObject(const std::string& assetName, engine::Object*& asset) const = 0;

    // A cached object of another type than T is an InvalidCastException.
    template <class T>
    T* GetAsset(const std::string& assetName) const {
        return As<T>(GetObject(assetName));
    }
    template <class T>
    bool TryGetAsset(const std::string& assetName, T*& asset) const {
        engine::Object* object = nullptr;
        asset = TryGetObject(assetName, object) ? As<T>(object) : nullptr;
        return asset != nullptr;
    }
    // The cached scene object's component of type T (null when it has none).
    template <class T>
    T* GetComponent(const std::string& assetName) const {
        return GetAsset<engine::SceneObject>(assetName)->template GetComponent<T>();
    }
    template <class T>
    bool TryGetComponent(const std::string& assetName, T*& component) const {
        engine::SceneObject* object = nullptr;
        component = TryGetAsset(assetName, object) ? object->template GetComponent<T>() : nullptr;
        return component != nullptr;
    }

private:
    template <class T>
    static T* As(engine::Object* object) {
        if (!object) return nullptr;
        auto* typed = dynamic_cast<T*>(object);
        if (!typed) throw sys::InvalidCastException();
        return typed;
    }
};

class AssetCache : public KilnScriptableObject, public IAssetCacheQuerying {
public:
    using AssetTable = AssetNameGathering::AssetTable;

    // A new cache loading through the initialiser's asset manager.
    static std::shared_ptr<AssetCache> Create(const IInitialiser& initialiser);

    // Takes the cached names out of assetNames (the caller's gathering changes), loads the rest;
    // their pairs join the cache, then the callbacks get the table of the batch. "Must have
    // assets in order to load them." when nothing is left to load.
    std::shared_ptr<AssetManager::IHandle> LoadAssets(AssetNameGathering& assetNames,
                                                      std::shared_ptr<AssetNameGathering::Callbacks> callbacks);

    bool Contains(const std::string& assetName) const override;
    engine::Object* GetObject(const std::string& assetName) const override;
    bool TryGetObject(const std::string& assetName, engine::Object*& asset) const override;

    // Cancels the batch in flight, every load of it, and forgets it; then empties the cache.
    void Reset();
    void Dispose() override;

    const std::shared_ptr<AssetManager::IHandle>& LoadHandle() const noexcept { return loadHandle; }
    int Count() const noexcept { return assetsByName.Count(); }

protected:
    AssetCache() = default;
    friend class KilnScriptableObject;

private:
    AssetManager* assetManager = nullptr;
    std::shared_ptr<AssetManager::IHandle> loadHandle;
    // Read by a batch's completion: false once the batch was reset.
    std::shared_ptr<bool> batchAlive;
    AssetTable assetsByName;
};

}  // namespace Quorvale::AssetManagement
