#pragma once
// What the meta-game's panels share: where reward coins start from and numbers shown in localised
// text nodes.
#include <memory>
#include <string>

#include "engine/lang/maths.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"

namespace Fennmoor::hud_meta {

// The transform's first placed instance; the screen's origin while none is placed (a scene
// without the widget), so a claim still flies its coins.
inline sys::Vector2 StartOf(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform) {
    if (!transform || transform->instanceMap.Count() == 0) return {};
    const sys::Vector3 at = transform->FirstInstancePosition();
    return {at.x, at.y};
}

inline void SetNumber(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeText>& node, int value) {
    if (node) node->text.SetValue(Quorvale::Localisation::LocalisationString(std::to_string(value)));
}

}  // namespace Fennmoor::hud_meta
