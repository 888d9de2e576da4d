#pragma once
// The map scene's event manager: it names the event building's asset by the event and its level.
#include <string>

#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"
#include "game/data/manager/DataManager.hpp"

namespace Fennmoor {

class EventManager : public engine::ComponentT<EventManager, CommonManager> {
public:
    EventManager() = default;
    EventManager(const EventManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    static void AddAssetMappingParameters(DataManager::ParameterMap& parameters, const std::string& level, const std::string& eventId) {
        parameters.Add("ObjectType", "event");
        parameters.Add("Level", level);
        parameters.Add("EventId", eventId);
    }
};

}  // namespace Fennmoor
