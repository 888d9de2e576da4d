/*
 * Declares the row that ties a set of menu colours to one event id, which doubles as its display
 * name.
 */
#pragma once
#include <string>

#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// The event tower menu's colour scheme.
class DataStorageTowerMenu : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string eventId;
    // The empty braces value-initialise this and the colours below, so none relies on being filled
    // in by a reader first.
    sys::Color mainColor{};
    sys::Color textColor{};
    sys::Color backgroundColor{};
    sys::Color textShadowColor{};
    sys::Color buttonColor{};
    sys::Color buttonTextColor{};
    sys::Color socialPanelColor{};
    sys::Color playerLeagueColor{};

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageTowerMenu>& t);
};

}  // namespace Fennmoor
