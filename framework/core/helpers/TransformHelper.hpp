#pragma once
#include <string>

namespace engine {
class Transform;
}

namespace Quorvale {

class TransformHelper {
public:
    TransformHelper() = delete;

    // "Scene:Root/Child/Leaf": the scene's name and the names from the root down.
    static std::string GetPathOfNames(const engine::Transform& transform);
};

}  // namespace Quorvale
