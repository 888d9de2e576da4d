/*
 * Looks the setting up on every call; matching is exact, so "False" counts as reachable.
 */
#include "engine/net/reachability.hpp"

#include "engine/core/services/application.hpp"

namespace engine {

bool NetworkReachability::IsReachable() {
    auto value = Settings::Current().Get("network.reachable");
    return !value || (*value != "0" && *value != "false");
}

}  // namespace engine
