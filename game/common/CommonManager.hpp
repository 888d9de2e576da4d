#pragma once
// The base of the game's managers (the owner type of the scene sound controllers). It adds nothing
// to the framework's manager; it lives here, header-only, so that every game folder can name it.
#include "framework/core/managers/Manager.hpp"

namespace Fennmoor {

class CommonManager : public Quorvale::Manager {
protected:
    CommonManager() = default;
    CommonManager(const CommonManager& other) : Manager(other) {}
};

}  // namespace Fennmoor
