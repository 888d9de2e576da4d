#pragma once
#include <string>

#include "engine/lang/enum.hpp"
#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One error dialog of the session's error handling, picked by type, code and header.
class DataStorageNetworkError : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    enum class Platform { Any = 0, iOS = 1, Android = 2 };

    std::string type;
    int errorCode = 0;
    std::string errorHeader;
    // Stem of the dialog's keys: "network_" + message, then "_title" and "_confirm".
    std::string message;
    std::string appleUrl;
    std::string googleUrl;
    std::string amazonUrl;
    std::string url;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageNetworkError>& t);
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::DataStorageNetworkError::Platform, "Fennmoor.DataStorageNetworkError+Platform", Any, iOS, Android)
