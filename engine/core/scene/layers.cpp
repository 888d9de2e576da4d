/*
 * Keeps one process-wide table of layer names, indexed by layer number, where an empty string
 * marks a free slot. Names are only ever added: SetName fills free slots and refuses duplicates,
 * so a name leads to at most one layer.
 */
#include "engine/core/scene/layers.hpp"

#include <array>

#include "engine/lang/errors.hpp"

namespace engine {

namespace {

std::array<std::string, Layers::Count>& Names() {
    // Built on the first call, so the two initial names are in place before any lookup.
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> initial;
        initial[0] = "Default";
        initial[2] = "Ignore Raycast";
        return initial;
    }();
    return names;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count)
        throw sys::ArgumentOutOfRangeException("layer", "A layer must be between 0 and 31.");
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Free slots hold empty strings, so without this test an empty name would match the first free
    // layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < Count; ++layer)
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    CheckLayer(layer);
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, const std::string& name) {
    CheckLayer(layer);
    if (name.empty()) throw sys::InvalidOperationException("A layer name cannot be empty.");
    std::string& slot = Names()[static_cast<std::size_t>(layer)];
    // Setting the same name again does nothing, so repeated set-up does not throw.
    if (slot == name) return;
    if (!slot.empty())
        throw sys::InvalidOperationException("Layer " + std::to_string(layer) + " is named \"" + slot +
                                             "\" already, not \"" + name + "\".");
    if (const int other = NameToLayer(name); other >= 0)
        throw sys::InvalidOperationException("The layer name \"" + name + "\" belongs to layer " +
                                             std::to_string(other) + ".");
    slot = name;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Unknown names add no bit; "Default" and "Ignore Raycast" give 1 | 4 = 5.
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace engine
