#pragma once
// What the meta-game's managers read of their scene's initialiser: the common one the shell
// acquires them under, its data manager and its command session.
#include "engine/lang/errors.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor::MetaManagerReads {

// Null under an initialiser of another kind.
inline ICommonInitialiser* Common(Quorvale::Initialiser* initialiser) { return dynamic_cast<ICommonInitialiser*>(initialiser); }

// A NullReferenceException without one.
inline DataManager& Data(Quorvale::Initialiser* initialiser) {
    auto* common = Common(initialiser);
    DataManager* data = common ? common->DataManager() : nullptr;
    if (!data) throw sys::NullReferenceException();
    return *data;
}

}  // namespace Fennmoor::MetaManagerReads
