#include "framework/ui/UiComponents.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/ui/components.hpp"
#include "framework/ui/Occluder.hpp"
#include "framework/ui/StandaloneInputModuleExtended.hpp"
#include "framework/ui/UiPanel.hpp"
#include "framework/ui/layout/CameraViewportFitter.hpp"
#include "framework/ui/layout/ProgressBarScaler.hpp"
#include "framework/ui/layout/ScaledGridLayoutGroup.hpp"
#include "framework/ui/layout/ScaledLayoutElement.hpp"
#include "framework/ui/layout/SkewImage.hpp"
#include "framework/ui/populators/UiPopulatorTypes.hpp"
#include "framework/ui/text/TextElement.hpp"

namespace Quorvale::Ui {

void RegisterSceneComponents() {
    static const bool registered = [] {
        engine::ui::RegisterSceneComponents();
        engine::SceneComponents::Register<Occluder>();
        engine::SceneComponents::Register<StandaloneInputModuleExtended>();
        engine::SceneComponents::Register<UiPanel>();
        engine::SceneComponents::Register<ResolutionConverter>();
        engine::SceneComponents::Register<TextElement>();
        engine::SceneComponents::Register<ScaledLayoutElement>();
        engine::SceneComponents::Register<ScaledGridLayoutGroup>();
        engine::SceneComponents::Register<SkewImage>();
        engine::SceneComponents::Register<ProgressBarScaler>();
        engine::SceneComponents::Register<CameraViewportFitter>();
        RegisterPopulatorComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace Quorvale::Ui
