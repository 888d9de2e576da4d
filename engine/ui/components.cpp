/*
 * Hands the engine UI's component types to SceneComponents, one template call per type, and keeps
 * no state of its own; the headers are here for the types named in those calls.
 */
#include "engine/ui/components.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_module.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/widgets.hpp"

namespace engine::ui {

// The list is written out by hand: a new UI component type takes a line here and the include that
// declares it. BaseRaycaster has no line, since it is abstract and stands in the list through its
// concrete GraphicRaycaster.
void RegisterUiTypes() {
    SceneComponents::Register<RectTransform>();
    SceneComponents::Register<Canvas>();
    SceneComponents::Register<CanvasScaler>();
    SceneComponents::Register<CanvasGroup>();
    SceneComponents::Register<MaterialAsset>();
    SceneComponents::Register<Image>();
    SceneComponents::Register<RawImage>();
    SceneComponents::Register<Text>();
    SceneComponents::Register<Button>();
    SceneComponents::Register<Toggle>();
    SceneComponents::Register<Slider>();
    SceneComponents::Register<ScrollRect>();
    SceneComponents::Register<LayoutElement>();
    SceneComponents::Register<HorizontalLayoutGroup>();
    SceneComponents::Register<VerticalLayoutGroup>();
    SceneComponents::Register<GridLayoutGroup>();
    SceneComponents::Register<GraphicRaycaster>();
    SceneComponents::Register<EventSystem>();
    SceneComponents::Register<StandaloneInputModule>();
    SceneComponents::Register<MeshRenderer>();
    SceneComponents::Register<TextMesh>();
}

}  // namespace engine::ui
