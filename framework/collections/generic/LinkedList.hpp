/*
 * Keeps a chain in which head_ owns the first node and each node owns the next, while backward
 * links and tail_ are weak, so the chain has no ownership cycle. Insertion links a node that
 * belongs to no list; removal by value, by handle or at either end goes through Unlink. Each
 * change to the chain raises version_, which an iterator compares before it steps, so a loop over
 * a changed list throws at its next step instead of following a stale node.
 */
#pragma once
// The framework doubly linked list. Nodes are shared handles: a node removed from its list stays
// valid for whoever holds it, detached (no list, no neighbours).
#include <memory>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/collections/generic/ICollection.hpp"
#include "framework/collections/generic/KeyTraits.hpp"

namespace Quorvale::Collections::Generic {

template <class TItem>
class LinkedList;

template <class TItem>
class LinkedListNode {
public:
    explicit LinkedListNode(TItem value) : value_(std::move(value)) {}

    const TItem& Value() const { return value_; }
    // Replaces the value in place and leaves the list's version_ alone, so running enumerations
    // continue and see the new value.
    void SetValue(TItem value) { value_ = std::move(value); }
    const std::shared_ptr<LinkedListNode>& Next() const { return next_; }
    std::shared_ptr<LinkedListNode> Previous() const { return prev_.lock(); }
    const LinkedList<TItem>* List() const { return list_; }

private:
    friend class LinkedList<TItem>;
    TItem value_;
    std::shared_ptr<LinkedListNode> next_;
    // Weak, because a shared link in both directions would keep two neighbours alive for ever.
    std::weak_ptr<LinkedListNode> prev_;
    // Null while the node is detached; CheckDetached and Remove use it to tell free, own and
    // foreign nodes apart.
    const LinkedList<TItem>* list_ = nullptr;
};

template <class TItem>
class LinkedList : public virtual ICollection<TItem> {
public:
    using Node = LinkedListNode<TItem>;
    using NodePtr = std::shared_ptr<Node>;
    using value_type = TItem;

    class iterator {
    public:
        using value_type = TItem;
        using reference = const TItem&;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;

        iterator() = default;
        iterator(const LinkedList* list, const Node* node) : list_(list), node_(node), version_(list->version_) {}
        const TItem& operator*() const { return node_->value_; }
        iterator& operator++() {
            // Checked before node_ is read, since after a removal that node may already be freed.
            if (list_->version_ != version_) {
                throw sys::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
            }
            node_ = node_->next_.get();
            return *this;
        }
        // Compares positions only; end() holds a null node, which is also what stepping past the
        // last node gives.
        bool operator==(const iterator& other) const { return node_ == other.node_; }

    private:
        const LinkedList* list_ = nullptr;
        const Node* node_ = nullptr;
        int version_ = 0;
    };

    LinkedList() = default;
    // Nodes store the address of their list, so a copied or moved list would leave them pointing
    // at the wrong one.
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    // Clear also detaches nodes that callers still hold, so their List() does not point at a
    // destroyed list.
    ~LinkedList() override { Clear(); }

    int Count() const override { return count_; }
    bool IsReadOnly() const override { return false; }
    const NodePtr& First() const { return head_; }
    NodePtr Last() const { return tail_.lock(); }

    NodePtr AddLast(const TItem& value) {
        auto node = std::make_shared<Node>(value);
        AddLast(node);
        return node;
    }
    // Links an existing node, for example one taken out earlier with Remove. Its next_ is already
    // null, because Unlink and Clear reset it.
    void AddLast(const NodePtr& node) {
        CheckDetached(node);
        node->list_ = this;
        // The lock fails only for an empty list, and then the node becomes head and tail at once.
        if (auto tail = tail_.lock()) {
            tail->next_ = node;
            node->prev_ = tail;
        } else {
            head_ = node;
        }
        tail_ = node;
        ++count_;
        ++version_;
    }
    NodePtr AddFirst(const TItem& value) {
        auto node = std::make_shared<Node>(value);
        CheckDetached(node);
        node->list_ = this;
        node->next_ = head_;
        // The old head needs its back link before head_ is overwritten two steps later.
        if (head_) {
            head_->prev_ = node;
        } else {
            tail_ = node;
        }
        head_ = node;
        ++count_;
        ++version_;
        return node;
    }
    bool Add(const TItem& item) override {
        AddLast(item);
        return true;
    }

    // Linear search from the head; returns the first equal node, or null when there is none.
    NodePtr Find(const TItem& value) const {
        for (Node* n = head_.get(); n != nullptr; n = n->next_.get()) {
            if (ItemEquals(n->value_, value)) return ShareOf(n);
        }
        return nullptr;
    }
    bool Contains(const TItem& item) const override { return Find(item) != nullptr; }

    bool Remove(const TItem& item) override {
        auto node = Find(item);
        if (!node) return false;
        Unlink(node);
        return true;
    }
    // Removes exactly this node without a search. The list_ test matters because unlinking a
    // foreign node would corrupt the count and ends of both lists.
    void Remove(const NodePtr& node) {
        if (!node) throw sys::ArgumentNullException("node");
        if (node->list_ != this) {
            throw sys::InvalidOperationException("The LinkedList node does not belong to current LinkedList.");
        }
        Unlink(node);
    }
    void RemoveFirst() {
        if (!head_) throw sys::InvalidOperationException("The LinkedList is empty.");
        Unlink(head_);
    }
    void RemoveLast() {
        if (!head_) throw sys::InvalidOperationException("The LinkedList is empty.");
        Unlink(tail_.lock());
    }

    void Clear() override {
        // Iteratively, so a long chain of shared nodes is not freed recursively.
        NodePtr node = std::move(head_);
        while (node) {
            // Taking next_ out first means that the node, when released below, has no successor
            // left to destroy with it.
            NodePtr next = std::move(node->next_);
            node->prev_.reset();
            node->list_ = nullptr;
            node = std::move(next);
        }
        tail_.reset();
        count_ = 0;
        ++version_;
    }

    void CopyTo(std::vector<TItem>& array, int arrayIndex) const override {
        if (arrayIndex < 0) throw sys::ArgumentOutOfRangeException("arrayIndex");
        // Added as size_t so the sum cannot overflow int. With 3 items and arrayIndex 2, the array
        // needs at least 5 elements.
        if (static_cast<std::size_t>(arrayIndex) + static_cast<std::size_t>(count_) > array.size()) {
            throw sys::ArgumentException("Insufficient space in the target location to copy the information.");
        }
        std::size_t at = static_cast<std::size_t>(arrayIndex);
        for (Node* n = head_.get(); n != nullptr; n = n->next_.get()) array[at++] = n->value_;
    }

    iterator begin() const { return iterator(this, head_.get()); }
    iterator end() const { return iterator(this, nullptr); }
    std::unique_ptr<IEnumerator<TItem>> GetEnumerator() const override {
        return std::make_unique<detail::RangeEnumerator<TItem, detail::BorrowedRange<LinkedList>>>(
            detail::BorrowedRange<LinkedList>{this});
    }

private:
    static void CheckDetached(const NodePtr& node) {
        if (!node) throw sys::ArgumentNullException("node");
        if (node->list_ != nullptr) {
            throw sys::InvalidOperationException("The LinkedList node belongs a LinkedList.");
        }
    }
    // Turns a raw pointer from the search loop into the shared handle that already owns the node:
    // the predecessor's next_, or head_ for the first node. Building a new shared_ptr from the raw
    // pointer would create a second owner.
    NodePtr ShareOf(Node* n) const {
        if (auto prev = n->prev_.lock()) return prev->next_;
        return head_;
    }
    void Unlink(const NodePtr& nodeRef) {
        // RemoveFirst passes head_ itself, so nodeRef would change under the code below without
        // this copy.
        NodePtr node = nodeRef;  // keep it alive while the links change
        auto prev = node->prev_.lock();
        // The successor's back link must be set first, because the step after this moves
        // node->next_ away. In A-B-C, removing B first makes C point back to A, then makes A own
        // C.
        if (node->next_) {
            node->next_->prev_ = prev;
        } else {
            tail_ = prev;
        }
        if (prev) {
            prev->next_ = std::move(node->next_);
        } else {
            head_ = std::move(node->next_);
        }
        node->next_.reset();
        node->prev_.reset();
        node->list_ = nullptr;
        --count_;
        ++version_;
    }

    NodePtr head_;
    // Weak because the chain from head_ already owns the last node; it is expired or empty when
    // the list is empty.
    std::weak_ptr<Node> tail_;
    int count_ = 0;
    int version_ = 0;
};

}  // namespace Quorvale::Collections::Generic
