#pragma once
// The meta-game's messages about the player's activity, raised by the map, its HUD and panels and
// the meta-game managers and heard by missions, achievements, the guides, the rate prompt and
// analytics. Those the game session raises are with the rules' (RulesNotifications.hpp). Each is
// set once by its constructor; a message nobody listens to is dropped.
#include <memory>
#include <optional>
#include <string>

#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/ui/UiManager.hpp"

namespace Fennmoor {

using UiPanel = std::shared_ptr<Quorvale::Ui::UiManager::Panel>;

// True while a junction is selected or the map holds an interaction handle.
class NotificationPlayerInteracting : public Quorvale::BaseNotification {
public:
    explicit NotificationPlayerInteracting(bool interacting) : Interacting(interacting) {}
    const bool Interacting;
};

class NotificationPlayJunction : public Quorvale::BaseNotification {
public:
    explicit NotificationPlayJunction(int id) : Id(id) {}
    const int Id;
};

class NotificationRateGameConditionMet : public Quorvale::BaseNotification {};

// A building chosen for quick build, from the given panel.
class NotificationStartedQuickBuild : public Quorvale::BaseNotification {
public:
    explicit NotificationStartedQuickBuild(UiPanel fromPanel) : panel(std::move(fromPanel)) {}
    const UiPanel panel;
};

class NotificationTowerMenuClosed : public Quorvale::BaseNotification {};

class NotificationMissionComplete : public Quorvale::BaseNotification {
public:
    NotificationMissionComplete(std::string completed, std::string next) : completedId(std::move(completed)), nextId(std::move(next)) {}
    const std::string completedId;
    const std::string nextId;
};

class NotificationBuildingBuilt : public Quorvale::BaseNotification {
public:
    explicit NotificationBuildingBuilt(std::string buildingType) : type(std::move(buildingType)) {}
    const std::string type;
};

// The building radial menu opened (with the building's id) or closed (no id).
class NotificationBuildingRadial : public Quorvale::BaseNotification {
public:
    enum class RadialMode { Opened = 0, Closed = 1 };
    NotificationBuildingRadial(UiPanel radialPanel, RadialMode mode, std::optional<std::string> id)
        : Panel(std::move(radialPanel)), Mode(mode), Id(mode == RadialMode::Closed ? std::nullopt : std::move(id)) {}
    const UiPanel Panel;
    const RadialMode Mode;
    const std::optional<std::string> Id;
};

class NotificationBuildingUpgraded : public Quorvale::BaseNotification {};

class NotificationCameraLoaded : public Quorvale::BaseNotification {};

class NotificationClaimMissionRewardButtonPressed : public Quorvale::BaseNotification {
public:
    NotificationClaimMissionRewardButtonPressed(std::string completed, std::string next)
        : completedId(std::move(completed)), nextId(std::move(next)) {}
    const std::string completedId;
    const std::string nextId;
};

// A drag of the map camera started or stopped.
class NotificationDragCamera : public Quorvale::BaseNotification {
public:
    enum class Mode { Start = 0, Stop = 1 };
    explicit NotificationDragCamera(Mode dragMode) : mode(dragMode) {}
    const Mode mode;
};

class NotificationInteractingWithMissions : public Quorvale::BaseNotification {
public:
    explicit NotificationInteractingWithMissions(bool interacting) : Interacting(interacting) {}
    const bool Interacting;
};

}  // namespace Fennmoor
