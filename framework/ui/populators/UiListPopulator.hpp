#pragma once
// Keeps one widget per element node of a list node: a new node gets a fresh copy of the template
// widget (an inactive sibling of the elements), placed behind the last existing element; a
// removed node's widget is destroyed; the list's disabled set switches widgets off and on.
// Existing widgets keep their places when the list's order changes. Nothing is pooled.
#include <memory>
#include <string>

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
    void UpdateMap(const Collections::Generic::LinkedList<NodePointer>& nodeList);
    void UpdateDisableMap(const Collections::Generic::HashSet<NodePointer>& disableMap);
};

}  // namespace Quorvale::Ui
