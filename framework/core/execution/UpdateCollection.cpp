#include "framework/core/execution/UpdateCollection.hpp"

namespace Quorvale {

using Execution::UpdateDelegate;
using Execution::UpdateState;

void UpdateCollection::AddDelegate(const UpdateDelegate& delegateToAdd) {
    ++totalDelegates_;
    delegates.Add(delegateToAdd);
}

void UpdateCollection::RemoveDelegate(const UpdateDelegate& delegateToRemove) { delegates.Remove(delegateToRemove); }

void UpdateCollection::Update() {
    {
        // The enumerator holds the set for the pass and releases it on every way out.
        auto enumerator = delegates.GetEnumerator();
        while (enumerator->MoveNext()) {
            const UpdateDelegate& current = enumerator->Current();
            if (current() == UpdateState::Finished) delegates.Remove(current);
        }
    }
    if (delegates.Count() > maxDelegates_) maxDelegates_ = delegates.Count();
}

}  // namespace Quorvale
