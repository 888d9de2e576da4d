/*
 * Keeps a list's element nodes together with change flags for a reader, and carries the component
 * nodes of a cell in and out of the owning asset. Edits to the list only mark it as changed; the
 * acquire methods then hand out a pointer to the live container and clear its flag. While the
 * edits since the last acquisition are plain appends, the new nodes are offered on their own as
 * well.
 */
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"

#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"

namespace Quorvale::Ui {

// The node is noted as appended only once an acquisition has set growthOnly_; before that the
// reader has to walk the whole list anyway. disabledDirty is raised even for an enabled node, so
// the disabled set is looked at again whenever an element joins.
void UiDataStorageNodeList::AddNode(const std::shared_ptr<UiDataStorageNode>& node, bool disabled) {
    nodeList.AddLast(node);
    if (growthOnly_) appended_.push_back(node);
    dirty = true;
    disabledDirty = true;
    if (disabled) DisableNode(node);
}

bool UiDataStorageNodeList::DisableNode(const std::shared_ptr<UiDataStorageNode>& node) {
    if (!disabledNodeMap.Add(node)) return false;
    disabledDirty = true;
    return true;
}

bool UiDataStorageNodeList::EnableNode(const std::shared_ptr<UiDataStorageNode>& node) {
    if (!disabledNodeMap.Remove(node)) return false;
    disabledDirty = true;
    return true;
}

// Enabling first takes the node out of the disabled set, which would otherwise keep holding it.
// Forgetting the growth makes the next acquisition report null for appended, so the reader goes
// through the full list.
void UiDataStorageNodeList::RemoveNode(const std::shared_ptr<UiDataStorageNode>& node) {
    EnableNode(node);
    nodeList.Remove(node);
    ForgetGrowth();
    dirty = true;
}

void UiDataStorageNodeList::RemoveAll() {
    nodeList.Clear();
    ForgetGrowth();
    dirty = true;
    disabledNodeMap.Clear();
    disabledDirty = true;
}

bool UiDataStorageNodeList::AcquireModifiedList(
    const Collections::Generic::LinkedList<std::shared_ptr<UiDataStorageNode>>*& list) {
    const std::vector<std::shared_ptr<UiDataStorageNode>>* appended = nullptr;
    return AcquireModifiedList(list, appended);
}

// With 3 nodes at the last acquisition and two added since, the count 5 equals 3 + 2 and appended
// points at those two. With no change it points at an empty vector, not null. The vector belongs
// to this node and is refilled or emptied by the next acquisition, removal or DropReferences, so
// the pointer must not be kept.
bool UiDataStorageNodeList::AcquireModifiedList(
    const Collections::Generic::LinkedList<std::shared_ptr<UiDataStorageNode>>*& list,
    const std::vector<std::shared_ptr<UiDataStorageNode>>*& appended) {
    list = &nodeList;
    // The count guards against a list changed around the methods.
    const bool grew = growthOnly_ && nodeList.Count() == acquiredCount_ + static_cast<int>(appended_.size());
    handedOut_.clear();
    if (grew) handedOut_.swap(appended_);
    appended = grew ? &handedOut_ : nullptr;
    // What comes next is counted from here.
    growthOnly_ = true;
    acquiredCount_ = nodeList.Count();
    appended_.clear();
    const bool was = dirty;
    dirty = false;
    return was;
}

bool UiDataStorageNodeList::AcquireModifiedDisableMap(
    const Collections::Generic::HashSet<std::shared_ptr<UiDataStorageNode>>*& set) {
    set = &disabledNodeMap;
    const bool was = disabledDirty;
    disabledDirty = false;
    return was;
}

namespace {
// Cells cloned inside one another; a cell that lists itself (or a cell that lists it) would
// otherwise clone without end.
thread_local int cellCloneDepth = 0;
constexpr int MaximumCellDepth = 32;

// Counts one nesting level for the lifetime of a scope, also when an exception unwinds it. The
// check comes before the increment: a constructor that throws gets no destructor call, so the
// count stays balanced.
struct CellCloneLevel {
    CellCloneLevel() {
        if (cellCloneDepth >= MaximumCellDepth) {
            throw sys::InvalidOperationException("Cells are nested deeper than " + std::to_string(MaximumCellDepth) +
                                                 " levels: a cell may not contain itself");
        }
        ++cellCloneDepth;
    }
    ~CellCloneLevel() { --cellCloneDepth; }
    CellCloneLevel(const CellCloneLevel&) = delete;
    CellCloneLevel& operator=(const CellCloneLevel&) = delete;
};
}  // namespace

// On entry the components still point at the nodes of the cell this one was cloned from. Remapping
// waits for a second pass because a component may refer to a sibling later in the vector, whose
// clone is not in the map until the first pass is over.
void UiDataStorageNodeCell::OnAddNode() {
    auto owner = DataStorageAsset();
    if (!owner) throw sys::NullReferenceException();
    CellCloneLevel level;
    ReferenceMap map;
    for (auto& component : components) {
        if (!component) continue;
        std::shared_ptr<UiDataStorageNode> original = component;
        auto clone = owner->AddNode(RunTimeType(*original), original, customIdentifier);
        map.AddMapping(original, clone);
        component = clone;
    }
    // The map stays as it is while the clones remap: no copy of its values.
    for (const auto& entry : map.map) entry.Value->RemapReferences(map);
}

void UiDataStorageNodeCell::OnRemoveNode() {
    auto owner = DataStorageAsset();
    if (!owner) throw sys::NullReferenceException();
    for (const auto& component : components) {
        if (component) owner->RemoveNode(sys::TypeOf(*component), component);
    }
}

std::shared_ptr<UiDataStorageNodeButton> UiDataStorageNodeCell::FirstButton() const {
    for (const auto& component : components) {
        if (auto typed = std::dynamic_pointer_cast<UiDataStorageNodeButton>(component)) return typed;
    }
    return nullptr;
}

std::shared_ptr<UiDataStorageNodeText> UiDataStorageNodeCell::FirstText() const {
    for (const auto& component : components) {
        if (auto typed = std::dynamic_pointer_cast<UiDataStorageNodeText>(component)) return typed;
    }
    return nullptr;
}

std::shared_ptr<UiDataStorageNodeImage> UiDataStorageNodeCell::FirstImage() const {
    for (const auto& component : components) {
        if (auto typed = std::dynamic_pointer_cast<UiDataStorageNodeImage>(component)) return typed;
    }
    return nullptr;
}

// FindNode<> calls this before searching, as it dereferences matching; FindNodes<> instead takes
// null to mean no filter.
void UiDataStorageNodeCell::ThrowNullMatching() {
    throw sys::ArgumentException("matching must not be null - use FindNodes<> to return a list of all nodes of a given type");
}

}  // namespace Quorvale::Ui
