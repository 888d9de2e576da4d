#pragma once

namespace Quorvale {

// A cancellable handle; the answer says whether anything was cancelled.
class IHandle {
public:
    virtual ~IHandle() = default;
    virtual bool Cancel() = 0;
};

}  // namespace Quorvale
