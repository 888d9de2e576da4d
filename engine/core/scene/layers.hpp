#pragma once
// The names of the 32 object layers: the table code and data use to name a layer rather than give
// its number. Layer 0 is "Default" and layer 2 "Ignore Raycast" (the layer default ray casts leave
// out); the others have no name until the module that uses one names it in its registration.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;

    // The layer of the name; -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name, empty when it has none. Argument-out-of-range error outside 0..31.
    static std::string LayerToName(int layer);
    // Names the layer (naming it again with the same name changes nothing). Argument-out-of-range
    // error outside 0..31; an empty name, a name another layer has, or a second name for a named
    // layer is an invalid-operation error: two modules would then disagree on what a layer is.
    static void SetName(int layer, const std::string& name);
    // The mask of the named layers; a name no layer has adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
