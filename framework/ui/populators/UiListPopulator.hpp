#pragma once
// Keeps one widget per element node of a list node: a new node gets a fresh copy of the template
// widget (an inactive sibling of the elements), placed behind the last existing element; a
// removed node's widget is destroyed; the list's disabled set switches widgets off and on.
// Existing widgets keep their places when the list's order changes. Nothing is pooled.
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/LinkedList.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/populators/UiLocatorContainerPopulator.hpp"

namespace Quorvale::Ui {

class UiListPopulator final : public engine::ComponentT<UiListPopulator, UiLocatorContainerPopulator> {
public:
    using NodePointer = std::shared_ptr<UiDataStorageNode>;

    UiListPopulator() = default;
    // A copy is a new list: no widgets of its own yet.
    UiListPopulator(const UiListPopulator& other) : ComponentT(other), listData(other.listData), element(other.element) {}

    UiDataStorageNode* Node() const override { return listData.get(); }
    void Register(std::shared_ptr<UiDataStorageNode> node) override;
    // Needs the list node and the template's populator; switches the template off.
    bool Setup() override;
    static void Describe(sys::TypeBuilder<UiListPopulator>& t);
    // Follows the list node's changes; reads two flags when nothing changed.
    void Refresh() override;

    // The elements that are locators with an id, by id (a later element wins a repeated id).
    Collections::Generic::Dictionary<std::string, IUiLocator*> GetLocators() const override;

    static int GetSiblingIndex(const UiPopulator& element);
    static void SetSiblingIndex(UiPopulator& element, int index);

    std::shared_ptr<UiDataStorageNodeList> listData;
    // The populator on the template widget of one element.
    engine::Ref<UiPopulator> element;
    Collections::Generic::Dictionary<NodePointer, engine::Ref<UiPopulator>> elementMap;
    Collections::Generic::HashSet<NodePointer> disabledElementMap;

private:
    void UpdateMap(const Collections::Generic::LinkedList<NodePointer>& nodeList, const std::vector<NodePointer>* appended);
    // A new widget for node, inactive under parent, noted in both maps.
    UiPopulator* AddWidget(const NodePointer& node, engine::SceneObject* parent);
    // Puts the new widgets behind the one at highest, in order.
    void PlaceAdded(const std::vector<UiPopulator*>& added, int highest, engine::Transform* parentTransform);

    // The widget (or the template) with the highest sibling place after the last change: while it
    // is still the last child, the places of the others need not be looked at again.
    engine::Ref<UiPopulator> lastWidget_;
    void UpdateDisableMap(const Collections::Generic::HashSet<NodePointer>& disableMap);
};

}  // namespace Quorvale::Ui
