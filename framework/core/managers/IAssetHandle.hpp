#pragma once
// The reference-counted handle of one asset load or load group (the asset manager's IHandle):
// children hold their parent, and the handle finalises once its own work and every child finished.
#include "framework/core/execution/IHandle.hpp"

namespace Quorvale {

class IAssetHandle : public IHandle {
public:
    // True once the count has reached 0.
    virtual bool Finalised() const = 0;
};

}  // namespace Quorvale
