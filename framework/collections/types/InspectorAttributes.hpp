#pragma once
// Markers for the asset editor. They change nothing while the program runs; they only say how
// the editor shows a field. The serialisation attributes themselves are the member marks of the
// type registry (engine/lang/types.hpp: Include, Name, EnumAsString, Ignore, OptIn).
#include <string>

namespace Quorvale {

// The field is shown read-only (editable while a scene plays when allowPlayingScene is set).
struct ReadOnlyInInspectorAttribute {
    explicit ReadOnlyInInspectorAttribute(bool allowPlayingScene = false) : allowPlayingScene(allowPlayingScene) {}
    bool allowPlayingScene;
};

// The field is disabled while the controlling property has the value (or does not, inverted).
struct DisabledInInspectorAttribute {
    DisabledInInspectorAttribute(std::string property, bool value, bool inverted = false)
        : property(std::move(property)), value(value), inverted(inverted) {}
    std::string property;
    bool value;
    bool inverted;
};

}  // namespace Quorvale
