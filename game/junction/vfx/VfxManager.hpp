#pragma once
// Pools of switched-off particle-effect copies, one template per effect type. Templates load with
// the first scene's assets; a fixed number of copies is made whenever a scene's assets complete,
// and a request gets the first copy that is not active in the scene (none when all are in use).
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/enum.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"

namespace Fennmoor {

class DataManager;

class VfxManagerSupport {
public:
    using ParticleSystems = std::vector<engine::Ref<engine::ParticleSystem>>;
    static void PauseAllParticleSystems(const ParticleSystems& systems);
    static void PlayAllParticleSystems(const ParticleSystems& systems);
    static void SetEmissioOnAllParticleSystems(const ParticleSystems& systems, float rate);
    static void ToggleEmissioOnAllParticleSystems(const ParticleSystems& systems, bool enabled);

protected:
    // The template of the scene object named by the effect's asset parameters, loaded under the
    // handle; done receives it. False when it cannot be asked for (no data or assets yet).
    static bool LoadVfxTemplate(Quorvale::Manager& owner, DataManager* dataManager, const std::string& identifier,
                                const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                std::function<void(engine::SceneObject*)> done);
    static DataManager* FindDataManager(Quorvale::Manager& owner);
};

template <class TEnumVfxType>
class VfxManager : public Quorvale::Manager, public VfxManagerSupport {
public:
    // The first free copy of the type, switched on (still where it was); null when every copy is
    // in use or the type has none.
    engine::SceneObject* GetVfxInstance(TEnumVfxType type) {
        auto found = cachedVfxObjects.find(type);
        if (found == cachedVfxObjects.end()) return nullptr;
        for (const auto& copy : found->second) {
            if (copy && !copy->activeInHierarchy()) {
                copy->SetActive(true);
                return copy.get();
            }
        }
        return nullptr;
    }
    void ReturnVfxToOriginalParent(engine::SceneObject* copy) {
        if (copy == nullptr) return;
        if (vfxCacheParent) copy->transform().SetParent(&vfxCacheParent->transform(), false);
        copy->SetActive(false);
    }

    // A template arrived (the asset loads call this; tests may too).
    void SetVfxTemplate(TEnumVfxType type, engine::SceneObject* prefab) {
        if (prefab) vfxPrefabs[type] = prefab;
    }
    const std::vector<engine::Ref<engine::SceneObject>>& CachedCopies(TEnumVfxType type) { return cachedVfxObjects[type]; }
    engine::SceneObject* VfxCacheParent() const { return vfxCacheParent.get(); }

    void OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override {
        Manager::OnLoadSceneAssets(parentHandle);
        if (loaded) return;
        const auto excluded = GetExcludeVfxTypes();
        DataManager* data = FindDataManager(*this);
        engine::Ref<VfxManager> self(this);
        bool requested = true;
        for (const auto& entry : sys::EnumEntries<TEnumVfxType>()) {
            if (std::find(excluded.begin(), excluded.end(), entry.value) != excluded.end()) continue;
            const TEnumVfxType type = entry.value;
            requested = LoadVfxTemplate(*this, data, std::string(entry.name), parentHandle, [self, type](engine::SceneObject* prefab) {
                if (self) self->SetVfxTemplate(type, prefab);
            }) && requested;
        }
        loaded = requested;
    }

    // Makes the copies of every type that has a template, replacing earlier lists.
    void CacheCopies() {
        for (const auto& entry : sys::EnumEntries<TEnumVfxType>()) {
            auto prefab = vfxPrefabs.find(entry.value);
            if (prefab == vfxPrefabs.end() || !prefab->second) continue;
            if (!vfxCacheParent) vfxCacheParent = engine::SceneObject::Create("Vfx Cache");
            auto& copies = cachedVfxObjects[entry.value];
            copies.clear();
            const int total = totalCopiesOfEachCachedVfx[entry.value];
            engine::SceneObject* source = prefab->second.get();
            // A template outside the running scenes is switched off while it is copied, so that each
            // copy is made switched off instead of running its components' enable and disable steps
            // (hundreds of copies at every scene's completion).
            SwitchedOffWhileCopied quiet(source);
            for (int i = 0; i < total; ++i) {
                // Made under the cache parent at once: a copy made at the root and moved there went
                // through the scene's root list twice.
                engine::SceneObject* copy = engine::InstantiateObject(source, vfxCacheParent.get(), false);
                copy->SetName("vfx_" + std::string(entry.name) + "_" + std::to_string(i));
                copy->SetActive(false);
                copies.emplace_back(copy);
            }
        }
    }

protected:
    class SwitchedOffWhileCopied {
    public:
        explicit SwitchedOffWhileCopied(engine::SceneObject* source)
            : source_(source && !source->isLive() && source->activeSelf() ? source : nullptr) {
            if (source_) source_->SetActive(false);
        }
        ~SwitchedOffWhileCopied() {
            if (source_) source_->SetActive(true);
        }
        SwitchedOffWhileCopied(const SwitchedOffWhileCopied&) = delete;
        SwitchedOffWhileCopied& operator=(const SwitchedOffWhileCopied&) = delete;

    private:
        engine::SceneObject* source_;
    };

    VfxManager() = default;
    VfxManager(const VfxManager& other) : Quorvale::NotificationManagement::INotificationListener(), Manager(other) {}

    void OnInitialise() override {
        Manager::OnInitialise();
        Listen<Quorvale::NotificationLoadSceneAssetsComplete>(
            this, [this](const Quorvale::NotificationLoadSceneAssetsComplete&) { CacheCopies(); });
        vfxPrefabs.clear();
        cachedVfxObjects.clear();
        totalCopiesOfEachCachedVfx.clear();
        for (const auto& entry : sys::EnumEntries<TEnumVfxType>())
            totalCopiesOfEachCachedVfx[entry.value] = GetVfxCachedCopyTotal(entry.value);
    }

    virtual std::vector<TEnumVfxType> GetExcludeVfxTypes() = 0;
    virtual int GetVfxCachedCopyTotal(TEnumVfxType type) = 0;

    bool loaded = false;
    std::map<TEnumVfxType, engine::Ref<engine::SceneObject>> vfxPrefabs;
    std::map<TEnumVfxType, int> totalCopiesOfEachCachedVfx;
    std::map<TEnumVfxType, std::vector<engine::Ref<engine::SceneObject>>> cachedVfxObjects;
    engine::Ref<engine::SceneObject> vfxCacheParent;
};

}  // namespace Fennmoor
