#pragma once
// Cancels a handle when there is one; its answer does not matter here.
#include <memory>

#include "framework/core/execution/IHandle.hpp"

namespace Quorvale {

class HandleHelper {
public:
    HandleHelper() = delete;

    template <class THandle>
    static void Cancel(const std::shared_ptr<THandle>& handle) {
        if (handle) static_cast<IHandle&>(*handle).Cancel();
    }
    static void Cancel(IHandle* handle) {
        if (handle) handle->Cancel();
    }

    template <class THandle>
    static void CancelAndMakeDefault(std::shared_ptr<THandle>& handle) {
        Cancel(handle);
        handle.reset();
    }
};

}  // namespace Quorvale
