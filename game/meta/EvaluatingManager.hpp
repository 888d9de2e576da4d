#pragma once
// Turns the conditions of the data sheets (mission and rate-prompt trigger rows) into numbers and
// truth values: each variable is read from its source at the moment of the call, so the manager
// keeps no state. It reaches the profile, the rules and the other managers through the scene's
// initialiser.
#include <string>

#include "engine/core/scene/component.hpp"
#include "game/common/CommonManager.hpp"
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class DataManager;
class ICommonInitialiser;
class Profile;

class EvaluatingManager : public engine::ComponentT<EvaluatingManager, CommonManager> {
public:
    using Variable = EvaluatingVariable;

    static inline const Quorvale::DebugLogging::Category LogCategory{"EvaluatingManager"};
    // The variants of the missions' counter names.
    static inline const char* const AnyVariant = "any";
    static inline const char* const StandardVariant = "standard";
    static inline const char* const EventMiniGameVariant = "eventminigame";

    EvaluatingManager() = default;
    EvaluatingManager(const EvaluatingManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    // The variant counts only for UpgradeBuildingToLevel; a value outside the enumeration reads 0.
    int EvaluateVariable(Variable variable, const std::string& variant);
    int EvaluateVariable(Variable variable) { return EvaluateVariable(variable, AnyVariant); }
    // The six comparison texts, matched exactly; any other raises NotImplementedException.
    static bool EvaluateComparison(int leftValue, const std::string& condition, int rightValue);
    // Placed building types whose first building is of the class and above the level.
    int GetNumberOfBuildingsBuiltOfClassAboveLevel(const std::string& buildingClass, int level);

    int GameMode() const;
    int ChestCount() const;
    int OpeningChests() const;
    bool HudInteractable() const;
    bool BuildingRadialInteractable() const;
    int UpgradableBuildingCount() const;
    bool TimedChestAvailable() const;
    // The first placed building's level, replaced by every stored building of the type (the last
    // wins); 0 for a type neither placed nor stored.
    int GetSpecificBuildingLevel(const std::string& type) const;
    // First placed building of each type at the level or above, plus stored buildings.
    int GetNumberOfBuidlingsAboveLevel(int level) const;
    bool GetIfGameHasBeenComplete();
    bool GetIfBuildingHasBeenUpgraded();

private:
    ICommonInitialiser& Common() const;
    Profile& ProfileInUse() const;
};

}  // namespace Fennmoor
