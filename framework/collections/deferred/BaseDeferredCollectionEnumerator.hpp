#pragma once
// The enumerator of the deferred collections: walks a snapshot taken when it was made, holds a
// reference to the collection until it is disposed, and skips what the collection no longer holds.
#include <memory>
#include <utility>

#include "framework/collections/generic/ICollection.hpp"
#include "framework/collections/generic/IReferenceCount.hpp"
#include "framework/collections/generic/List.hpp"

namespace Quorvale::Collections::Generic {

// A collection whose changes are held back while it is referenced.
template <class TItem>
class IDeferredCollection : public virtual ICollection<TItem>, public virtual Pattern::IReferenceCount {};

template <class TItem>
class BaseDeferredCollectionEnumerator : public IEnumerator<TItem> {
public:
    // keepAlive owns the collection when it is a temporary view; lists and sets are borrowed.
    BaseDeferredCollectionEnumerator(IDeferredCollection<TItem>* collection,
                                     std::shared_ptr<const List<TItem>> snapshot,
                                     std::shared_ptr<const void> keepAlive = nullptr)
        : keepAlive_(std::move(keepAlive)), collection_(collection), enumerator_(std::move(snapshot)) {
        collection_->Acquire();
    }
    BaseDeferredCollectionEnumerator(const BaseDeferredCollectionEnumerator&) = delete;
    BaseDeferredCollectionEnumerator& operator=(const BaseDeferredCollectionEnumerator&) = delete;
    ~BaseDeferredCollectionEnumerator() override {
        try {
            Dispose();
        } catch (...) {
            // Releasing can only fail on a counter that someone else already broke.
        }
    }

    const TItem& Current() const override { return enumerator_->Item(index_); }

    bool MoveNext() override {
        if (!enumerator_ || !collection_) return false;
        while (++index_ < enumerator_->Count()) {
            if (collection_->Contains(enumerator_->Item(index_))) return true;
        }
        index_ = enumerator_->Count();
        return false;
    }

    void Reset() override { index_ = -1; }

    void Dispose() override {
        enumerator_.reset();
        if (collection_ != nullptr) {
            auto* collection = std::exchange(collection_, nullptr);
            collection->Release();
        }
        keepAlive_.reset();
    }

private:
    std::shared_ptr<const void> keepAlive_;
    IDeferredCollection<TItem>* collection_;
    std::shared_ptr<const List<TItem>> enumerator_;  // the snapshot, walked by index
    int index_ = -1;
};

}  // namespace Quorvale::Collections::Generic
