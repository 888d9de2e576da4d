#pragma once
// The owner of the map's decorations. For now what a decoration asks of it: its data record and
// the tap entry point (which does nothing yet: the decoration grid's rules come with the grid).
#include <memory>
#include <string>

#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"

namespace Fennmoor {

class MapDecoration;

class DecorationManager : public engine::ComponentT<DecorationManager, CommonManager> {
public:
    DecorationManager() = default;
    DecorationManager(const DecorationManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // The decoration's data record from the scene's data manager; null when either is missing.
    virtual std::shared_ptr<DataStorageDecoration> GetDecorationData(const std::string& decorationId) const {
        std::shared_ptr<DataStorageDecoration> record;
        if (auto* data = AcquiredManager<DataManager>()) data->DecorationMap().TryGetValue(decorationId, record);
        return record;
    }
    virtual void OnDecorationTouched(MapDecoration* /*decoration*/) {}
};

}  // namespace Fennmoor
