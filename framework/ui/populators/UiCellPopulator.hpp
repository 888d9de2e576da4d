#pragma once
// Binds the populators of one list element's widget to the cloned component nodes of its cell:
// each part takes the component whose identifier matches the node it was authored with. The
// cell writes nothing itself; it is also the element's locator, named by the cell's custom id.
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/generic/HashSet.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/populators/IUiLocator.hpp"
#include "framework/ui/populators/UiPopulator.hpp"

namespace Quorvale::Ui {

class UiCellPopulator final : public engine::ComponentT<UiCellPopulator, UiPopulator>, public IUiLocator {
public:
    UiCellPopulator() = default;
    UiCellPopulator(const UiCellPopulator&) = default;

    UiDataStorageNode* Node() const override { return cellData.get(); }
    // Binds the cell, then each part to the first component with its node's identifier (for a
    // part not bound yet, its authored identifier); a part that matches no component keeps its
    // node.
    void Register(std::shared_ptr<UiDataStorageNode> node) override;
    void Refresh() override {}
    bool Setup() override { return cellData != nullptr; }
    // A cell has nothing to write, so it takes no part in the frame (a list of a thousand rows
    // would otherwise pay a thousand empty updates).
    void RegisterForUpdate() override {}
    void UnregisterForUpdate() override {}

    std::string Id() const override { return cellData ? cellData->customIdentifier : std::string(); }
    sys::Vector2 Position() const override { return LocalPositionOf(*this); }
    bool Active() const override { return isActiveAndEnabled(); }

    // Drops the parts in the set (before they are destroyed); when something went, the list is
    // rebuilt without repeats, in its order.
    void Dereference(const Collections::Generic::HashSet<UiPopulator*>& populatorSet);

    std::shared_ptr<UiDataStorageNodeCell> cellData;
    std::vector<engine::Ref<UiPopulator>> cellElementList;

    static void Describe(sys::TypeBuilder<UiCellPopulator>& t);
};

}  // namespace Quorvale::Ui
