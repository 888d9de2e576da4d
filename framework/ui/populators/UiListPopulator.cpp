#include "framework/ui/populators/UiListPopulator.hpp"

#include <algorithm>
#include <unordered_map>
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
    lastWidget_ = engine::Ref<UiPopulator>();
    element->sceneObject().SetActive(false);
    return true;
}

void UiListPopulator::Refresh() {
    const Collections::Generic::LinkedList<NodePointer>* nodeList = nullptr;
    const std::vector<NodePointer>* appended = nullptr;
    if (listData->AcquireModifiedList(nodeList, appended)) UpdateMap(*nodeList, appended);
    const Collections::Generic::HashSet<NodePointer>* disableMap = nullptr;
    if (listData->AcquireModifiedDisableMap(disableMap)) UpdateDisableMap(*disableMap);
}

int UiListPopulator::GetSiblingIndex(const UiPopulator& element) { return element.transform().GetSiblingIndex(); }

void UiListPopulator::SetSiblingIndex(UiPopulator& element, int index) { element.transform().SetSiblingIndex(index); }

namespace {

// The sibling indexes of one parent's children, found in one pass when first asked: asking each
// widget's transform searches its siblings, which made every list change quadratic.
class SiblingIndexes {
public:
    explicit SiblingIndexes(engine::Transform* parent) : parent_(parent) {}

    int Of(const UiPopulator& widget) {
        const engine::Transform& at = widget.transform();
        if (!parent_ || at.parent() != parent_) return UiListPopulator::GetSiblingIndex(widget);
        if (indexes_.empty()) {
            const int count = parent_->childCount();
            indexes_.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) indexes_.emplace(parent_->GetChild(i), i);
        }
        return indexes_.at(&at);
    }

private:
    engine::Transform* parent_;
    std::unordered_map<const engine::Transform*, int> indexes_;
};

}  // namespace

UiPopulator* UiListPopulator::AddWidget(const NodePointer& node, engine::SceneObject* parent) {
    // The copy is inactive like the template, so its populators are bound before they start.
    auto* copy = engine::Instantiate(element.get(), parent, false);
    copy->Register(node);
    disabledElementMap.Add(node);
    elementMap.Add(node, engine::Ref<UiPopulator>(copy));
    return copy;
}

void UiListPopulator::PlaceAdded(const std::vector<UiPopulator*>& added, int highest, engine::Transform* parentTransform) {
    for (UiPopulator* copy : added) {
        // New copies come last among their siblings, usually just where they belong: placing one
        // that is there already would only search for it.
        ++highest;
        const bool placed = parentTransform && highest < parentTransform->childCount() &&
                            parentTransform->GetChild(highest) == &copy->transform();
        if (!placed) SetSiblingIndex(*copy, highest);
        lastWidget_ = engine::Ref<UiPopulator>(copy);
    }
}

void UiListPopulator::UpdateMap(const Collections::Generic::LinkedList<NodePointer>& nodeList,
                                const std::vector<NodePointer>* appended) {
    engine::Transform* parentTransform = element->transform().parent();
    engine::SceneObject* parent = parentTransform ? &parentTransform->sceneObject() : nullptr;
    // Nodes only added at the end while the last widget is still the last child: the new widgets
    // go behind it, as the full pass below would place them, without looking at every row.
    if (appended && parentTransform && lastWidget_ && lastWidget_->transform().parent() == parentTransform) {
        const int last = parentTransform->childCount() - 1;
        if (last >= 0 && parentTransform->GetChild(last) == &lastWidget_->transform()) {
            std::vector<UiPopulator*> added;
            for (const auto& node : *appended) {
                if (!elementMap.ContainsKey(node)) added.push_back(AddWidget(node, parent));
            }
            PlaceAdded(added, last, parentTransform);
            return;
        }
    }

    Collections::Generic::HashSet<NodePointer> remaining;
    for (const auto& entry : elementMap) remaining.Add(entry.Key);
    SiblingIndexes indexes(parentTransform);
    int highest = GetSiblingIndex(*element);
    lastWidget_ = element;
    std::vector<UiPopulator*> added;
    for (const auto& node : nodeList) {
        engine::Ref<UiPopulator> widget;
        if (elementMap.TryGetValue(node, widget)) {
            if (widget) {
                const int at = indexes.Of(*widget);
                if (at > highest) {
                    highest = at;
                    lastWidget_ = widget;
                }
            }
            remaining.Remove(node);
            continue;
        }
        added.push_back(AddWidget(node, parent));
    }
    PlaceAdded(added, highest, parentTransform);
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
