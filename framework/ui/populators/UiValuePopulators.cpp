/*
 * Keeps images, materials, meshes, canvases, toggles, sliders, progress bars, scroll views and
 * instantiated objects in step with their data nodes, and passes taps, value changes and scroll
 * starts back to those nodes. A Setup returns false before changing anything when a reference it
 * needs is missing; otherwise it pairs node slots with defaults, for the most part read from the
 * widget, or subscribes to events. Refresh reads those pairs without checking them, so it must
 * follow a successful Setup. Where a subscription token is kept, Shutdown uses it to unsubscribe.
 */
#include "framework/ui/populators/UiValuePopulators.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"

namespace Quorvale::Ui {

// ---- image ----

bool UiImagePopulator::Setup() {
    if (!image || !imageData) return false;
    // A widget without a sprite gets a null default, which Refresh turns back into the empty name.
    sprite.emplace(SlotOf(imageData, &UiDataStorageNodeImage::sprite),
                                           image->sprite().empty() ? nullptr : std::make_shared<Sprite>(image->sprite()));
    colour.emplace(SlotOf(imageData, &UiDataStorageNodeImage::colour), image->color());
    // The node says disabled where the widget says enabled, so the value is inverted here and
    // again in Refresh: an enabled image gives the default false, and Refresh then calls
    // SetEnabled(true).
    disabled.emplace(SlotOf(imageData, &UiDataStorageNodeImage::disabled), !image->enabled());
    defaultMaterial_ = image->material();
    auto ownMaterial = defaultMaterial_ ? std::make_shared<Material>(defaultMaterial_->name()) : nullptr;
    material.emplace(SlotOf(imageData, &UiDataStorageNodeImage::material), ownMaterial);
    shownSource_ = ownMaterial;
    shownMaterial_ = defaultMaterial_;
    return true;
}

void UiImagePopulator::Refresh() {
    const std::shared_ptr<Sprite>& shownSprite = sprite->Value();
    static const std::string none;
    const std::string& spriteName = shownSprite ? shownSprite->name : none;
    if (image->sprite() != spriteName) image->SetSprite(spriteName);
    image->SetColor(colour->Value());
    image->SetEnabled(!disabled->Value());
    const std::shared_ptr<Material>& source = material->Value();
    // Materials are compared by pointer, not by name: another object with the same name builds a
    // new engine material, while a name changed inside the same object goes unnoticed.
    if (source != shownSource_) {
        // A named material from the node becomes the engine material of that name, made once.
        shownSource_ = source;
        shownMaterial_ = !source ? nullptr
                         : source == material->Default() ? defaultMaterial_
                                                         : std::make_shared<engine::ui::Material>(source->name);
    }
    image->SetMaterial(shownMaterial_);
}

// ---- raw image ----

void UiRawImagePopulator::Refresh() {
    // The local pointer keeps the texture alive while name refers into it. Without a texture the
    // empty name is written, which clears a name set before.
    const std::shared_ptr<Texture> texture = imageData->GetTexture();
    static const std::string none;
    const std::string& name = texture ? texture->name : none;
    if (rawImage->texture() != name) rawImage->SetTexture(name);
}

// ---- material ----

bool UIMaterialPopulator::Setup() {
    if (!graphics || !graphicsData) return false;
    // The defaults come from this populator's own propertyValue and propertyName, not from the
    // material.
    shaderFloatValue.emplace(SlotOf(graphicsData, &UiDataStorageNodeMaterial::shaderValue), propertyValue);
    shaderPropertyName.emplace(SlotOf(graphicsData, &UiDataStorageNodeMaterial::shaderName), propertyName);
    // The widget's own copy, so the property written every frame changes this widget only.
    material = graphics->material() ? std::make_shared<engine::ui::Material>(*graphics->material())
                                    : std::make_shared<engine::ui::Material>();
    graphics->SetMaterial(material);
    return true;
}

void UIMaterialPopulator::Refresh() { material->SetFloat(shaderPropertyName->Value(), shaderFloatValue->Value()); }

void UIMaterialPopulator::Shutdown() {
    // The material is cleared only while the graphic still shows this populator's copy, so one set
    // by other code in the meantime stays. After the reset below, Refresh has no material to write
    // to until Setup runs again.
    if (graphics && graphics->material() == material) graphics->SetMaterial(nullptr);
    material.reset();
}

// ---- mesh ----

bool Ui3dMeshPopulator::Setup() {
    if (!meshRenderer || !meshData) return false;
    // Entries from an earlier Setup are dropped first, so the map holds just the node's present
    // properties.
    shaderColourValueMap.Clear();
    const std::shared_ptr<engine::ui::Material>& own = meshRenderer->material();
    for (const auto& entry : meshData->ShaderColourMap()) {
        // Each shader property's default is the colour the material has at this moment. Refresh
        // walks this map and not the node's, so a property added to the node later is not written
        // until the next Setup.
        shaderColourValueMap.Add(entry.Key, std::make_shared<ColourValue>(entry.Value, own->GetColor(entry.Key)));
    }
    return true;
}

void Ui3dMeshPopulator::Refresh() {
    // The material is fetched at each refresh, so the colours go to the one the renderer has now,
    // even if it was replaced after Setup.
    const std::shared_ptr<engine::ui::Material>& own = meshRenderer->material();
    for (const auto& entry : shaderColourValueMap) own->SetColor(entry.Key, entry.Value->Value());
}

// ---- canvas ----

bool UiCanvasPopulator::Setup() {
    if (!canvas || !canvasData) return false;
    // Inverted like the image's flag: the default is true for a canvas that starts out switched
    // off.
    disabled.emplace(SlotOf(canvasData, &UiDataStorageNodeCanvas::disabled), !canvas->enabled());
    sortOrder.emplace(SlotOf(canvasData, &UiDataStorageNodeCanvas::sortOrder), canvas->sortingOrder());
    return true;
}

void UiCanvasPopulator::Refresh() {
    canvas->SetEnabled(!disabled->Value());
    canvas->SetSortingOrder(sortOrder->Value());
}

// ---- canvas groups ----

namespace {

// The object a tap counts for: the pressable object it belongs to, else the object touched.
engine::SceneObject* TapTarget(const TouchedObjectInfo& tap) {
    return tap.IsPressable() ? tap.relatedPressableObject.get() : tap.touchedObject.get();
}

// Null for an object without a parent, which is what ends the upward walks below.
engine::SceneObject* ParentOf(const engine::SceneObject& object) {
    engine::Transform* parent = object.transform().parent();
    return parent ? &parent->sceneObject() : nullptr;
}

}  // namespace

bool UiCanvasGroupPopulator::Setup() {
    if (!canvasGroup || !canvasGroupData) return false;
    interactableValue.emplace(SlotOf(canvasGroupData, &UiDataStorageNodeCanvasGroup::interactable),
                                                       canvasGroup->interactable());
    blocksRaycastsValue.emplace(
        SlotOf(canvasGroupData, &UiDataStorageNodeCanvasGroup::blocksRaycasts), canvasGroup->blocksRaycasts());
    ignoreParentGroupsValue.emplace(
        SlotOf(canvasGroupData, &UiDataStorageNodeCanvasGroup::ignoreParentGroups), canvasGroup->ignoreParentGroups());
    // The token is kept because Shutdown needs it to remove this listener from the node.
    tapSubscription_ = canvasGroupData->processValidUiTapAction.Subscribe(this, &UiCanvasGroupPopulator::ValidTapOnElementListener);
    return true;
}

void UiCanvasGroupPopulator::Refresh() {
    canvasGroup->SetInteractable(interactableValue->Value());
    canvasGroup->SetBlocksRaycasts(blocksRaycastsValue->Value());
    canvasGroup->SetIgnoreParentGroups(ignoreParentGroupsValue->Value());
}

void UiCanvasGroupPopulator::Shutdown() {
    if (canvasGroupData) canvasGroupData->processValidUiTapAction.Unsubscribe(tapSubscription_);
}

// Decides whether a tap belongs to this group by walking up from the target, and calls answer once
// on whichever path it leaves. Take a button in a panel in a window, with this populator on the
// window: if the panel has a group that does not allow traversal, the answer is false; if both
// groups allow it, the walk reaches the window and the answer is true.
void UiCanvasGroupPopulator::ValidTapOnElementListener(const TouchedObjectInfo& tap,
                                                       const UiDataStorageNodeCanvasGroup::Answer& answer) {
    engine::SceneObject* target = TapTarget(tap);
    if (!target) {
        answer(false);
        return;
    }
    // A tap on the group's own object is accepted before any traversal flag is looked at.
    if (target == &sceneObject()) {
        answer(true);
        return;
    }
    // The walk starts at the parent, so a group on the target itself does not block the tap.
    for (engine::SceneObject* ancestor = ParentOf(*target); ancestor; ancestor = ParentOf(*ancestor)) {
        const auto* group = ancestor->GetComponent<UiCanvasGroupPopulator>();
        // This comes before the test for the own object, so a group that disallows traversal also
        // refuses taps on its own descendants.
        if (group && !group->allowTouchTraverse) {
            answer(false);
            return;
        }
        if (ancestor == &sceneObject()) {
            answer(true);
            return;
        }
    }
    // The root was reached without meeting this object, so the tap landed outside the group.
    answer(false);
}

bool UiCanvasGroupCombinedPopulator::Setup() {
    if (combinedCanvasGroup.empty() || !canvasGroupCombinedData) return false;
    tapSubscription_ = canvasGroupCombinedData->validTapOnUiObjectEventForPopulator.Subscribe(
        this, &UiCanvasGroupCombinedPopulator::ValidTapOnElementListener);
    return true;
}

void UiCanvasGroupCombinedPopulator::Shutdown() {
    if (canvasGroupCombinedData) canvasGroupCombinedData->validTapOnUiObjectEventForPopulator.Unsubscribe(tapSubscription_);
}

// Reports to the node whether the target or one of its ancestors carries a listed group. Traversal
// flags play no part here, and a tap without a target is reported as false.
void UiCanvasGroupCombinedPopulator::ValidTapOnElementListener(const TouchedObjectInfo& tap) {
    bool hasTouchedCurrentGroup = false;
    for (engine::SceneObject* object = TapTarget(tap); object && !hasTouchedCurrentGroup; object = ParentOf(*object)) {
        for (const auto& group : combinedCanvasGroup) {
            // Empty entries in the list are skipped. The break leaves just the inner loop; the
            // flag in the outer condition ends the walk.
            if (group && &group->sceneObject() == object) {
                hasTouchedCurrentGroup = true;
                break;
            }
        }
    }
    canvasGroupCombinedData->OnValidUiTap(hasTouchedCurrentGroup);
}

// ---- toggle and slider ----

bool UiTogglePopulator::Setup() {
    if (!toggle || !toggleData) return false;
    ticked.emplace(SlotOf(toggleData, &UiDataStorageNodeToggle::ticked), toggle->isOn());
    // Stays on the toggle and ends with it; a populator removed before it is no longer called.
    toggle->onValueChanged().Subscribe([self = engine::Ref<UiTogglePopulator>(this)](bool value) {
        if (self) self->OnChanged(value);
    });
    return true;
}

void UiTogglePopulator::Refresh() { toggle->SetIsOn(ticked->Value()); }

// The change goes to the node only; what the toggle shows next is decided by the slot at the next
// Refresh.
void UiTogglePopulator::OnChanged(bool value) { toggleData->OnTickedChanged(value); }

bool UiSliderPopulator::Setup() {
    if (!slider || !sliderData) return false;
    sliderValue.emplace(SlotOf(sliderData, &UiDataStorageNodeSlider::value), slider->value());
    maximumValue.emplace(SlotOf(sliderData, &UiDataStorageNodeSlider::maximumValue), slider->maxValue());
    minimumValue.emplace(SlotOf(sliderData, &UiDataStorageNodeSlider::minimumValue), slider->minValue());
    // The range is written after all three defaults are read, so they hold the slider's own
    // values, and before the subscription below, so a change event raised by these writes does not
    // reach the new handler. Refresh writes just the value; a range changed in the node later is
    // not applied there.
    slider->SetMinValue(minimumValue->Value());
    slider->SetMaxValue(maximumValue->Value());
    slider->onValueChanged().Subscribe([self = engine::Ref<UiSliderPopulator>(this)](float value) {
        if (self) self->OnChanged(value);
    });
    return true;
}

void UiSliderPopulator::Refresh() { slider->SetValue(sliderValue->Value()); }

void UiSliderPopulator::OnChanged(float value) { sliderData->OnSliderChanged(value); }

// ---- progress ----

void UiProgressPopulator::Refresh() {
    const float progress = progressData->Progress();
    // Inverted, a progress of 0.25 is shown as 0.75. The value is not clamped here.
    const float shown = inverted ? 1.0f - progress : progress;
    // Both targets are optional, and with both set they show the same value.
    if (progressBar) progressBar->progress = shown;
    if (filledImage) filledImage->SetFillAmount(shown);
}

// ---- scroll view ----

bool UiScrollViewPopulator::Setup() {
    if (!scrollRect || !scrollViewData) return false;
    interactable.emplace(SlotOf(scrollViewData, &UiDataStorageNodeScrollView::interactable),
                                                  scrollRect->Interactable());
    horizontal.emplace(SlotOf(scrollViewData, &UiDataStorageNodeScrollView::horizontal),
                                                scrollRect->horizontal());
    vertical.emplace(SlotOf(scrollViewData, &UiDataStorageNodeScrollView::vertical),
                                              scrollRect->vertical());
    scrollSubscription_ = scrollRect->startedScrolling().Subscribe(this, &UiScrollViewPopulator::OnStartedScrolling);
    return true;
}

void UiScrollViewPopulator::Refresh() {
    scrollRect->SetInteractable(interactable->Value());
    scrollRect->SetHorizontal(horizontal->Value());
    scrollRect->SetVertical(vertical->Value());
    if (hasStartedScrolling) {
        // Cleared before the node is told, so a start that arrives during the call is kept for the
        // next Refresh. Several starts between two refreshes are reported as one.
        hasStartedScrolling = false;
        scrollViewData->OnStartedScrolling();
    }
    // The flag is not cleared here, so the position is held at (0, 0) on each refresh while it is
    // set. Being read after the call above, it takes effect at once if the node sets it there.
    if (scrollViewData->resetNormalizedPosition) scrollRect->SetNormalizedPosition(sys::Vector2(0.0f, 0.0f));
}

void UiScrollViewPopulator::Shutdown() {
    // The scroll rect may have gone first.
    if (scrollRect) scrollRect->startedScrolling().Unsubscribe(scrollSubscription_);
    scrollSubscription_ = {};
}

// ---- template-object holder ----

bool UiPrefabPopulator::Setup() {
    if (!prefabData) return false;
    // An instance already present serves as the default, so with an unassigned slot it is itself
    // the template to copy.
    prefab.emplace(SlotOf(prefabData, &UiDataStorageNodePrefab::prefab), prefabInstance);
    return true;
}

void UiPrefabPopulator::Refresh() {
    const engine::Ref<engine::SceneObject> shown = prefab->Value();
    // Templates are compared, not copies, so the present copy and its state survive until the slot
    // names a different template.
    if (shown == prefabReference) return;
    prefabReference = shown;
    if (prefabInstance) engine::Destroy(prefabInstance.get());
    // Emptied first, so that a null template leaves no reference to the object being destroyed.
    prefabInstance = nullptr;
    // Destroying is deferred to the end of the frame, so an authored instance can still be copied.
    if (shown) prefabInstance = engine::Ref<engine::SceneObject>(engine::Instantiate(shown.get(), &sceneObject(), false));
}

}  // namespace Quorvale::Ui
