/*
 * Turns the storage entries read from a panel scene into live UiDataStorage components, and
 * collects the occluders, raycasters and canvases below the panel. The property setters in
 * Describe only park the entries in private fields; OnCreate takes them out and hands each to
 * MakeStorage, which resolves the path, finds or adds the component and gives it an asset.
 * Secondary assets pass through a static table keyed by asset name, which is what lets separate
 * panels share them.
 */
#include "framework/ui/UiPanel.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

#include <exception>
#include <map>
#include <utility>

namespace Quorvale::Ui {

namespace {

// Matches one path segment per turn against direct children only, so "Shared/Storage" needs a
// child "Shared" that has a child "Storage". Among children of the same name the first one wins,
// and a missing segment gives null. An empty path would look for a child with an empty name, which
// is why MakeStorage handles "" itself.
engine::Transform* FindPath(engine::Transform& from, const std::string& path) {
    engine::Transform* at = &from;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        engine::Transform* next = nullptr;
        for (int i = 0; i < at->childCount() && !next; ++i)
            if (at->GetChild(i)->sceneObject().name() == part) next = at->GetChild(i);
        at = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at;
}

template <class T>
std::vector<engine::Ref<T>> Gather(const engine::Component& root) {
    std::vector<engine::Ref<T>> found;
    for (T* item : root.GetComponentsInChildren<T>(true)) found.emplace_back(item);
    return found;
}

}  // namespace

UiDataStorage* UiPanel::MakeStorage(const StorageEntry& entry, bool shared) {
    engine::Transform* target = entry.path.empty() ? &transform() : FindPath(transform(), entry.path);
    if (!target)
        throw sys::InvalidOperationException("The panel '" + sceneObject().name() + "' has no object at '" + entry.path + "'");
    UiDataStorage* storage = target->GetComponent<UiDataStorage>();
    if (!storage) storage = target->sceneObject().AddComponent<UiDataStorage>();
    // An asset the storage already holds wins over the entry, and an entry without an asset name
    // still yields a storage.
    if (storage->asset || entry.asset.empty()) return storage;
    if (!shared) {
        storage->asset = UiDataStorageAsset::LoadResource(entry.asset);
        return storage;
    }
    // Weak references, so the table alone never keeps an asset loaded. A name seen for the first
    // time gets an empty reference, which locks to null and leads to a load.
    static std::map<std::string, std::weak_ptr<UiDataStorageAsset>> sharedAssets;
    std::shared_ptr<UiDataStorageAsset> asset = sharedAssets[entry.asset].lock();
    // An asset can still be held somewhere and yet be unloaded; a new load then replaces it in the
    // table for later panels.
    if (!asset || asset->IsUnloaded()) {
        asset = UiDataStorageAsset::LoadResource(entry.asset);
        sharedAssets[entry.asset] = asset;
    }
    storage->asset = asset;
    return storage;
}

void UiPanel::OnCreate() {
    KilnBehaviour::OnCreate();
    // Each part on its own, so one bad entry leaves the others gathered; a storage that cannot be
    // made is left missing (the manager then refuses the panel, naming the part), and the first
    // failure is raised once everything else is in place.
    std::exception_ptr firstFailure;
    if (dataStorageEntry_) {
        // Taking the entry out before the attempt means it is used once, whether or not the
        // attempt succeeds.
        auto entry = std::exchange(dataStorageEntry_, std::nullopt);
        try {
            dataStorage = engine::Ref<UiDataStorage>(MakeStorage(*entry, false));
        } catch (...) {
            firstFailure = std::current_exception();
        }
    }
    if (!secondaryDataStorageEntries_.empty() && secondaryDataStorageList) {
        auto entries = std::exchange(secondaryDataStorageEntries_, {});
        try {
            for (const auto& entry : entries) secondaryDataStorageList->emplace_back(MakeStorage(entry, true));
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
            // Dropping the whole list makes a failure visible as null instead of as a list that is
            // silently short.
            secondaryDataStorageList.reset();
        }
    }
    // A list that was filled before creation is kept; only empty ones are gathered.
    if (occluders.empty()) occluders = Gather<Occluder>(*this);
    if (raycasters.empty()) raycasters = Gather<engine::ui::BaseRaycaster>(*this);
    if (canvases.empty()) canvases = Gather<engine::ui::Canvas>(*this);
    if (firstFailure) std::rethrow_exception(firstFailure);
}

void UiPanel::StorageEntry::Describe(sys::TypeBuilder<StorageEntry>& t) {
    t.Named("Quorvale.Ui.UiPanel+StorageEntry", "fw_ui");
    t.Field("path", &StorageEntry::path);
    t.Field("asset", &StorageEntry::asset);
}

void UiPanel::Describe(sys::TypeBuilder<UiPanel>& t) {
    t.Named("Quorvale.Ui.UiPanel", "fw_ui");
    // The getter reports the parked entry, so once OnCreate has taken it the property reads as an
    // empty entry.
    t.Property("dataStorage", [](const UiPanel& p) { return p.dataStorageEntry_.value_or(StorageEntry{}); },
               [](UiPanel& p, StorageEntry entry) { p.dataStorageEntry_ = std::move(entry); });
    t.Property("eventSystem", [](const UiPanel& p) { return p.eventSystem; },
               [](UiPanel& p, engine::Ref<engine::ui::EventSystem> e) { p.eventSystem = std::move(e); });
    t.Property("secondaryDataStorageList", [](const UiPanel& p) { return p.secondaryDataStorageEntries_; },
               [](UiPanel& p, std::vector<StorageEntry> entries) { p.secondaryDataStorageEntries_ = std::move(entries); });
}

void ResolutionConverter::Describe(sys::TypeBuilder<ResolutionConverter>& t) {
    t.Named("Quorvale.Ui.ResolutionConverter", "fw_ui");
    t.Field("sourceScenePath", &ResolutionConverter::sourceScenePath);
    t.Field("sourceSceneHash", &ResolutionConverter::sourceSceneHash);
}

}  // namespace Quorvale::Ui
