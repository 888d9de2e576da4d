/*
 * Runs the passes over one phase's delegates and sorts out changes that arrive during a pass.
 * Changes go to the deferred set, except that a delegate removed and added again within one pass
 * is parked in addedAfterPass_. The outermost pass moves the parked ones into the set as it ends.
 */
#include "framework/core/execution/UpdateCollection.hpp"

#include <algorithm>

namespace Quorvale {

using Execution::UpdateDelegate;
using Execution::UpdateState;

namespace {
bool Holds(const std::vector<UpdateDelegate>& list, const UpdateDelegate& d) {
    return std::find(list.begin(), list.end(), d) != list.end();
}
}  // namespace

void UpdateCollection::AddDelegate(const UpdateDelegate& delegateToAdd) {
    // Counts calls, not members: adding the same delegate twice adds 2, and removals never lower
    // it.
    ++totalDelegates_;
    if (passDepth_ > 0 && Holds(removedInPass_, delegateToAdd)) {
        if (!Holds(addedAfterPass_, delegateToAdd)) addedAfterPass_.push_back(delegateToAdd);
        return;
    }
    delegates.Add(delegateToAdd);
}

void UpdateCollection::RemoveDelegate(const UpdateDelegate& delegateToRemove) {
    if (passDepth_ > 0) {
        // A parked delegate is only dropped from the list; its earlier removal has already been
        // passed to the set.
        if (auto at = std::find(addedAfterPass_.begin(), addedAfterPass_.end(), delegateToRemove);
            at != addedAfterPass_.end()) {
            addedAfterPass_.erase(at);
            return;
        }
        if (delegates.Contains(delegateToRemove) && !Holds(removedInPass_, delegateToRemove)) {
            removedInPass_.push_back(delegateToRemove);
        }
    }
    delegates.Remove(delegateToRemove);
}

bool UpdateCollection::Contains(const UpdateDelegate& d) const { return delegates.Contains(d) || Holds(addedAfterPass_, d); }

void UpdateCollection::Update() {
    struct PassScope {
        UpdateCollection& owner;
        explicit PassScope(UpdateCollection& o) : owner(o) { ++owner.passDepth_; }
        ~PassScope() {
            // A nested pass only lowers the depth, as the outer pass still needs both lists.
            if (--owner.passDepth_ > 0) return;
            owner.removedInPass_.clear();
            std::vector<UpdateDelegate> readded;
            readded.swap(owner.addedAfterPass_);
            for (const auto& d : readded) owner.delegates.Add(d);
        }
    };
    {
        // Declared before the enumerator and so destroyed after it: parked delegates are added
        // once the set is released.
        PassScope pass(*this);
        // The enumerator holds the set for the pass and releases it on every way out.
        Collections::Generic::DeferredHashSet<UpdateDelegate>::Enumerator enumerator(delegates);
        while (enumerator.MoveNext()) {
            const UpdateDelegate& current = enumerator.Current();
            if (current() != UpdateState::Finished) continue;
            // Removed during its own call (its executor may be gone): nothing more to tell.
            if (!enumerator.CurrentIsMember()) continue;
            current.Finished();
            delegates.Remove(current);
        }
    }
    // Taken after the block, when the pass's own changes count; an exception skips it.
    if (delegates.Count() > maxDelegates_) maxDelegates_ = delegates.Count();
}

}  // namespace Quorvale
