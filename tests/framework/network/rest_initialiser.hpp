#pragma once
// A scene initialiser that acquires the REST manager (tests and benchmarks).
#include "framework/core/managers/Initialiser.hpp"
#include "framework/network/RestManager.hpp"

namespace network_test {

class RestInitialiser : public engine::ComponentT<RestInitialiser, Quorvale::Initialiser> {
public:
    Quorvale::Networking::RestManager* rest = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        rest = AcquireManager<Quorvale::Networking::RestManager>();
    }
};

}  // namespace network_test
