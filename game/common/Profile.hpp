#pragma once
// Only the chest for now: the data manager turns a chest's pack into its chest kind.
#include <string>

namespace Fennmoor {

class Profile {
public:
    struct Chest {
        std::string packId;  // id of its card pack
    };
};

}  // namespace Fennmoor
