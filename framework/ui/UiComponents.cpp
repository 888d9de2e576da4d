/*
 * Registers the UI module's types in one pass: the node types through their own function, one type
 * through sys::RegisterTypes, and the scene components one by one through engine::SceneComponents.
 * Nothing is returned or kept here; the effect lies in the registries that these calls reach. The
 * includes supply the class definitions that the template calls name.
 */
#include "framework/ui/UiComponents.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "framework/ui/Occluder.hpp"
#include "framework/ui/StandaloneInputModuleExtended.hpp"
#include "framework/ui/UiPanel.hpp"
#include "framework/ui/layout/CameraViewportFitter.hpp"
#include "framework/ui/layout/ProgressBarScaler.hpp"
#include "framework/ui/layout/ScaledGridLayoutGroup.hpp"
#include "framework/ui/layout/ScaledLayoutElement.hpp"
#include "framework/ui/layout/SkewImage.hpp"
#include "framework/ui/loading/UiDataPanelLoadingScreen.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"
#include "framework/ui/populators/PrefabTrimmer.hpp"
#include "framework/ui/populators/ScrollRect.hpp"
#include "framework/ui/populators/ScrollViewSelector.hpp"
#include "framework/ui/populators/UiAnimatePopulators.hpp"
#include "framework/ui/populators/UiButtonPopulator.hpp"
#include "framework/ui/populators/UiCellPopulator.hpp"
#include "framework/ui/populators/UiListPopulator.hpp"
#include "framework/ui/populators/UiSelectorPopulators.hpp"
#include "framework/ui/populators/UiTextPopulators.hpp"
#include "framework/ui/populators/UiTransformPopulators.hpp"
#include "framework/ui/populators/UiValuePopulators.hpp"
#include "framework/ui/text/TextElement.hpp"

namespace Quorvale::Ui {

// The list is written out by hand, so a new scene component that is to be registered here needs
// both its include and its own line.
void RegisterUiTypes() {
    // The data-node tree and the state selectors that UI assets name.
    RegisterUiNodeTypes();
    // This type goes to the plain type registry, unlike the classes after it, which go to the
    // scene component registry.
    sys::RegisterTypes<UiDataPanelLoadingScreen>();
    // Occluder's Describe gives its name as fixed text, "Quorvale.Ui.Occluder", so renaming the
    // C++ class does not change that name. StandaloneInputModuleExtended does the same.
    engine::SceneComponents::Register<Occluder>();
    engine::SceneComponents::Register<StandaloneInputModuleExtended>();
    engine::SceneComponents::Register<UiPanel>();
    // No include bears this class's name; its definition arrives through one of the other headers,
    // so search for the class and not for a file.
    engine::SceneComponents::Register<ResolutionConverter>();
    engine::SceneComponents::Register<TextElement>();
    engine::SceneComponents::Register<ScaledLayoutElement>();
    engine::SceneComponents::Register<ScaledGridLayoutGroup>();
    engine::SceneComponents::Register<SkewImage>();
    engine::SceneComponents::Register<ProgressBarScaler>();
    engine::SceneComponents::Register<CameraViewportFitter>();
    // The populators.
    engine::SceneComponents::Register<UiTextPopulator>();
    engine::SceneComponents::Register<UiRawTextPopulator>();
    engine::SceneComponents::Register<UiImagePopulator>();
    engine::SceneComponents::Register<UiRawImagePopulator>();
    // The prefix of this class is spelled "UI", unlike the "Ui" of its neighbours, which matters
    // when searching for it.
    engine::SceneComponents::Register<UIMaterialPopulator>();
    engine::SceneComponents::Register<Ui3dMeshPopulator>();
    engine::SceneComponents::Register<UiCanvasPopulator>();
    engine::SceneComponents::Register<UiCanvasGroupPopulator>();
    engine::SceneComponents::Register<UiCanvasGroupCombinedPopulator>();
    engine::SceneComponents::Register<UiTogglePopulator>();
    engine::SceneComponents::Register<UiSliderPopulator>();
    engine::SceneComponents::Register<UiProgressPopulator>();
    engine::SceneComponents::Register<UiPrefabPopulator>();
    engine::SceneComponents::Register<UiScrollViewPopulator>();
    engine::SceneComponents::Register<Ui3dTextPopulator>();
    engine::SceneComponents::Register<UiTransformPopulator>();
    // A separate class from UiTransformPopulator, with its own call: each call names exactly one
    // class, so registering one of the pair does not stand in for the other.
    engine::SceneComponents::Register<Ui3dTransformPopulator>();
    engine::SceneComponents::Register<UiButtonPopulator>();
    engine::SceneComponents::Register<UiButtonDraggablePopulator>();
    engine::SceneComponents::Register<UiAnimatePopulatorAlpha>();
    engine::SceneComponents::Register<UiAnimatePopulatorScale>();
    engine::SceneComponents::Register<UiAnimatePopulatorShaderFloatProperty>();
    engine::SceneComponents::Register<Ui3dAnimatePopulatorShaderFloatProperty>();
    engine::SceneComponents::Register<UiAnimatePopulatorSingleClip>();
    engine::SceneComponents::Register<UiSelectorPopulatorEnable>();
    engine::SceneComponents::Register<UiParticleSelectorActivatePopulator>();
    engine::SceneComponents::Register<UiSelectorPopulatorAnimation>();
    engine::SceneComponents::Register<UiSelectorPopulatorImage>();
    engine::SceneComponents::Register<UiSelectorPopulatorText>();
    engine::SceneComponents::Register<UiSelectorPopulatorRawText>();
    engine::SceneComponents::Register<UiSelectorPopulatorScrollView>();
    engine::SceneComponents::Register<UiListPopulator>();
    engine::SceneComponents::Register<UiCellPopulator>();
    engine::SceneComponents::Register<PrefabTrimmer>();
    engine::SceneComponents::Register<ScrollRect>();
    engine::SceneComponents::Register<ScrollViewLocator>();
    engine::SceneComponents::Register<ScrollViewSelector>();
}

}  // namespace Quorvale::Ui
