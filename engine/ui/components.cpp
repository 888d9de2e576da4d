#include "engine/ui/components.hpp"

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/animator.hpp"
#include "engine/core/animation/particles.hpp"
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

void RegisterSceneComponents() {
    static const bool registered = [] {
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
        // The engine's render-side state that panel scenes author next to their widgets.
        SceneComponents::Register<engine::Animation>();
        SceneComponents::Register<engine::Animator>();
        SceneComponents::Register<engine::ParticleSystem>();
        return true;
    }();
    (void)registered;
}

}  // namespace engine::ui
