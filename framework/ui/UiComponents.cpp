#include "framework/ui/UiComponents.hpp"

#include "engine/core/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/ui/components.hpp"
#include "framework/ui/Occluder.hpp"
#include "framework/ui/StandaloneInputModuleExtended.hpp"
#include "framework/ui/UiPanel.hpp"
#include "framework/ui/populators/UiPopulatorTypes.hpp"

namespace Quorvale::Ui {

void RegisterSceneComponents() {
    static const bool registered = [] {
        engine::ui::RegisterSceneComponents();
        engine::SceneComponents::Register<Occluder>();
        engine::SceneComponents::Register<StandaloneInputModuleExtended>();
        engine::SceneComponents::Register<UiPanel>();
        engine::SceneComponents::Register<ResolutionConverter>();
        RegisterPopulatorComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace Quorvale::Ui
