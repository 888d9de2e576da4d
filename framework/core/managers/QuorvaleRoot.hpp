#pragma once
// The component of the persistent root object "Quorvale": one per process, it installs the
// handler for exceptions that nothing caught.
#include <memory>

#include "engine/core/scene/component.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/core/managers/UnhandledExceptionHandler.hpp"

namespace Quorvale {

class QuorvaleRoot : public engine::ComponentT<QuorvaleRoot, KilnBehaviour> {
public:
    QuorvaleRoot() = default;
    QuorvaleRoot(const QuorvaleRoot& other);

    // The single live root component, or null.
    static QuorvaleRoot* Instance() noexcept { return instance_; }

    UnhandledExceptionHandler* exceptionHandler() const noexcept { return exceptionHandler_.get(); }

    // Fails with "You can only ever instantiate one QuorvaleRoot." when a root exists.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline QuorvaleRoot* instance_ = nullptr;
    std::unique_ptr<UnhandledExceptionHandler> exceptionHandler_;
};

}  // namespace Quorvale
