/*
 * Gathers everything the listed hierarchies contain, has the listed cells and selectors let go of
 * it, and then destroys the listed entries. This order matters: the sets hold plain pointers, so
 * they must be filled and used while the objects still exist.
 */
#include "framework/ui/populators/PrefabTrimmer.hpp"

#include "engine/core/scene/object.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/ui/populators/UiCellPopulator.hpp"
#include "framework/ui/populators/UiSelectorPopulators.hpp"

namespace Quorvale::Ui {

void PrefabTrimmer::OnCreate() {
    Collections::Generic::HashSet<engine::SceneObject*> objects;
    Collections::Generic::HashSet<engine::Component*> components;
    Collections::Generic::HashSet<UiPopulator*> populators;
    for (const auto& entry : destroyObjectList) {
        auto* root = dynamic_cast<engine::SceneObject*>(entry.get());
        // An object already walked as part of an earlier entry is skipped. If a child is listed
        // before its parent, it is walked twice, and the sets absorb the repeats.
        if (!root || objects.Contains(root)) continue;
        root->VisitDepthFirst(
            [&](const engine::SceneObject& object) {
                objects.Add(const_cast<engine::SceneObject*>(&object));
                for (const auto& component : object.components()) {
                    components.Add(component.get());
                    if (auto* populator = dynamic_cast<UiPopulator*>(component.get())) populators.Add(populator);
                }
            },
            true);
    }
    for (const auto& cell : cellDereferenceList) {
        if (cell) cell->Dereference(populators);
    }
    for (const auto& selector : selectorDereferenceList) {
        if (selector) selector->Dereference(objects, components);
    }
    for (const auto& entry : destroyObjectList) engine::Destroy(entry.get());
}

}  // namespace Quorvale::Ui
