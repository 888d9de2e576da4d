#pragma once
// The update delegates of one phase. A pass calls each delegate once; changes made during a pass
// take effect when it ends (a deferred set), so a delegate added meanwhile is first called by the
// next pass and one removed before its turn is skipped.
#include <memory>
#include <vector>

#include "framework/collections/deferred/DeferredHashSet.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/core/execution/UpdateType.hpp"

namespace Quorvale {

class UpdateCollection final : public KilnScriptableObject {
public:
    void AddDelegate(const Execution::UpdateDelegate& delegateToAdd);
    void RemoveDelegate(const Execution::UpdateDelegate& delegateToRemove);
    // One pass. An exception from a delegate ends the pass and reaches the caller; the delegate
    // stays registered.
    void Update();

    int Count() const { return delegates.Count() + static_cast<int>(addedAfterPass_.size()); }
    bool Contains(const Execution::UpdateDelegate& d) const;
    int maxDelegates() const noexcept { return maxDelegates_; }
    int totalDelegates() const noexcept { return totalDelegates_; }

private:
    friend class KilnScriptableObject;
    UpdateCollection() = default;

    Collections::Generic::DeferredHashSet<Execution::UpdateDelegate> delegates;
    // A delegate removed during a pass and added again before it ends is a new registration, first
    // called by the next pass: a new executor may even sit at the freed one's address and compare
    // equal, which must not revive the old registration in the running pass.
    int passDepth_ = 0;
    std::vector<Execution::UpdateDelegate> removedInPass_;
    std::vector<Execution::UpdateDelegate> addedAfterPass_;
    int maxDelegates_ = 0;
    int totalDelegates_ = 0;
};

}  // namespace Quorvale
