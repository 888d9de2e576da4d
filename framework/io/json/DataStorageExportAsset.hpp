#pragma once
// A data asset that exports something as JSON when told: where to (tempExportPath), whether
// indented, and the action that does the export.
#include <functional>
#include <string>

#include "framework/core/execution/KilnScriptableObject.hpp"

namespace Quorvale::Json {

class DataStorageExportAsset : public KilnScriptableObject {
public:
    std::string tempExportPath;
    bool indented = false;

    void SetExportAction(std::function<void(bool)> action) { exportAction = std::move(action); }
    // Calls the action with indented; nothing without one.
    void Export() {
        if (exportAction) exportAction(indented);
    }

private:
    friend class KilnScriptableObject;
    std::function<void(bool)> exportAction;
};

}  // namespace Quorvale::Json
