#pragma once
// Whether the device can reach the internet. A headless host has no radio to ask, so the answer
// is the setting "network.reachable": "0" or "false" means unreachable, anything else (or no
// value) reachable. Tests and tools set it to play an offline device.
namespace engine {

class NetworkReachability {
public:
    static bool IsReachable();
};

}  // namespace engine
