#pragma once
// The component on the root object of a panel scene: the panel's data storages, the event system
// the scene carries for editing, and the panel's occluders, raycasters and canvases.
//
// In scene files a storage is written as {"path": ..., "asset": ...}: the object below the panel's
// object that carries it ("" for the panel's own object, "Shared/Storage" further down; the
// UiDataStorage is added when the object has none) and the UI asset it holds (the resource
// "Ui/<asset>"). A secondary asset of one name is one asset object for as long as any storage
// holds it, so panels that list it share it. Occluders, raycasters and canvases are every one in
// the panel's hierarchy (inactive objects included), gathered when the panel is created.
#include "engine/core/scene/component.hpp"
#include "engine/lang/types.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/ui/Occluder.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvale::Ui {

class UiPanel final : public engine::ComponentT<UiPanel, KilnBehaviour> {
public:
    using DataStorageList = std::vector<engine::Ref<UiDataStorage>>;
    using OccluderList = std::vector<engine::Ref<Occluder>>;
    using RaycasterList = std::vector<engine::Ref<engine::ui::BaseRaycaster>>;
    using CanvasList = std::vector<engine::Ref<engine::ui::Canvas>>;

    struct StorageEntry {
        std::string path;
        std::string asset;
        friend bool operator==(const StorageEntry&, const StorageEntry&) = default;
        static void Describe(sys::TypeBuilder<StorageEntry>& t);
    };

    UiPanel() = default;
    UiPanel(const UiPanel&) = default;

    UiDataStorage* PrimaryDataStorage() const { return dataStorage.get(); }
    engine::ui::EventSystem* RemovableEventSystem() const { return eventSystem.get(); }
    // Null when code cleared it, or when a storage of the list could not be made.
    const std::shared_ptr<DataStorageList>& SecondaryDataStorage() const { return secondaryDataStorageList; }
    const OccluderList& Occluders() const { return occluders; }
    const RaycasterList& Raycasters() const { return raycasters; }
    const CanvasList& Canvases() const { return canvases; }

    engine::Ref<UiDataStorage> dataStorage;
    engine::Ref<engine::ui::EventSystem> eventSystem;
    std::shared_ptr<DataStorageList> secondaryDataStorageList = std::make_shared<DataStorageList>();
    OccluderList occluders;
    RaycasterList raycasters;
    CanvasList canvases;

    // Sets up the storages written in the file and gathers the lists.
    void OnCreate() override;

    static void Describe(sys::TypeBuilder<UiPanel>& t);

private:
    UiDataStorage* MakeStorage(const StorageEntry& entry, bool shared);

    std::optional<StorageEntry> dataStorageEntry_;
    std::vector<StorageEntry> secondaryDataStorageEntries_;
};

// Data only: where a converted panel scene came from.
class ResolutionConverter final : public engine::ComponentT<ResolutionConverter> {
public:
    ResolutionConverter() = default;
    ResolutionConverter(const ResolutionConverter&) = default;
    std::string sourceScenePath;
    std::string sourceSceneHash;
    static void Describe(sys::TypeBuilder<ResolutionConverter>& t);
};

}  // namespace Quorvale::Ui
