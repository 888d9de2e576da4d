#pragma once
// What the guided onboarding sets on the junction game once the Game scene's managers exist: the
// extended complete command with the chest it asks for, and the scripted game the start plays.
// The game manager implements it.
#include <memory>
#include <string>

#include "game/common/Profile.hpp"

namespace Fennmoor {

class IMiniGameOverrides {
public:
    virtual ~IMiniGameOverrides() = default;
    virtual void SetOverrideChest(bool overrideChest) = 0;
    virtual void SetOverriddenChest(std::shared_ptr<Profile::Chest> chest) = 0;
    virtual void SetControllerAnimation(const std::string& animation) = 0;
};

}  // namespace Fennmoor
