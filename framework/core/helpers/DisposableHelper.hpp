#pragma once
// Ends an owned disposable object and clears the reference to it.
#include <memory>

namespace Quorvale {

class DisposableHelper {
public:
    DisposableHelper() = delete;

    // When the reference is set: dispose the object, then clear the reference. An empty one is
    // left alone.
    template <class T>
    static void DisposeAndMakeDefault(std::shared_ptr<T>& disposable) {
        if (!disposable) return;
        disposable->Dispose();
        disposable.reset();
    }
    template <class T>
    static void DisposeAndMakeDefault(std::unique_ptr<T>& disposable) {
        if (!disposable) return;
        disposable->Dispose();
        disposable.reset();
    }
    template <class T>
    static void DisposeAndMakeDefault(T*& disposable) {
        if (!disposable) return;
        disposable->Dispose();
        disposable = nullptr;
    }
};

}  // namespace Quorvale
