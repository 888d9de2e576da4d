#pragma once
// Lists of repeated elements (usually cells) and the cells that group the nodes of one element.
// Elements are clones of the list's template, made by the asset (UiDataStorageAsset::CloneListElement).
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/LinkedList.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"

namespace Quorvale::Ui {

class UiDataStorageNodeButton;
class UiDataStorageNodeText;
class UiDataStorageNodeImage;

// Base of the panel records: nodes whose fields point at the panel's other nodes.
class UiDataStorageNodePanel : public UiDataStorageNode {
public:
    static void Describe(sys::TypeBuilder<UiDataStorageNodePanel>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodePanel", "Quorvale").Base<UiDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodePanel>);
    }
};

class UiDataStorageNodeList : public UiDataStorageNode {
public:
    NodeRef<UiDataStorageNode> element;
    Collections::Generic::LinkedList<std::shared_ptr<UiDataStorageNode>> nodeList;
    Collections::Generic::HashSet<std::shared_ptr<UiDataStorageNode>> disabledNodeMap;
    bool dirty = false;
    bool disabledDirty = false;

    void AddNode(const std::shared_ptr<UiDataStorageNode>& node, bool disabled);
    bool DisableNode(const std::shared_ptr<UiDataStorageNode>& node);
    bool EnableNode(const std::shared_ptr<UiDataStorageNode>& node);
    void RemoveNode(const std::shared_ptr<UiDataStorageNode>& node);
    // Empties the list; the element nodes stay in the asset.
    void RemoveAll();
    // The flag, cleared, and the list (the list binding is their one consumer).
    bool AcquireModifiedList(const Collections::Generic::LinkedList<std::shared_ptr<UiDataStorageNode>>*& list);
    // As above; appended is the nodes added at the end since the last acquisition when that is all
    // that changed (a reader that kept up needs to look at nothing else), else null.
    bool AcquireModifiedList(const Collections::Generic::LinkedList<std::shared_ptr<UiDataStorageNode>>*& list,
                             const std::vector<std::shared_ptr<UiDataStorageNode>>*& appended);
    bool AcquireModifiedDisableMap(const Collections::Generic::HashSet<std::shared_ptr<UiDataStorageNode>>*& set);
    void DropReferences() override {
        UiDataStorageNode::DropReferences();
        element.reset();
        nodeList.Clear();
        disabledNodeMap.Clear();
        ForgetGrowth();
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeList>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeList", "Quorvale").Base<UiDataStorageNode>();
        t.Field("element", &UiDataStorageNodeList::element);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeList>);
    }

private:
    void ForgetGrowth() {
        growthOnly_ = false;
        appended_.clear();
        handedOut_.clear();
    }
    // Since the last acquisition: whether nodes were only added at the end, and which.
    bool growthOnly_ = false;
    int acquiredCount_ = 0;
    std::vector<std::shared_ptr<UiDataStorageNode>> appended_;
    std::vector<std::shared_ptr<UiDataStorageNode>> handedOut_;  // the last acquisition's appended
};

class UiDataStorageNodeCell : public UiDataStorageNode {
public:
    std::vector<NodeRef<UiDataStorageNode>> components;

    // On a clone of a cell: clones every component into the asset and points the components'
    // references among themselves at the sibling clones.
    void OnAddNode() override;
    // Removes every component from the asset first.
    void OnRemoveNode() override;
    void DropReferences() override {
        UiDataStorageNode::DropReferences();
        components.clear();
    }

    template <class T>
    Collections::Generic::List<std::shared_ptr<T>> FindNodes() const {
        Collections::Generic::List<std::shared_ptr<T>> list;
        for (const auto& component : components) {
            if (auto typed = std::dynamic_pointer_cast<T>(component)) list.Add(typed);
        }
        return list;
    }
    // The T components with the identifier of `matching`; all T components when it is null.
    template <class T>
    Collections::Generic::List<std::shared_ptr<T>> FindNodes(const UiDataStorageNode* matching) const {
        Collections::Generic::List<std::shared_ptr<T>> list;
        for (const auto& component : components) {
            auto typed = std::dynamic_pointer_cast<T>(component);
            if (typed && (!matching || typed->Matches(*matching))) list.Add(typed);
        }
        return list;
    }
    template <class T>
    std::shared_ptr<T> FindNode(const UiDataStorageNode* matching) const {
        if (!matching) ThrowNullMatching();
        for (const auto& component : components) {
            auto typed = std::dynamic_pointer_cast<T>(component);
            if (typed && typed->Matches(*matching)) return typed;
        }
        return nullptr;
    }
    std::shared_ptr<UiDataStorageNodeButton> FirstButton() const;
    std::shared_ptr<UiDataStorageNodeText> FirstText() const;
    std::shared_ptr<UiDataStorageNodeImage> FirstImage() const;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeCell>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeCell", "Quorvale").Base<UiDataStorageNode>();
        t.Field("components", &UiDataStorageNodeCell::components);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeCell>);
    }

private:
    [[noreturn]] static void ThrowNullMatching();
};

}  // namespace Quorvale::Ui
