#pragma once
// The base of the framework's data assets with behaviour: run-time objects held by std::shared_ptr
// with the same update registration and executors as KilnBehaviour. Made with CreateInstance,
// which runs the enable step (the engine enables an asset when it is created or loaded).
#include <memory>
#include <string>
#include <utility>

#include "framework/core/execution/UpdateType.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale {

class AsyncExecutorCollection;

namespace KilnWrapper {

template <class TObject>
class ObjectWrapper;

// What an ObjectWrapper needs of its owner.
class IObjectWrapperEvents {
public:
    virtual ~IObjectWrapperEvents() = default;
    virtual AsyncExecutorCollection& AsynchronousExecutors() = 0;
    virtual bool IsRegisteredForUpdate(Execution::UpdateType updateType) const = 0;
    virtual void RegisterForUpdate(Execution::UpdateType updateType) = 0;
    virtual void UnregisterForUpdate(Execution::UpdateType updateType) = 0;
    virtual Execution::UpdateState OnUpdate() = 0;
    virtual Execution::UpdateState OnLateUpdate() = 0;
    virtual Execution::UpdateState OnFixedUpdate() = 0;
};

}  // namespace KilnWrapper

class KilnScriptableObject : public KilnWrapper::IObjectWrapperEvents,
                             public IDebugLogType,
                             public std::enable_shared_from_this<KilnScriptableObject> {
public:
    ~KilnScriptableObject() override;
    KilnScriptableObject(const KilnScriptableObject&) = delete;
    KilnScriptableObject& operator=(const KilnScriptableObject&) = delete;

    // A new instance, enabled.
    template <class T, class... Args>
    static std::shared_ptr<T> CreateInstance(Args&&... args) {
        static_assert(std::is_base_of_v<KilnScriptableObject, T>, "CreateInstance needs a data-asset type");
        std::shared_ptr<T> instance(new T(std::forward<Args>(args)...));
        static_cast<KilnScriptableObject&>(*instance).OnEnable();
        return instance;
    }

    AsyncExecutorCollection& AsynchronousExecutors() final;
    bool IsRegisteredForUpdate(Execution::UpdateType updateType) const final;
    void RegisterForUpdate(Execution::UpdateType updateType) final;
    void UnregisterForUpdate(Execution::UpdateType updateType) final;

    // The base methods fail: override the method of each phase you register for.
    Execution::UpdateState OnUpdate() override;
    Execution::UpdateState OnLateUpdate() override;
    Execution::UpdateState OnFixedUpdate() override;

    // Ends every registration and executor of the object.
    virtual void Dispose();

    // "[" + the class name without namespace + "]", as for other framework objects.
    virtual std::string ToString() const;

protected:
    KilnScriptableObject();

    // Enable step: a fresh wrapper. Disable step: the wrapper is disposed.
    virtual void OnEnable();
    virtual void OnDisable();

private:
    void DisposeWrapper();

    std::unique_ptr<KilnWrapper::ObjectWrapper<KilnScriptableObject>> wrapper;
};

}  // namespace Quorvale
