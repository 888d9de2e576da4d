#pragma once
// A data asset that exports something as JSON when told: where to (tempExportPath), whether
// indented, and the action that does the export.
#include <functional>
#include <optional>
#include <string>

#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/io/paths/Paths.hpp"

namespace Quorvale::Json {

class DataStorageExportAsset : public KilnScriptableObject {
public:
    std::string tempExportPath;
    bool indented = false;

    // Where to export as a path; nothing while the text is empty. A text with characters no path
    // may hold raises the path's own error.
    std::optional<Io::Path::SystemPath> exportPath() const {
        if (tempExportPath.empty()) return std::nullopt;
        return Io::Path::SystemPath(tempExportPath);
    }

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
