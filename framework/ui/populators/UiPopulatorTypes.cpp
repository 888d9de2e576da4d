// The scene-file members of the framework's populators: the node by identifier (bound in the
// start step from the panel's storages), the widget's components by reference, the authored
// switches. Element values, copies and subscriptions are made at set-up and never stored.
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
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

namespace Quorvale::Ui {

namespace {

// A component of an abstract class, authored as a reference to the object that carries it.
template <class T, class C>
void ObjectComponent(sys::TypeBuilder<T>& t, const char* name, engine::Ref<C> T::*member) {
    // Both accessors capture the member pointer by value, so the property does not depend on this
    // function's arguments once it has been registered.
    t.Property(
        name,
        [member](const T& p) {
            const engine::Ref<C>& component = p.*member;
            // The component is tested first because sceneObject() is called through it; an unset
            // member reads as an empty object reference.
            return component ? engine::Ref<engine::SceneObject>(&component->sceneObject()) : engine::Ref<engine::SceneObject>();
        },
        [member](T& p, engine::Ref<engine::SceneObject> object) {
            // The property carries the object and not the component, so GetComponent makes the
            // choice again on each assignment. If an object has more than one component that fits
            // C, which of them was held is not recorded. An empty object reference clears the
            // member.
            p.*member = object ? engine::Ref<C>(object->template GetComponent<C>()) : engine::Ref<C>();
        });
}

}  // namespace

// The type and member names are string literals, separate from the C++ identifiers. Renaming a
// class or member leaves the registered key as it was, while editing a string changes the key that
// scene files have to use.
void UiTextPopulator::Describe(sys::TypeBuilder<UiTextPopulator>& t) {
    t.Named("Quorvale.Ui.UiTextPopulator", "fw_ui");
    // The node goes through DescribeNode and not Field because the populator receives it later,
    // through Register, instead of owning an authored value.
    DescribeNode(t, "textData");
    // In C++ the address of an inherited member has the type "pointer to member of the base". The
    // cast turns it into a pointer to member of the class being described, which is what the
    // builder for that class works with.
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
    // Registered by object, so the scene file names the object that carries the graphic, and
    // ObjectComponent's setter finds the component on it.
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
    // A list of references in spite of its singular name, hence DescribeRefList in place of Field.
    engine::DescribeRefList(t, "combinedCanvasGroup", &UiCanvasGroupCombinedPopulator::combinedCanvasGroup);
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
    // No node key is given here, unlike in the populators above; what this type shares with
    // Ui3dTransformPopulator is left to DescribeBase, and the fields below are its own additions.
    DescribeBase(t);
    t.Field("moveRectangle", &UiTransformPopulator::moveRectangle);
    t.Field("canvas", &UiTransformPopulator::canvas);
}

void Ui3dTransformPopulator::Describe(sys::TypeBuilder<Ui3dTransformPopulator>& t) {
    t.Named("Quorvale.Ui.Ui3dTransformPopulator", "fw_ui");
    DescribeBase(t);
    t.Field("ui3dCamera", &Ui3dTransformPopulator::ui3dCamera);
}

void UiAnimatePopulatorAlpha::Describe(sys::TypeBuilder<UiAnimatePopulatorAlpha>& t) {
    // The registered name is passed to DescribeCurve, so there is no Named call of its own here;
    // the other curve-driven populators below follow the same pattern.
    DescribeCurve(t, "Quorvale.Ui.UiAnimatePopulatorAlpha");
    // The two targets are authored differently: canvasRenderer names an object whose component is
    // looked up, while canvasGroup is registered directly as a component reference.
    ObjectComponent(t, "canvasRenderer", &UiAnimatePopulatorAlpha::canvasRenderer);
    t.Field("canvasGroup", &UiAnimatePopulatorAlpha::canvasGroup);
}

// The initial scale is read from the object at set-up, so it is not authored.
void UiAnimatePopulatorScale::Describe(sys::TypeBuilder<UiAnimatePopulatorScale>& t) {
    DescribeCurve(t, "Quorvale.Ui.UiAnimatePopulatorScale");
}

// The material is the populator's own copy, made at creation.
void UiAnimatePopulatorShaderFloatProperty::Describe(sys::TypeBuilder<UiAnimatePopulatorShaderFloatProperty>& t) {
    DescribeCurve(t, "Quorvale.Ui.UiAnimatePopulatorShaderFloatProperty");
    ObjectComponent(t, "maskableGraphic", &UiAnimatePopulatorShaderFloatProperty::maskableGraphic);
    t.Field("shaderPropertyName", &UiAnimatePopulatorShaderFloatProperty::shaderPropertyName);
}

void Ui3dAnimatePopulatorShaderFloatProperty::Describe(sys::TypeBuilder<Ui3dAnimatePopulatorShaderFloatProperty>& t) {
    DescribeCurve(t, "Quorvale.Ui.Ui3dAnimatePopulatorShaderFloatProperty");
    // A plain component reference, whereas the 2d counterpart above has to name the object that
    // carries its maskableGraphic.
    t.Field("meshRenderer", &Ui3dAnimatePopulatorShaderFloatProperty::meshRenderer);
    t.Field("shaderPropertyName", &Ui3dAnimatePopulatorShaderFloatProperty::shaderPropertyName);
}

void UiAnimatePopulatorSingleClip::Describe(sys::TypeBuilder<UiAnimatePopulatorSingleClip>& t) {
    // UiSelectorPopulatorAnimation can refer to this type through its animateSingleClip field and
    // play its state clips here.
    DescribeAnimate(t, "Quorvale.Ui.UiAnimatePopulatorSingleClip");
    t.Field("cachedAnimation", &UiAnimatePopulatorSingleClip::cachedAnimation);
}

// ---- selector populators: one record per state; what a record shows is authored with it ----

void UiSelectorPopulatorEnable::State::Describe(sys::TypeBuilder<State>& t) {
    // Several populators declare a nested struct called State, so the outer class name before the
    // plus sign is what keeps their registered names apart.
    t.Named("Quorvale.Ui.UiSelectorPopulatorEnable+State", "fw_ui");
    // One single state name. Refresh splits the selector's string at each bar before comparing, so
    // the string "a|b" matches the records "a" and "b", but a record authored as "a|b" could not
    // match anything.
    t.Field("state", &State::state);
    engine::DescribeRefList(t, "enableList", &State::enableList);
}

void UiSelectorPopulatorEnable::Describe(sys::TypeBuilder<UiSelectorPopulatorEnable>& t) {
    t.Named("Quorvale.Ui.UiSelectorPopulatorEnable", "fw_ui");
    DescribeNode(t, "selectorData");
    // Every matching record is used, so the order of the records does not affect which objects end
    // up active.
    t.Field("stateList", &UiSelectorPopulatorEnable::stateList);
}

void UiParticleSelectorActivatePopulator::State::Describe(sys::TypeBuilder<State>& t) {
    t.Named("Quorvale.Ui.UiParticleSelectorActivatePopulator+State", "fw_ui");
    // Compared with the whole selector string, without splitting. For the string "a|b" the record
    // has to be authored as "a|b"; the records "a" and "b" are not used.
    t.Field("state", &State::state);
    engine::DescribeRefList(t, "activateParticleSystemList", &State::activateParticleSystemList);
}

void UiParticleSelectorActivatePopulator::Describe(sys::TypeBuilder<UiParticleSelectorActivatePopulator>& t) {
    t.Named("Quorvale.Ui.UiParticleSelectorActivatePopulator", "fw_ui");
    DescribeNode(t, "selectorData");
    // Order matters here: if two records have the same state, the first one supplies the systems
    // to start.
    t.Field("stateList", &UiParticleSelectorActivatePopulator::stateList);
}

void UiSelectorPopulatorAnimation::State::Describe(sys::TypeBuilder<State>& t) {
    t.Named("Quorvale.Ui.UiSelectorPopulatorAnimation+State", "fw_ui");
    t.Field("state", &State::state);
    // Required in every record, since Setup throws NullReferenceException when it finds one
    // without a clip.
    t.Field("animation", &State::animation);
}

void UiSelectorPopulatorAnimation::Describe(sys::TypeBuilder<UiSelectorPopulatorAnimation>& t) {
    t.Named("Quorvale.Ui.UiSelectorPopulatorAnimation", "fw_ui");
    DescribeNode(t, "selectorData");
    t.Field("stateList", &UiSelectorPopulatorAnimation::stateList);
    // The clips need a player, either this component or the single-clip populator below; Setup
    // returns false when neither is authored.
    t.Field("animationObject", &UiSelectorPopulatorAnimation::animationObject);
    t.Field("animateSingleClip", &UiSelectorPopulatorAnimation::animateSingleClip);
}

// A record's image node is named by identifier ({"identifier": "..."}) and bound to the
// selector's reference of that identifier.
void UiSelectorPopulatorImage::State::Describe(sys::TypeBuilder<State>& t) {
    t.Named("Quorvale.Ui.UiSelectorPopulatorImage+State", "fw_ui");
    t.Field("state", &State::state);
    // May be left out. Valid() is then false, Setup builds no element values for the record, and
    // Refresh shows the image's own sprite and colour while that state is current.
    t.Field("imageData", &State::imageData);
}

void UiSelectorPopulatorImage::Describe(sys::TypeBuilder<UiSelectorPopulatorImage>& t) {
    t.Named("Quorvale.Ui.UiSelectorPopulatorImage", "fw_ui");
    DescribeNode(t, "selectorData");
    t.Field("image", &UiSelectorPopulatorImage::image);
    t.Field("stateList", &UiSelectorPopulatorImage::stateList);
}

namespace {

// Shared by the two ConcreteState types. Node is deduced from what textData points to, so one
// template serves both the localised and the raw text node. The element value called text in each
// ConcreteState is left out because Initialise creates it.
template <class TState>
void DescribeTextState(sys::TypeBuilder<TState>& t, const char* name) {
    using Node = std::remove_reference_t<decltype(*std::declval<TState&>().textData)>;
    t.Named(name, "fw_ui");
    // state and textData are declared in the base State, so their addresses are pointers to
    // members of that base; the casts convert them to members of TState.
    t.Field("state", static_cast<std::string TState::*>(&TState::state));
    t.Field("textData", static_cast<std::shared_ptr<Node> TState::*>(&TState::textData));
}

}  // namespace

void UiSelectorPopulatorText::ConcreteState::Describe(sys::TypeBuilder<ConcreteState>& t) {
    DescribeTextState(t, "Quorvale.Ui.UiSelectorPopulatorText+ConcreteState");
}

// DescribeText in the common base sets the name and registers the node, the text widget and the
// records, so a member meant for both text populators belongs there.
void UiSelectorPopulatorText::Describe(sys::TypeBuilder<UiSelectorPopulatorText>& t) {
    DescribeText(t, "Quorvale.Ui.UiSelectorPopulatorText");
}

void UiSelectorPopulatorRawText::ConcreteState::Describe(sys::TypeBuilder<ConcreteState>& t) {
    DescribeTextState(t, "Quorvale.Ui.UiSelectorPopulatorRawText+ConcreteState");
}

void UiSelectorPopulatorRawText::Describe(sys::TypeBuilder<UiSelectorPopulatorRawText>& t) {
    DescribeText(t, "Quorvale.Ui.UiSelectorPopulatorRawText");
}

void UiSelectorPopulatorScrollView::Describe(sys::TypeBuilder<UiSelectorPopulatorScrollView>& t) {
    t.Named("Quorvale.Ui.UiSelectorPopulatorScrollView", "fw_ui");
    DescribeNode(t, "selectorData");
    // There is no record list: Refresh hands the state string itself to the scroll view selector,
    // so the states have to be strings its Select accepts.
    t.Field("scrollViewSelector", &UiSelectorPopulatorScrollView::scrollViewSelector);
}

// ---- lists, cells, scroll views and the template trimmer ----

void UiListPopulator::Describe(sys::TypeBuilder<UiListPopulator>& t) {
    t.Named("Quorvale.Ui.UiListPopulator", "fw_ui");
    DescribeNode(t, "listData");
    // The element is named by its object, which must already carry the component when the property
    // is assigned, because the lookup happens at that moment.
    ObjectComponent(t, "element", &UiListPopulator::element);
}

// Each part is the first populator on the object a reference names.
void UiCellPopulator::Describe(sys::TypeBuilder<UiCellPopulator>& t) {
    t.Named("Quorvale.Ui.UiCellPopulator", "fw_ui");
    DescribeNode(t, "cellData");
    engine::DescribeRefList(t, "cellElementList", &UiCellPopulator::cellElementList);
}

// Objects to destroy are named as objects (a component alone cannot be named in a scene file).
void PrefabTrimmer::Describe(sys::TypeBuilder<PrefabTrimmer>& t) {
    t.Named("Quorvale.Ui.PrefabTrimmer", "fw_ui");
    engine::DescribeRefList(t, "destroyObjectList", &PrefabTrimmer::destroyObjectList);
    engine::DescribeRefList(t, "cellDereferenceList", &PrefabTrimmer::cellDereferenceList);
    // A selector on which Dereference is called has to be a UiSelectorPopulatorEnable; the base
    // implementation that the other selector populators inherit throws NotImplementedException.
    engine::DescribeRefList(t, "selectorDereferenceList", &PrefabTrimmer::selectorDereferenceList);
}

void ScrollRect::Describe(sys::TypeBuilder<ScrollRect>& t) {
    // Inside this namespace ScrollRect means the framework's class, so the engine's class of the
    // same name is written out in full as the base. Just the switch added by the framework is
    // listed below.
    t.Named("Quorvale.Ui.ScrollRect", "fw_ui").Base<engine::ui::ScrollRect>();
    t.Field("interactionDisabled", &ScrollRect::interactionDisabled);
}

void ScrollViewLocator::Describe(sys::TypeBuilder<ScrollViewLocator>& t) {
    t.Named("Quorvale.Ui.ScrollViewLocator", "fw_ui");
    t.Field("locatorId", &ScrollViewLocator::locatorId);
}

// UiSelectorPopulatorScrollView drives this component through Select, and asks again on its next
// Refresh as long as Select returns false.
void ScrollViewSelector::Describe(sys::TypeBuilder<ScrollViewSelector>& t) {
    t.Named("Quorvale.Ui.ScrollViewSelector", "fw_ui");
    t.Field("scrollRect", &ScrollViewSelector::scrollRect);
    t.Field("content", &ScrollViewSelector::content);
    engine::DescribeRefList(t, "locatorList", &ScrollViewSelector::locatorList);
    engine::DescribeRefList(t, "locatorContainerList", &ScrollViewSelector::locatorContainerList);
    t.Field("smoothing", &ScrollViewSelector::smoothing);
}

}  // namespace Quorvale::Ui
