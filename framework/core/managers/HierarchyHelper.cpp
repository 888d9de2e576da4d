/*
 * Shortens type names for naming objects, and creates the persistent root when no instance exists
 * yet.
 */
#include "framework/core/managers/HierarchyHelper.hpp"

#include "engine/lang/text.hpp"

namespace Quorvale {

std::string ShortTypeNameOf(const std::type_info& type) {
    const std::string name = sys::text_detail::TypeText(type);
    // The dot is searched only before any template arguments: A.Pool<B.Item> gives Pool<B.Item>,
    // not Item>.
    const std::string head = name.substr(0, name.find('<'));
    const std::size_t lastDot = head.rfind('.');
    return lastDot == std::string::npos ? name : name.substr(lastDot + 1);
}

QuorvaleRoot* HierarchyHelper::quorvaleRoot() {
    if (QuorvaleRoot* root = QuorvaleRoot::Instance()) return root;
    engine::SceneObject* object = engine::SceneObject::Create("Quorvale");
    QuorvaleRoot* root = object->AddComponent<QuorvaleRoot>();
    engine::MakePersistent(object);
    return root;
}

}  // namespace Quorvale
