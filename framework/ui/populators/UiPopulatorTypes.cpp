// The scene-file members of the framework's populators: the node by identifier (bound in the
// start step from the panel's storages), the widget's components by reference, the authored
// switches. Element values, copies and subscriptions are made at set-up and never stored.
#include "framework/ui/populators/UiPopulatorTypes.hpp"

#include "engine/core/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "framework/ui/populators/UiButtonPopulator.hpp"
#include "framework/ui/populators/UiTextPopulators.hpp"
#include "framework/ui/populators/UiTransformPopulators.hpp"
#include "framework/ui/populators/UiValuePopulators.hpp"

namespace Quorvale::Ui {

namespace {

// A component of an abstract class, authored as a reference to the object that carries it.
template <class T, class C>
void ObjectComponent(sys::TypeBuilder<T>& t, const char* name, engine::Ref<C> T::*member) {
    t.Property(
        name,
        [member](const T& p) {
            const engine::Ref<C>& component = p.*member;
            return component ? engine::Ref<engine::SceneObject>(&component->sceneObject()) : engine::Ref<engine::SceneObject>();
        },
        [member](T& p, engine::Ref<engine::SceneObject> object) {
            p.*member = object ? engine::Ref<C>(object->template GetComponent<C>()) : engine::Ref<C>();
        });
}

}  // namespace

void UiTextPopulator::Describe(sys::TypeBuilder<UiTextPopulator>& t) {
    t.Named("Quorvale.Ui.UiTextPopulator", "fw_ui");
    DescribeNode(t, "textData");
    t.Field("text", static_cast<engine::Ref<engine::ui::Text> UiTextPopulator::*>(&UiTextPopulator::text));
    t.Field("mode", &UiTextPopulator::mode);
}

void UiRawTextPopulator::Describe(sys::TypeBuilder<UiRawTextPopulator>& t) {
    t.Named("Quorvale.Ui.UiRawTextPopulator", "fw_ui");
    DescribeNode(t, "textData");
    t.Field("text", static_cast<engine::Ref<engine::ui::Text> UiRawTextPopulator::*>(&UiRawTextPopulator::text));
}

void UiImagePopulator::Describe(sys::TypeBuilder<UiImagePopulator>& t) {
    t.Named("Quorvale.Ui.UiImagePopulator", "fw_ui");
    DescribeNode(t, "imageData");
    t.Field("image", &UiImagePopulator::image);
}

void UiRawImagePopulator::Describe(sys::TypeBuilder<UiRawImagePopulator>& t) {
    t.Named("Quorvale.Ui.UiRawImagePopulator", "fw_ui");
    DescribeNode(t, "imageData");
    t.Field("rawImage", &UiRawImagePopulator::rawImage);
}

void UIMaterialPopulator::Describe(sys::TypeBuilder<UIMaterialPopulator>& t) {
    t.Named("Quorvale.Ui.UIMaterialPopulator", "fw_ui");
    DescribeNode(t, "graphicsData");
    ObjectComponent(t, "graphics", &UIMaterialPopulator::graphics);
    t.Field("propertyName", &UIMaterialPopulator::propertyName);
    t.Field("propertyValue", &UIMaterialPopulator::propertyValue);
}

void Ui3dMeshPopulator::Describe(sys::TypeBuilder<Ui3dMeshPopulator>& t) {
    t.Named("Quorvale.Ui.Ui3dMeshPopulator", "fw_ui");
    DescribeNode(t, "meshData");
    t.Field("meshRenderer", &Ui3dMeshPopulator::meshRenderer);
}

void UiCanvasPopulator::Describe(sys::TypeBuilder<UiCanvasPopulator>& t) {
    t.Named("Quorvale.Ui.UiCanvasPopulator", "fw_ui");
    DescribeNode(t, "canvasData");
    t.Field("canvas", &UiCanvasPopulator::canvas);
}

void UiCanvasGroupPopulator::Describe(sys::TypeBuilder<UiCanvasGroupPopulator>& t) {
    t.Named("Quorvale.Ui.UiCanvasGroupPopulator", "fw_ui");
    DescribeNode(t, "canvasGroupData");
    t.Field("canvasGroup", &UiCanvasGroupPopulator::canvasGroup);
    t.Field("allowTouchTraverse", &UiCanvasGroupPopulator::allowTouchTraverse);
}

void UiCanvasGroupCombinedPopulator::Describe(sys::TypeBuilder<UiCanvasGroupCombinedPopulator>& t) {
    t.Named("Quorvale.Ui.UiCanvasGroupCombinedPopulator", "fw_ui");
    DescribeNode(t, "canvasGroupCombinedData");
    t.Field("combinedCanvasGroup", &UiCanvasGroupCombinedPopulator::combinedCanvasGroup);
}

void UiTogglePopulator::Describe(sys::TypeBuilder<UiTogglePopulator>& t) {
    t.Named("Quorvale.Ui.UiTogglePopulator", "fw_ui");
    DescribeNode(t, "toggleData");
    t.Field("toggle", &UiTogglePopulator::toggle);
}

void UiSliderPopulator::Describe(sys::TypeBuilder<UiSliderPopulator>& t) {
    t.Named("Quorvale.Ui.UiSliderPopulator", "fw_ui");
    DescribeNode(t, "sliderData");
    t.Field("slider", &UiSliderPopulator::slider);
}

void UiProgressPopulator::Describe(sys::TypeBuilder<UiProgressPopulator>& t) {
    t.Named("Quorvale.Ui.UiProgressPopulator", "fw_ui");
    DescribeNode(t, "progressData");
    t.Field("progressBar", &UiProgressPopulator::progressBar);
    t.Field("filledImage", &UiProgressPopulator::filledImage);
    t.Field("inverted", &UiProgressPopulator::inverted);
}

void UiScrollViewPopulator::Describe(sys::TypeBuilder<UiScrollViewPopulator>& t) {
    t.Named("Quorvale.Ui.UiScrollViewPopulator", "fw_ui");
    DescribeNode(t, "scrollViewData");
    t.Field("scrollRect", &UiScrollViewPopulator::scrollRect);
}

void Ui3dTextPopulator::Describe(sys::TypeBuilder<Ui3dTextPopulator>& t) {
    t.Named("Quorvale.Ui.Ui3dTextPopulator", "fw_ui");
    DescribeNode(t, "textData");
    t.Field("textMesh", &Ui3dTextPopulator::textMesh);
}

void UiPrefabPopulator::Describe(sys::TypeBuilder<UiPrefabPopulator>& t) {
    t.Named("Quorvale.Ui.UiPrefabPopulator", "fw_ui");
    DescribeNode(t, "prefabData");
    t.Field("prefabInstance", &UiPrefabPopulator::prefabInstance);
}

void UiTransformPopulator::Describe(sys::TypeBuilder<UiTransformPopulator>& t) {
    t.Named("Quorvale.Ui.UiTransformPopulator", "fw_ui");
    DescribeBase(t);
    t.Field("moveRectangle", &UiTransformPopulator::moveRectangle);
    t.Field("canvas", &UiTransformPopulator::canvas);
}

void Ui3dTransformPopulator::Describe(sys::TypeBuilder<Ui3dTransformPopulator>& t) {
    t.Named("Quorvale.Ui.Ui3dTransformPopulator", "fw_ui");
    DescribeBase(t);
    t.Field("ui3dCamera", &Ui3dTransformPopulator::ui3dCamera);
}

void RegisterPopulatorComponents() {
    static const bool registered = [] {
        engine::SceneComponents::Register<UiTextPopulator>();
        engine::SceneComponents::Register<UiRawTextPopulator>();
        engine::SceneComponents::Register<UiImagePopulator>();
        engine::SceneComponents::Register<UiRawImagePopulator>();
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
        engine::SceneComponents::Register<Ui3dTransformPopulator>();
        engine::SceneComponents::Register<UiButtonPopulator>();
        engine::SceneComponents::Register<UiButtonDraggablePopulator>();
        return true;
    }();
    (void)registered;
}

}  // namespace Quorvale::Ui
