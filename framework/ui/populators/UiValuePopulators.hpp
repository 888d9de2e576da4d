#pragma once
// Populators that put a node's values on one widget: images, raw images, a graphic's material
// property, canvases, canvas groups (which also decide whether a tap fell inside them), toggles,
// sliders, progress bars and fills, scroll views and template-object holders. Each refresh writes
// every property.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/widgets.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/layout/ProgressBarScaler.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "framework/ui/populators/ScrollRect.hpp"
#include "framework/ui/populators/UiPopulator.hpp"

namespace Quorvale::Ui {

// The boilerplate of a populator bound to one node class under its own field name.
#define QUORVALE_UI_POPULATOR_NODE(TNode, field)                                                   \
public:                                                                                           \
    std::shared_ptr<TNode> field;                                                                 \
    UiDataStorageNode* Node() const override { return field.get(); }                              \
    void Register(std::shared_ptr<UiDataStorageNode> node) override { field = CastNode<TNode>(node); }

class UiImagePopulator final : public engine::ComponentT<UiImagePopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeImage, imageData)
public:
    engine::Ref<engine::ui::Image> image;
    std::optional<SpriteValue> sprite;
    std::optional<ColourValue> colour;
    std::optional<BooleanValue> disabled;
    std::optional<MaterialValue> material;


    static void Describe(sys::TypeBuilder<UiImagePopulator>& t);
    bool Setup() override;
    void Refresh() override;

private:
    // The image's own material stands for the default; a slot's named material is made once.
    std::shared_ptr<engine::ui::Material> defaultMaterial_;
    std::shared_ptr<Material> shownSource_;
    std::shared_ptr<engine::ui::Material> shownMaterial_;
};

class UiRawImagePopulator final : public engine::ComponentT<UiRawImagePopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeRawImage, imageData)
public:
    engine::Ref<engine::ui::RawImage> rawImage;


    static void Describe(sys::TypeBuilder<UiRawImagePopulator>& t);
    bool Setup() override { return rawImage && imageData; }
    void Refresh() override;
};

// Writes one float property of the graphic's own material copy, so only this widget changes.
class UIMaterialPopulator final : public engine::ComponentT<UIMaterialPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeMaterial, graphicsData)
public:
    engine::Ref<engine::ui::Graphic> graphics;
    std::string propertyName;
    float propertyValue = 0.0f;
    std::shared_ptr<engine::ui::Material> material;
    std::optional<FloatValue> shaderFloatValue;
    std::optional<StringValue> shaderPropertyName;


    static void Describe(sys::TypeBuilder<UIMaterialPopulator>& t);
    bool Setup() override;
    void Refresh() override;
    // Destroys the copy: the graphic is left without a material when it still shows the copy.
    void Shutdown() override;
};

// Writes the node's shader colours, by property name, on the renderer's own material copy.
class Ui3dMeshPopulator final : public engine::ComponentT<Ui3dMeshPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeMesh, meshData)
public:
    engine::Ref<engine::ui::MeshRenderer> meshRenderer;
    // One per entry of the node's map, in its order; defaults are the material's colours at set-up.
    Collections::Generic::Dictionary<std::string, std::shared_ptr<ColourValue>> shaderColourValueMap;

    static void Describe(sys::TypeBuilder<Ui3dMeshPopulator>& t);
    bool Setup() override;
    void Refresh() override;
};

class UiCanvasPopulator final : public engine::ComponentT<UiCanvasPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeCanvas, canvasData)
public:
    engine::Ref<engine::ui::Canvas> canvas;
    std::optional<BooleanValue> disabled;
    std::optional<IntegerValue> sortOrder;


    static void Describe(sys::TypeBuilder<UiCanvasPopulator>& t);
    bool Setup() override;
    void Refresh() override;
};

class UiCanvasGroupPopulator final : public engine::ComponentT<UiCanvasGroupPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeCanvasGroup, canvasGroupData)
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    std::optional<BooleanValue> interactableValue;
    std::optional<BooleanValue> blocksRaycastsValue;
    std::optional<BooleanValue> ignoreParentGroupsValue;
    // Whether a tap below this group may count for the groups above it.
    bool allowTouchTraverse = true;


    static void Describe(sys::TypeBuilder<UiCanvasGroupPopulator>& t);
    bool Setup() override;
    void Refresh() override;
    void Shutdown() override;

    // Answers whether the tap fell on this group's object or below it with no non-traversable
    // canvas-group populator on the way up (this one's own flag included).
    void ValidTapOnElementListener(const TouchedObjectInfo& tap, const UiDataStorageNodeCanvasGroup::Answer& answer);

private:
    sys::SubscriptionId tapSubscription_{};
};

class UiCanvasGroupCombinedPopulator final : public engine::ComponentT<UiCanvasGroupCombinedPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeCombinedCanvasGroup, canvasGroupCombinedData)
public:
    std::vector<engine::Ref<engine::ui::CanvasGroup>> combinedCanvasGroup;


    static void Describe(sys::TypeBuilder<UiCanvasGroupCombinedPopulator>& t);
    bool Setup() override;
    void Refresh() override {}
    void Shutdown() override;

    // Tells the node whether the tap fell on one of the groups or below one.
    void ValidTapOnElementListener(const TouchedObjectInfo& tap);

private:
    sys::SubscriptionId tapSubscription_{};
};

class UiTogglePopulator final : public engine::ComponentT<UiTogglePopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeToggle, toggleData)
public:
    engine::Ref<engine::ui::Toggle> toggle;
    std::optional<BooleanValue> ticked;


    engine::ui::Toggle* ToggleComponent() const { return toggle.get(); }
    static void Describe(sys::TypeBuilder<UiTogglePopulator>& t);
    bool Setup() override;
    void Refresh() override;
    // The user's change goes to the node, so it survives the next refresh.
    void OnChanged(bool value);
};

class UiSliderPopulator final : public engine::ComponentT<UiSliderPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeSlider, sliderData)
public:
    engine::ui::Slider* SliderComponent() const { return slider.get(); }

    engine::Ref<engine::ui::Slider> slider;
    std::optional<FloatValue> maximumValue;
    std::optional<FloatValue> minimumValue;
    std::optional<FloatValue> sliderValue;


    // Also sets the slider's range once from the node.
    static void Describe(sys::TypeBuilder<UiSliderPopulator>& t);
    bool Setup() override;
    void Refresh() override;
    void OnChanged(float value);
};

// The node's progress (or 1 minus it when inverted) on a progress bar, on the fill of an image in
// fill mode, or on both.
class UiProgressPopulator final : public engine::ComponentT<UiProgressPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeProgress, progressData)
public:
    engine::Ref<ProgressBarScaler> progressBar;
    engine::Ref<engine::ui::Image> filledImage;
    bool inverted = false;


    static void Describe(sys::TypeBuilder<UiProgressPopulator>& t);
    bool Setup() override { return (progressBar || filledImage) && progressData; }
    void Refresh() override;
};

// A scroll view's switches from the node; the user's start of a scroll reaches the node in the
// populator's update, not inside the drag handling.
class UiScrollViewPopulator final : public engine::ComponentT<UiScrollViewPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodeScrollView, scrollViewData)
public:
    engine::Ref<ScrollRect> scrollRect;
    bool hasStartedScrolling = false;
    std::optional<BooleanValue> interactable;
    std::optional<BooleanValue> horizontal;
    std::optional<BooleanValue> vertical;

    static void Describe(sys::TypeBuilder<UiScrollViewPopulator>& t);
    bool Setup() override;
    void Refresh() override;
    void Shutdown() override;
    void OnStartedScrolling() { hasStartedScrolling = true; }

private:
    sys::SubscriptionId scrollSubscription_{};
};

// Shows a copy of the node's template object as a child; replaced only when the template changes.
class UiPrefabPopulator final : public engine::ComponentT<UiPrefabPopulator, UiPopulator> {
    QUORVALE_UI_POPULATOR_NODE(UiDataStorageNodePrefab, prefabData)
public:
    engine::Ref<engine::SceneObject> prefabReference;
    engine::Ref<engine::SceneObject> prefabInstance;
    std::optional<PrefabValue> prefab;


    static void Describe(sys::TypeBuilder<UiPrefabPopulator>& t);
    bool Setup() override;
    void Refresh() override;
};

}  // namespace Quorvale::Ui
