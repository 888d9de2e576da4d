#pragma once
// What the game's managers below the application shell ask of the scene's common initialiser:
// the sessions in use, whether the guided first-time flow runs, and the data manager. The shell's
// CommonInitialiser implements it.
#include <memory>
#include <string>

#include "game/session/GameSessionManager.hpp"

namespace Fennmoor {

class DataManager;

class ICommonInitialiser {
public:
    virtual ~ICommonInitialiser() = default;
    // The local session while guided, else the remote one.
    virtual const std::shared_ptr<GameSessionManager::IGameCommandSession>& CommandSession() const = 0;
    virtual const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const = 0;
    virtual bool OnboardingGuided() const = 0;
    virtual Fennmoor::DataManager* DataManager() const noexcept = 0;
    // The remote session's player identity; false (and "") when there is none.
    virtual bool TryGetRemoteSessionIdentifier(std::string& id) const {
        id.clear();
        return false;
    }
};

}  // namespace Fennmoor
