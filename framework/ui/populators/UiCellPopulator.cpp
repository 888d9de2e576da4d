/*
 * Rebinds the parts of one cell to that cell's own component nodes and takes parts out of the
 * list, with each part's current or authored identifier as the only link between the two sides.
 */
#include "framework/ui/populators/UiCellPopulator.hpp"

namespace Quorvale::Ui {

void UiCellPopulator::Register(std::shared_ptr<UiDataStorageNode> node) {
    // A node of another class throws here before the assignment, so the old cell stays; a null
    // node clears the cell and leaves the parts' bindings alone.
    cellData = CastNode<UiDataStorageNodeCell>(node);
    if (!cellData) return;
    for (const auto& part : cellElementList) {
        if (!part) continue;
        // A part authored in a scene file is not bound before its start step: its node is the
        // one its authored identifier names.
        const UiDataStorageNode* current = part->Node();
        const std::string& identifier = current ? current->identifier : part->AuthoredNode();
        if (!current && identifier.empty()) continue;
        for (const auto& component : cellData->components) {
            if (component && component->identifier == identifier) {
                // This can release the node that identifier refers into, so the loop must end here
                // and not compare again.
                part->Register(component);
                break;
            }
        }
    }
}

void UiCellPopulator::Dereference(const Collections::Generic::HashSet<UiPopulator*>& populatorSet) {
    bool removed = false;
    Collections::Generic::HashSet<UiPopulator*> kept;
    std::vector<engine::Ref<UiPopulator>> rebuilt;
    for (const auto& part : cellElementList) {
        if (populatorSet.Contains(part.get())) {
            removed = true;
        } else if (kept.Add(part.get())) {
            rebuilt.push_back(part);
        }
    }
    // For example, A, B, A, C without B becomes A, C; with nothing removed, even repeats stay.
    if (removed) cellElementList = std::move(rebuilt);
}

}  // namespace Quorvale::Ui
