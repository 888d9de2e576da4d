#pragma once
#include <memory>

namespace Quorvale::Execution {

// One piece of work handed to the main thread.
class IExecutable {
public:
    virtual ~IExecutable() = default;
    virtual void Execute() = 0;
};

}  // namespace Quorvale::Execution
