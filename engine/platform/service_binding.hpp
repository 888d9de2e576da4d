#pragma once
// The process-wide binding of one platform service: the bound service, else its stand-in.
#include <memory>
#include <mutex>
#include <utility>

namespace engine::platform_detail {

template <class IService, class StandIn>
class ServiceBinding {
public:
    static IService& Get() {
        ServiceBinding& binding = Instance();
        std::lock_guard<std::mutex> guard(binding.lock);
        return binding.bound ? *binding.bound : *binding.standIn;
    }
    // Null puts the stand-in back; returns the previous binding.
    static std::shared_ptr<IService> Set(std::shared_ptr<IService> service) {
        ServiceBinding& binding = Instance();
        std::lock_guard<std::mutex> guard(binding.lock);
        std::swap(binding.bound, service);
        return service;
    }

private:
    static ServiceBinding& Instance() {
        static ServiceBinding binding;
        return binding;
    }
    std::mutex lock;
    std::shared_ptr<IService> bound;
    std::shared_ptr<IService> standIn = std::make_shared<StandIn>();
};

}  // namespace engine::platform_detail
