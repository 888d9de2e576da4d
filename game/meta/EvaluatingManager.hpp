#pragma once
// Only the condition variables for now (game/common/MetaTypes.hpp, as mission and rate-prompt
// trigger rows name them).
#include "game/common/MetaTypes.hpp"

namespace Fennmoor {

class EvaluatingManager {
public:
    using Variable = EvaluatingVariable;
};

}  // namespace Fennmoor
