#include "framework/ui/populators/UiListPopulator.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"

namespace Quorvale::Ui {

void UiListPopulator::Register(std::shared_ptr<UiDataStorageNode> node) {
    listData = CastNode<UiDataStorageNodeList>(node);
}

bool UiListPopulator::Setup() {
    if (!listData || !element) return false;
    elementMap.Clear();
    disabledElementMap.Clear();
    element->sceneObject().SetActive(false);
    return true;
}

void UiListPopulator::Refresh() {
    const Collections::Generic::LinkedList<NodePointer>* nodeList = nullptr;
    if (listData->AcquireModifiedList(nodeList)) UpdateMap(*nodeList);
    const Collections::Generic::HashSet<NodePointer>* disableMap = nullptr;
    if (listData->AcquireModifiedDisableMap(disableMap)) UpdateDisableMap(*disableMap);
}

int UiListPopulator::GetSiblingIndex(const UiPopulator& element) { return element.transform().GetSiblingIndex(); }

void UiListPopulator::SetSiblingIndex(UiPopulator& element, int index) { element.transform().SetSiblingIndex(index); }

void UiListPopulator::UpdateMap(const Collections::Generic::LinkedList<NodePointer>& nodeList) {
    Collections::Generic::HashSet<NodePointer> remaining;
    for (const auto& entry : elementMap) remaining.Add(entry.Key);
    int highest = GetSiblingIndex(*element);
    engine::Transform* parentTransform = element->transform().parent();
    engine::SceneObject* parent = parentTransform ? &parentTransform->sceneObject() : nullptr;
    std::vector<UiPopulator*> added;
    for (const auto& node : nodeList) {
        engine::Ref<UiPopulator> widget;
        if (elementMap.TryGetValue(node, widget)) {
            if (widget) highest = std::max(highest, GetSiblingIndex(*widget));
            remaining.Remove(node);
            continue;
        }
        // The copy is inactive like the template, so its populators are bound before they start.
        auto* copy = engine::Instantiate(element.get(), parent, false);
        copy->Register(node);
        disabledElementMap.Add(node);
        elementMap.Add(node, engine::Ref<UiPopulator>(copy));
        added.push_back(copy);
    }
    for (UiPopulator* copy : added) SetSiblingIndex(*copy, ++highest);
    for (const auto& node : remaining) {
        // A widget destroyed by someone else reads as null and needs nothing more.
        if (const auto& widget = elementMap.Item(node)) engine::Destroy(&widget->sceneObject());
        elementMap.Remove(node);
        disabledElementMap.Remove(node);
    }
}

void UiListPopulator::UpdateDisableMap(const Collections::Generic::HashSet<NodePointer>& disableMap) {
    std::vector<NodePointer> toEnable, toDisable;
    for (const auto& node : disabledElementMap) {
        if (!disableMap.Contains(node)) toEnable.push_back(node);
    }
    for (const auto& node : disableMap) {
        if (!disabledElementMap.Contains(node)) toDisable.push_back(node);
    }
    // Every widget is looked up before any is switched: a node that is not in the list fails here
    // and leaves the widgets and the set as they were.
    std::vector<engine::Ref<UiPopulator>> disabling, enabling;
    for (const auto& node : toDisable) disabling.push_back(elementMap.Item(node));
    for (const auto& node : toEnable) enabling.push_back(elementMap.Item(node));
    for (const auto& widget : disabling) {
        if (widget) widget->sceneObject().SetActive(false);
    }
    for (const auto& widget : enabling) {
        if (widget) widget->sceneObject().SetActive(true);
    }
    for (const auto& node : toEnable) disabledElementMap.Remove(node);
    for (const auto& node : toDisable) disabledElementMap.Add(node);
}

Collections::Generic::Dictionary<std::string, IUiLocator*> UiListPopulator::GetLocators() const {
    Collections::Generic::Dictionary<std::string, IUiLocator*> locators;
    for (const auto& entry : elementMap) {
        auto* locator = dynamic_cast<IUiLocator*>(entry.Value.get());
        if (!locator) continue;
        std::string id = locator->Id();
        if (!id.empty()) locators.SetItem(id, locator);
    }
    return locators;
}

}  // namespace Quorvale::Ui
